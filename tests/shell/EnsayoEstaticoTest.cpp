// The static test and the traverse moves driven through the dispatcher, on a main window whose machine 1 is
// the simulated Kel II of the running program (its physics and its seeded machine file) and whose control
// box is simulated too. The service threads are stopped after the first resize and stepped here: each loop
// pass runs the board for 10 ms, one receive-pump pass, the clocks by the same 10 ms and one step of the
// action thread.

#include "shell/ComandosMaquina.h"
#include "tests/shell/LiberarPrograma.h"

#include "machine/MedicionTrav.h"
#include "machine/Pausa.h"
#include "machine/ThreadMovCic.h"
#include "machine/ThreadTrav.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "records/ConfigEns.h"
#include "shell/Sembrador.h"
#include "shell/Simulacion.h"
#include "sim/SimKelCr.h"
#include "sim/SimKelII.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::Reply;
using vcl::testing::Script;

// Simulated milliseconds. The test's thread advances them in Esperar while an action thread may
// read them through RelojPrueba, hence the atomic.
std::atomic<std::int64_t> gAhoraMs{0};
std::int64_t RelojPrueba() {
    return gAhoraMs.load();
}

constexpr double kPasoS = 0.01;
constexpr const char* kSerie = "TRAVKEL01";
constexpr const char* kSerieCaja = "TRAVCR01";
// Control box lamps: 0 running, 1 accepted, 2 rejected, 3 ended otherwise.
constexpr std::uint8_t kAceptado = 0x2, kRechazado = 0x4, kAbortado = 0x8;

// Window texts are compared whole, blanks included. The extensometer prompts are expected without
// this frame.
std::string Marco(const std::string& texto) {
    return "          " + texto + "          ";
}

// Code 50, the stop, is left out on purpose of the count: a case that expects no motion still
// holds when the action ends by halting the traverse.
bool EsMovimiento(int codigo) {
    return codigo == 52 || codigo == 53 || codigo == 55 || codigo == 61;
}

// Least-squares slope of y over x.
double Pendiente(const float* x, const float* y, int n) {
    // The factors are widened to double before multiplying, so the sums do not lose float
    // precision. With x = 0, -1, -2 and y = 0, 5, 10 the sums are -3, 15, 5 and -25, and the
    // result is (-75 + 45) / (15 - 9) = -5. It needs at least two different x values, otherwise
    // the divisor is 0; the caller first asserts more than 100 samples.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        sx += x[i], sy += y[i], sxx += double{x[i]} * x[i], sxy += double{x[i]} * y[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// The test's thread plays the board, the receive pump and the dispatcher, while the action threads
// stay real. They are kept in step through their Synchronize calls: an action waits in one until
// ServirPaso processes it, so simulated time moves on only between its steps.
class EnsayoEstaticoTest : public ::testing::Test {
protected:
    EnsayoEstaticoTest() : placa(kSerie, TSimulacion::FisicaKelII()), caja(kSerieCaja) {}

    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        gAhoraMs = 0;
        // Both clocks are fixed before the main window is created, so nothing the program does
        // from its construction on depends on the time of the real machine.
        TThreadAccionMaquina::setReloj(&RelojPrueba);
        vcl::Clock::set(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));

        // The temperature module is not there: its message.
        ASSERT_TRUE(TSembrador(AnsiString::FromUtf8(dir.file(""))).Sembrar(kSerie, "NOHAYPYR", kSerieCaja));
        Script(Answer(IDOK));
        form = new TForm1(Application);
        // Forgets the start-up message and its reply, so that the lists of shown windows compared
        // later begin empty.
        vcl::testing::ResetResponder();
        form->FormResize(form);
        // The thread objects stay in use after their loops have ended: the tests call Pasada,
        // setComando and DespacharComando on them directly. Waiting for the end matters, since a
        // loop still running would work the pump or the dispatcher at the same time as the test.
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        ASSERT_TRUE(Maquinas[0]->getConectado());
        ASSERT_TRUE(ControlExterno && ControlExterno->getConectado());
        // Set before the pause function is installed, because Pausar goes through this pointer.
        activo = this;
        pausadorPrevio = setPausador(&Pausar);
        // Language 0 is the one whose texts the expected messages are written in.
        Entorno->Config.Idioma = 0;
        Entorno->Config.Opciones &= ~kOpcModuloTemperatura;
        Correr(0.05); // the configuration the board sends on connection
        ArchivoDefault->Config.TipoEnsayo = kEnsayoEstatico;
        Base();
    }

    void TearDown() override {
        // An ASSERT in SetUp may have returned before the pause function was replaced. Then activo
        // is not this object, pausadorPrevio is still null, and there is nothing to put back.
        if (activo == this) {
            setPausador(pausadorPrevio);
            activo = nullptr;
        }
        // The action threads go first, while the form, the machines and the test clock they work
        // with still exist. Clearing the pointers keeps a later test from taking an old action for
        // its own.
        delete ThreadTrav;
        ThreadTrav = nullptr;
        delete ThreadMovCic;
        ThreadMovCic = nullptr;
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        TThreadAccionMaquina::setReloj(nullptr);
        vcl::Clock::useSystem();
        // The process leaves the temporary folder before the member that owns it is destroyed.
        std::filesystem::current_path(previo);
    }

    // A short compression test: 1 kgf to position, 5 kgf of preload, 10 mm of range at 4 mm/s. The
    // traverse stands where the spring is fixed to it, the zero located; the window of the rate of force
    // as at program start.
    void Base() {
        // A reference into the open file's configuration: the cases change single fields on top of
        // these values through the same object. Only the traverse settings are renewed here; a
        // case that changes other configuration has to undo it itself.
        TConformEnsTrav& b = ArchivoDefault->Config.ConformEnsTrav;
        b.PorDefecto();
        b.Flags = kEnsTravCompresion | kEnsTravPosicionarFuerza;
        b.Precarga = 5.0;
        b.RangoMedicion = 10.0;
        b.VelPosicionamiento = 10.0;
        b.VelMedicion = 4.0;
        b.VelRegreso = 40.0;
        // A new model brings the traverse back to its start and mends a broken spring, so a case
        // does not inherit the position or the damage of the one before.
        Fisica(TSimulacion::FisicaKelII());
        TMedicionTrav::Programa() = TCompartidoMedicionTrav{};
    }

    // The board's own configuration changed and stored, so that it sends it to the machine again.
    void ConfigPlaca(const std::function<void(TConfigPlacaKelII&)>& cambio) {
        // Starting from a copy of the current configuration leaves the fields a case does not name
        // as they were. Base does not restore the board's configuration, so a change made here
        // lasts until another call reverses it.
        TConfigPlacaKelII c = placa.getConfig();
        cambio(c);
        placa.setConfig(c);
        ASSERT_TRUE(Maquinas[0]->GuardarConfigPlaca(0));
        Correr(0.05);
    }

    void Fisica(const TModeloFisico::TParametros& p) {
        placa.Fisica() = TModeloFisico(p);
        Correr(0.02);
    }

    // The board runs through a device pause; the pump only when the caller does not hold the machine's lock,
    // since the running pump would wait for it and leave the bytes queued.
    static void Pausar(unsigned ms) {
        // The probe runs on another thread because a critical section lets its owner enter again:
        // tried from the calling thread, it would succeed even with the lock held. The get() makes
        // the probe finish, and release the lock, before the board runs.
        const bool bloqueada = !std::async(std::launch::async, [] {
                                    TCriticalSection& b = Maquinas[0]->getBloqueo();
                                    if (!b.TryEnter()) return false;
                                    b.Leave();
                                    return true;
                                }).get();
        // Pauses are rounded up to whole steps: 25 ms leaves 0.025, 0.015 and 0.005 s at the
        // loop's test, which makes three passes or 30 ms. The test clocks do not move here.
        for (double s = ms / 1000.0; s > 1e-9; s -= kPasoS) {
            activo->placa.Avanzar(kPasoS);
            if (!bloqueada) ThreadComu->Pasada();
        }
    }

    // The board and the pump alone.
    void Correr(double s) {
        // The small margin absorbs the rounding left by repeated subtraction, since 0.01 has no
        // exact binary form: 0.05 s gives five passes, not a sixth for a tiny remainder.
        for (; s > 1e-9; s -= kPasoS) {
            placa.Avanzar(kPasoS);
            ThreadComu->Pasada();
        }
    }

    // Board, pump and clocks, as while a prompt is open.
    void Esperar(double s) {
        // The board runs through the whole span first and the clocks then jump by it at once; the
        // HastaReposo loop therefore calls this with a single step. The date clock counts in days,
        // hence the division by the 86400 seconds of a day.
        Correr(s);
        gAhoraMs += static_cast<std::int64_t>(s * 1000);
        vcl::Clock::step(s / 86400.0);
    }

    void Despachar(TComandoProg codigo) {
        // With the dispatcher's loop stopped, the command is set and carried out at once on the
        // test's thread.
        ThreadProg->setComando(codigo);
        ThreadProg->DespacharComando();
    }

    // A finished action stays in its global pointer, so a pointer that is not null does not mean
    // something is running; the started and finished marks decide.
    static TThread* Activa() {
        for (TThread* t : {static_cast<TThread*>(ThreadTrav), static_cast<TThread*>(ThreadMovCic)})
            if (t && t->getStarted() && !t->getFinished()) return t;
        return nullptr;
    }

    // Runs until the program is idle again; alPaso sees the board time. False when the action hung.
    bool HastaReposo(const std::function<void(double)>& alPaso = {}) {
        // The callback comes after the board has moved but before the action's step, so a stop or
        // a forced bit set in it is already there when the action looks. The limit is 60 s of
        // simulated time, about 6000 passes, not of real time.
        for (double s = 0; ThreadProg->getEstado() != amInactivo; s += kPasoS) {
            if (s > 60.0) return false;
            Esperar(kPasoS);
            if (alPaso) alPaso(s);
            ServirPaso();
        }
        // The program's state can turn idle before the thread itself has ended. Waiting here lets
        // the caller read the end reason without racing the thread.
        for (TThread* t : {static_cast<TThread*>(ThreadTrav), static_cast<TThread*>(ThreadMovCic)})
            if (t) t->WaitFor();
        return true;
    }

    // Lets the action thread run one step on what the board sent.
    void ServirPaso() {
        // The wait ends when the action has a Synchronize call pending, when no action is active
        // or after 5 s. Those seconds are real, because the simulated clock stands still during
        // this loop. Running out of them is not an error here: the messages are processed anyway,
        // and the limit in HastaReposo decides whether the action hung.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Activa() && vcl::testing::PendingSynchronizeCalls() == 0 &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::yield();
        Application->ProcessMessages();
    }

    // A bare call before a dispatch throws away what the board has noted so far, so the next one
    // returns just the orders of the action under test.
    std::vector<TOrdenKelII> Ordenes() { return placa.TomarOrdenes(); }
    // The motion commands; the measuring move, sent again until the board shows it, counted once.
    static std::vector<int> Movimientos(const std::vector<TOrdenKelII>& ordenes) {
        // Only a 53 that follows a 53 among the motion codes kept so far is dropped, even with
        // other orders in between: 55, 55, 53, 53, 53 gives 55, 55, 53. Two 55 in a row both stay,
        // being the positioning and the preload.
        std::vector<int> v;
        for (const TOrdenKelII& o : ordenes)
            if (EsMovimiento(o.Codigo) && !(o.Codigo == 53 && !v.empty() && v.back() == 53))
                v.push_back(o.Codigo);
        return v;
    }

    std::string Estado() const { return form->PanelEstadoAccion->getText().ToUtf8(); }
    static std::vector<std::string> Mostrados() {
        std::vector<std::string> v;
        for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
            v.push_back(s.text.ToUtf8());
        return v;
    }

    TempDir dir;
    std::filesystem::path previo;
    TSimKelII placa;
    SimKelCr caja;
    TForm1* form = nullptr;
    // The pause function is a plain function pointer with no object of its own, so the running
    // fixture is reached through this static.
    static inline EnsayoEstaticoTest* activo = nullptr;
    TPausador pausadorPrevio = nullptr;
};

// The cases run in order on one program, and the order counts in two places. The first must come
// before anything locates the zero, and the second leaves its test as the master curve for the
// third. A case that changes something outside what the loop renews puts it back in its own check.
TEST_F(EnsayoEstaticoTest, EachStaticTestEndsWithItsCurveReasonCommandsAndLamps) {
    const std::string cancelado = Marco("The test was cancelled");
    TConformEnsTrav& b = ArchivoDefault->Config.ConformEnsTrav;
    TEnsayo* maestra = nullptr;
    // Negative means not seen yet; the callbacks write the first moment only, and the loop sets
    // both back for the next case.
    double tiempoMedicion = -1, primeraTasa = -1;
    double desenchufe = -1;
    bool enchufado = false;
    std::uint32_t conexiones = 0;

    // The replies are consumed in the order listed and the messages compared in the order shown.
    // The check receives the orders of this run and the added test, or null when the case expects
    // none.
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::vector<Reply> respuestas;
        std::function<void(double)> alPaso;
        int ensayos; // tests added
        TMotivoFin motivo;
        std::vector<std::string> mensajes;
        std::uint8_t lamparas;
        std::function<void(const std::vector<TOrdenKelII>&, const TEnsayo*)> verificar;
    };
    // Passes a null test on as a null cycle, so that the assertion in the check reports it instead
    // of the access failing.
    const auto ciclo = [](const TEnsayo* e) { return e ? e->getCiclado(0) : nullptr; };
    const Caso casos[] = {
        {"the zero unknown with absolute positioning enabled",
         {},
         {Answer(IDOK)},
         {},
         0,
         mfCeroTravDesconocido,
         {Marco("The zero position of the traverse is unknown")},
         kAbortado,
         [](const auto& o, const TEnsayo*) { EXPECT_TRUE(Movimientos(o).empty()); }},
        {"compression, type 0, no prompts, no return",
         {},
         {},
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const auto& o, const TEnsayo* e) {
             EXPECT_EQ(Movimientos(o), (std::vector<int>{55, 55, 53})) << "positioning, preload, measuring";
             const TCiclado* c = ciclo(e);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(e->getCantCiclados(), 1);
             ASSERT_GT(c->Info.CantMuestras, 100);
             EXPECT_NEAR(c->getPosicion()[0], 0.0, 0.1);
             EXPECT_NEAR(c->getFuerza()[0], 0.0, 1.0);
             // Positions count from the start of the measurement and downwards is negative, so a
             // range of 10 mm ends at -10.
             EXPECT_NEAR(c->getPosicion()[c->Info.CantMuestras - 1], -10.0, 0.1) << "down the range";
             EXPECT_NEAR(Pendiente(c->getPosicion(), c->getFuerza(), c->Info.CantMuestras), -5.0, 0.5)
                 << "the spring's 5 kgf/mm, pressed as the traverse goes down";
             EXPECT_NEAR(e->Info.FuerzaPrecarga, 5.0, 2.0) << "positioning and preload, each within 1 kgf";
             EXPECT_EQ(form->Progreso->getMaxValue(), 1000);
             EXPECT_EQ(form->Progreso->getProgress(), 1000);
             maestra = const_cast<TEnsayo*>(e);
         }},
        {"against a master curve that rejects it",
         [&] {
             // The flag and the master test are handed over together, on a copy of the
             // configuration. The spring is then made twice as stiff, so over the same 10 mm the
             // force rises by about 100 kgf instead of 50 and the curve cannot match.
             TConfigEns config;
             config.Copiar(ArchivoDefault->Config);
             config.Flags |= kConfigCurvaMaestra;
             ArchivoDefault->setConfiguracion(config, maestra);
             TModeloFisico::TParametros p = TSimulacion::FisicaKelII();
             p.RigidezResorte = 10.0;
             Fisica(p);
         },
         {Answer(IDOK)},
         {},
         1,
         mfFinNormal,
         {Marco("The test mismatch the master curve")},
         kRechazado,
         [&](const auto&, const TEnsayo* e) {
             ASSERT_NE(e, nullptr);
             EXPECT_TRUE(e->EsRechazado());
             // Undone here because Base renews neither the configuration's flags nor the master;
             // left on, the later cases would be judged against this curve as well.
             TConfigEns config;
             config.Copiar(ArchivoDefault->Config);
             config.Flags &= ~kConfigCurvaMaestra;
             ArchivoDefault->setConfiguracion(config, nullptr);
         }},
        {"preload 0",
         [&] { b.Precarga = 0; },
         {},
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [](const auto& o, const TEnsayo*) {
             EXPECT_EQ(Movimientos(o), (std::vector<int>{55, 53})) << "measuring right after positioning";
         }},
        {"type 1, the range as a force, with a force rate",
         [&] {
             // With this type the 50 is read as kgf instead of mm, and the measuring move becomes
             // a move to a force.
             b.Tipo = kEnsTravFuerzaFuerza;
             b.RangoMedicion = 50.0;
             b.TasaFuerza = 20.0;
         },
         {},
         [&](double s) {
             if (tiempoMedicion < 0 && Estado() == "Measuring") tiempoMedicion = s;
             if (primeraTasa < 0 && !form->PanelValorAccion->getText().IsEmpty()) primeraTasa = s;
         },
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const auto& o, const TEnsayo* e) {
             ASSERT_FALSE(o.empty());
             const TOrdenKelII& m = o.back();
             EXPECT_EQ(m.Codigo, 55) << "MoverAFuerza";
             // The rate goes out in counts per tick: 20 kgf/s times 0.0002 s is 0.004 kgf per
             // tick, divided by the kgf of one count.
             EXPECT_FLOAT_EQ(m.PorTick, static_cast<float>(20.0 * 0.0002 / TSimKelII::KgfPorCuenta));
             // The measurement starts one step after its text, and the rate of the 2nd run's first 50.
             EXPECT_NEAR(primeraTasa - tiempoMedicion, 0.57, 0.03);
             const TCiclado* c = ciclo(e);
             ASSERT_NE(c, nullptr);
             EXPECT_NEAR(c->getFuerza()[c->Info.CantMuestras - 1], 50.0, 1.5);
         }},
        {"prompts on, OK at both, the board running while each is open",
         [&] {
             b.Flags |= kEnsTravExtensometro;
             b.PuntoInsercion = 3.0;
             b.PuntoRemocion = 7.0;
         },
         {[&] {
              // The action attached to the reply runs while the prompt is open, so board, pump and
              // clocks go on for 2 s before OK is given.
              Reply r = Answer(IDOK);
              r.act = [&] { Esperar(2.0); };
              return r;
          }(),
          [&] {
              Reply r = Answer(IDOK);
              r.act = [&] { Esperar(3.0); };
              return r;
          }()},
         {},
         1,
         mfFinNormal,
         {"Inserte el extensometro", "Remueva el extensometro"},
         kAceptado,
         [&](const auto&, const TEnsayo* e) {
             const TCiclado* c = ciclo(e);
             ASSERT_NE(c, nullptr);
             // Looks for the widest gap between neighbouring samples. A prompt whose time had
             // stayed in the curve would show as a jump of 2 or 3 s, and the last sample would lie
             // well past the 2.5 s that 10 mm take at 4 mm/s.
             double salto = 0;
             for (int i = 1; i < c->Info.CantMuestras; ++i)
                 salto = std::max(salto, double{c->getTiempo()[i]} - c->getTiempo()[i - 1]);
             EXPECT_LT(salto, 0.05) << "the 5 s the prompts were open are left out";
             EXPECT_NEAR(c->getTiempo()[c->Info.CantMuestras - 1], 10.0 / 4.0, 0.25);
         }},
        {"prompts on, Cancel at the insertion prompt, with the return flag",
         [&] {
             b.Flags |= kEnsTravExtensometro | kEnsTravRegresoFinal;
             b.PuntoInsercion = 3.0;
             b.PuntoRemocion = 7.0;
         },
         {Answer(IDCANCEL), Answer(IDOK)},
         {},
         1,
         mfDetenidoUsuario,
         {"Inserte el extensometro", cancelado},
         kAbortado,
         [&](const auto& o, const TEnsayo* e) {
             const TCiclado* c = ciclo(e);
             ASSERT_NE(c, nullptr);
             EXPECT_NEAR(c->getPosicion()[c->Info.CantMuestras - 1], -3.0, 0.1)
                 << "up to the insertion point";
             ASSERT_FALSE(o.empty());
             EXPECT_EQ(o.back().Codigo, 50) << "the end stops the traverse";
             // Positioning to 1 kgf on a spring of 5 kgf/mm takes the traverse 0.2 mm down from
             // 150, and the return goes 40 mm up from there: 189.8.
             EXPECT_NEAR(placa.Fisica().getPosTrav(), 150.0 - 0.2 + 40.0, 0.3)
                 << "40 mm above the end of positioning";
         }},
        {"ends at break, a drop of 0.5, a spring that breaks at 100 kgf",
         [&] {
             b.Flags |= kEnsTravFinRotura;
             b.DeltaFuerzaRotura = 0.5;
             // At 5 kgf/mm the spring reaches 100 kgf after 20 mm, so a range of 30 makes sure
             // that the break ends the test and not the range. The traverse is then expected at
             // 150 - 20 = 130.
             b.RangoMedicion = 30.0;
             TModeloFisico::TParametros p = TSimulacion::FisicaKelII();
             p.FuerzaRotura = 100.0;
             p.FraccionRotura = 0.2;
             Fisica(p);
         },
         {},
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const auto& o, const TEnsayo* e) {
             const TCiclado* c = ciclo(e);
             ASSERT_NE(c, nullptr);
             const float* f = c->getFuerza();
             const int n = c->Info.CantMuestras;
             // The curve's forces count from the preload, so it is added back before comparing
             // with the 100 kgf at which the spring breaks.
             const double f0 = e->Info.FuerzaPrecarga;
             EXPECT_NEAR(*std::max_element(f, f + n) + f0, 100.0, 2.0) << "the peak";
             EXPECT_TRUE(placa.Fisica().getResorteRoto());
             EXPECT_NEAR(placa.Fisica().getPosTrav(), 150.0 - 20.0, 0.3) << "stopped where it broke";
             EXPECT_EQ(o.back().Codigo, 50);
         }},
        {"register points 5, 10 and 15 mm, 12 mm reached",
         [&] {
             b.RangoMedicion = 12.0;
             b.CantPtosReg = 3;
             b.PtosReg[0] = 5, b.PtosReg[1] = 10, b.PtosReg[2] = 15;
         },
         {},
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [](const auto&, const TEnsayo* e) {
             ASSERT_NE(e, nullptr);
             // The third point lies beyond the 12 mm reached and is not counted. The second is at
             // 10 mm, where 5 kgf/mm gives the 50 kgf checked below.
             EXPECT_EQ(e->Info.CantPtosReg, 2);
             EXPECT_NEAR(e->Info.PosPtosReg[0], -5.0, 0.05);
             EXPECT_NEAR(e->Info.PosPtosReg[1], -10.0, 0.05);
             EXPECT_NEAR(e->Info.FuePtosReg[1], 50.0, 1.0);
         }},
        {"positioning to a force with the cell loaded, answered Cancel, with the cancel message",
         [&] {
             b.FuerzaInicial = 10.0;
             TModeloFisico::TParametros p = TSimulacion::FisicaKelII();
             p.PosInicial = 148.0; // 10 kgf
             Fisica(p);
         },
         {Answer(IDCANCEL), Answer(IDOK)},
         {},
         0,
         mfDetenidoUsuario,
         {Marco("The cell is loaded"), cancelado},
         kAbortado,
         [](const auto& o, const TEnsayo*) { EXPECT_TRUE(Movimientos(o).empty()); }},
        {"the same without the cancel message",
         [&] {
             // The loop switches this option on again before each case's preparation, so it needs
             // no undoing. Without the message only one reply is queued.
             Entorno->Config.Opciones &= ~kOpcMensajeCancelacion;
             b.FuerzaInicial = 10.0;
             TModeloFisico::TParametros p = TSimulacion::FisicaKelII();
             p.PosInicial = 148.0;
             Fisica(p);
         },
         {Answer(IDCANCEL)},
         {},
         0,
         mfDetenidoUsuario,
         {Marco("The cell is loaded")},
         kAbortado,
         [](const auto& o, const TEnsayo*) { EXPECT_TRUE(Movimientos(o).empty()); }},
        {"the force limit while measuring, with the return flag",
         [&] {
             b.Flags |= kEnsTravRegresoFinal;
             b.RangoMedicion = 20.0;
             TModeloFisico::TParametros p = TSimulacion::FisicaKelII();
             p.ResorteSujeto = false; // the return would pull it up to the limit again
             Fisica(p);
             ConfigPlaca([](TConfigPlacaKelII& c) {
                 c.FuerzaMax = 2350; // +-80 kgf, 20 of them the damper's gas force
                 c.FuerzaMin = -2350;
             });
         },
         {Answer(IDOK)},
         {},
         1,
         mfFuerzaMaxima,
         {Marco("The force exceeded the allowed maximum")},
         kAbortado,
         [&](const auto& o, const TEnsayo* e) {
             const TCiclado* c = ciclo(e);
             ASSERT_NE(c, nullptr);
             EXPECT_NEAR(c->getFuerza()[c->Info.CantMuestras - 1] + e->Info.FuerzaPrecarga, 60.0, 2.0);
             EXPECT_EQ(o.back().Codigo, 50);
             EXPECT_NEAR(placa.Fisica().getPosTrav(), 150.0 - 0.2 + 40.0, 0.3) << "returned first";
             // The limits live in the board's configuration, which Base leaves alone; the defaults
             // are sent again for the cases that follow.
             ConfigPlaca([](TConfigPlacaKelII& c) {
                 c.FuerzaMax = TConfigPlacaKelII::Defecto().FuerzaMax;
                 c.FuerzaMin = TConfigPlacaKelII::Defecto().FuerzaMin;
             });
         }},
        {"bit 9 while measuring",
         {},
         {Answer(IDOK)},
         [&](double) {
             // The bit is set again on each pass while the measuring text is shown, ahead of the
             // action's step. The check clears it, since it would otherwise stay forced in the
             // next case.
             if (Estado() == "Measuring") placa.setBitsForzados(TSimKelII::CtrlVelMinima);
         },
         0,
         mfVelocidadMinima,
         {Marco("Movement below the minimum speed")},
         kAbortado,
         [&](const auto&, const TEnsayo*) { placa.setBitsForzados(0); }},
        {"absolute positioning disabled",
         [&] {
             b.Flags &= ~kEnsTravPosicionarFuerza;
             ConfigPlaca([](TConfigPlacaKelII& c) { c.FlagsPos &= ~0x2u; });
         },
         {Answer(IDOK)},
         {},
         0,
         mfPosAbsDeshabilitado,
         {Marco("The absolute positioning is not enabled")},
         kAbortado,
         [&](const auto& o, const TEnsayo*) {
             EXPECT_TRUE(Movimientos(o).empty());
             ConfigPlaca([](TConfigPlacaKelII& c) { c.FlagsPos |= 0x2u; });
         }},
        {"the static kind not offered",
         [&] { Entorno->Config.Opciones &= ~kOpcEnsayoEstatico; },
         {Answer(IDOK)},
         {},
         0,
         mfEnsayoDeshabilitado,
         {Marco("Test disabled")},
         kAbortado,
         [&](const auto& o, const TEnsayo*) {
             EXPECT_TRUE(Movimientos(o).empty());
             // The loop renews only the cancel message option, so this one is restored here or the
             // remaining static tests would be refused.
             Entorno->Config.Opciones |= kOpcEnsayoEstatico;
         }},
        {"traction on the attached spring",
         [&] { b.Flags &= ~kEnsTravCompresion; },
         {},
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const auto&, const TEnsayo* e) {
             const TCiclado* c = ciclo(e);
             ASSERT_NE(c, nullptr);
             const int n = c->Info.CantMuestras;
             EXPECT_NEAR(c->getPosicion()[n - 1], 10.0, 0.1) << "up";
             EXPECT_NEAR(c->getFuerza()[n - 1], -50.0, 2.0) << "pulling: the opposite of a compression";
             EXPECT_GT(placa.Fisica().getPosTrav(), 150.0);
             // Range and preload together pull with about 55 kgf, and the 20 kgf of gas force push
             // against it, which leaves some 35 kgf of pull.
             EXPECT_LT(placa.Fisica().getFuerzaSinRuido(), -30.0) << "the spring pulls past the gas force";
         }},
        {"the link reopened while measuring",
         [&] {
             b.RangoMedicion = 20.0;
             conexiones = Maquinas[0]->getConexiones();
         },
         {Answer(IDOK)},
         [&](double s) {
             // Out shortly before the pump's next reconnecting pass and back after 0.1 s: far less than the
             // watchdog's 2 s without samples.
             if (desenchufe < 0 && Estado() == "Measuring" &&
                 ThreadComu->getPasadas() % TThreadComu::CadaReconexion == 100) {
                 placa.Enlace().unplug();
                 desenchufe = s;
             } else if (desenchufe >= 0 && !enchufado && s > desenchufe + 0.1) {
                 // The mark makes sure the plug goes back once; the check uses it to tell that the
                 // interruption really took place.
                 placa.Enlace().plug();
                 enchufado = true;
             }
         },
         0,
         mfConexionMaquina,
         {Marco("Check the connection to the machine")},
         kAbortado,
         [&](const auto&, const TEnsayo*) {
             EXPECT_TRUE(enchufado);
             EXPECT_EQ(Maquinas[0]->getConexiones(), conexiones + 1) << "the pump reopened the link once";
         }},
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The order is fixed: the common settings first, then the zero and the message option, and
        // the case's own preparation last so that it can override them.
        Base();
        // The lamps go out before the start, so the pattern compared at the end belongs to this
        // run.
        ControlExterno->ApagarSalidas();
        // The first case runs before anything has located the zero.
        if (&c != &casos[0]) placa.LocalizarCero();
        Correr(0.02);
        Entorno->Config.Opciones |= kOpcMensajeCancelacion;
        if (c.preparar) c.preparar();
        // A failed ASSERT inside a preparation leaves only the helper it stands in, so the test
        // has to look for it and return by itself.
        if (HasFatalFailure()) return;
        for (const Reply& r : c.respuestas)
            Script(r);
        Ordenes();
        const std::size_t antes = ArchivoDefault->getEnsayos().size();
        tiempoMedicion = primeraTasa = -1;
        Despachar(cpComenzarEns);
        ASSERT_NE(ThreadTrav, nullptr);
        EXPECT_EQ(ThreadTrav->getAccion(), amEnsayoEstatico);
        ASSERT_TRUE(HastaReposo(c.alPaso));
        EXPECT_EQ(ThreadTrav->getMotivoFin(), c.motivo);
        EXPECT_EQ(Mostrados(), c.mensajes);
        EXPECT_EQ(caja.lamps(), c.lamparas);
        const std::size_t despues = ArchivoDefault->getEnsayos().size();
        // An ASSERT, because the next line takes the last test of the file as the one just added;
        // with a wrong count the check would judge an older test.
        ASSERT_EQ(despues - antes, static_cast<std::size_t>(c.ensayos));
        const TEnsayo* e = c.ensayos ? ArchivoDefault->getEnsayos().back().get() : nullptr;
        if (c.verificar) c.verificar(Ordenes(), e);
        // Clears the list of shown windows and unused replies, so the next case's messages are
        // compared on their own.
        vcl::testing::ResetResponder();
    }
}

// The moves form a chain in which each starts where the one before ended. The calibration move
// adds 20 to 30 and ends at 50, the move down takes off 10 and ends at 40, and the absolute one
// goes to 30 mm from the zero found at 20, which is 50 again.
TEST_F(EnsayoEstaticoTest, EachTraverseCodeStartsItsMoveAndTheProgramIsIdleAgainAfterIt) {
    Entorno->Config.VelocidadCalibTrav = 40.0;
    Entorno->Config.DesplazamientoCalibTrav = 20.0;
    form->EditVelMovTrav->setText("8"); // within the settings' 0.1 to 9 mm/s
    form->EditDesplMovTrav->setText("10");
    const struct {
        TComandoProg codigo;
        TAccionMaquina accion;
        double fin; // where the traverse ends, mm on the model
    } casos[] = {
        {cpBuscarCeroPosTrav, amBuscarCeroPosTrav, 20.0}, // the zero switch
        {cpSubirTrav, amSubirTrav, 30.0},                 // the lower position limit
        {cpMovCalibPosTrav, amMovCalibPosTrav, 50.0},
        {cpBajarTrav, amBajarTrav, 40.0},
        {cpTravToPosAbs, amTravToPosAbs, 50.0}, // 30 mm from the zero
    };
    form->EditPosAbsMovTrav->setText("30");
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.codigo));
        Despachar(c.codigo);
        ASSERT_NE(ThreadTrav, nullptr);
        EXPECT_EQ(ThreadTrav->getAccion(), c.accion);
        EXPECT_EQ(ThreadProg->getEstado(), c.accion) << "the state is the action's";
        ASSERT_TRUE(HastaReposo());
        EXPECT_EQ(ThreadTrav->getMotivoFin(), mfFinNormal);
        EXPECT_NEAR(placa.Fisica().getPosTrav(), c.fin, 0.3);
        EXPECT_TRUE(vcl::testing::ShownWindows().empty());
    }
}

TEST_F(EnsayoEstaticoTest, AStopWhileMeasuringMovesBackToTheLimitWhenTheSettingsAskForIt) {
    Entorno->Config.OpcionesTrav |= kTravRegresoAlCancelar;
    const struct {
        const char* porque;
        bool finCeroLibre; // bit 14 on and the zero at the upper end: that end is no limit
        TMotivoFin motivo;
        std::string mensaje;
    } casos[] = {
        {"ended by the upper end switch", false, mfLimitePosTrav, Marco("Position limit of the traverse")},
        {"the upper end is the zero end: ended when the move is over", true, mfDetenidoUsuario,
         Marco("The test was cancelled")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porque);
        Base();
        TModeloFisico::TParametros p = TSimulacion::FisicaKelII();
        // With the spring not fastened to it, the traverse can rise all the way without pulling on
        // the spring and meeting a force limit.
        p.ResorteSujeto = false;
        Fisica(p);
        placa.LocalizarCero();
        ConfigPlaca([&](TConfigPlacaKelII& k) {
            // The bit is set or cleared explicitly in both cases, so the result does not depend on
            // what the case before left on the board.
            k.FlagsPos = c.finCeroLibre ? k.FlagsPos | 0x4u : k.FlagsPos & ~0x4u;
        });
        placa.setBitsForzados(c.finCeroLibre ? TSimKelII::CtrlFinCeroLibre : 0);
        Script(Answer(IDOK));
        Ordenes();
        Despachar(cpComenzarEns);
        double parada = -1;
        ASSERT_TRUE(HastaReposo([&](double s) {
            // The stop comes once the traverse is more than 3 mm below its start at 150, well
            // before the range ends. The time noted doubles as a guard that dispatches it a single
            // time.
            if (parada < 0 && Estado() == "Measuring" && placa.Fisica().getPosTrav() < 147.0) {
                Despachar(cpDetenerEns);
                parada = s;
            }
        }));
        EXPECT_GT(parada, 0);
        EXPECT_EQ(ThreadTrav->getMotivoFin(), c.motivo);
        EXPECT_EQ(Mostrados(), std::vector<std::string>{c.mensaje});
        EXPECT_NEAR(placa.Fisica().getPosTrav(), 495.0, 0.1) << "at the upper end";
        // Code 52 is also used for moves down; the positive speed is what makes it a move up.
        bool continuo = false;
        for (const TOrdenKelII& o : Ordenes())
            continuo = continuo || (o.Codigo == 52 && o.Velocidad > 0);
        EXPECT_TRUE(continuo) << "a continuous move up";
        EXPECT_TRUE(ArchivoDefault->getEnsayos().empty()) << "the curve goes with the stop";
        vcl::testing::ResetResponder();
        placa.setBitsForzados(0);
    }
}

TEST_F(EnsayoEstaticoTest, AStopAfterAStaticTestEndedStopsTheRunningFrequencyTestAndOnlyHaltsTheTraverse) {
    // Without a located zero the static test would end at once for that reason, and no normally
    // ended action would be left to check against.
    placa.LocalizarCero();
    Correr(0.02);
    Despachar(cpComenzarEns);
    ASSERT_TRUE(HastaReposo());
    ASSERT_EQ(ThreadTrav->getMotivoFin(), mfFinNormal);

    TConformEnsAmort& a = ArchivoDefault->Config.ConformEnsAmort;
    ArchivoDefault->Config.TipoEnsayo = kEnsayoFrecuencia;
    a.CantBarridos = 3;
    a.Barridos[0] = 2.0, a.Barridos[1] = 4.0, a.Barridos[2] = 6.0;
    a.Pasos[1] = a.Pasos[2] = 0.0;
    a.CantCiclosProm = 1;
    Despachar(cpComenzarEns);
    ASSERT_NE(ThreadMovCic, nullptr);
    Script(Answer(IDOK));
    Ordenes();
    bool detenido = false;
    ASSERT_TRUE(HastaReposo([&](double s) {
        // Phase 3 and at least 1 s of run time are awaited, so that the stop meets a test that is
        // already cycling; the mark keeps it from being sent again on later passes.
        if (detenido || s < 1.0 || ThreadMovCic->getFase() != 3) return;
        Despachar(cpDetenerEns);
        detenido = true;
    }));
    EXPECT_TRUE(detenido);
    EXPECT_EQ(ThreadMovCic->getMotivoFin(), mfDetenidoCiclando);
    EXPECT_EQ(ThreadTrav->getMotivoFin(), mfFinNormal) << "the ended action keeps its reason";
    std::vector<int> traversa;
    // Only the traverse's codes are kept, as the board also notes the orders of the cycling. A
    // single 50 shows that the stop halted the traverse and started no return.
    for (const TOrdenKelII& o : Ordenes())
        if (o.Codigo >= 50 && o.Codigo <= 61) traversa.push_back(o.Codigo);
    EXPECT_EQ(traversa, std::vector<int>{50});
}

TEST_F(EnsayoEstaticoTest, ClosingTheMainWindowStopsARunningMoveAndWaitsForItsEnd) {
    placa.LocalizarCero();
    Correr(0.02);
    form->EditVelMovTrav->setText("1");
    form->EditDesplMovTrav->setText("10");
    Despachar(cpSubirTrav);
    ASSERT_NE(ThreadTrav, nullptr);
    // Twenty passes are 0.2 s, and 10 mm at 1 mm/s take about 10 s, so the move is certainly under
    // way when the window closes.
    for (int i = 0; i < 20; ++i) {
        Esperar(kPasoS);
        ServirPaso();
    }
    ASSERT_FALSE(ThreadTrav->getFinished());
    // Drops the orders that started the move, so the first one found afterwards is what the
    // closing sent.
    Ordenes();
    TCloseAction accion = caFree;
    // Nothing steps the action from here on: FormClose itself has to stop the move and see the
    // thread to its end before it returns.
    form->FormClose(form, accion);
    EXPECT_TRUE(ThreadTrav->getFinished());
    EXPECT_EQ(ThreadTrav->getMotivoFin(), mfDetenidoUsuario);
    EXPECT_EQ(placa.TomarOrdenes().front().Codigo, 50);
}

} // namespace
