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
#include "records/GeneradorCurva.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/SeccionEnsAmort.h"
#include "test_dialogs/SeccionEnsTrav.h"
#include "test_dialogs/SeccionTrackAny.h"
#include "test_dialogs/SeccionTrackSin.h"
#include "test_dialogs/TablaBarridos.h"
#include "test_dialogs/VentanaCurva.h"
#include "test_dialogs/VentanaPrincipal.h"
#include "tests/machine/BancoKelII.h"
#include "tests/records/KelFileBuilder.h"
#include "tests/records/RecordBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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
// Block C: the sine table of column c at kTablaSin + 208 c.
constexpr std::size_t kFlagsC = kC, kCantColumnas = kC + 4, kTablaSin = kC + 8;
constexpr std::size_t kFilasSin = 0, kRepeticiones = 4, kFrecuencias = 48, kCarreras = 128;
constexpr std::size_t kCantMuestras = kC + 840, kTiempoSampleo = kC + 856, kOffset = kC + 888;
constexpr std::size_t kFactor = kC + 920, kVelPosTrack = kC + 952, kPosFinal = kC + 960;
constexpr std::size_t kFrecPrecic = kC + 968, kCarreraPrecic = kC + 976, kTiempoPrecic = kC + 984;
constexpr std::size_t kMuestrasPrecic = kC + 992;
constexpr std::size_t kTablas = kFinConfig; // the curve tables, column after column, 32-bit floats

// One stored field: a float64 ('d'), a float32 widened ('f'), a float32 bit for bit ('F') or within 1e-5
// ('g'), an int32 ('i') or a uint32 ('u').
struct Campo {
    std::size_t offset;
    char tipo;
    double valor;
};

struct CasoOk {
    const char* porQue;
    std::uint32_t opcionesExtra; // over kinds 0 and 4
    double carrera;              // of the machine's samples; 0: no machine
    int sistema;
    std::function<void()> antes; // on the default file, before the window opens
    std::function<void()> hacer; // on the open window
    std::string mensaje;         // the refusal; empty when OK is accepted
    std::vector<Campo> campos;   // what the accepted OK stored
};

// The preview of "See curve" as a recorder of what the window draws; the live ones are listed.
class VentanaCurvaFalsa : public TVentanaCurva {
public:
    VentanaCurvaFalsa() {
        Vivas().push_back(this);
        ++Creadas();
    }
    ~VentanaCurvaFalsa() override { std::erase(Vivas(), this); }
    void AgregarPuntoA(double x, double y) override { a.emplace_back(x, y); }
    void AgregarPuntoB(double x, double y) override { b.emplace_back(x, y); }

    static std::unique_ptr<TVentanaCurva> Crear() { return std::make_unique<VentanaCurvaFalsa>(); }
    static std::vector<VentanaCurvaFalsa*>& Vivas() {
        static std::vector<VentanaCurvaFalsa*> v;
        return v;
    }
    static int& Creadas() {
        static int n = 0;
        return n;
    }

    std::vector<std::pair<double, double>> a, b;
};

// The active machine of the settings resamples, as the program's generator has it.
class GeneradorMaquinas : public TGeneradorCurva {
public:
    std::int32_t GenerarCurvaComando(std::unique_ptr<float[]>& out, const float* posiciones, std::int32_t n,
                                     double dt, double factor) override {
        out.reset();
        TMaquina* m = Maquinas[Entorno->Config.MaquinaActiva];
        return m ? m->GenerarCurvaComando(out, posiciones, n, dt, factor) : -1;
    }
};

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
        GeneradorCurvaActivo = &generador;
        CrearGrafCurvaTrack = &VentanaCurvaFalsa::Crear;
        VentanaCurvaFalsa::Creadas() = 0;
        ArchivoDefault = new TArchivo(Ruta("Default.kel"));
        ASSERT_TRUE(ArchivoDefault->Guardar());
    }

    void TearDown() override {
        delete dlg;
        dlg = nullptr;
        delete ArchivoDefault;
        ArchivoDefault = nullptr;
        Maquinas[0] = nullptr;
        CrearGrafCurvaTrack = nullptr;
        GeneradorCurvaActivo = nullptr;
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
    TSeccionEnsTrav& Estatico() { return static_cast<TSeccionEnsTrav&>(*dlg->SeccionEnsTrav); }
    TSeccionTrackAny& Any() { return static_cast<TSeccionTrackAny&>(*dlg->SeccionTrackAny); }
    TSeccionTrackSin& Sin() { return static_cast<TSeccionTrackSin&>(*dlg->SeccionTrackSin); }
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
    // One key stroke on a combo box, whatever it then selects.
    static void UnaTecla(TComboBox* combo, WORD key) {
        vcl::testing::PressKey(combo, key);
        Application->ProcessMessages();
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
    // A cell of any grid, as the operator types it.
    static void CeldaDe(TStringGrid* g, int col, int row, const std::string& texto) {
        vcl::testing::TypeIntoCell(g, col, row, AnsiString(texto));
    }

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

    // A fresh default file and window for each case of a table: the case's options over kinds 0 and 4, its
    // machine and unit system; OK pressed, then what it stored checked on the saved file's bytes, or its
    // one message checked with the file and the working configuration left as they were.
    void CorrerOk(const CasoOk& c) {
        SCOPED_TRACE(c.porQue);
        delete dlg;
        dlg = nullptr;
        delete ArchivoDefault;
        ArchivoDefault = new TArchivo(Ruta("Default.kel"));
        Entorno->Config.Opciones = kOpcEnsayoFrecuencia | kOpcEnsayoLineaProd | c.opcionesExtra;
        Entorno->Config.SistemaUnidades = c.sistema;
        Maquinas[0] = nullptr;
        if (c.carrera != 0) Maquina(c.carrera);
        if (c.antes) c.antes();
        ASSERT_TRUE(ArchivoDefault->Guardar());
        Abrir();
        principal = VentanaPrincipalFalsa();
        c.hacer();
        const std::vector<unsigned char> antes = Disco();
        const std::vector<unsigned char> trabajo = Imagen(dlg->ConfigTrabajo);
        ASSERT_TRUE(Mensajes().empty()) << "the typing showed nothing";

        if (!c.mensaje.empty()) vcl::testing::Script(vcl::testing::Answer(IDOK));
        Pulsar(dlg->ButtonOk);
        if (!c.mensaje.empty()) {
            EXPECT_EQ(Mensajes(), std::vector<std::string>{c.mensaje});
            EXPECT_EQ(Disco(), antes) << "nothing stored";
            EXPECT_EQ(Imagen(dlg->ConfigTrabajo), trabajo) << "the working configuration as it was";
            EXPECT_TRUE(dlg->getVisible()) << "the window stays open";
            EXPECT_EQ(principal.flags, 1);
            return;
        }
        EXPECT_TRUE(Mensajes().empty());
        EXPECT_FALSE(dlg->getVisible());
        EXPECT_EQ(principal.actualizaciones, 1);
        EXPECT_EQ(principal.flags, 0) << "the tool-window flag is cleared";
        Comprobar(Guardado(), c.campos);
    }

    static void Comprobar(const RecordBytes& b, const std::vector<Campo>& campos) {
        for (const Campo& f : campos) {
            SCOPED_TRACE(testing::Message() << "offset " << f.offset);
            switch (f.tipo) {
            case 'd':
                EXPECT_NEAR(b.get<double>(f.offset), f.valor, 1e-9);
                break;
            case 'f':
                EXPECT_EQ(b.get<double>(f.offset), static_cast<double>(static_cast<float>(f.valor)));
                break;
            case 'F':
                EXPECT_EQ(std::bit_cast<std::uint32_t>(b.get<float>(f.offset)),
                          std::bit_cast<std::uint32_t>(static_cast<float>(f.valor)));
                break;
            case 'g':
                EXPECT_NEAR(b.get<float>(f.offset), f.valor, 1e-5);
                break;
            case 'i':
                EXPECT_EQ(b.get<std::int32_t>(f.offset), static_cast<std::int32_t>(f.valor));
                break;
            default:
                EXPECT_EQ(b.get<std::uint32_t>(f.offset), static_cast<std::uint32_t>(f.valor));
                break;
            }
        }
    }

    TempDir dir;
    std::unique_ptr<TEntorno> entorno;
    std::unique_ptr<BancoKelII> kel;
    VentanaPrincipalFalsa principal;
    GeneradorMaquinas generador;
    TDialogConfigEnsayo* dlg = nullptr;
};

} // namespace banco
