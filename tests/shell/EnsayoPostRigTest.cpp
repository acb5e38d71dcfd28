// Customized-curve and frequency-and-stroke tests driven through the dispatcher, on a main window whose four
// machines are simulated Brom III boards on one bus, seeded as the running program seeds them, with a
// simulated control box. The service threads are stopped after the first resize and stepped here: each loop
// pass runs the bus for 10 ms, one receive-pump pass, the clocks by the same 10 ms and one step of the action
// thread. Every board's traverse stands 5 mm into its spring, 75 mm above its located zero.

#include "shell/ComandosMaquina.h"
#include "tests/shell/LiberarPrograma.h"

#include "machine/GraficosAccion.h"
#include "machine/Pausa.h"
#include "machine/ThreadPostRig.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/Textos.h"
#include "shell/Sembrador.h"
#include "sim/SimBromII.h"
#include "sim/SimBromIII.h"
#include "sim/SimBusBromIII.h"
#include "sim/SimKelCr.h"
#include "sim/SimKelII.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::Script;

// Time in milliseconds for the action thread, which reads it through the RelojPrueba function
// pointer, so it lives here and not in the fixture. It is atomic because the test thread moves it
// on while the action thread may be reading it.
std::atomic<std::int64_t> gAhoraMs{0};
std::int64_t RelojPrueba() {
    return gAhoraMs.load();
}

// One loop pass in seconds of board time. HastaReposo turns the same constant into 10 ms for the
// action's clock and 0.01/86400 of a day for the VCL clock, so the three stay in step when it
// changes.
constexpr double kPasoS = 0.01;
constexpr int kPlacas = 4;
const char* const kSeries[kPlacas] = {"PRIG01", "PRIG02", "PRIG03", "PRIG04"};
constexpr const char* kSerieCaja = "PRIGCR01";
constexpr const char* kSerieKel = "PRIGKEL1";
constexpr const char* kSerieBromII = "PRIGB201";
constexpr double kBase = 75.0; // mm above the zero: 5 mm into the spring
// Control box lamps: 0 running, 1 accepted, 2 rejected, 3 ended otherwise.
constexpr std::uint8_t kAceptado = 0x2, kRechazado = 0x4, kAbortado = 0x8;

// Message texts are compared whole, so an expected text has to carry the same ten blanks on both
// sides as the one shown.
std::string Marco(const std::string& texto) {
    return "          " + texto + "          ";
}

// The commands that a refused set-up must not send; among them are 0x1102 (positioning), 0x1106
// (start) and 0x1108 (curve table). The stop, 0x1100, is left out on purpose: a stop sent while a
// refused test winds up does not count as movement.
bool EsMovimiento(std::uint16_t codigo) {
    return codigo == 0x1101 || codigo == 0x1102 || codigo == 0x1104 || codigo == 0x1106 || codigo == 0x1108 ||
           codigo == 0x110A;
}

// The model's positions are absolute while the tests speak of millimetres above the zero, so the
// switch position is added here. Checks on getPosTrav() have to add it too.
TModeloFisico::TParametros Fisica() {
    TModeloFisico::TParametros p = TSimBromIII::FisicaPorDefecto();
    p.PosInicial = p.PosCeroSwitch + kBase;
    return p;
}

// The real-time data window, shown: what the action plots into it.
class Depuracion : public TGraficosAccion {
public:
    // Points by series number, counted from 0, so what the messages call series 1 is puntos[0].
    // AgregarPuntoDebug creates an entry on its first point, and a series that got none reads as
    // empty.
    std::map<int, std::vector<std::pair<double, double>>> puntos;
    int creadas = 0;
    double desde = 0, hasta = 0;
    void setDatos(const float*, const float*, const float*, const float*, double, double,
                  std::int32_t) override {}
    void IniciarSeriesTiempoReal() override {}
    void GraficarTiempoReal() override {}
    void BorrarSeriesTiempoReal() override {}
    bool getDebugVisible() override { return true; }
    void CrearSeriesDebug() override { ++creadas; }
    void AgregarPuntoDebug(int serie, double x, double y) override { puntos[serie].emplace_back(x, y); }
    void setRangoDebug(double a, double b) override { desde = a, hasta = b; }
};

class EnsayoPostRigTest : public ::testing::Test {
protected:
    // The four boards share one bus and take the device numbers 1 to 4, so machine index i is
    // device i + 1. The Kel II and the Brom II are not on that bus: stepping the bus does not move
    // them.
    EnsayoPostRigTest() : kel(kSerieKel), bromII(kSerieBromII), caja(kSerieCaja) {
        for (int i = 0; i < kPlacas; ++i)
            placas[i] =
                std::make_unique<TSimBromIII>(kSeries[i], &bus, static_cast<std::uint16_t>(i + 1), Fisica());
    }

    // The order matters. The working directory and both clocks are in place before the form is
    // built, the seeding comes before the form that works with it, and the service threads are
    // stopped before the first pass made by hand. A failed assertion leaves early, and TearDown
    // still runs, so it must cope with a half-built fixture.
    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        gAhoraMs = 0;
        TThreadAccionMaquina::setReloj(&RelojPrueba);
        vcl::Clock::set(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));
        // Keeps the allocator that was installed before, for TearDown to put back; null is the
        // setting the cases themselves return to.
        realocadorPrevio = TVectFloat::setRealocador(nullptr);

        std::string lista;
        for (const char* s : kSeries)
            lista += std::string("BROMIII:") + s + ",";
        // The temperature module is not there: its message.
        ASSERT_TRUE(TSembrador(AnsiString::FromUtf8(dir.file("")))
                        .SembrarLista(lista + "PYRLO:NOHAYPYR,KEL-CR:" + kSerieCaja));
        // One OK is queued for the message that appears while the form is being built. The
        // responder is reset straight after, so that neither the answer nor the window is counted
        // in the first case.
        Script(Answer(IDOK));
        form = new TForm1(Application);
        vcl::testing::ResetResponder();
        form->FormResize(form);
        // Both loops have to be over before the tests call Pasada() and DespacharComando()
        // themselves. Otherwise two threads would run the pump at once and a pass would no longer
        // match 10 ms of bus time.
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        for (int i = 0; i < kPlacas; ++i)
            ASSERT_TRUE(Maquinas[i]->getConectado()) << "machine " << i + 1;
        ASSERT_TRUE(ControlExterno && ControlExterno->getConectado());
        // Set only once the assertions above have passed. TearDown takes activo == this as the
        // sign that the pause function was replaced and that pausadorPrevio holds something to
        // restore.
        activo = this;
        pausadorPrevio = setPausador(&Pausar);
        // Language 0 gives the English texts that the expected messages quote.
        Entorno->Config.Idioma = 0;
        Entorno->Config.Opciones &= ~kOpcModuloTemperatura;
    }

    // The action thread goes first, since it works with the machines and the form that
    // LiberarPrograma then releases. The clocks are given back after that, when no action is left
    // to read them, and the working directory is left before the member dir is destroyed.
    void TearDown() override {
        TVectFloat::setRealocador(realocadorPrevio);
        GraficosAccion = nullptr;
        if (activo == this) {
            setPausador(pausadorPrevio);
            activo = nullptr;
        }
        delete ThreadPostRig;
        // Globals outlive the fixture. Activa() and the next test look at this pointer, so it must
        // not keep pointing at the deleted thread.
        ThreadPostRig = nullptr;
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        TThreadAccionMaquina::setReloj(nullptr);
        vcl::Clock::useSystem();
        std::filesystem::current_path(previo);
    }

    // Every board as it was made, its zero located, every machine on its board, the settings as seeded.
    void Restaurar() {
        // A case that failed or ended early may have left the refusing allocator or the data
        // window in place, so they go before anything else is set up.
        TVectFloat::setRealocador(nullptr);
        GraficosAccion = nullptr;
        for (int i = 0; i < kPlacas; ++i) {
            TSimBromIII& p = *placas[i];
            // Delivery goes back to immediate and the cable in before the connection is looked at
            // below, since cases hold a link back or unplug it.
            p.Enlace().setDelivery(SimLink::Delivery::Immediate);
            p.Enlace().plug();
            p.setEnviarDatos(true);
            p.setEnviarCanales(false);
            p.setRetardoInicio(0);
            p.setConfig(TConfigPlacaBromIII::Defecto(static_cast<std::uint16_t>(i + 1)));
            // A new model puts the traverse back 75 mm above the zero with the default spring.
            // LocalizarCero() follows because cases make a board forget its zero.
            p.Fisica() = TModeloFisico(Fisica());
            p.LocalizarCero();
            char serie[16];
            Maquinas[i]->getNumSerie(serie);
            // Cases leave a machine disconnected or on a Kel II or Brom II. The serial number is
            // compared as well, because a machine connected to the wrong board would pass the
            // first test. Machines already on their own board are not reconnected.
            if (!Maquinas[i]->getConectado() || std::string(serie) != kSeries[i]) {
                EXPECT_TRUE(Maquinas[i]->ConectarNumSerie(kSeries[i]));
            }
        }
        TConfigEntorno& e = Entorno->Config;
        e.Opciones |= kOpcEnsayoCurvaPers | kOpcEnsayoFrecCarrera | kOpcMensajeCancelacion;
        e.CantMaquinas = kPlacas;
        e.SistemaUnidades = 0;
        ArchivoDefault->Config.Flags &= ~kConfigCurvaMaestra;
        ArchivoDefault->Config.IntervAlmac = 1;
        ControlExterno->ApagarSalidas();
        // Five passes, so that the machines hold samples showing the restored boards before a case
        // prepares itself. The orders noted up to here are then thrown away, and the counts in a
        // case cover its own run only.
        Correr(0.05);
        for (auto& p : placas)
            p->TomarOrdenes();
    }

    // A customized curve per machine: 4 mm up in 0.5 s and back, every 2 ms, machine i 75 + i mm above
    // its zero.
    static void CurvaPersonalizada(int n) {
        TConfigEns& c = ArchivoDefault->Config;
        c.TipoEnsayo = kEnsayoCurvaPers;
        TConformTrack& t = c.ConformTrack;
        t.Flags = 0;
        t.CantColumnas = n;
        t.VelPosicionamiento = 50.0;
        // The columns beyond n get valid curves too. A case that changes CantColumnas or spoils
        // one curve therefore fails for that reason alone and not for an empty neighbour.
        for (int i = 0; i < TConformTrack::kMaxColumnas; ++i) {
            // 501 points are 500 steps of 2 ms, hence 1 s. The triangle gives 0 mm at k = 0, 4 mm
            // at k = 250, 2 mm at k = 375 and 0 mm again at k = 500. Collected every millisecond,
            // this makes about 1001 samples.
            constexpr int kMuestras = 501;
            t.CantMuestras[i] = kMuestras;
            t.TiempoSampleo[i] = 0.002;
            t.Offset[i] = kBase + i;
            t.FactorCompensacion[i] = 0.0;
            c.Curvas[i] = std::make_unique<float[]>(kMuestras);
            for (int k = 0; k < kMuestras; ++k)
                c.Curvas[i][k] = static_cast<float>(4.0 * (k <= 250 ? k : 500 - k) / 250.0);
        }
    }

    // Frequency and stroke: one row of 2 Hz, 4 mm, ciclos periods per curve, pre-cycling of one period.
    static void FrecCarrera(int n, int ciclos, bool preciclado = false) {
        // The rows are filled in before CrearCurvaTrack() builds the curve from them, so a later
        // change of Repeticiones does not alter the table. At 2 Hz a period lasts 0.5 s, which is
        // also the pre-cycling time. The assertion only leaves this function; CorrerCasos looks
        // for the failure afterwards.
        TConfigEns& c = ArchivoDefault->Config;
        c.TipoEnsayo = kEnsayoFrecCarrera;
        TConformTrack& t = c.ConformTrack;
        t.Flags = kTrackDesdeSenos | (preciclado ? kTrackPreciclado : 0u);
        t.CantColumnas = n;
        t.VelPosicionamiento = 50.0;
        t.FrecPreciclado = 2.0;
        t.CarreraPreciclado = 4.0;
        t.TiempoPreciclado = 0.5;
        for (int i = 0; i < TConformTrack::kMaxColumnas; ++i) {
            TTablaSin& s = t.TablasSin[i];
            s.PorDefecto();
            s.Frecuencias[0] = 2.0;
            s.Carreras[0] = 4.0;
            s.Repeticiones[0] = ciclos;
            t.Offset[i] = kBase + i;
            t.FactorCompensacion[i] = 0.0;
            ASSERT_TRUE(c.CrearCurvaTrack(i));
        }
    }

    // The bus runs through a device pause; the pump only when the caller holds no machine's lock, since the
    // running pump would wait for it and leave the bytes queued.
    static void Pausar(unsigned ms) {
        // The locks are tried from another thread because a critical section lets its owner enter
        // again: tried here, a lock held by the caller would look free. After the first machine
        // found locked the others are not tried.
        bool bloqueada = false;
        for (TMaquina* m : Maquinas)
            bloqueada = bloqueada || !std::async(std::launch::async, [m] {
                                          TCriticalSection& b = m->getBloqueo();
                                          if (!b.TryEnter()) return false;
                                          b.Leave();
                                          return true;
                                      }).get();
        // Only board time passes here. Neither the action's clock nor the VCL clock moves, so a
        // device pause uses up none of the time they measure. The limit of 1e-9 keeps a rounding
        // remainder from adding a pass.
        for (double s = ms / 1000.0; s > 1e-9; s -= kPasoS) {
            activo->bus.Avanzar(kPasoS);
            if (!bloqueada) ThreadComu->Pasada();
        }
    }

    // The bus goes first, so that the pump takes in the same pass what the boards have just sent.
    // The clocks stand still here; HastaReposo moves them.
    void Correr(double s) {
        for (; s > 1e-9; s -= kPasoS) {
            bus.Avanzar(kPasoS);
            ThreadComu->Pasada();
        }
    }

    // The dispatcher's own loop has ended, so the command is left with it and then dispatched on
    // the calling thread. When this returns, the start or stop has been handed on.
    void Despachar(TComandoProg codigo) {
        ThreadProg->setComando(codigo);
        ThreadProg->DespacharComando();
    }

    static bool Activa() {
        return ThreadPostRig && ThreadPostRig->getStarted() && !ThreadPostRig->getFinished();
    }

    // Runs until the program is idle again; alPaso sees the board time. False when the action hung.
    bool HastaReposo(const std::function<void(double)>& alPaso = {}) {
        // In a pass the boards send, the pump reads, the clocks move, alPaso looks or interferes,
        // and only then is the action served. A fault caused in alPaso is therefore in place
        // before the action's next step. The limit is 60 s of board time, not of real time.
        for (double s = 0; ThreadProg->getEstado() != amInactivo; s += kPasoS) {
            if (s > 60.0) return false;
            Correr(kPasoS);
            gAhoraMs += static_cast<std::int64_t>(kPasoS * 1000);
            vcl::Clock::step(kPasoS / 86400.0);
            if (alPaso) alPaso(s);
            ServirPaso();
        }
        // The program can be idle while the action thread is still on its way out, so it is joined
        // before the case reads its results.
        if (ThreadPostRig) ThreadPostRig->WaitFor();
        return true;
    }

    // Lets the action thread run one step on what the boards sent.
    void ServirPaso() {
        // Waits until the action thread has queued a Synchronize call, which ProcessMessages()
        // then runs on this thread. It stops waiting when the action has ended, or after 5 s of
        // real time, so that a stuck thread cannot block the test here for good.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Activa() && vcl::testing::PendingSynchronizeCalls() == 0 &&
               std::chrono::steady_clock::now() < limite)
            std::this_thread::yield();
        Application->ProcessMessages();
    }

    // The action collects: in phase 5 with at least this many steps.
    static bool Colectando(int pasos) {
        // Activa() comes first because there may be no action thread yet. The count is of
        // collected sets, one per millisecond, so 100 means about 0.1 s into the curves.
        return Activa() && ThreadPostRig->getFase() == 5 &&
               ThreadPostRig->getColeccion().getCantidad() >= pasos;
    }

    static std::vector<std::string> Mostrados() {
        std::vector<std::string> v;
        for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
            v.push_back(s.text.ToUtf8());
        return v;
    }

    // What each board read on its own link during the case.
    std::array<std::vector<TOrdenBromIII>, kPlacas> TomarOrdenes() {
        // Taking the orders empties the boards' lists, so a case gets them once, after its run,
        // and hands the same copy to its checks.
        std::array<std::vector<TOrdenBromIII>, kPlacas> o;
        for (int i = 0; i < kPlacas; ++i)
            o[i] = placas[i]->TomarOrdenes();
        return o;
    }
    // disp narrows the count to one addressee; below 0 any addressee counts. An order sent to all
    // devices through machine 1 is therefore found in board 1's list, with DispTodos as its
    // addressee.
    static int Contar(const std::vector<TOrdenBromIII>& ordenes, std::uint16_t codigo, int disp = -1) {
        return static_cast<int>(std::count_if(ordenes.begin(), ordenes.end(), [&](const TOrdenBromIII& o) {
            return o.Codigo == codigo && (disp < 0 || o.Disp == disp);
        }));
    }

    // An empty function means that the step is skipped. mensajes holds the windows expected in the
    // order shown, and also sets how many OK answers are queued. verificar gets a null test when
    // ensayos is 0.
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::function<void(double)> alPaso;
        int ensayos; // tests added
        TMotivoFin motivo;
        std::vector<std::string> mensajes;
        std::uint8_t lamparas;
        std::function<void(const std::array<std::vector<TOrdenBromIII>, kPlacas>&, const TEnsayo*)> verificar;
        TComandoProg inicio = cpComenzarEns;
    };

    void CorrerCasos(const std::vector<Caso>& casos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            Restaurar();
            // Two customized curves are the starting point, so preparar states only what differs.
            // It runs last and may replace the whole set-up, as FrecCarrera does.
            CurvaPersonalizada(2);
            if (c.preparar) c.preparar();
            // A failed assertion inside preparar returns from that function only. Without this
            // check the case would run on a set-up that is half made.
            if (HasFatalFailure()) return;
            // One OK per expected window, no more. The comparison of Mostrados() with the list
            // then shows a missing, additional or different message.
            for (std::size_t k = 0; k < c.mensajes.size(); ++k)
                Script(Answer(IDOK));
            // Tests stay in the file from case to case, so the number added is a difference and
            // not the size itself.
            const std::size_t antes = ArchivoDefault->getEnsayos().size();
            Despachar(c.inicio);
            ASSERT_NE(ThreadPostRig, nullptr);
            EXPECT_EQ(ThreadPostRig->getAccion(), ArchivoDefault->Config.TipoEnsayo == kEnsayoFrecCarrera
                                                      ? amEnsayoFrecCarrera
                                                      : amEnsayoCurva);
            ASSERT_TRUE(HastaReposo(c.alPaso));
            EXPECT_EQ(ThreadPostRig->getMotivoFin(), c.motivo);
            EXPECT_EQ(Mostrados(), c.mensajes);
            EXPECT_EQ(caja.lamps(), c.lamparas);
            const std::size_t despues = ArchivoDefault->getEnsayos().size();
            ASSERT_EQ(despues - antes, static_cast<std::size_t>(c.ensayos));
            // The newest test is the one with the highest number; its place in the list is not
            // relied on. When the case stores nothing this would be an earlier case's test, which
            // is why verificar gets null then.
            const TEnsayo* e = nullptr;
            for (const auto& otro : ArchivoDefault->getEnsayos())
                if (!e || otro->Info.NumEnsayo > e->Info.NumEnsayo) e = otro.get();
            const auto ordenes = TomarOrdenes();
            if (c.verificar) c.verificar(ordenes, c.ensayos ? e : nullptr);
            // Clears the shown windows and any answer left over, so that the next case's list
            // starts empty.
            vcl::testing::ResetResponder();
        }
    }

    TempDir dir;
    std::filesystem::path previo;
    // Declared before the boards, which hold its address: members are destroyed in reverse order,
    // so the bus outlives them.
    TSimBusBromIII bus;
    std::unique_ptr<TSimBromIII> placas[kPlacas];
    TSimKelII kel;
    TSimBromII bromII;
    SimKelCr caja;
    TForm1* form = nullptr;
    TVectFloat::Realocador realocadorPrevio = nullptr;
    // The pause function is a plain function pointer without an object, so it finds the fixture,
    // and through it the bus, here.
    static inline EnsayoPostRigTest* activo = nullptr;
    TPausador pausadorPrevio = nullptr;
};

using Ordenes = std::array<std::vector<TOrdenBromIII>, kPlacas>;

// Passes a null test on as a null cycle.
const TCiclado* Ciclo(const TEnsayo* e, int i) {
    return e ? e->getCiclado(i) : nullptr;
}

// Consecutive collected times 1 ms apart: no set lost, none taken twice.
void TiemposContinuos(const float* t, int n) {
    ASSERT_GT(n, 1);
    // A lost set makes a step of 2 ms and a repeated one a step of 0, both 1 ms away from the
    // expected step. The limit of 0.1 ms tells them apart from the rounding of float times.
    double peor = 0;
    for (int k = 1; k < n; ++k)
        peor = std::max(peor, std::fabs(double{t[k]} - t[k - 1] - 0.001));
    EXPECT_LT(peor, 1e-4);
}

TEST_F(EnsayoPostRigTest, EachRunStoresItsCyclesStartsTheBoardsTogetherAndLightsItsLamp) {
    // These variables live through the whole list, so the order of the cases counts: maestra is
    // filled by the first case and serves as the reference in the one about the master curve. The
    // file owns the test it points to.
    const TEnsayo* maestra = nullptr;
    bool retenida = false, liberada = false;
    double retenidaDesde = 0;
    int colectadosAlRetener = 0, colectadosAlLiberar = 0;
    std::set<std::uint32_t> siguientesRetenida;
    std::vector<float> tiempos;
    Depuracion depuracion;

    // One start command, through machine 1's link: to every device with several curves.
    const auto unInicio = [](const Ordenes& o, int n) {
        EXPECT_EQ(Contar(o[0], 0x1106), 1);
        EXPECT_EQ(Contar(o[0], 0x1106, n > 1 ? TMaquina::DispTodos : 0), 1);
        for (int i = 1; i < kPlacas; ++i)
            EXPECT_EQ(Contar(o[i], 0x1106), 0) << "board " << i + 1;
        for (int i = 0; i < kPlacas; ++i)
            EXPECT_EQ(Contar(o[i], 0x1108) > 0, i < n) << "the table of board " << i + 1;
    };

    CorrerCasos({
        {"customized curve on two machines",
         {},
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const Ordenes& o, const TEnsayo* e) {
             unInicio(o, 2);
             ASSERT_NE(e, nullptr);
             EXPECT_EQ(e->getNombre().ToUtf8(), "Test" + std::to_string(e->Info.NumEnsayo));
             EXPECT_NE(e->Info.Color, kColorAutomatico);
             EXPECT_EQ(e->Info.TipoEnsayo, kEnsayoCurvaPers);
             ASSERT_EQ(e->getCantCiclados(), 2);
             for (int i = 0; i < 2; ++i) {
                 const TCiclado* c = Ciclo(e, i);
                 EXPECT_TRUE(c->getNombre().IsEmpty());
                 EXPECT_EQ(c->getTiempo(), nullptr) << "no time channel";
                 EXPECT_FALSE(c->Info.Mascara & kCanalTiempo);
                 EXPECT_EQ(c->getSensorExterno(), nullptr);
                 EXPECT_NEAR(c->Info.CantMuestras, 1001, 15);
                 EXPECT_NEAR(c->Info.PeriodoMuestreo, 0.001, 1e-6);
                 const float* p = c->getPosicion();
                 const auto [menor, mayor] = std::minmax_element(p, p + c->Info.CantMuestras);
                 EXPECT_NEAR(*menor, kBase + i, 0.2) << "curve " << i;
                 EXPECT_NEAR(*mayor, kBase + i + 4.0, 0.2);
                 // The spring gives 5 kgf per mm. Machine 1 starts 5 mm into it, hence 25 kgf;
                 // machine 2 starts 1 mm higher, hence 4 mm and 20 kgf.
                 EXPECT_NEAR(c->getFuerza()[0], 25.0 - 5.0 * i, 1.5) << "the spring, compression positive";
             }
             EXPECT_EQ(form->Progreso->getMaxValue(), 100) << "hundredths of the 1 s table";
             EXPECT_EQ(form->Progreso->getProgress(), 100);
             maestra = e;
         }},
        {"frequency and stroke, one row of 3 cycles, the table holding a fourth period",
         [] {
             // The curve is built with four periods, 2 s long, and the row is then cut to three
             // repetitions. The boards still run the fourth period, but no row claims it, so two
             // machines give 2 x 3 = 6 cycles.
             FrecCarrera(2, 4);
             for (TTablaSin& s : ArchivoDefault->Config.ConformTrack.TablasSin)
                 s.Repeticiones[0] = 3;
         },
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const Ordenes& o, const TEnsayo* e) {
             unInicio(o, 2);
             ASSERT_NE(e, nullptr);
             ASSERT_EQ(e->getCantCiclados(), 6) << "the fourth period adds nothing";
             for (int k = 0; k < 6; ++k) {
                 const TCiclado* c = Ciclo(e, k);
                 // Cycles are stored machine by machine. For k = 4, i is 1 and r is 1, so the name
                 // is "Col 1 Cur 1 Rep 2": the column counts from 0, the repetition from 1.
                 const int i = k / 3, r = k % 3;
                 EXPECT_EQ(c->getNombre().ToUtf8(),
                           "Col " + std::to_string(i) + " Cur 1 Rep " + std::to_string(r + 1));
                 EXPECT_EQ(c->Info.NumPaso, i);
                 EXPECT_EQ(c->Info.IdxFila, 0);
                 EXPECT_EQ(c->Info.CicloFila, r);
                 EXPECT_EQ(c->Info.CiclosFila, 3);
                 EXPECT_DOUBLE_EQ(c->Info.Frecuencia, 2.0);
                 EXPECT_DOUBLE_EQ(c->Info.Carrera, 4.0);
                 EXPECT_NEAR(c->Info.CantMuestras, 500, 15) << "one period of 2 Hz";
                 ASSERT_NE(c->getTiempo(), nullptr);
                 EXPECT_EQ(c->getTiempo()[0], Ciclo(e, 0)->getTiempo()[0]) << "from the first collected step";
                 const float* p = c->getPosicion();
                 EXPECT_NEAR(*std::max_element(p, p + c->Info.CantMuestras), kBase + i + 4.0, 0.2);
             }
         }},
        {"pre-cycling, the boards moving 0.3 s after they took the start: nothing collected before the "
         "curves "
         "move nor over the pre-cycling period, no second start",
         [&] {
             FrecCarrera(2, 2, true);
             // With the delay a start has been taken but nothing moves yet for 0.3 s. An action
             // that took this for a lost command would send a second start, which unInicio would
             // count.
             for (auto& p : placas)
                 p->setRetardoInicio(300);
         },
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const Ordenes& o, const TEnsayo* e) {
             unInicio(o, 2);
             ASSERT_NE(e, nullptr);
             ASSERT_EQ(e->getCantCiclados(), 4);
             // Cycles 0 and 1 are machine 1's two measured periods of 0.5 s, 500 samples each. Had
             // the pre-cycling period been collected with them, the sum would be near 1500.
             int total = 0;
             for (int k = 0; k < 2; ++k)
                 total += Ciclo(e, k)->Info.CantMuestras;
             EXPECT_NEAR(total, 1000, 20) << "the two measured periods of machine 1, not the pre-cycling one";
             EXPECT_NEAR(Ciclo(e, 0)->getPosicion()[0], kBase, 0.2) << "from the bottom of a period";
         }},
        {"one curve: the start goes to machine 1 itself",
         [] { CurvaPersonalizada(1); },
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const Ordenes& o, const TEnsayo* e) {
             unInicio(o, 1);
             ASSERT_NE(e, nullptr);
             EXPECT_EQ(e->getCantCiclados(), 1);
         }},
        {"four curves, the second board held back for 0.3 s",
         [] { CurvaPersonalizada(4); },
         [&](double s) {
             // The times are copied at each pass while the action collects, and the last copy is
             // the one checked. It can miss the final step, so the check below asks for more than
             // 900 and not for the full 1001.
             if (Colectando(1)) {
                 const TColeccionPostRig& c = ThreadPostRig->getColeccion();
                 tiempos.assign(c.getTiempo().getDatos(), c.getTiempo().getDatos() + c.getCantidad());
             }
             // Three stages: board 2's data is held back once 200 sets are in, machine 1's next
             // sample is watched from 0.05 s on, and the data is let go after 0.3 s. The first
             // 0.05 s are left out so that sets already complete can still be used up.
             if (!retenida && Colectando(200)) {
                 placas[1]->Enlace().setDelivery(SimLink::Delivery::Manual);
                 retenida = true;
                 retenidaDesde = s;
                 colectadosAlRetener = ThreadPostRig->getColeccion().getCantidad();
             } else if (retenida && !liberada && s >= retenidaDesde + 0.3) {
                 colectadosAlLiberar = ThreadPostRig->getColeccion().getCantidad();
                 placas[1]->Enlace().setDelivery(SimLink::Delivery::Immediate);
                 liberada = true;
             } else if (retenida && !liberada && s >= retenidaDesde + 0.05) {
                 // Looks at the next sample without taking it. Its board time goes into a set, so
                 // a single entry at the end means that machine 1 waited for board 2 and did not
                 // run ahead.
                 TMuestraMaquina m;
                 ASSERT_TRUE(Maquinas[0]->VerSiguienteMuestra(&m));
                 siguientesRetenida.insert(m.TiempoPlaca);
             }
         },
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const Ordenes& o, const TEnsayo* e) {
             unInicio(o, 4);
             EXPECT_TRUE(liberada);
             EXPECT_EQ(siguientesRetenida.size(), 1u) << "machine 1's next sample waits, unconsumed";
             // In 0.3 s about 300 sets would normally be added. Fewer than 30 shows that a set is
             // formed only with a sample from each of the four machines.
             EXPECT_LT(colectadosAlLiberar - colectadosAlRetener, 30)
                 << "the sets stopped within a step or two";
             EXPECT_GT(tiempos.size(), 900u);
             TiemposContinuos(tiempos.data(), static_cast<int>(tiempos.size()));
             ASSERT_NE(e, nullptr);
             ASSERT_EQ(e->getCantCiclados(), 4);
             for (int i = 0; i < 4; ++i)
                 EXPECT_NEAR(Ciclo(e, i)->Info.CantMuestras, 1001, 15) << "curve " << i;
         }},
        {"the analog sensor, the real-time data window and the velocity panel in imperial units",
         [&] {
             ArchivoDefault->Config.ConformTrack.Flags |= kTrackSensorAnalogico;
             // Both analog inputs belong to board 1: input 0 is stored beside curve 1 and input 1
             // beside curve 2. The values 1.5 and -2.0 are exact in a float, so the checks can
             // compare for equality.
             placas[0]->setEnviarCanales(true);
             placas[0]->setEntradaAnalogica(0, 1.5f);
             placas[0]->setEntradaAnalogica(1, -2.0f);
             Entorno->Config.SistemaUnidades = 1;
             depuracion = Depuracion{};
             GraficosAccion = &depuracion;
         },
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const Ordenes&, const TEnsayo* e) {
             ASSERT_NE(e, nullptr);
             ASSERT_EQ(e->getCantCiclados(), 2);
             for (int i = 0; i < 2; ++i) {
                 const TCiclado* c = Ciclo(e, i);
                 ASSERT_NE(c->getSensorExterno(), nullptr);
                 const float* v = c->getSensorExterno();
                 const float esperado = i == 0 ? 1.5f : -2.0f;
                 EXPECT_TRUE(std::all_of(v, v + c->Info.CantMuestras, [=](float x) { return x == esperado; }))
                     << "channel " << i << " of machine 1 beside curve " << i;
             }
             EXPECT_EQ(depuracion.creadas, 1);
             for (int serie = 0; serie < 8; ++serie)
                 EXPECT_FALSE(depuracion.puntos[serie].empty()) << "series " << serie + 1;
             const auto mayor = [&](int serie) {
                 // Starts far below zero because series 5 holds nothing but -2.0; starting from 0
                 // would hide it.
                 double m = -1e9;
                 for (const auto& [x, y] : depuracion.puntos[serie])
                     m = std::max(m, y);
                 return m;
             };
             EXPECT_NEAR(mayor(0) * 25.4, kBase + 4.0, 0.2) << "machine 1's position in inches";
             EXPECT_NEAR(mayor(4) * 25.4, kBase + 5.0, 0.2) << "machine 2's";
             EXPECT_NEAR(mayor(3) * 25.4, kBase + 4.0, 0.2) << "the control value: the position setpoint";
             // The greatest force is at the bottom of the curve, 5 mm into the spring: 25 kgf,
             // plotted as about 55 lbf and divided back here.
             EXPECT_NEAR(mayor(2) / 2.2046226218487757, 25.0, 2.0) << "machine 1's force in lbf";
             EXPECT_EQ(mayor(1), 1.5) << "analog values unconverted";
             EXPECT_EQ(mayor(5), -2.0);
             EXPECT_DOUBLE_EQ(depuracion.hasta - depuracion.desde, 10.0);
             const std::string vel = form->PanelFrecVel->getText().ToUtf8();
             // rfind() with position 0 tests for a prefix. The label and its unit are checked,
             // while the velocity behind them is left open.
             EXPECT_EQ(vel.rfind("Vel [" + SistUnidades[2 * 4 + 1].ToUtf8() + "]: ", 0), 0u) << vel;
         }},
        {"the storage interval: the previous test loses its samples",
         [&] {
             const std::int32_t ultimo = ArchivoDefault->Info.ContadorEnsayos - 1;
             ASSERT_GT(ultimo, 0);
             // The interval is one more than the previous test's number, so that number cannot be
             // a multiple of it: for test 6 the interval is 7. Number 0 would be a multiple of
             // anything, hence the assertion above.
             ArchivoDefault->Config.IntervAlmac = ultimo + 1;
         },
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const Ordenes&, const TEnsayo* e) {
             ASSERT_NE(e, nullptr);
             const TEnsayo* previo = ArchivoDefault->getEnsayo(e->Info.NumEnsayo - 1);
             ASSERT_NE(previo, nullptr);
             // Only the samples go. The previous test stays in the file with its cycles, so
             // CorrerCasos still counts one test added.
             EXPECT_FALSE(previo->Info.Flags & kInfoEnsConDatos);
             EXPECT_EQ(previo->getCiclado(0)->getPosicion(), nullptr);
             EXPECT_NE(Ciclo(e, 0)->getPosicion(), nullptr) << "the new one keeps them";
         }},
        {"rejected by the master curve",
         [&] {
             ASSERT_NE(maestra, nullptr);
             // The settings are changed in a copy and handed over together with the reference
             // test, so that the flag and the curve to compare with arrive in one call.
             TConfigEns config;
             config.Copiar(ArchivoDefault->Config);
             config.Flags |= kConfigCurvaMaestra;
             ArchivoDefault->setConfiguracion(config, maestra);
             TModeloFisico::TParametros p = Fisica();
             // Twice the spring rate of the reference run: at the start of curve 1 the force is 50
             // kgf instead of 25, while the positions stay the same. It is the force that must
             // fail the comparison.
             p.RigidezResorte = 10.0;
             for (auto& placa : placas)
                 placa->Fisica() = TModeloFisico(p);
         },
         // A master curve measures frequency and static tests only: the file's kind turns static while the
         // curves run, so that the stored test is compared.
         [](double) {
             // Changed only once collecting has begun, because CorrerCasos checks the action
             // against the file's kind right after the start. CurvaPersonalizada sets the kind
             // back for the next case.
             if (Colectando(1)) ArchivoDefault->Config.TipoEnsayo = kEnsayoEstatico;
         },
         1,
         mfFinNormal,
         {Marco("The test mismatch the master curve")},
         kRechazado,
         [&](const Ordenes&, const TEnsayo* e) {
             ASSERT_NE(e, nullptr);
             EXPECT_TRUE(e->EsRechazado());
             // Takes the reference test out of the file again. Restaurar clears the flag only.
             TConfigEns config;
             config.Copiar(ArchivoDefault->Config);
             config.Flags &= ~kConfigCurvaMaestra;
             ArchivoDefault->setConfiguracion(config, nullptr);
         }},
        {"an operator stop, with the cancel message",
         {},
         [&](double) {
             // The action may take more passes to wind up with its 100 sets still there. Asking
             // for a reason of 0 keeps the stop from being dispatched again.
             if (Colectando(100) && ThreadPostRig->getMotivoFin() == 0) Despachar(cpDetenerEns);
         },
         0,
         mfDetenidoUsuario,
         {Marco("The test was cancelled")},
         kAbortado,
         [&](const Ordenes& o, const TEnsayo*) {
             for (int i = 0; i < 2; ++i)
                 EXPECT_GE(Contar(o[i], 0x1100), 1) << "board " << i + 1 << " stopped";
         }},
        {"an operator stop of the traverse, without the cancel message",
         [] { Entorno->Config.Opciones &= ~kOpcMensajeCancelacion; },
         [&](double) {
             if (Colectando(100) && ThreadPostRig->getMotivoFin() == 0) Despachar(cpDetenerTrav);
         },
         0,
         mfDetenidoUsuario,
         {},
         kAbortado,
         [&](const Ordenes& o, const TEnsayo*) { EXPECT_GE(Contar(o[1], 0x1100), 1); }},
        {"stop everything",
         {},
         [&](double) {
             if (Colectando(100) && ThreadPostRig->getMotivoFin() == 0) Despachar(cpDetenerAll);
         },
         0,
         mfDetenidoUsuario,
         {Marco("The test was cancelled")},
         kAbortado,
         [&](const Ordenes& o, const TEnsayo*) {
             // Boards 3 and 4 run no curve here and still have to get the stop, unlike in the two
             // cases above, where the boards in use are checked.
             for (int i = 0; i < kPlacas; ++i)
                 EXPECT_GE(Contar(o[i], 0x1100), 1) << "board " << i + 1 << " stopped";
         }},
        {"the return to the final position",
         [] {
             ArchivoDefault->Config.ConformTrack.Flags |= kTrackRegresoFinal;
             ArchivoDefault->Config.ConformTrack.PosicionFinal = kBase + 10.0;
         },
         {},
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const Ordenes& o, const TEnsayo* e) {
             ASSERT_NE(e, nullptr);
             EXPECT_EQ(e->getCantCiclados(), 2);
             for (int i = 0; i < 2; ++i) {
                 // Both boards end 85 mm above the zero although their curves start 1 mm apart:
                 // the final position counts from the zero and not from the curve's offset.
                 EXPECT_EQ(Contar(o[i], 0x1102), 2) << "to the first point, then back";
                 EXPECT_NEAR(placas[i]->Fisica().getPosTrav(), Fisica().PosCeroSwitch + kBase + 10.0, 0.05);
             }
         }},
    });
}

// Each case spoils one condition of a set-up that would otherwise run, and expects the matching
// reason, one message, the lamp for "ended otherwise" and no stored test. The orders of the four
// boards are searched, so a movement sent to a machine not in use would show as well.
TEST_F(EnsayoPostRigTest, ASetUpThatCannotRunEndsBeforeAnythingMoves) {
    const auto nada = [](const Ordenes& o, const TEnsayo*) {
        for (const auto& placa : o)
            for (const TOrdenBromIII& orden : placa)
                EXPECT_FALSE(EsMovimiento(orden.Codigo)) << std::hex << orden.Codigo;
    };
    const std::string conexion = Marco("Check the connection to the machine");
    const std::string incompatible = Marco("This test can not be executed in the acquisition connected");
    const std::string fueraDeRango = Marco("Test out of range");
    // Fills in what these cases have in common, leaving the set-up, the reason and its message to
    // vary.
    const auto caso = [&](const char* nombre, std::function<void()> preparar, TMotivoFin motivo,
                          const std::string& mensaje) {
        return Caso{nombre, std::move(preparar), {}, 0, motivo, {mensaje}, kAbortado, nada};
    };
    CorrerCasos({
        caso(
            "neither curve test offered",
            [] { Entorno->Config.Opciones &= ~(kOpcEnsayoCurvaPers | kOpcEnsayoFrecCarrera); },
            mfEnsayoDeshabilitado, Marco("Test disabled")),
        caso(
            "two curves on one machine", [] { Entorno->Config.CantMaquinas = 1; }, mfFaltanMaquinas,
            Marco("Not enough machines for selected test")),
        caso(
            "machine 2 not connected", [] { Maquinas[1]->Desconectar(); }, mfConexionMaquina, conexion),
        caso(
            "machine 2 without a sample",
            [&] {
                // The board is silenced first. In the other order a sample could reach the new
                // connection and the machine would count as having one.
                placas[1]->setEnviarDatos(false);
                Maquinas[1]->Conectar(); // a new connection empties the ring
            },
            mfConexionMaquina, conexion),
        caso(
            "machine 1 on a Kel II", [] { Maquinas[0]->ConectarNumSerie(kSerieKel); }, mfAdqNoCompatible,
            incompatible),
        caso(
            "machine 1 on a Brom II, which takes no curve table",
            [&] {
                ASSERT_TRUE(Maquinas[0]->ConectarNumSerie(kSerieBromII));
                // The Brom II is not on the bus, so it is stepped by itself and the pump run once.
                // With a sample in hand, the machine cannot be refused for its connection, and the
                // reason left is its kind.
                bromII.Avanzar(0.02);
                ThreadComu->Pasada();
            },
            mfAdqNoCompatible, incompatible),
        caso(
            "absolute positioning off on machine 1",
            [&] {
                TConfigPlacaBromIII c = placas[0]->getConfig();
                c.FlagsPos &= ~0x2u;
                placas[0]->setConfig(c);
                // The board's settings were changed behind the machine's back. Two passes let it
                // learn of the change before the start is dispatched; the case of the forgotten
                // zero needs them for the same reason.
                Correr(0.02);
            },
            mfPosAbsDeshabilitado, Marco("The absolute positioning is not enabled")),
        caso(
            "the zero of machine 2 unknown",
            [&] {
                placas[1]->OlvidarCero();
                Correr(0.02);
            },
            mfCeroTravDesconocido, Marco("The zero position of the traverse is unknown")),
        caso(
            "no curve", [] { ArchivoDefault->Config.ConformTrack.CantColumnas = 0; }, mfEnsayoFueraRango,
            fueraDeRango),
        caso(
            "five curves", [] { ArchivoDefault->Config.ConformTrack.CantColumnas = 5; }, mfEnsayoFueraRango,
            fueraDeRango),
        caso(
            "curve 2 without its table",
            [] {
                // The count and the table are cleared together, so the two agree that there is no
                // curve.
                TConfigEns& c = ArchivoDefault->Config;
                c.ConformTrack.CantMuestras[1] = 0;
                c.Curvas[1].reset();
            },
            mfEnsayoFueraRango, fueraDeRango),
        caso(
            "curve 2 with a sample time of 0",
            [] { ArchivoDefault->Config.ConformTrack.TiempoSampleo[1] = 0.0; }, mfEnsayoFueraRango,
            fueraDeRango),
    });
}

TEST_F(EnsayoPostRigTest, AFaultDuringTheRunEndsItWithItsReasonAndStoresNothing) {
    std::uint32_t conexiones = 0;
    double desenchufe = -1;
    bool enchufado = false;
    std::uint32_t tiempoAlColectar = 0;
    std::vector<float> tiempos;
    // alPaso runs at each pass, so the fault is kept to a single time by a flag inside the
    // returned function, which must be mutable for that. It strikes with 100 sets in, about 0.1 s
    // into curves of 1 s, well before a normal end.
    const auto unaVez = [](std::function<void()> hacer) {
        return [hacer = std::move(hacer), hecho = false](double) mutable {
            if (hecho || !Colectando(100)) return;
            hecho = true;
            hacer();
        };
    };
    const auto apagadas = [](const Ordenes& o, const TEnsayo*) {
        for (int i = 0; i < 2; ++i)
            EXPECT_GE(Contar(o[i], 0x1100), 1) << "board " << i + 1 << " stopped";
    };
    const std::string conexion = Marco("Check the connection to the machine");
    CorrerCasos({
        {"the zero of machine 2 lost",
         {},
         unaVez([&] { placas[1]->OlvidarCero(); }),
         0,
         mfCeroTravDesconocido,
         {Marco("The zero position of the traverse is unknown")},
         kAbortado,
         apagadas},
        {"machine 1 at its upper position limit",
         [&] {
             // The limit of 77 mm lies between the start at 75 and the top at 79. Positioning to
             // the first point gets through, and the curve meets the limit 2 mm up, at point 125,
             // about 0.25 s after it began.
             TConfigPlacaBromIII c = placas[0]->getConfig();
             c.FlagsCtrl |= 0x4;
             c.PosMax = static_cast<float>(kBase + 2.0);
             placas[0]->setConfig(c);
         },
         {},
         0,
         mfLimitePosTrav,
         {Marco("Position limit of the traverse")},
         kAbortado,
         apagadas},
        {"machine 1 at its force limit on the way down",
         {},
         [&](double) {
             // Once past the top of the curve: 15 kgf is 3 mm into the spring.
             if (!Colectando(400) || placas[0]->getConfig().FlagsCtrl & 0x2) return;
             // The limit cannot be set beforehand, since the spring already gives 25 kgf at the
             // start. With 400 sets in, the curve is about 3.2 mm up and the force near 9 kgf,
             // below 15. On the way down 15 kgf is reached at 77 mm, around point 375. The flag
             // tested above keeps this to one change.
             TConfigPlacaBromIII c = placas[0]->getConfig();
             c.FlagsCtrl |= 0x2;
             c.FueRev = -15.0f;
             c.FueFor = 15.0f;
             placas[0]->setConfig(c);
         },
         0,
         mfFuerzaMaxima,
         {Marco("The force exceeded the allowed maximum")},
         kAbortado,
         apagadas},
        {"the collection cannot grow",
         [] { TVectFloat::setRealocador([](void*, std::size_t) -> void* { return nullptr; }); },
         {},
         0,
         mfBufferMedicionDesbordado,
         {Marco("Measuring buffer overflow")},
         kAbortado,
         [&](const Ordenes& o, const TEnsayo* e) {
             TVectFloat::setRealocador(nullptr);
             apagadas(o, e);
         }},
        {"board 2 runs out of table data",
         {},
         unaVez([&] { placas[1]->ProvocarSubdesborde(); }),
         0,
         mfSeguimientoInterrumpido,
         {Marco("Tracking data interrupted")},
         kAbortado,
         apagadas},
        {"board 2 stops sending",
         {},
         unaVez([&] { placas[1]->setEnviarDatos(false); }),
         0,
         mfConexionMaquina,
         {conexion},
         kAbortado,
         apagadas},
        {"board 2 unplugged and plugged again",
         [&] { conexiones = Maquinas[1]->getConexiones(); },
         [&](double s) {
             // Out shortly before the pump's next reconnecting pass and back after 0.1 s: far less than the
             // watchdog's 2 s without samples.
             if (desenchufe < 0 && Colectando(100) &&
                 ThreadComu->getPasadas() % TThreadComu::CadaReconexion == 100) {
                 // A gap this short does not show as missing samples, so the action has to notice
                 // it by other means. The count of connections, one higher afterwards, shows that
                 // the machine really was reconnected under the running test.
                 placas[1]->Enlace().unplug();
                 desenchufe = s;
             } else if (desenchufe >= 0 && !enchufado && s > desenchufe + 0.1) {
                 placas[1]->Enlace().plug();
                 enchufado = true;
             }
         },
         0,
         mfConexionMaquina,
         {conexion},
         kAbortado,
         [&](const Ordenes&, const TEnsayo*) {
             EXPECT_TRUE(enchufado);
             EXPECT_EQ(Maquinas[1]->getConexiones(), conexiones + 1) << "the pump reopened the link once";
         }},
    });

    // A command the machine does not send would be waited for without end.
    CorrerCasos({
        {"a positioning speed the boards refuse",
         [] { ArchivoDefault->Config.ConformTrack.VelPosicionamiento = -1.0; },
         {},
         0,
         mfConexionMaquina,
         {conexion},
         kAbortado,
         [](const Ordenes& o, const TEnsayo*) {
             // The first positioning is already refused, so neither it nor a table may have
             // reached any board.
             for (const auto& placa : o)
                 EXPECT_EQ(Contar(placa, 0x1102) + Contar(placa, 0x1108), 0);
         }},
        {"a curve point that is not a number: no table goes out",
         [] { ArchivoDefault->Config.Curvas[1][100] = std::nanf(""); },
         {},
         0,
         mfConexionMaquina,
         {conexion},
         kAbortado,
         [](const Ordenes& o, const TEnsayo*) {
             // Positioning comes before the tables, so machine 1 has moved to its first point. The
             // table of curve 2 is the one that does not go out, and without it no board may be
             // started.
             EXPECT_EQ(Contar(o[0], 0x1102), 1) << "positioned";
             EXPECT_EQ(Contar(o[1], 0x1108), 0);
             EXPECT_EQ(Contar(o[0], 0x1106), 0) << "never started";
         }},
        {"a final position that is not a number: the return does not go out",
         [] {
             // The curves run to their end and the fault comes only with the return. The run still
             // counts as failed: no test is stored although the measurement was complete.
             ArchivoDefault->Config.ConformTrack.Flags |= kTrackRegresoFinal;
             ArchivoDefault->Config.ConformTrack.PosicionFinal = std::nan("");
         },
         {},
         0,
         mfConexionMaquina,
         {conexion},
         kAbortado,
         [](const Ordenes& o, const TEnsayo*) { EXPECT_EQ(Contar(o[0], 0x1106), 1) << "the curves ran"; }},
    });

    // Not a fault: across the wrap of the boards' microsecond clock the time runs on.
    CorrerCasos({
        {"the boards' clock wrapping while the curves run",
         [&] {
             FrecCarrera(2, 4);
             // The 32-bit clock is set 2.5 s before its wrap, to 4292467296. The short run that
             // follows lets the machines take samples with the new time, and the remaining 2.45 s
             // run out during positioning and the 2 s of curves.
             bus.setTiempo(0u - 2'500'000u);
             Correr(0.05);
         },
         [&](double) {
             // Keeps the bus time of the first pass that sees collected sets; 0 stands for "not
             // seen yet".
             if (Colectando(1) && !tiempoAlColectar) tiempoAlColectar = bus.getTiempo();
             if (Activa() && ThreadPostRig->getFase() == 5) {
                 const TVectFloat& t = ThreadPostRig->getColeccion().getTiempo();
                 tiempos.assign(t.getDatos(), t.getDatos() + ThreadPostRig->getColeccion().getCantidad());
             }
         },
         1,
         mfFinNormal,
         {},
         kAceptado,
         [&](const Ordenes&, const TEnsayo* e) {
             // Times just before the wrap lie in the upper half of the 32-bit range and those
             // after it in the lower half. The two checks together prove that the wrap fell within
             // the run, without which the even steps below would say nothing.
             EXPECT_GT(tiempoAlColectar, 0x80000000u) << "collecting before the wrap";
             EXPECT_LT(bus.getTiempo(), 0x80000000u) << "and after it";
             TiemposContinuos(tiempos.data(), static_cast<int>(tiempos.size()));
             ASSERT_NE(e, nullptr);
             EXPECT_EQ(e->getCantCiclados(), 8);
         }},
    });
}

TEST_F(EnsayoPostRigTest, ClosingTheMainWindowStopsEveryMachineInUseAndWaitsForTheEnd) {
    Restaurar();
    CurvaPersonalizada(2);
    Despachar(cpComenzarEns);
    ASSERT_NE(ThreadPostRig, nullptr);
    // Stepped by hand because HastaReposo would run the test to its end. 1000 passes are 10 s of
    // board time, and the assertion after the loop tells a run that never got to collecting.
    for (int i = 0; i < 1000 && !Colectando(100); ++i) {
        Correr(kPasoS);
        gAhoraMs += 10;
        ServirPaso();
    }
    ASSERT_TRUE(Colectando(100));
    // Throws away the orders of the run so far; the stops counted below can then come only from
    // closing the window.
    TomarOrdenes();
    Script(Answer(IDOK)); // "The test was cancelled"
    TCloseAction accion = caFree;
    form->FormClose(form, accion);
    // No pass is made between FormClose() and this check, so the action must have ended before
    // FormClose() returned.
    EXPECT_TRUE(ThreadPostRig->getFinished());
    EXPECT_EQ(ThreadPostRig->getMotivoFin(), mfDetenidoUsuario);
    const Ordenes o = TomarOrdenes();
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(Contar(o[i], 0x1100), 1) << "board " << i + 1 << " stopped";
}

} // namespace
