// The traverse's tool windows in the running program: the jog panel (code 8), the position tare (16) and
// the position calibration (82), worked through their controls, with the moves they ask for run by the
// dispatcher and the traverse action on a simulated Kel II. The service threads are stopped after the first
// resize and stepped here: each loop pass runs the board for 10 ms, one receive-pump pass, the clocks by the
// same 10 ms and one step of the action thread; a device pause runs the board and the pump for its length.

#include "shell/Form1.h"
#include "tests/setup_dialogs/Probador.h"
#include "tests/shell/LiberarPrograma.h"

#include "machine/Pausa.h"
#include "machine/ThreadMovCic.h"
#include "machine/ThreadTrav.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "records/ConfigEns.h"
#include "setup_dialogs/DialogCalibPosTrav.h"
#include "setup_dialogs/DialogCtrlTrav.h"
#include "setup_dialogs/DialogTaraPosTrav.h"
#include "shell/Sembrador.h"
#include "sim/SimKelII.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::Script;

// The simulated clock in milliseconds. It is atomic because the test advances it while an action
// thread may be reading it.
std::atomic<std::int64_t> gAhoraMs{0};
std::int64_t RelojPrueba() {
    return gAhoraMs.load();
}

constexpr double kPasoS = 0.01;
// The simulated board and the machine written by the seeder carry the same serial number, so the
// program finds the board at start-up.
constexpr const char* kSerie = "HERRKEL01";

// A file that cannot be opened gives an empty vector, which Leido then reads as zero.
std::vector<char> Bytes(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Reads a value at a byte offset, or returns a zero value when the file is too short: a float at
// 100 needs at least 104 bytes. Copying the bytes avoids reading through a misaligned pointer.
template <class T> T Leido(const std::vector<char>& b, std::size_t offset) {
    T v{};
    if (b.size() >= offset + sizeof v) std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

class HerramientasTraversa : public ::testing::Test {
protected:
    // The board's own default physics: the traverse at 250 mm, free of the spring, the zero switch at 20 mm.
    HerramientasTraversa() : placa(kSerie) {}

    void SetUp() override {
        previo = std::filesystem::current_path();
        // The program runs in a directory of its own, so the settings and machine files it writes
        // are the ones the tests read back. TearDown returns to the previous directory.
        std::filesystem::current_path(dir.path());
        gAhoraMs = 0;
        // Both clocks are replaced before the program is created: the action thread's milliseconds
        // and the date and time of the platform layer. Time then moves when Paso moves it.
        TThreadAccionMaquina::setReloj(&RelojPrueba);
        vcl::Clock::set(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));

        // Neither module is there: their two messages.
        ASSERT_TRUE(TSembrador(AnsiString::FromUtf8(dir.file(""))).Sembrar(kSerie, "NOHAYPYR", "NOHAYCR"));
        // Creating the form shows the two messages, so their answers must be waiting already.
        Script({Answer(IDOK), Answer(IDOK)});
        form = new TForm1(Application);
        vcl::testing::ResetResponder();
        form->FormResize(form);
        // Once both threads have ended, the test is the only caller of Pasada and
        // DespacharComando, and the order of events is the same on each run. WaitFor is needed
        // because Terminate merely asks a thread to stop.
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        ASSERT_TRUE(Maquinas[0]->getConectado());
        // Pausar is static and reaches the board through this pointer, so it is set before the
        // pause function is installed.
        activo = this;
        pausadorPrevio = setPausador(&Pausar);
        principalPrevia = Application->getMainForm();
        Application->setMainForm(form);
        Entorno->Config.Idioma = 0;
        // The two options are cleared one by one from the mask, and the other options keep their
        // defaults.
        Entorno->Config.Opciones &= ~(kOpcModuloTemperatura | kOpcControlExterno);
        Correr(0.05); // the configuration the board sends on connection
        // The zero is found first, and the 50 ms after it let the new position reach the machine
        // before a window reads it.
        placa.LocalizarCero();
        Correr(0.05);
        form->Show();
    }

    void TearDown() override {
        Application->setMainForm(principalPrevia);
        // SetUp can stop at a failed assertion before it installs the pause function. In that case
        // activo is not this fixture and there is nothing to restore.
        if (activo == this) {
            setPausador(pausadorPrevio);
            activo = nullptr;
        }
        // The action threads go before the program whose objects they work with. Deleting a null
        // pointer does nothing, so tests that moved nothing need no special case.
        delete ThreadTrav;
        ThreadTrav = nullptr;
        delete ThreadMovCic;
        ThreadMovCic = nullptr;
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        // The real clocks come back, so that a later test does not run on a frozen counter.
        TThreadAccionMaquina::setReloj(nullptr);
        vcl::Clock::useSystem();
        std::filesystem::current_path(previo);
    }

    // The board runs through a device pause; the pump only when the caller does not hold the machine's lock,
    // since the running pump would wait for it and leave the bytes queued.
    static void Pausar(unsigned ms) {
        // The lock is tried from another thread because its owner can always enter it again: a
        // trial made here would succeed even while the caller holds it. The trial leaves the lock
        // at once when it gets it.
        const bool bloqueada = !std::async(std::launch::async, [] {
                                    TCriticalSection& b = Maquinas[0]->getBloqueo();
                                    if (!b.TryEnter()) return false;
                                    b.Leave();
                                    return true;
                                }).get();
        // Counting down in steps of 0.01 leaves a tiny rounding remainder, and the limit of 1e-9
        // keeps it from adding a pass. A pause of 20 ms makes two passes.
        for (double s = ms / 1000.0; s > 1e-9; s -= kPasoS) {
            activo->placa.Avanzar(kPasoS);
            // When the lock is held the bytes stay queued on the link, and a later pass of the
            // pump reads them.
            if (!bloqueada && ThreadComu) ThreadComu->Pasada();
        }
    }

    // The board and the pump alone.
    void Correr(double s) {
        // A call with 0.05 gives five steps, each with the board first, so that the pump finds
        // what the board has just sent.
        for (; s > 1e-9; s -= kPasoS) {
            placa.Avanzar(kPasoS);
            ThreadComu->Pasada();
        }
    }

    // One pass: board, pump, clocks and a step of the action thread.
    void Paso() {
        // The order matters: the sample is sent and received before the clocks move, and the
        // action thread then sees the new data together with the new time.
        Correr(kPasoS);
        gAhoraMs += static_cast<std::int64_t>(kPasoS * 1000);
        // The date clock counts in days, so 10 ms is 0.01 / 86400.
        vcl::Clock::step(kPasoS / 86400.0);
        ServirPaso();
    }

    // The code a window or the menu posted, as the dispatcher's next tick runs it.
    void Despachar() { ThreadProg->DespacharComando(); }
    // Posts a code and runs it in the same call, as if the dispatcher's tick had come at once.
    void Despachar(TComandoProg codigo) {
        ThreadProg->setComando(codigo);
        Despachar();
    }

    // A thread that was created but not started does not count as running, so ServirPaso does not
    // wait for it.
    static bool Corriendo() { return ThreadTrav && ThreadTrav->getStarted() && !ThreadTrav->getFinished(); }

    // Runs until the program is idle again; alPaso sees each pass. False when the action hung.
    bool HastaReposo(const std::function<void()>& alPaso = {}) {
        // The limit is 60 simulated seconds, that is 6000 passes. A move used in a test has to fit
        // within it.
        for (double s = 0; ThreadProg->getEstado() != amInactivo; s += kPasoS) {
            if (s > 60.0) return false;
            Paso();
            if (alPaso) alPaso();
        }
        // The program can be idle a moment before the thread's function has returned. Waiting here
        // makes the reason for its end final before a test reads it.
        if (ThreadTrav) ThreadTrav->WaitFor();
        return true;
    }

    // Lets the action thread run one step on what the board sent.
    void ServirPaso() {
        // This limit is in real time, because the simulated clock stands still while the test
        // waits here.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits until the action thread has queued a call for the main thread or has finished.
        while (Corriendo() && vcl::testing::PendingSynchronizeCalls() == 0 &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::yield();
        // Runs the queued call, which lets the action thread go on with its work.
        Application->ProcessMessages();
    }

    void Activar(TForm* f) {
        f->BringToFront();
        Application->ProcessMessages();
        ASSERT_TRUE(f->getActive());
    }

    // The board's own configuration changed and stored, so that it sends it to the machine again.
    void ConfigPlaca(const std::function<void(TConfigPlacaKelII&)>& cambio) {
        // A copy of the configuration is changed and given back, so the fields the caller does not
        // touch keep their values. The 50 ms at the end carry the new configuration to the
        // machine.
        TConfigPlacaKelII c = placa.getConfig();
        cambio(c);
        placa.setConfig(c);
        ASSERT_TRUE(Maquinas[0]->GuardarConfigPlaca(0));
        Correr(0.05);
    }

    static bool HerramientaAbierta() { return ThreadProg->getFlags() & TThreadProg::FlagVentanaHerramienta; }
    // The net position has the tare taken off. The second pointer would receive the gross one, and
    // null leaves it out.
    static double PosicionNeta() {
        double neta = 0;
        EXPECT_TRUE(Maquinas[0]->getPosicion(&neta, nullptr));
        return neta;
    }
    // Taking the orders also empties the board's list. Tests therefore call TomarOrdenes just
    // before an action, so that this returns what came after it. Codes 50 to 61 are the moves,
    // with 50 as the stop.
    std::vector<int> Movimientos() {
        std::vector<int> v;
        for (const TOrdenKelII& o : placa.TomarOrdenes())
            if (o.Codigo >= 50 && o.Codigo <= 61) v.push_back(o.Codigo);
        return v;
    }

    TempDir dir;
    std::filesystem::path previo;
    TSimKelII placa;
    TForm1* form = nullptr;
    // One fixture lives at a time, so a single pointer is enough for the static pause function.
    static inline HerramientasTraversa* activo = nullptr;
    TPausador pausadorPrevio = nullptr;
    TForm* principalPrevia = nullptr;
};

const std::string kMarcoLibre = kMarco + "Check the top frame is free" + kMarco;

TEST_F(HerramientasTraversa, TheJogPanelMovesTheTraverseByItsOwnValuesAndShowsTheBoardEvery200Ms) {
    // The units are changed before the panel opens, because it fills its fields and captions from
    // them when it is created.
    Entorno->Config.SistemaUnidades = 1;
    form->ActualizarInterfaz();
    Despachar(cpAbrirPanelCtrlTrav);
    ASSERT_NE(DialogCtrlTrav, nullptr);
    TDialogCtrlTrav& p = *DialogCtrlTrav;
    EXPECT_EQ(p.getCaption(), "Traverse control");
    EXPECT_TRUE(HerramientaAbierta());
    EXPECT_EQ(p.GroupBox_SetVel->getCaption(), "Velocity [in/s]");
    EXPECT_EQ(p.GroupBox_Fue->getCaption(), "Force [lbf]");
    EXPECT_EQ(p.GroupBox_SetDespl->getCaption(), "Displacement [in]");
    EXPECT_EQ(p.Edit_SetVel->getText(), "0.15748") << "4 mm/s";
    EXPECT_EQ(p.Edit_SetDespl->getText(), "3.937") << "100 mm";
    EXPECT_EQ(p.Edit_SetPosAbs->getText(), "0");
    Activar(&p);

    // The read-outs follow the board at the panel's pace.
    vcl::testing::StepTimers(200);
    // The force and the position are read from the machine in its own units and converted here, so
    // the labels are checked against an independent calculation.
    double fuerza = 0;
    ASSERT_TRUE(Maquinas[0]->getFuerza(&fuerza));
    EXPECT_EQ(p.Label_Pos->getCaption(), TPresentacion::Numero(PosicionNeta() / 25.4));
    EXPECT_EQ(p.Label_Fue->getCaption(), TPresentacion::Numero(fuerza * 2.2046226218487757));
    EXPECT_TRUE(p.ToolButton_TravToPosAbs->getEnabled() && p.Edit_SetPosAbs->getEnabled());

    // Up, with the panel's values, not the tool bar's.
    form->EditVelMovTrav->setText("0.1");
    // The tool bar gets other values than the panel, so the move shows which were used: 1 in would
    // be 25.4 mm, and the panel's 0.5 in is 12.7 mm.
    form->EditDesplMovTrav->setText("1");
    p.Edit_SetVel->setText("0.2");
    p.Edit_SetDespl->setText("0.5");
    const double inicio = placa.Fisica().getPosTrav();
    // The question appears inside the click, so its answer is queued first.
    Script(Answer(IDOK));
    Pulsar(p.ToolButton_SubirTrav);
    EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(), kMarcoLibre);
    EXPECT_EQ(vcl::testing::LastShown().icon, MB_ICONWARNING);
    // The click has only posted the code. The action thread is created when the dispatcher runs
    // it.
    Despachar();
    ASSERT_TRUE(ThreadTrav);
    EXPECT_EQ(ThreadTrav->getAccion(), amSubirTrav);
    // Becomes true once the panel has been seen with just Stop enabled. After that the callback
    // steps no more timers and goes on recording the greatest velocity.
    bool deshabilitados = false;
    double velocidad = 0;
    ASSERT_TRUE(HastaReposo([&] {
        velocidad = std::max(velocidad, placa.Fisica().getVelTrav());
        if (deshabilitados) return;
        vcl::testing::StepTimers(200);
        deshabilitados = !p.ToolButton_SubirTrav->getEnabled() && !p.ToolButton_BajarTrav->getEnabled() &&
                         !p.ToolButton_TravToPosAbs->getEnabled() && p.ToolButton_Detener->getEnabled();
    }));
    EXPECT_TRUE(deshabilitados) << "while it moves only Stop is enabled";
    EXPECT_EQ(ThreadTrav->getMotivoFin(), mfFinNormal);
    EXPECT_NEAR(placa.Fisica().getPosTrav() - inicio, 12.7, 0.02) << "0.5 in up";
    EXPECT_NEAR(velocidad, 5.08, 0.1) << "at 0.2 in/s";
    // The move writes the panel's values into the tool bar and, converted to millimetres, into the
    // settings.
    EXPECT_EQ(form->EditVelMovTrav->getText(), "0.2");
    EXPECT_EQ(form->EditDesplMovTrav->getText(), "0.5");
    EXPECT_NEAR(Entorno->Config.VelocidadTrav, 5.08, 1e-9);
    EXPECT_NEAR(Entorno->Config.DesplazamientoTrav, 12.7, 1e-9);
    EXPECT_EQ(p.Edit_SetDespl->getText(), "0.5") << "the panel keeps its own";

    // The timer was stepped in lots of 200 ms so far, so 199 falls one short of the next refresh
    // and the label still shows the old position.
    vcl::testing::StepTimers(199);
    EXPECT_NE(p.Label_Pos->getCaption(), TPresentacion::Numero(PosicionNeta() / 25.4)) << "not yet";
    vcl::testing::StepTimers(1);
    EXPECT_EQ(p.Label_Pos->getCaption(), TPresentacion::Numero(PosicionNeta() / 25.4));
    EXPECT_TRUE(p.ToolButton_SubirTrav->getEnabled()) << "idle again";

    // Down, stopped on the way.
    Script(Answer(IDOK));
    Pulsar(p.ToolButton_BajarTrav);
    Despachar();
    ASSERT_EQ(ThreadTrav->getAccion(), amBajarTrav);
    // Fifty passes are half a second. At 5.08 mm/s the traverse has then come down about 2.5 mm at
    // most, far from the end of its move.
    for (int i = 0; i < 50; ++i)
        Paso();
    Pulsar(p.ToolButton_Detener);
    Despachar();
    ASSERT_TRUE(HastaReposo());
    EXPECT_EQ(ThreadTrav->getMotivoFin(), mfDetenidoUsuario);
    // The traverse began 12.7 mm above inicio, and the whole move would bring it back there. Being
    // still more than 7.7 mm above proves that it covered less than 5 mm.
    EXPECT_GT(placa.Fisica().getPosTrav() - inicio, 12.7 - 5.0) << "stopped short of the half inch";

    // Cancel at the question posts nothing.
    TThreadTrav* ultima = ThreadTrav;
    // The orders of the earlier moves are discarded, so the empty list further down speaks for the
    // cancelled one alone.
    placa.TomarOrdenes();
    Script(Answer(IDCANCEL));
    Pulsar(p.ToolButton_SubirTrav);
    Despachar();
    // The pointer is unchanged, so no new action thread took the place of the finished one.
    EXPECT_EQ(ThreadTrav, ultima);
    EXPECT_EQ(ThreadProg->getEstado(), amInactivo);
    EXPECT_TRUE(Movimientos().empty());

    // A board without absolute positioning: to position is off while idle.
    ConfigPlaca([](TConfigPlacaKelII& c) { c.FlagsPos &= ~0x2u; });
    // The refresh makes the panel read the changed configuration. The three controls for the
    // absolute position go off, while Up stays available.
    vcl::testing::StepTimers(200);
    EXPECT_FALSE(p.GroupBox_SetPosAbs->getEnabled());
    EXPECT_FALSE(p.Edit_SetPosAbs->getEnabled());
    EXPECT_FALSE(p.ToolButton_TravToPosAbs->getEnabled());
    EXPECT_TRUE(p.ToolButton_SubirTrav->getEnabled());

    // Without a sample the read-outs are empty.
    Maquinas[0]->Desconectar();
    vcl::testing::StepTimers(200);
    EXPECT_EQ(p.Label_Pos->getCaption(), "");
    EXPECT_EQ(p.Label_Fue->getCaption(), "");

    Pulsar(p.Button_Cerrar);
    // Closing hides the panel without deleting it, so p can still be read. The timer must stop
    // too, or the hidden panel would go on refreshing.
    EXPECT_FALSE(p.getVisible());
    EXPECT_FALSE(HerramientaAbierta());
    EXPECT_FALSE(p.TimerVisual->getEnabled());
}

TEST_F(HerramientasTraversa, KeysTypedInTheJogPanelReachTheMainWindowsShortcuts) {
    // Set before the panel opens, so its edit starts at 5. A short move also keeps both cases
    // quick.
    Entorno->Config.DesplazamientoTrav = 5.0;
    Despachar(cpAbrirPanelCtrlTrav);
    TDialogCtrlTrav& p = *DialogCtrlTrav;
    Activar(&p);
    // Each arrow key is paired with the action it must start.
    const struct {
        WORD tecla;
        TAccionMaquina accion;
    } casos[] = {{VK_UP, amSubirTrav}, {VK_DOWN, amBajarTrav}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecla);
        Script(Answer(IDOK));
        // The key goes to an edit box, which would normally use the arrows for its own caret. Here
        // the main window's shortcut has to win.
        vcl::testing::PressKey(p.Edit_SetDespl, c.tecla);
        EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(), kMarcoLibre) << "after the top-frame question";
        Despachar();
        ASSERT_TRUE(ThreadTrav);
        EXPECT_EQ(ThreadTrav->getAccion(), c.accion);
        // The first move must end before the second key, since the panel allows no new move while
        // one runs.
        ASSERT_TRUE(HastaReposo());
        EXPECT_EQ(p.Edit_SetDespl->getText(), "5") << "the key moved nothing in the edit";
        vcl::testing::ResetResponder();
    }

    // Esc stops everything.
    placa.TomarOrdenes();
    // Earlier orders were taken just before, so those counted below come from Esc.
    vcl::testing::PressKey(p.Edit_SetVel, VK_ESCAPE);
    Despachar();
    const std::vector<int> m = Movimientos();
    EXPECT_FALSE(m.empty());
    // If the number of stops equals the number of orders, no other move is among them. The check
    // before it rules out an empty list.
    EXPECT_EQ(std::count(m.begin(), m.end(), 50), static_cast<std::ptrdiff_t>(m.size())) << "stops only";
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());
}

TEST_F(HerramientasTraversa, ThePositionTareTakesTheGrossPositionAndOkKeepsItInTheMachineFile) {
    Despachar(cpTrav_SetTaraPos);
    ASSERT_NE(DialogTaraPosTrav, nullptr);
    TDialogTaraPosTrav& t = *DialogTaraPosTrav;
    EXPECT_EQ(t.getCaption(), "Position tare (Static test)");
    EXPECT_EQ(t.LabelTara->getCaption(), "Tare: [mm]");
    EXPECT_EQ(t.EditTara->getText(), "0");
    EXPECT_TRUE(HerramientaAbierta());
    double bruta = 0;
    // The tare works on the gross position, so the net one is not asked for.
    ASSERT_TRUE(Maquinas[0]->getPosicion(nullptr, &bruta));
    EXPECT_NEAR(bruta, 230.0, 0.02) << "250 mm, the zero at 20 mm";
    Pulsar(t.ButtonGetPosAct);
    // The edit shows the position as rounded text. The check after OK compares with the value
    // itself, so the window has to remember more than what it displays.
    EXPECT_EQ(t.EditTara->getText(), TPresentacion::Numero(bruta));
    Pulsar(t.ButtonOk);
    EXPECT_FALSE(t.getVisible());
    EXPECT_FALSE(HerramientaAbierta());
    EXPECT_EQ(Maquinas[0]->getCeroPosTrav(), static_cast<float>(bruta)) << "the exact position, not its text";
    // The new tare applies to samples that arrive after it, so the board must send some before the
    // net position is read.
    Correr(0.05);
    EXPECT_NEAR(PosicionNeta(), 0.0, 1e-3) << "the next samples are tared";
    const std::vector<char> archivo = Bytes(dir.file("Maquina1.cfg"));
    EXPECT_EQ(Leido<float>(archivo, 100), static_cast<float>(bruta)) << "the machine file, at once";

    // Imperial units, a typed value and a word.
    Entorno->Config.SistemaUnidades = 1;
    // A tare of 25.4 mm is chosen so that the field must show exactly 1 in.
    Maquinas[0]->setCeroPosTrav(25.4);
    Despachar(cpTrav_SetTaraPos);
    TDialogTaraPosTrav& i = *DialogTaraPosTrav;
    EXPECT_EQ(i.LabelTara->getCaption(), "Tare: [in]");
    EXPECT_EQ(i.EditTara->getText(), "1");
    Teclear(i, {{"EditTara", "two"}}, true);
    // The text "two" is no number, so OK shows the warning, leaves the window open and keeps the
    // tare as it was.
    Script(Answer(IDOK));
    Pulsar(i.ButtonOk);
    EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(), kMarco + "Invalid typed values" + kMarco);
    EXPECT_TRUE(i.getVisible());
    EXPECT_FLOAT_EQ(Maquinas[0]->getCeroPosTrav(), 25.4f);
    Teclear(i, {{"EditTara", "2"}}, true);
    Pulsar(i.ButtonOk);
    // Two inches are stored as 2 x 25.4 = 50.8 mm, in the machine and in its file.
    EXPECT_FLOAT_EQ(Maquinas[0]->getCeroPosTrav(), 50.8f);
    EXPECT_FLOAT_EQ(Leido<float>(Bytes(dir.file("Maquina1.cfg")), 100), 50.8f);

    // Current pos without a sample, and Cancel.
    Despachar(cpTrav_SetTaraPos);
    TDialogTaraPosTrav& c = *DialogTaraPosTrav;
    Maquinas[0]->Desconectar();
    // Without a sample there is no position to take, so the edit keeps the 2 it already showed.
    Pulsar(c.ButtonGetPosAct);
    EXPECT_EQ(c.EditTara->getText(), "2");
    Teclear(c, {{"EditTara", "3"}}, true);
    // The typed 3 is dropped and the tare stays at 50.8.
    Pulsar(c.ButtonCancel);
    EXPECT_FALSE(c.getVisible());
    EXPECT_FALSE(HerramientaAbierta());
    EXPECT_FLOAT_EQ(Maquinas[0]->getCeroPosTrav(), 50.8f);
}

// The board's position factor is 1 % below the sensor's true 0.001 mm per count.
class CalibracionTraversa : public HerramientasTraversa {
protected:
    void SetUp() override {
        // The base set-up comes first, because changing the board's configuration needs the
        // connected machine and the running pump.
        HerramientasTraversa::SetUp();
        ConfigPlaca([](TConfigPlacaKelII& c) { c.EscalaTrav = 0.00099f; });
        // Known values in memory, so that the tests can tell when the window has changed them and
        // when it has put them back.
        Entorno->Config.VelocidadCalibTrav = 1.0;
        Entorno->Config.DesplazamientoCalibTrav = 100.0;
    }

    // Start pressed and the move it asks for run; the model's displacement meanwhile, mm.
    double Medir(TDialogCalibPosTrav& d) {
        const double inicio = placa.Fisica().getPosTrav();
        Pulsar(d.ButtonInitEnsFactor);
        Despachar();
        EXPECT_TRUE(ThreadTrav && ThreadTrav->getAccion() == amMovCalibPosTrav);
        // Zero means that the end has not been recorded yet. The traverse stands far from zero
        // here, so no real position is mistaken for it.
        double fin = 0;
        // The position is taken on the first pass in which the sensed displacement appears, so
        // that the reference and the window's reading describe the same moment.
        EXPECT_TRUE(HastaReposo([&] {
            if (fin == 0 && !d.EditDespSensado->getText().IsEmpty()) fin = placa.Fisica().getPosTrav();
        }));
        EXPECT_EQ(ThreadTrav->getMotivoFin(), mfFinNormal);
        EXPECT_TRUE(d.ButtonCalcFactor->getEnabled());
        return fin - inicio;
    }
};

TEST_F(CalibracionTraversa, AMeasuredMoveGivesTheTrueFactorAndOkStoresItOnTheBoardAndTheMoveInTheSettings) {
    Despachar(cpMaqCalibPosTrav);
    ASSERT_NE(DialogCalibPosTrav, nullptr);
    TDialogCalibPosTrav& d = *DialogCalibPosTrav;
    EXPECT_EQ(d.getCaption(), "Position calibration (Linear control)");
    EXPECT_TRUE(HerramientaAbierta());
    VerContenidos(d, {{"EditVelTrav", "1"},
                      {"EditDespDeseado", "100"},
                      {"EditFactor", "0.00099"},
                      {"EditDespSensado", ""},
                      {"EditDespReal", ""}});
    EXPECT_FALSE(d.ButtonCalcFactor->getEnabled());

    // At the default 1 mm/s a move of 100 mm would take 100 s and exceed the limit of HastaReposo.
    // At 9 mm/s it takes about 11 s.
    Teclear(d, {{"EditVelTrav", "9"}}, true);
    Script(Answer(IDOK));
    const double real = Medir(d);
    EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u);
    EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(), kMarcoLibre);
    EXPECT_DOUBLE_EQ(Entorno->Config.VelocidadCalibTrav, 9.0) << "the move's velocity, in memory";
    // The board multiplies its counts by 0.00099 where 0.001 is true, so it believes it has
    // reached 100 mm when the traverse has gone 101.01.
    EXPECT_NEAR(real, 100.0 / 0.99, 0.02) << "100 mm as the low factor sees them";
    const AnsiString sensado = d.EditDespSensado->getText();
    EXPECT_NEAR(StrToFloat(sensado), 100.0, 0.02);
    // Pos counts from 1, so the length less the position of the point is the number of decimals.
    // In "100.0000000" that is 11 - 4 = 7.
    EXPECT_EQ(sensado.Length() - sensado.Pos("."), 7) << sensado.ToUtf8();

    // The model's true displacement stands in for the one a person would measure by hand.
    Teclear(d, {{"EditDespReal", FloatToStrF(real, ffFixed, 11, 4).ToUtf8().c_str()}}, true);
    Pulsar(d.ButtonCalcFactor);
    // The old factor times real over sensed gives the new one: 0.00099 x 101.01 / 100 is 0.001.
    EXPECT_NEAR(StrToFloat(d.EditFactor->getText()), 0.001, 0.001 * 1e-4)
        << "the sensor's constant, within 0.01 %";
    // The simulator keeps the stored configuration apart from the one in use. Calculating a factor
    // touches neither.
    EXPECT_EQ(placa.getConfigGuardada().EscalaTrav, 0.00099f) << "nothing stored yet";

    // A second move with the new factor senses what the traverse did.
    Entorno->Config.OpcionesTrav &= ~kTravAvisoMarcoLibre;
    vcl::testing::ResetResponder();
    const double segunda = Medir(d);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty()) << "no question without the option";
    // The move runs with the new factor in the board's working configuration, while the stored one
    // changes when OK is pressed.
    EXPECT_NEAR(placa.getConfig().EscalaTrav, 0.001f, 1e-7f) << "the trial";
    EXPECT_NEAR(StrToFloat(d.EditDespSensado->getText()), segunda, 0.01);
    EXPECT_NEAR(segunda, 100.0, 0.02);

    Pulsar(d.ButtonOk);
    EXPECT_FALSE(d.getVisible());
    EXPECT_FALSE(HerramientaAbierta());
    EXPECT_NEAR(placa.getConfigGuardada().EscalaTrav, 0.001f, 1e-7f) << "stored on the board";
    const std::vector<char> entorno = Bytes(dir.file("Entorno.cfg"));
    // Velocity and displacement are stored as doubles one after the other, at 0x1D0 and 0x1D8.
    EXPECT_EQ(Leido<double>(entorno, 0x1D0), 9.0);
    EXPECT_EQ(Leido<double>(entorno, 0x1D8), 100.0);
    EXPECT_EQ(Entorno->Config.VelocidadCalibTrav, 9.0) << "kept after OK";
}

TEST_F(CalibracionTraversa, ClosingWithoutOkOrOpeningAgainUndoesTheTrialAndOkThatDoesNotReachTheBoardWarns) {
    Entorno->Config.OpcionesTrav &= ~kTravAvisoMarcoLibre;
    // Three ways to leave the window without OK. The last one gives the opening code again, and a
    // new window takes the place of the old.
    const struct {
        const char* como;
        std::function<void(TDialogCalibPosTrav&)> cerrar;
        bool reabre;
    } casos[] = {
        {"Cancel", [](TDialogCalibPosTrav& d) { Pulsar(d.ButtonCancel); }, false},
        {"the window's close box", [](TDialogCalibPosTrav& d) { d.Close(); }, false},
        {"code 82 while it is shown", [this](TDialogCalibPosTrav&) { Despachar(cpMaqCalibPosTrav); }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        Despachar(cpMaqCalibPosTrav);
        TDialogCalibPosTrav* d = DialogCalibPosTrav;
        // Each value differs from the one set in SetUp, so a value that is not put back is
        // noticed. The move lasts about 2.5 s.
        Teclear(*d, {{"EditVelTrav", "8"}, {"EditDespDeseado", "20"}, {"EditFactor", "0.00101"}});
        Medir(*d);
        EXPECT_EQ(placa.getConfig().EscalaTrav, 0.00101f) << "the trial";
        EXPECT_EQ(Entorno->Config.DesplazamientoCalibTrav, 20.0);
        c.cerrar(*d);
        // The board needs these 50 ms to receive the order and reload its stored configuration.
        Correr(0.05);
        EXPECT_EQ(placa.getConfig().EscalaTrav, 0.00099f) << "the board reloaded its own";
        EXPECT_EQ(Entorno->Config.VelocidadCalibTrav, 1.0);
        EXPECT_EQ(Entorno->Config.DesplazamientoCalibTrav, 100.0);
        if (c.reabre) {
            // The new window is read through the global pointer, because d belonged to the window
            // it replaced.
            EXPECT_EQ(DialogCalibPosTrav->EditFactor->getText(), "0.00099")
                << "the new window reads the board's";
            EXPECT_EQ(DialogCalibPosTrav->EditDespDeseado->getText(), "100");
            // The new window is closed as well, so the check of the tool-window flag holds for all
            // three cases.
            DialogCalibPosTrav->Close();
        }
        EXPECT_FALSE(HerramientaAbierta());
    }

    // OK whose write does not reach the board.
    Despachar(cpMaqCalibPosTrav);
    TDialogCalibPosTrav& d = *DialogCalibPosTrav;
    // With the link cut the write cannot arrive, so OK must warn and keep the window open with its
    // values.
    placa.Enlace().unplug();
    Script(Answer(IDOK));
    Pulsar(d.ButtonOk);
    EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(),
              kMarco + "Check the connection to the machine" + kMarco);
    EXPECT_TRUE(d.getVisible());
}

TEST_F(CalibracionTraversa, ClosingTheWindowStopsItsOwnMoveOnlyNotAJogOrAStaticTestStartedMeanwhile) {
    Entorno->Config.OpcionesTrav &= ~kTravAvisoMarcoLibre;
    // The static test needs both its option in the settings and a default file of that type.
    // Otherwise the same start code would not lead to amEnsayoEstatico.
    Entorno->Config.Opciones |= kOpcEnsayoEstatico;
    ArchivoDefault->Config.TipoEnsayo = kEnsayoEstatico;
    ArchivoDefault->Config.ConformEnsTrav.PorDefecto();
    form->EditVelMovTrav->setText("2");
    // The last field tells whether closing the window has to stop the action.
    const struct {
        const char* que;
        TComandoProg codigo;
        TAccionMaquina accion;
        bool detenida;
    } casos[] = {
        {"its calibration move", cpMovCalibPosTrav, amMovCalibPosTrav, true},
        {"a jog", cpSubirTrav, amSubirTrav, false},
        {"a static test", cpComenzarEns, amEnsayoEstatico, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Despachar(cpMaqCalibPosTrav);
        TDialogCalibPosTrav& d = *DialogCalibPosTrav;
        // The calibration move is started by the window's own button. The other two codes are
        // posted past the window, so it must not treat them as its own.
        if (c.codigo == cpMovCalibPosTrav)
            Pulsar(d.ButtonInitEnsFactor);
        else
            ThreadProg->setComando(c.codigo);
        Despachar();
        ASSERT_TRUE(ThreadTrav);
        ASSERT_EQ(ThreadTrav->getAccion(), c.accion);
        // After 30 passes, or 0.3 s, the action is well under way.
        for (int i = 0; i < 30; ++i)
            Paso();
        // The orders that started the move are removed, so what is read afterwards was caused by
        // closing the window.
        placa.TomarOrdenes();
        Pulsar(d.ButtonCancel);
        if (c.detenida) {
            int pasos = 0;
            ASSERT_TRUE(HastaReposo([&] { ++pasos; }));
            // Fewer than five passes means that the move ended within 50 ms, before it could have
            // finished by itself.
            EXPECT_LT(pasos, 5) << "stopped at once";
            EXPECT_EQ(ThreadTrav->getMotivoFin(), mfDetenidoUsuario);
            const std::vector<int> m = Movimientos();
            EXPECT_TRUE(!m.empty() && m.front() == 50) << "the traverse stopped";
        } else {
            // A stop sent by mistake would show within these ten passes, both in the thread's
            // state and in the board's orders.
            for (int i = 0; i < 10; ++i)
                Paso();
            EXPECT_FALSE(ThreadTrav->getFinished()) << "it runs on";
            // The reason stays unknown for as long as the action has not ended.
            EXPECT_EQ(ThreadTrav->getMotivoFin(), mfDesconocido);
            const std::vector<int> m = Movimientos();
            EXPECT_EQ(std::count(m.begin(), m.end(), 50), 0) << "no stop";
            // Stopping a static test brings up a message, and its answer must be queued before the
            // stop. A jog shows none.
            if (c.accion == amEnsayoEstatico) Script(Answer(IDOK)); // "The test was cancelled"
            Despachar(cpDetenerTrav);
            ASSERT_TRUE(HastaReposo());
        }
        // Clears the scripted answers and the list of shown windows, so that one case cannot
        // influence the next.
        vcl::testing::ResetResponder();
    }
}

TEST_F(CalibracionTraversa, TheProgramClosesWithTheThreeWindowsShownAndSavesTheSettingsTheyPutBack) {
    Entorno->Config.OpcionesTrav &= ~kTravAvisoMarcoLibre;
    Despachar(cpAbrirPanelCtrlTrav);
    Despachar(cpTrav_SetTaraPos);
    Despachar(cpMaqCalibPosTrav);
    TDialogCalibPosTrav& d = *DialogCalibPosTrav;
    // The trial values are left in the window on purpose: the closing of the program has to undo
    // them.
    Teclear(d, {{"EditVelTrav", "8"}, {"EditDespDeseado", "20"}, {"EditFactor", "0.00101"}});
    Medir(d);
    ASSERT_TRUE(DialogCtrlTrav->getVisible() && DialogTaraPosTrav->getVisible() && d.getVisible());

    TCloseAction accion = caFree;
    // The handler deletes the windows and the machine, so d may not be used after this line.
    form->FormClose(form, accion);
    EXPECT_NE(accion, caNone);
    EXPECT_EQ(DialogCtrlTrav, nullptr);
    EXPECT_EQ(DialogTaraPosTrav, nullptr);
    EXPECT_EQ(DialogCalibPosTrav, nullptr);
    EXPECT_EQ(Maquinas[0], nullptr);
    const std::vector<char> entorno = Bytes(dir.file("Entorno.cfg"));
    // The trial had put 8 and 20 in memory. Finding 1 and 100 in the file proves that the window
    // restored them before the settings were saved.
    EXPECT_EQ(Leido<double>(entorno, 0x1D0), 1.0) << "the values from before the window";
    EXPECT_EQ(Leido<double>(entorno, 0x1D8), 100.0);
    // The board is stepped directly, since the machine that the pump serves is gone.
    placa.Avanzar(0.05);
    EXPECT_EQ(placa.getConfig().EscalaTrav, 0.00099f) << "the board reloaded its own";
}

TEST_F(HerramientasTraversa, TheToolWindowsDoNothingWithAMachineNoLongerInItsSlot) {
    Entorno->Config.OpcionesTrav &= ~kTravAvisoMarcoLibre;
    Despachar(cpAbrirPanelCtrlTrav);
    Despachar(cpTrav_SetTaraPos);
    Despachar(cpMaqCalibPosTrav);
    // The test keeps its own pointer, which is needed to check the tare and to fill the slot
    // again.
    TMaquina* maquina = Maquinas[0];
    maquina->setCeroPosTrav(1.0);
    Maquinas[0] = nullptr; // the slot is gone for the windows; the object stays for the test
    // The main window's timer is off, so that stepping 200 ms refreshes the tool panel and not the
    // main window.
    form->TimerVisual->setEnabled(false);
    vcl::testing::StepTimers(200);
    EXPECT_EQ(DialogCtrlTrav->Label_Pos->getCaption(), "");
    Teclear(*DialogTaraPosTrav, {{"EditTara", "5"}});
    Pulsar(DialogTaraPosTrav->ButtonGetPosAct);
    EXPECT_EQ(DialogTaraPosTrav->EditTara->getText(), "5");
    // OK still closes the window, but the typed 5 is not applied and the tare stays at 1.
    Pulsar(DialogTaraPosTrav->ButtonOk);
    EXPECT_FALSE(DialogTaraPosTrav->getVisible());
    EXPECT_EQ(maquina->getCeroPosTrav(), 1.0f);
    Teclear(*DialogCalibPosTrav, {{"EditFactor", "0.002"}});
    Pulsar(DialogCalibPosTrav->ButtonInitEnsFactor);
    // Runs the dispatcher in case the button had posted a code. The null thread pointer shows that
    // it had not.
    Despachar();
    EXPECT_EQ(ThreadTrav, nullptr) << "no move asked for";
    Pulsar(DialogCalibPosTrav->ButtonCancel);
    // The slot is filled again before the pump runs, so that the board's configuration is read
    // with everything in its usual place.
    Maquinas[0] = maquina;
    Correr(0.05);
    EXPECT_EQ(placa.getConfig().EscalaTrav, 0.001f) << "no trial reached the board";
}

} // namespace
