// Command 70 on the main window: the test configuration window opened through the dispatcher, typed into
// and confirmed, the test that then runs on the simulated Kel II, the question about the default file's
// tests answered through the main window's save-as, and the closing of the main window with the window open.

#include "tests/shell/LiberarPrograma.h"
#include "tests/shell/ProgramaConArchivos.h"

#include "charts/Graf_CurvaTrack.h"
#include "machine/Pausa.h"
#include "machine/ThreadMovCic.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "records/Ciclado.h"
#include "shell/Sembrador.h"
#include "sim/SimKelII.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/SeccionEnsAmort.h"
#include "test_dialogs/SeccionEnsTrav.h"
#include "test_dialogs/SeccionTrackAny.h"
#include "test_dialogs/SeccionTrackSin.h"
#include "test_dialogs/TablaBarridos.h"
#include "test_dialogs/VentanaCurva.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

namespace {

using vcl::testing::Answer;
using vcl::testing::CancelFile;
using vcl::testing::ChooseFile;
using vcl::testing::Script;
using vcl::testing::WindowKind;

// Byte offsets into a saved Default.kel, as Guardado reads it back: the sweep speeds start at 40 +
// 88 = 128 and take 8 bytes each, so the third is at 144. The row count is at 580 and the stroke
// right after it at 584.
constexpr std::size_t kFlagsA = 40 + 488, kBarridos = 40 + 88, kCantBarridos = 40 + 540, kCarrera = 40 + 544;
// The file's test count, at byte 1856, which must read 0 once the tests have been saved elsewhere.
constexpr std::size_t kCantEnsayos = 12 + 1820 + 24;
constexpr double kPi = 3.141592653589793;

// The operator's hands on the window.
struct Manos {
    static void Pulsar(TControl* c) {
        vcl::testing::MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
    }
    // Clicks 7 pixels from the left edge instead of at the centre, so the click lands on the mark
    // of a check box or radio button however wide the control is.
    static void Marcar(TControl* c) {
        vcl::testing::MouseClick(c, mbLeft, TShiftState(), 7, c->getHeight() / 2);
    }
    // Moves the selection one item per arrow key, as an operator would, so the combo box's own
    // change events run for every item passed. From item 0 to item 2 it presses VK_DOWN twice. A
    // key that leaves the index where it was is reported and ends the loop, which would otherwise
    // spin for ever on a disabled list or an index out of range.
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
    static void Celda(int col, int row, const std::string& texto) {
        vcl::testing::TypeIntoCell(Tabla().StringGridBarridos, col, row, AnsiString(texto));
    }
    // Looks the table up through the global at each call, so Celda and Texto reach whichever
    // window is open now, even after a second command 70 has replaced it. The window must be open.
    static TTablaBarridos& Tabla() { return *DialogConfigEnsayo->SeccionEnsAmort->Tabla; }
    static std::string Texto(int col, int row) {
        return Tabla().StringGridBarridos->getCells(col, row).str();
    }
};

// The milliseconds given to the machine action threads. Atomic because the test thread advances it
// in HastaReposo while the cycling thread may be reading it.
std::atomic<std::int64_t> gAhoraMs{0};
std::int64_t RelojPrueba() {
    return gAhoraMs.load();
}

constexpr double kPasoS = 0.01;
constexpr const char* kSerie = "CFGKEL01";

// A main window whose machine 1 is a simulated Kel II; the service threads are stopped after the first
// resize and stepped here, and a device pause runs the board (and the pump, unless the caller holds the
// machine's lock), as in the machine-command tests.
class ConfigEnsayoConKelII : public ::testing::Test, public Manos {
protected:
    ConfigEnsayoConKelII() : placa(kSerie) {}

    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        gAhoraMs = 0;
        TThreadAccionMaquina::setReloj(&RelojPrueba);
        vcl::Clock::set(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));
        // The files have to be sown before the main window is built, and the working directory
        // changed before that, so that relative paths land in the temporary folder.
        ASSERT_TRUE(TSembrador(AnsiString::FromUtf8(dir.file(""))).Sembrar(kSerie, "NOHAYPYR", "NOHAYCR"));
        // Answers for boxes shown while the main window is being built. The reset after the
        // constructor drops that record, so each test sees only its own windows.
        Script({Answer(IDOK), Answer(IDOK)});
        form = new TForm1(Application);
        vcl::testing::ResetResponder();
        form->FormResize(form);
        // Both threads must have ended before a test calls Pasada or DespacharComando itself;
        // otherwise two threads would be pumping the machine and taking commands at once.
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        ASSERT_TRUE(Maquinas[0]->getConectado());
        // Set before the pauser is installed, because Pausar reaches the board through this
        // pointer. It also tells TearDown whether the pauser was replaced at all, since a failed
        // assertion above leaves SetUp early.
        activo = this;
        pausadorPrevio = setPausador(&Pausar);
        Entorno->Config.Idioma = 0;
        Entorno->Config.Opciones &= ~(kOpcModuloTemperatura | kOpcControlExterno);
        Correr(0.05); // the configuration and the first samples
    }

    // Undoes SetUp so that nothing global outlives the test. The old pauser comes back first, so
    // pauses made during the teardown no longer step this board. The cycling thread goes before
    // the main window, and the working directory is restored before the temporary folder's object
    // is destroyed.
    void TearDown() override {
        if (activo == this) {
            setPausador(pausadorPrevio);
            activo = nullptr;
        }
        delete ThreadMovCic;
        ThreadMovCic = nullptr;
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        TThreadAccionMaquina::setReloj(nullptr);
        vcl::Clock::useSystem();
        std::filesystem::current_path(previo);
    }

    static void Pausar(unsigned ms) {
        // The lock is tried from another thread because a critical section lets its owner enter
        // again: a try from the calling thread would succeed even while it held the lock. Waiting
        // on the future settles the answer before any step is made.
        const bool bloqueada = !std::async(std::launch::async, [] {
                                    TCriticalSection& b = Maquinas[0]->getBloqueo();
                                    if (!b.TryEnter()) return false;
                                    b.Leave();
                                    return true;
                                }).get();
        // Steps are whole, so a pause is rounded up: 25 ms leaves 0.025, 0.015 and 0.005 s to go,
        // which makes three steps, or 30 ms of board time.
        for (double s = ms / 1000.0; s > 1e-9; s -= kPasoS) {
            activo->placa.Avanzar(kPasoS);
            if (!bloqueada) ThreadComu->Pasada();
        }
    }

    void Correr(double s) {
        // The 1e-9 limit absorbs the rounding left by repeated subtraction: 0.05 s gives five
        // steps, and a tiny positive remainder does not add a sixth. The two test clocks are not
        // moved here; HastaReposo does that.
        for (; s > 1e-9; s -= kPasoS) {
            placa.Avanzar(kPasoS);
            ThreadComu->Pasada();
        }
    }

    // Takes the command on the calling thread, so its handler has finished, with any modal boxes
    // answered, when this returns. Answers therefore have to be scripted beforehand.
    void Despachar(TComandoProg codigo) {
        ThreadProg->setComando(codigo);
        ThreadProg->DespacharComando();
    }

    // Runs the machine until the program thread reports idle, keeping three times in step: each
    // pass gives the board 10 ms, gAhoraMs 10 and the VCL clock the same time. Returns false after
    // 60 simulated seconds, about 6000 passes. The final WaitFor needs a cycling thread to exist,
    // so call it only after a test has been started.
    bool HastaReposo() {
        for (double s = 0; ThreadProg->getEstado() != amInactivo; s += kPasoS) {
            if (s > 60.0) return false;
            Correr(kPasoS);
            gAhoraMs += static_cast<std::int64_t>(kPasoS * 1000);
            // The VCL clock counts in days, hence the division by the 86400 seconds of a day.
            vcl::Clock::step(kPasoS / 86400.0);
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Lets the real cycling thread catch up with the simulated step: waits until it has a
            // synchronized call pending or has finished, and ProcessMessages then runs that call
            // here. Without the wait the simulated time would race ahead of the thread. The 5
            // seconds are real time and keep a stuck thread from hanging the test.
            while (ThreadMovCic && ThreadMovCic->getStarted() && !ThreadMovCic->getFinished() &&
                   vcl::testing::PendingSynchronizeCalls() == 0 && std::chrono::steady_clock::now() < limite)
                std::this_thread::yield();
            Application->ProcessMessages();
        }
        ThreadMovCic->WaitFor();
        return true;
    }

    // A snapshot of the file at the moment of the call; read it again after each OK, since an
    // earlier copy does not follow later saves.
    RecordBytes Guardado() const {
        RecordBytes r;
        r.append(dir.read("Default.kel"));
        return r;
    }

    TempDir dir;
    std::filesystem::path previo;
    TSimKelII placa;
    TForm1* form = nullptr;
    // The pauser is a plain function without a context argument, so the fixture in use has to be
    // reachable through a static pointer.
    static inline ConfigEnsayoConKelII* activo = nullptr;
    TPausador pausadorPrevio = nullptr;
};

TEST_F(ConfigEnsayoConKelII, APeakVelocityTableTypedAndConfirmedRunsAtItsFrequenciesOnTheMachinesStroke) {
    Despachar(cpConfigEns);
    ASSERT_NE(DialogConfigEnsayo, nullptr);
    EXPECT_TRUE(DialogConfigEnsayo->getVisible());
    EXPECT_EQ(ThreadProg->getFlags() & 1, 1) << "a tool window is open";
    EXPECT_NEAR(DialogConfigEnsayo->CarreraActual, 50.0, 1e-5) << "the simulated stroke";
    Celda(1, 1, "3");

    // The command is given again with the first window still open and a 3 typed but not confirmed.
    // The cell reads 1 afterwards, so the unconfirmed value was dropped.
    Despachar(cpConfigEns);
    ASSERT_NE(DialogConfigEnsayo, nullptr);
    EXPECT_EQ(Texto(1, 1), "1") << "a new window, on the file's configuration";

    // Taken only now, because the second command put another window in the global and a pointer to
    // the first would be stale.
    TDialogConfigEnsayo* dlg = DialogConfigEnsayo;
    Marcar(dlg->SeccionEnsAmort->RadioButtonVpEnsDin);
    // Combo items count from zero: item 2 stands for three rows, and item 0 below for one averaged
    // cycle.
    Elegir(Tabla().ComboBoxCantBarridos, 2);
    Elegir(Tabla().ComboBoxCantCiclosProm, 0);
    const double velocidades[] = {400, 600, 800};
    for (int r = 1; r <= 3; ++r) {
        Celda(2, r, std::to_string(static_cast<int>(velocidades[r - 1])));
        if (r > 1) Celda(0, r, "0");
    }
    Pulsar(dlg->ButtonOk);
    EXPECT_FALSE(dlg->getVisible());
    EXPECT_EQ(ThreadProg->getFlags() & 1, 0);
    const RecordBytes b = Guardado();
    EXPECT_EQ(b.get<std::uint32_t>(kFlagsA) & kEnsAmortVelocidadPico, kEnsAmortVelocidadPico);
    EXPECT_EQ(b.get<std::int32_t>(kCantBarridos), 3);
    EXPECT_DOUBLE_EQ(b.get<double>(kCarrera), 50.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(b.get<double>(kBarridos + 8 * i), velocidades[i]);

    Despachar(cpComenzarEns);
    ASSERT_NE(ThreadMovCic, nullptr);
    ASSERT_TRUE(HastaReposo());
    ASSERT_EQ(ThreadMovCic->getMotivoFin(), mfFinNormal);
    ASSERT_EQ(ArchivoDefault->getEnsayos().size(), 1u);
    const TEnsayo& ensayo = *ArchivoDefault->getEnsayos().front();
    ASSERT_EQ(ensayo.getCantCiclados(), 3) << "one averaged cycle per row";
    // A sine of stroke S at frequency f peaks at pi * f * S, so f = v / (pi * S). With 50 mm, 400
    // gives 2.55 Hz, 600 gives 3.82 and 800 gives 5.09. The tolerance is 2 % of each, about 0.05
    // Hz for the first row.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ensayo.getCiclado(i)->Info.Frecuencia, velocidades[i] / (kPi * 50.0),
                    0.02 * velocidades[i] / (kPi * 50.0))
            << "row " << i;

    // Opening the window once more shows that the stored configuration is also read back: four
    // grid rows are the header and the three typed.
    Despachar(cpConfigEns);
    EXPECT_TRUE(DialogConfigEnsayo->SeccionEnsAmort->RadioButtonVpEnsDin->getChecked());
    EXPECT_EQ(Texto(2, 3), "800");
    EXPECT_EQ(Tabla().StringGridBarridos->getRowCount(), 4);
}

TEST_F(ConfigEnsayoConKelII, ClosingTheMainWindowWithTheWindowOpenDeletesItAndItsMasterCurveCopyFirst) {
    Despachar(cpComenzarEns);
    ASSERT_TRUE(HastaReposo());
    // Writes a copy through the file object, not through the save-as command, so the default file
    // keeps its test and its closing question still comes below.
    ASSERT_TRUE(ArchivoDefault->GuardarComo(AnsiString::FromUtf8(dir.file("Maestra.kel"))));
    Despachar(cpConfigEns);
    TDialogConfigEnsayo* dlg = DialogConfigEnsayo;
    Marcar(dlg->CheckBoxPatron);
    // The open dialog runs inside the click, so its answer has to be queued before the button is
    // pressed.
    Script(ChooseFile(WindowKind::OpenDialog, AnsiString::FromUtf8(dir.file("Maestra.kel"))));
    Pulsar(dlg->ButtonCargarPatron);
    ASSERT_NE(dlg->Patron, nullptr);

    Script(Answer(IDNO)); // the default file's test is not kept
    TCloseAction accion = caFree;
    // From here dlg points to a deleted window; only the globals, which the closing resets to
    // null, may be looked at.
    form->FormClose(form, accion);
    EXPECT_EQ(accion, caFree);
    EXPECT_EQ(DialogConfigEnsayo, nullptr);
    EXPECT_EQ(ArchivoDefault, nullptr);
}

TEST_F(ConfigEnsayoConKelII, SeeCurveShowsTheTrackingCurveWindowOnTopUntilTheWindowCloses) {
    // Switched on before the command, so the option already holds when the window is created.
    Entorno->Config.Opciones |= kOpcEnsayosTravesano;
    // A time step of 2 ms and four values: three intervals, 6 ms in all. Series A shows the four
    // points as read, while series B has more because the machine's curve is sampled more finely.
    const std::string curva = "TS 0.002\n0\n1.25\n2.5\n-0.75";
    dir.write("curva.txt", std::vector<unsigned char>(curva.begin(), curva.end()));

    Despachar(cpConfigEns);
    TDialogConfigEnsayo* dlg = DialogConfigEnsayo;
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    // The window exposes the section through a more general type; the cast reaches its own
    // buttons.
    auto& any = static_cast<TSeccionTrackAny&>(*dlg->SeccionTrackAny);
    Script(ChooseFile(WindowKind::OpenDialog, AnsiString::FromUtf8(dir.file("curva.txt"))));
    Pulsar(any.Button_TrackAny_Curva_Cargar);
    Pulsar(any.Button_TrackAny_Curva_Ver);
    TGraf_CurvaTrack* vista = Graf_CurvaTrack;
    ASSERT_NE(vista, nullptr) << "the main window installed the real preview";
    EXPECT_TRUE(vista->getVisible());
    EXPECT_EQ(vista->getFormStyle(), fsStayOnTop);
    EXPECT_EQ(vista->getOwner(), Application);
    EXPECT_EQ(vista->getCaption(), "Tracking curve");
    EXPECT_EQ(vista->SerieA->getCount(), 4) << "the table's points";
    EXPECT_EQ(vista->SerieA->getYValue(1), 1.25);
    EXPECT_GT(vista->SerieB->getCount(), 4) << "the curve the machine will run";

    // A fixed size, laid out by the message pass, gives the capture the same picture on each run.
    vista->SetBounds(0, 0, 500, 360);
    Application->ProcessMessages();
    TBitmap foto;
    vcl::testing::Capture(vista->Chart1, &foto);
    EXPECT_TRUE(vcl::testing::SavePng(&foto, VENTRIX_ARTEFACTS "/shell/vista_curva.png"));
    // Counts only pixels of exactly the two series colours, so blended edge pixels do not count.
    // More than 20 of each is enough to tell a drawn line from a stray dot.
    TCanvas lienzo(&foto);
    int rojos = 0, verdes = 0;
    for (int y = 0; y < foto.getHeight(); ++y)
        for (int x = 0; x < foto.getWidth(); ++x) {
            rojos += lienzo.getPixel(x, y) == clRed;
            verdes += lienzo.getPixel(x, y) == clGreen;
        }
    EXPECT_GT(rojos, 20) << "series A drawn";
    EXPECT_GT(verdes, 20) << "series B drawn";

    // The first preview is replaced by this click, so vista must not be used below; the global is
    // checked instead.
    Pulsar(any.Button_TrackAny_Curva_Ver);
    EXPECT_NE(Graf_CurvaTrack, nullptr) << "a new preview replaces the old one";
    Pulsar(dlg->ButtonCancel);
    EXPECT_EQ(Graf_CurvaTrack, nullptr) << "closing the window deletes its preview";
}

// A preview that counts the points of its second series, the curve the machine made.
struct VistaContada : TVentanaCurva {
    void AgregarPuntoA(double, double) override {}
    void AgregarPuntoB(double, double) override { ++puntosB; }
    static std::unique_ptr<TVentanaCurva> Crear() { return std::make_unique<VistaContada>(); }
    static inline int puntosB = 0;
};

TEST_F(ConfigEnsayoConKelII,
       CurveFileSineRowsAndStaticTestConfiguredThroughCommand70AreStoredInTheDefaultFile) {
    // More byte offsets into Default.kel, the test type being at 36. The curve's sample count is
    // at 832 + 840 = 1672 and its time step at 832 + 856 = 1688.
    constexpr std::size_t kTipo = 36, kB = 608, kC = 832, kTablas = 1832;
    Entorno->Config.Opciones |= kOpcEnsayosTravesano;
    // Replaces the factory that the main window installed, so it has to come after SetUp. It is
    // cleared again at the end, so that later tests do not get the counting preview.
    CrearGrafCurvaTrack = &VistaContada::Crear;
    VistaContada::puntosB = 0;
    const std::string curva = "TS 0.002\n0\n1.25\n2.5\n-0.75";
    dir.write("curva.txt", std::vector<unsigned char>(curva.begin(), curva.end()));

    Despachar(cpConfigEns);
    TDialogConfigEnsayo* dlg = DialogConfigEnsayo;
    Elegir(dlg->ComboBoxTipoEns, kEnsayoCurvaPers);
    auto& any = static_cast<TSeccionTrackAny&>(*dlg->SeccionTrackAny);
    Script(ChooseFile(WindowKind::OpenDialog, AnsiString::FromUtf8(dir.file("curva.txt"))));
    Pulsar(any.Button_TrackAny_Curva_Cargar);
    Pulsar(any.Button_TrackAny_Curva_Ver);
    EXPECT_GT(VistaContada::puntosB, 4) << "the Kel II resampled the curve at 1 ms";
    Pulsar(dlg->ButtonOk);
    EXPECT_FALSE(dlg->getVisible());
    RecordBytes b = Guardado();
    EXPECT_EQ(b.get<std::int32_t>(kTipo), kEnsayoCurvaPers);
    EXPECT_EQ(b.get<std::int32_t>(kC + 840), 4);
    EXPECT_DOUBLE_EQ(b.get<double>(kC + 856), 0.002);
    // The samples are 4-byte floats, so byte 12 is the fourth one.
    EXPECT_EQ(b.get<float>(kTablas + 12), -0.75f) << "the last value, with no line end after it";

    Despachar(cpConfigEns);
    dlg = DialogConfigEnsayo;
    EXPECT_EQ(dlg->ComboBoxTipoEns->getItemIndex(), kEnsayoCurvaPers);
    Elegir(dlg->ComboBoxTipoEns, kEnsayoFrecCarrera);
    auto& sin = static_cast<TSeccionTrackSin&>(*dlg->SeccionTrackSin);
    // One row of 2 Hz for 3 periods, which is 3 * 0.5 s = 1.5 s, or about 1500 samples at 1 ms. In
    // the file the row starts at kC + 8, with the periods 4 bytes in and the frequency 48 bytes
    // in.
    for (auto [col, texto] : {std::pair{0, "2"}, std::pair{1, "10"}, std::pair{2, "3"}})
        vcl::testing::TypeIntoCell(sin.StringGrid_TrackSin_Curva, col, 1, texto);
    VistaContada::puntosB = 0;
    Pulsar(sin.Button_TrackSin_Curva_Ver);
    EXPECT_GT(VistaContada::puntosB, 1400);
    Pulsar(dlg->ButtonOk);
    b = Guardado();
    EXPECT_EQ(b.get<std::int32_t>(kTipo), kEnsayoFrecCarrera);
    // Compares the whole flag word, so a flag left over from the curve loaded from a file would
    // fail here.
    EXPECT_EQ(b.get<std::uint32_t>(kC), kTrackDesdeSenos);
    EXPECT_DOUBLE_EQ(b.get<double>(kC + 8 + 48), 2.0);
    EXPECT_EQ(b.get<std::int32_t>(kC + 8 + 4), 3);
    const std::int32_t muestras = b.get<std::int32_t>(kC + 840);
    EXPECT_NEAR(muestras, 1500, 2) << "three periods of 0.5 s at 1 ms";

    Despachar(cpConfigEns);
    dlg = DialogConfigEnsayo;
    Elegir(dlg->ComboBoxTipoEns, kEnsayoEstatico);
    auto& estatico = static_cast<TSeccionEnsTrav&>(*dlg->SeccionEnsTrav);
    Marcar(estatico.RadioButtonEnsTravTrac);
    // Ctrl+A selects the old preload, so typing replaces it instead of adding 30 to its digits.
    vcl::testing::PressKey(estatico.EditEnsTravMedPrecarga, 'A', TShiftState() << ssCtrl);
    vcl::testing::TypeText(estatico.EditEnsTravMedPrecarga, "30");
    Pulsar(dlg->ButtonOk);
    EXPECT_FALSE(dlg->getVisible());
    b = Guardado();
    EXPECT_EQ(b.get<std::int32_t>(kTipo), kEnsayoEstatico);
    EXPECT_EQ(b.get<std::uint32_t>(kB) & kEnsTravCompresion, 0u) << "traction";
    EXPECT_DOUBLE_EQ(b.get<double>(kB + 32), 30.0);
    // Confirming a static test must not clear the sine curve stored before; its sample count is
    // the same as after the previous OK.
    EXPECT_EQ(b.get<std::int32_t>(kC + 840), muestras) << "the curve block kept as it was";
    CrearGrafCurvaTrack = nullptr;
}

// The question about the default file's tests on the real main window, whose save-as saves them elsewhere.
class ConfigEnsayoConEnsayos : public ProgramaConArchivos, public Manos {
protected:
    void SetUp() override {
        ProgramaConArchivos::SetUp();
        // The settings file of the fixture is zeros but for the options and the language.
        Entorno->Config.Opciones |= kOpcEnsayoFrecuencia;
        // With both limits at zero the frequency table would have no range to accept; 0.1 to 6
        // leaves room for the 2 typed below.
        Entorno->Config.FrecMinAmort = 0.1;
        Entorno->Config.FrecMaxAmort = 6.0;
        AgregarEnsayos(ArchivoDefault, {1, 2});
        ASSERT_TRUE(ArchivoDefault->Guardar());
        // Taken after the save and before the window opens, so any later write that changes the
        // file shows up as a difference in NadaGuardado.
        antes = dir.read("Default.kel");
        Despachar(cpConfigEns);
        ASSERT_NE(DialogConfigEnsayo, nullptr);
        // Item 1 gives two rows. The second is filled in but left unconfirmed: each test presses
        // OK itself, after scripting its answers.
        Elegir(Tabla().ComboBoxCantBarridos, 1);
        Celda(0, 2, "0");
        Celda(1, 2, "2");
    }

    // Confirms the window and checks that the question about the tests is the first window shown,
    // ahead of any save dialog. The answers must be scripted before, because the whole exchange
    // takes place inside the click.
    void Ok() {
        const std::string pregunta =
            Enmarcado("\"Default\" contains tests that will be deleted. Would you like to save them?");
        Pulsar(DialogConfigEnsayo->ButtonOk);
        EXPECT_EQ(vcl::testing::ShownWindows().front().text.str(), pregunta);
    }

    // A refused or cancelled save must leave everything as before OK: window open, file the same
    // byte for byte, both tests still in memory and no other file opened.
    void NadaGuardado() {
        EXPECT_TRUE(DialogConfigEnsayo->getVisible());
        EXPECT_EQ(dir.read("Default.kel"), antes);
        EXPECT_EQ(ArchivoDefault->getEnsayos().size(), 2u) << "no test lost";
        EXPECT_EQ(Abiertos().size(), 1u);
    }

    std::vector<unsigned char> antes;
};

TEST_F(ConfigEnsayoConEnsayos, YesSavesTheTestsUnderANewNameOpensThatFileAndStoresTheConfiguration) {
    // Answers are used in the order the windows appear: first the question, then the save dialog.
    Script({Answer(IDYES), ChooseFile(WindowKind::SaveDialog, Ruta("Guardados.kel"))});
    Ok();
    EXPECT_FALSE(DialogConfigEnsayo->getVisible());
    ASSERT_EQ(Abiertos().size(), 2u);
    EXPECT_EQ(Abiertos()[1]->getNombre(), "Guardados");
    EXPECT_EQ(Abiertos()[1]->getEnsayos().size(), 2u) << "the tests, in the tree";
    EXPECT_NE(Abiertos()[1]->Nodo, nullptr);
    EXPECT_EQ(EnsayosEnDisco("Guardados.kel"), 2);
    RecordBytes b;
    b.append(dir.read("Default.kel"));
    // Default.kel was written after its tests had gone: it holds none, but has the two rows typed
    // in SetUp.
    EXPECT_EQ(b.get<std::int32_t>(kCantEnsayos), 0);
    EXPECT_EQ(b.get<std::int32_t>(kCantBarridos), 2) << "with the new configuration";
}

TEST_F(ConfigEnsayoConEnsayos, YesWithTheSaveDialogCancelledStoresNothing) {
    Script({Answer(IDYES), CancelFile(WindowKind::SaveDialog)});
    Ok();
    NadaGuardado();
}

TEST_F(ConfigEnsayoConEnsayos, YesWithTheDefaultFilesOwnPathIsRefusedAndStoresNothing) {
    // The third answer is for the box that refuses the path.
    Script({Answer(IDYES), ChooseFile(WindowKind::SaveDialog, Ruta("Default.kel")), Answer(IDOK)});
    Ok();
    EXPECT_EQ(vcl::testing::LastShown().text.str(), Enmarcado("\"Default\" already opened"));
    NadaGuardado();
}

} // namespace
