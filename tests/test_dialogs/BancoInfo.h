#pragma once
// The information dialogs on test files of their own, in English and metric units unless a test says
// otherwise: files written as bytes at their offsets (tests/records/KelFileBuilder.h) and read back, or built
// in memory where only the configuration matters. The user's hands: clicks, typing into edits and the memo,
// and the dialog shown modally with a scripted hand inside its own loop.

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "test_dialogs/DialogInfoArchivo.h"
#include "test_dialogs/DialogInfoEnsayo.h"
#include "tests/records/KelFileBuilder.h"
#include "tests/records/RecordBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace info {

inline std::string Enmarcado(const std::string& texto) {
    const std::string marco = "          ";
    return marco + texto + marco;
}

// Offsets of a configuration image: block A, block B.
constexpr std::size_t kA = 28, kB = 28 + 568;

class BancoInfo : public ::testing::Test {
protected:
    void SetUp() override {
        entorno = std::make_unique<TEntorno>();
        Entorno = entorno.get();
        Entorno->Config.Idioma = 0;
        Entorno->Config.SistemaUnidades = 0;
    }
    void TearDown() override { Entorno = nullptr; }

    AnsiString Ruta(const std::string& nombre) const { return AnsiString::FromUtf8(dir.file(nombre)); }

    // The file written as the builder lays it out, then read as the program opens it.
    std::unique_ptr<TArchivo> Abrir(const kel::File& f, const std::string& nombre = "Info.kel") {
        imagen = kel::Build(f);
        dir.write(nombre, imagen.bytes.bytes());
        auto archivo = std::make_unique<TArchivo>(Ruta(nombre));
        EXPECT_TRUE(archivo->Cargar());
        return archivo;
    }
    RecordBytes Disco(const std::string& nombre = "Info.kel") const {
        RecordBytes r;
        r.append(dir.read(nombre));
        return r;
    }
    // A text of a file as stored: an i32 length, then its bytes.
    static std::string TextoEn(const RecordBytes& r, std::size_t at) {
        const auto n = static_cast<std::size_t>(r.get<std::int32_t>(at));
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += static_cast<char>(r.get<std::uint8_t>(at + 4 + i));
        return s;
    }

    // A cycle whose samples start at the given position and force.
    static std::unique_ptr<TCiclado> Ciclo(float posicion, float fuerza, double frecuencia = 1) {
        const float pos[] = {posicion, posicion + 1}, vel[] = {0, 1}, fue[] = {fuerza, fuerza + 1};
        auto c = std::make_unique<TCiclado>();
        c->setDatos(pos, vel, 0.001, 2, nullptr, nullptr, fue);
        c->Info.Frecuencia = frecuencia;
        return c;
    }

    // ---- the user's hands ----

    static void Pulsar(TControl* c) {
        vcl::testing::MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
    }
    static void Escribir(TWinControl* edit, const std::string& texto) {
        edit->SetFocus();
        vcl::testing::PressKey(edit, 'A', TShiftState() << ssCtrl); // select what is there
        vcl::testing::PressKey(edit, VK_DELETE);
        vcl::testing::TypeText(edit, AnsiString(texto));
    }
    // Shows the dialog modally; mano runs inside its loop and closes it (or resultado does).
    static TModalResult Mostrar(TForm& dialogo, std::function<void()> mano, TModalResult resultado = mrNone) {
        vcl::testing::Script(vcl::testing::AnswerModal(resultado, std::move(mano)));
        return dialogo.ShowModal();
    }
    // The messages shown since the last call.
    static std::vector<std::string> Mensajes() {
        std::vector<std::string> textos;
        for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
            if (s.kind == vcl::testing::WindowKind::MessageBox) textos.push_back(s.text.str());
        vcl::testing::ResetResponder();
        return textos;
    }

    static std::string Celda(TStringGrid* g, int col, int row) { return g->getCells(col, row).str(); }

    TempDir dir;
    std::unique_ptr<TEntorno> entorno;
    kel::Image imagen;
};

} // namespace info
