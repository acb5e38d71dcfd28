#pragma once
// The test configuration window on a default file of its own, in English and metric units unless a test
// says otherwise, with kinds 0 and 4 available. Machine 1 is a simulated Kel II whose samples report the
// stroke asked for (none: no machine, the stroke is unknown). The main window is a stand-in that records what
// the window asks of it. The user's hands: typing into edits, picking combo entries with the arrow keys,
// clicking buttons, boxes and radio buttons, and reading the saved file back as bytes at their offsets.

#include "machine/Maquina.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/SeccionEnsAmort.h"
#include "test_dialogs/TablaBarridos.h"
#include "test_dialogs/VentanaPrincipal.h"
#include "tests/machine/BancoKelII.h"
#include "tests/records/KelFileBuilder.h"
#include "tests/records/RecordBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace banco {

inline const std::string kMarco = "          ";

inline std::string Enmarcado(const std::string& texto) {
    return kMarco + texto + kMarco;
}

// File offsets of a saved test file: the configuration header, then block A.
constexpr std::size_t kFlags = 12, kUmbralPos = 16, kUmbralNeg = 24, kIntervalo = 32, kTipo = 36;
constexpr std::size_t kA = 40;
constexpr std::size_t kPreciclado = kA + 0, kPasos = kA + 8, kBarridos = kA + 88;
constexpr std::size_t kLimMaxExp = kA + 168, kLimMinExp = kA + 248, kLimMaxComp = kA + 328,
                      kLimMinComp = kA + 408;
constexpr std::size_t kFlagsA = kA + 488, kFrecCerado = kA + 496, kTipoPreciclado = kA + 504;
constexpr std::size_t kCiclosPreciclado = kA + 512, kTiempoPreciclado = kA + 520, kTempPreciclado = kA + 528;
constexpr std::size_t kCantCiclosProm = kA + 536, kCantBarridos = kA + 540, kCarrera = kA + 544;
constexpr std::size_t kCarreraChequeo = kA + 552, kDesvMaxCarrera = kA + 560;
constexpr std::size_t kB = 608, kC = kB + 224, kFinConfig = kC + 1000;

class VentanaPrincipalFalsa : public TVentanaPrincipal {
public:
    bool GuardarComo(TArchivo*) override {
        ++guardarComo;
        return false;
    }
    AnsiString getRutaGuardada() override { return AnsiString(); }
    void ActualizarInterfaz() override { ++actualizaciones; }
    void setFlags(std::int32_t valor, std::int32_t mascara) override {
        flags = (flags & ~mascara) | (valor & mascara);
    }

    int guardarComo = 0;
    int actualizaciones = 0;
    std::int32_t flags = 1; // set by whoever opened the window
};

class BancoDialogo : public ::testing::Test {
protected:
    void SetUp() override {
        entorno = std::make_unique<TEntorno>();
        Entorno = entorno.get();
        Entorno->Config.Idioma = 0;
        Entorno->Config.Opciones = kOpcEnsayoFrecuencia | kOpcEnsayoLineaProd;
        VentanaPrincipal = &principal;
        ArchivoDefault = new TArchivo(Ruta("Default.kel"));
        ASSERT_TRUE(ArchivoDefault->Guardar());
    }

    void TearDown() override {
        delete dlg;
        dlg = nullptr;
        delete ArchivoDefault;
        ArchivoDefault = nullptr;
        Maquinas[0] = nullptr;
        VentanaPrincipal = nullptr;
        Entorno = nullptr;
    }

    AnsiString Ruta(const std::string& nombre) const { return AnsiString::FromUtf8(dir.file(nombre)); }

    // Machine 1 with samples that report this stroke.
    void Maquina(double carreraMm) {
        TModeloFisico::TParametros fisica;
        fisica.Carrera = carreraMm;
        Maquinas[0] = nullptr;
        kel.reset(); // one bench at a time steps the pauses
        kel = std::make_unique<BancoKelII>(fisica);
        ASSERT_TRUE(kel->Conectar());
        kel->Correr(0.05);
        Maquinas[0] = &kel->maquina;
    }

    // Default.kel written as given and read into the default file.
    void ArchivoDefaultDe(const kel::File& f) {
        dir.write("Default.kel", kel::Build(f).bytes.bytes());
        ASSERT_TRUE(ArchivoDefault->Cargar());
    }
    // A test of the kind that keeps its samples, with one cycle.
    static kel::Test EnsayoDe(int tipo, const std::string& nombre) {
        kel::Test t;
        t.config.kind = tipo;
        t.name = nombre;
        t.cycles = {kel::FullCycle(4, 1.0f)};
        return t;
    }
    // A default file whose configuration uses a master curve of the kind.
    void ArchivoConMaestra(int tipo) {
        kel::File f;
        f.config.flags = 1;
        f.config.kind = tipo;
        f.master = EnsayoDe(tipo, "Master");
        ArchivoDefaultDe(f);
    }

    // A new window on the default file, shown.
    void Abrir() {
        delete dlg;
        dlg = new TDialogConfigEnsayo(nullptr, ArchivoDefault);
        dlg->Show();
    }

    TSeccionEnsAmort& S() { return *dlg->SeccionEnsAmort; }
    TTablaBarridos& T() { return *dlg->SeccionEnsAmort->Tabla; }
    TStringGrid* G() { return T().StringGridBarridos; }

    // ---- the user's hands ----

    static void Escribir(TEdit* edit, const std::string& texto) {
        vcl::testing::PressKey(edit, 'A', TShiftState() << ssCtrl); // select what is there
        vcl::testing::PressKey(edit, VK_DELETE);
        vcl::testing::TypeText(edit, AnsiString(texto));
    }
    // One key stroke at a time, each handled as the event loop would before the next.
    static void Elegir(TComboBox* combo, int indice) {
        while (combo->getItemIndex() != indice) {
            const int antes = combo->getItemIndex();
            vcl::testing::PressKey(combo, antes < indice ? VK_DOWN : VK_UP);
            Application->ProcessMessages();
            if (combo->getItemIndex() == antes) {
                ADD_FAILURE() << "the combo box took no key";
                return;
            }
        }
    }
    static void Pulsar(TControl* c) {
        vcl::testing::MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
    }
    // On the box or the circle.
    static void Marcar(TControl* c) {
        vcl::testing::MouseClick(c, mbLeft, TShiftState(), 7, c->getHeight() / 2);
    }
    static void Tecla(TControl* c, WORD key) { vcl::testing::PressKey(c, key); }
    void Celda(int col, int row, const std::string& texto) {
        vcl::testing::TypeIntoCell(G(), col, row, AnsiString(texto));
    }
    std::string Texto(int col, int row) { return G()->getCells(col, row).str(); }
    // The row count chosen as the operator does.
    void Filas(int n) { Elegir(T().ComboBoxCantBarridos, n - 1); }

    // ---- what was shown and stored ----

    std::vector<unsigned char> Disco() const { return dir.read("Default.kel"); }
    // A configuration as the test file stores it.
    static std::vector<unsigned char> Imagen(const TConfigEns& config) {
        std::FILE* f = std::tmpfile();
        EXPECT_TRUE(config.Escribir(f));
        std::vector<unsigned char> bytes(static_cast<std::size_t>(std::ftell(f)));
        std::rewind(f);
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
        return bytes;
    }
    RecordBytes Guardado() const {
        RecordBytes r;
        r.append(Disco());
        return r;
    }
    // The messages shown since the last call.
    std::vector<std::string> Mensajes() {
        std::vector<std::string> textos;
        for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
            if (s.kind == vcl::testing::WindowKind::MessageBox) textos.push_back(s.text.str());
        vcl::testing::ResetResponder();
        return textos;
    }

    TempDir dir;
    std::unique_ptr<TEntorno> entorno;
    std::unique_ptr<BancoKelII> kel;
    VentanaPrincipalFalsa principal;
    TDialogConfigEnsayo* dlg = nullptr;
};

} // namespace banco
