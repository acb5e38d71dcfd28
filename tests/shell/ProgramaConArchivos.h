#pragma once
// A shown, running main window in a program directory of its own, English, with the service threads stopped
// after the first resize so that a test dispatches each command itself: posted, then taken by one dispatch
// in the GUI thread. Files are built in memory with tests that keep their samples (so the tree shows them)
// and cycles, every test at the same date so that they stay in the order they were added.

#include "tests/shell/LiberarPrograma.h"

#include "machine/ThreadComu.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/CopyData.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/InfoEns.h"
#include "records/Textos.h"
#include "shell/Form1.h"
#include "shell/ThreadProg.h"
#include "tests/records/RecordBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ProgramaConArchivos : public ::testing::Test {
protected:
    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        vcl::Clock::set(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));
        // English, one machine, no modules: the settings' options word at 0, the language at 4.
        RecordBytes entorno(2056 + 4);
        entorno.put<std::uint32_t>(0x000, 0).put<std::int32_t>(0x004, 0).put<std::int32_t>(0x800, 1);
        dir.write("Entorno.cfg", entorno.bytes());
        for (int i = 0; i < 12; ++i)
            vcl::testing::Script(vcl::testing::Answer(IDOK)); // the missing files and machine
        form = new TForm1(Application);
        vcl::testing::ResetResponder();
        form->Show();
        Application->ProcessMessages();
        ASSERT_FALSE(form->PrimerResize);
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        vcl::testing::ResetPopups();
    }

    void TearDown() override {
        LiberarPrograma(form);
        std::filesystem::current_path(previo);
    }

    AnsiString Ruta(const std::string& nombre) const { return AnsiString::FromUtf8(dir.file(nombre)); }

    // A static-test file with tests of the given cycle counts, shown in the tree and expanded.
    TArchivo* AbrirArchivo(const std::string& nombre, std::vector<int> ciclosPorEnsayo = {}) {
        auto* archivo = new TArchivo(Ruta(nombre));
        archivo->Config.TipoEnsayo = 1;
        archivo->AgregarAlArbol();
        AgregarEnsayos(archivo, ciclosPorEnsayo);
        archivo->setModificado(false);
        form->TreeView->FullExpand();
        return archivo;
    }

    void AgregarEnsayos(TArchivo* archivo, const std::vector<int>& ciclosPorEnsayo) {
        for (int ciclos : ciclosPorEnsayo) {
            auto ensayo = std::make_unique<TEnsayo>();
            ensayo->Config.TipoEnsayo = archivo->Config.TipoEnsayo;
            ensayo->Info.Flags |= kInfoEnsConDatos;
            ensayo->setFechaHora(EncodeDate(2026, 3, 1));
            for (int c = 0; c < ciclos; ++c)
                ensayo->AgregarCiclado(std::make_unique<TCiclado>(), true, false);
            TEnsayo* e = ensayo.get();
            archivo->AgregarEnsayo(std::move(ensayo), true);
            e->AgregarAlArbol();
        }
        form->TreeView->FullExpand();
    }

    void Despachar(TComandoProg codigo) {
        ThreadProg->setComando(codigo);
        ThreadProg->DespacharComando();
    }

    // A click at the middle of the node's text.
    void Clic(TTreeNode* nodo, TMouseButton boton = mbLeft, TShiftState teclas = TShiftState()) {
        const TRect r = nodo->DisplayRect(true);
        ASSERT_GT(r.Width(), 0) << nodo->getText().str() << " is not shown";
        vcl::testing::MouseClick(form->TreeView, boton, teclas, (r.Left + r.Right) / 2,
                                 (r.Top + r.Bottom) / 2);
    }

    std::vector<TTreeNode*> Seleccion() const {
        std::vector<TTreeNode*> nodos;
        for (int i = 0; i < form->TreeView->getSelectionCount(); ++i)
            nodos.push_back(form->TreeView->getSelections(i));
        return nodos;
    }

    std::vector<TArchivo*> Abiertos() const { return form->ArchivosAbiertos(); }

    std::vector<std::string> NombresEnsayos(const TArchivo* archivo) const {
        std::vector<std::string> nombres;
        for (const auto& e : archivo->getEnsayos())
            nombres.push_back(e->getNombre().str());
        return nombres;
    }

    int EnsayosEnDisco(const std::string& nombre) const {
        TArchivo leido(Ruta(nombre));
        return leido.Cargar() ? static_cast<int>(leido.getEnsayos().size()) : -1;
    }

    std::vector<std::string> TextosMostrados() const {
        std::vector<std::string> textos;
        for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
            textos.push_back(s.text.str());
        return textos;
    }

    static std::string Enmarcado(const std::string& texto) {
        const std::string marco = "          ";
        return marco + texto + marco;
    }

    TempDir dir;
    std::filesystem::path previo;
    TForm1* form = nullptr;
};
