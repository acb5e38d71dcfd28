// The traverse action on a machine in slot 0 connected to a simulated board (Kel II, Brom II or Brom III).
// The action thread paces for real; each of its steps first runs the board for 10 ms of its clock and one
// pump pass, and moves the action's clocks on by the same 10 ms.

#include "machine/ThreadTrav.h"

#include "machine/CalibracionTrav.h"
#include "machine/GraficosLibreria.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Testing.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "tests/machine/BancoBrom.h"
#include "tests/machine/BancoKelII.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::Script;

// RelojPrueba is a plain function with no object to keep the time in, hence the global. It is
// atomic because the action's steps advance it while other threads may read it.
std::atomic<std::int64_t> gAhoraMs{0};
std::int64_t RelojPrueba() {
    return gAhoraMs.load();
}

// The millisecond clock gets this value times 1000, cut to an integer: 0.01 gives 10. A step under
// 1 ms would add 0 and that clock would stand still.
constexpr double kPasoS = 0.01;         // board time per action step
// Counted in board time, not real time: 60 s are 6000 steps of 10 ms.
constexpr double kLimitePruebaS = 60.0; // an action still running then has hung

// Correr writes the state before the start, and the action changes it through setEstado. Nothing
// in the fixture puts it back, so finding amInactivo afterwards shows that the action did so
// itself.
class EstadoFijo : public TEstadoPrograma {
public:
    TAccionMaquina estado = amInactivo;
    TAccionMaquina getEstado() override { return estado; }
    void setEstado(TAccionMaquina e) override { estado = e; }
};

// Keeps every text in the order it arrived, so a test can compare whole sequences and not just the
// last text. The vectors have no lock; tests read them after WaitFor has returned.
class Ventana : public TVentanaAccion {
public:
    std::vector<std::string> estados, frecVel, valores;
    int progreso = -1, maximo = 0;
    void LimpiarPanelesAccion() override {}
    void setTextoEstadoAccion(const AnsiString& t) override { estados.push_back(t.ToUtf8()); }
    void setTextoFrecVel(const AnsiString& t) override { frecVel.push_back(t.ToUtf8()); }
    void setTextoValorAccion(const AnsiString& t) override { valores.push_back(t.ToUtf8()); }
    void setProgreso(int p) override { progreso = p; }
    // Gives back the last maximum set, so code that scales progress by it sees its own value.
    int getProgresoMax() override { return maximo; }
    void setProgresoMax(int m) override { maximo = m; }
    void setAmortToPosMinPendiente(bool) override {}
};

class Libreria : public TGraficosLibreria {
public:
    int iniciadas = 0, terminadas = 0;
    std::vector<std::map<std::string, float>> puntos;
    void IniciarSeriesTiempoReal() override { ++iniciadas; }
    // The map holds pointers to the values. They are read here, during the call, so that each
    // entry of puntos keeps the numbers of its own sample whatever the pointers lead to later.
    void AgregarMedicion(MapaMediciones& m) override {
        std::map<std::string, float> copia;
        for (const auto& [clave, valor] : m)
            copia[clave] = *valor;
        puntos.push_back(copia);
    }
    void TerminarSeriesTiempoReal() override { ++terminadas; }
};

class Calibracion : public TCalibracionTrav {
public:
    // A list and not a single value, so that a test can also require that the position was
    // reported exactly once.
    std::vector<double> finales;
    void MostrarDesplazamientoSensado(double mm) override { finales.push_back(mm); }
};

// The action with the board and the clocks stepped at the head of every step; alPaso sees the board time.
class TravEnBanco : public TThreadTrav {
public:
    using AlPaso = std::function<void(TravEnBanco&, double segundos)>;

    TravEnBanco(TArchivo* archivo, std::function<void(double)> correr, AlPaso alPaso = {})
        : TThreadTrav(archivo), correr_(std::move(correr)), alPaso_(std::move(alPaso)) {}
    // The thread calls the ProcesarPaso override, which uses correr_ and alPaso_. Both members are
    // gone by the time the base destructor runs, so the wait has to be here.
    ~TravEnBanco() override { EsperarFin(); }

    double segundos = 0.0;
    bool colgada = false;

protected:
    // The order matters: the board runs first so that the action's own step works on fresh
    // samples, then the clocks catch up, then alPaso may interfere, and the real step comes last.
    // A stop given in alPaso is therefore already in place when that same step runs.
    void ProcesarPaso() override {
        correr_(kPasoS);
        gAhoraMs += static_cast<std::int64_t>(kPasoS * 1000);
        // The VCL clock counts in days, hence the division by the 86400 seconds of a day. It moves
        // by the same 10 ms as gAhoraMs, so times taken from either clock agree.
        vcl::Clock::step(kPasoS / 86400.0);
        segundos += kPasoS;
        if (alPaso_) alPaso_(*this, segundos);
        // The flag lets the end be requested once only. The base step still runs afterwards, so
        // the action can go through its own ending and WaitFor can return; Correr then fails the
        // test on colgada.
        if (segundos > kLimitePruebaS && !colgada) {
            colgada = true;
            TerminarConMotivo(mfDesconocido);
        }
        TThreadTrav::ProcesarPaso();
    }

private:
    std::function<void(double)> correr_;
    AlPaso alPaso_;
};

// The code under test reaches its surroundings through global pointers. SetUp aims them at members
// of the fixture and TearDown clears them before those members are destroyed.
class ThreadTravTest : public ::testing::Test {
public:
    ThreadTravTest() : archivo(AnsiString(dir.file("Default.kel"))) {}

    void SetUp() override {
        // The counter is global and keeps the previous test's time, so it goes back to 0 before
        // the action is given this clock.
        gAhoraMs = 0;
        TThreadAccionMaquina::setReloj(&RelojPrueba);
        vcl::Clock::set(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));
        entorno.PorDefecto();
        entorno.Config.Idioma = 0;
        entorno.Config.MaquinaActiva = 0;
        // One option is switched on and one off after PorDefecto, so the tests do not depend on
        // what the defaults say about these two.
        entorno.Config.Opciones |= kOpcEnsayoEstatico;
        entorno.Config.Opciones &= ~kOpcMensajeCancelacion;
        // At 20 mm/s a 10 mm jog takes about 0.5 s of board time, some 50 steps, far below the 60
        // s limit.
        entorno.Config.VelocidadTrav = 20.0;
        entorno.Config.DesplazamientoTrav = 10.0;
        entorno.Config.VelocidadCalibTrav = 20.0;
        entorno.Config.DesplazamientoCalibTrav = 10.0;
        Entorno = &entorno;
        EstadoPrograma = &estado;
        VentanaAccion = &ventana;
        GraficosLibreria = &libreria;
        ArchivoDefault = &archivo;
        archivo.Reiniciar();
        archivo.Config.TipoEnsayo = kEnsayoEstatico;
        // A short compression test: 1 kgf to position, 5 kgf of preload, 10 mm of range.
        TConformEnsTrav& b = archivo.Config.ConformEnsTrav;
        b.PorDefecto();
        // A plain assignment, which drops any flags left by PorDefecto. Tests that need more add
        // them with |= and keep these two.
        b.Flags = kEnsTravCompresion | kEnsTravPosicionarFuerza;
        b.Precarga = 5.0;
        b.RangoMedicion = 10.0;
        b.VelPosicionamiento = 10.0;
        b.VelMedicion = 4.0;
    }
    void TearDown() override {
        // The benches are locals of the test bodies and are already destroyed when TearDown runs,
        // so the pointer must not stay behind for the next test.
        Maquinas[0] = nullptr;
        ArchivoDefault = nullptr;
        Entorno = nullptr;
        EstadoPrograma = nullptr;
        VentanaAccion = nullptr;
        GraficosLibreria = nullptr;
        CalibracionTrav = nullptr;
        // The clock hook is static and the VCL clock is global as well; left as they are, both
        // would carry simulated time into later tests of the same process.
        TThreadAccionMaquina::setReloj(nullptr);
        vcl::Clock::useSystem();
    }

    // As the dispatcher starts an action: the state first, then the thread, which runs to its end here.
    std::unique_ptr<TravEnBanco> Correr(TAccionMaquina accion, std::function<void(double)> correr,
                                        TravEnBanco::AlPaso alPaso = {}) {
        estado.estado = accion;
        // Only the static test gets the file; the traverse moves run with a null archive.
        auto t = std::make_unique<TravEnBanco>(accion == amEnsayoEstatico ? &archivo : nullptr,
                                               std::move(correr), std::move(alPaso));
        // segundos, colgada and the recorders are plain fields, so nothing is read until the
        // thread has ended.
        t->WaitFor();
        EXPECT_FALSE(t->colgada);
        EXPECT_EQ(estado.estado, amInactivo);
        // The finished thread object is handed back so that the caller can still ask it for its
        // end reason and its elapsed board time.
        return t;
    }

    // Must stay declared before archivo: members are built in order of declaration, and the
    // constructor makes the archive's path from dir. Destruction runs the other way, so the
    // archive goes before its directory.
    TempDir dir;
    TArchivo archivo;
    TEntorno entorno;
    EstadoFijo estado;
    Ventana ventana;
    Libreria libreria;
};

// A Kel II on a spring, the traverse 5 mm above its contact point and the zero located at the switch.
TModeloFisico::TParametros SobreElResorte() {
    TModeloFisico::TParametros p;
    p.PosInicial = 105.0;
    p.AmortiguadorMontado = false;
    p.Ruido = 0.05;
    return p;
}

// Each row gets a new board. Jogs are judged by the gross position, which shows the direction
// really taken; the absolute and calibration moves are judged by the net position, in which their
// targets are given.
TEST_F(ThreadTravTest, JogsMoveOnTheBoardsAxisAsTheModelConvertsTheSignAndTheOtherMovesReachTheirTarget) {
    // On a Kel II the net-to-gross step takes the sign off again; a Brom II applies no sign at all.
    struct Caso {
        const char* porque;
        bool kelII;
        int signo;
        TAccionMaquina accion;
        double bruto; // expected change of the board's position, mm; 0 for the moves checked by net target
    } casos[] = {
        {"Kel II up", true, 1, amSubirTrav, 10.0},
        {"Kel II up, negative sign: the sign cancels", true, -1, amSubirTrav, 10.0},
        {"Kel II down", true, 1, amBajarTrav, -10.0},
        {"Kel II down, negative sign", true, -1, amBajarTrav, -10.0},
        {"Brom II up", false, 1, amSubirTrav, 10.0},
        {"Brom II up, negative sign: opposite on the board", false, -1, amSubirTrav, -10.0},
        {"Brom II down, negative sign", false, -1, amBajarTrav, 10.0},
        {"Kel II absolute", true, -1, amTravToPosAbs, 0},
        {"Brom II absolute", false, -1, amTravToPosAbs, 0},
        {"Kel II calibration ignores the sign", true, -1, amMovCalibPosTrav, 0},
        {"Brom II calibration", false, 1, amMovCalibPosTrav, 0},
    };
    Calibracion calibracion;
    CalibracionTrav = &calibracion;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // One of the two is filled per row. The lambdas below capture these pointers by reference,
        // so both must outlive the action of that row.
        std::unique_ptr<BancoKelII> kel;
        std::unique_ptr<BancoBromII> brom;
        TMaquina* m = nullptr;
        std::function<void(double)> correr;
        std::function<double()> bruta;
        if (c.kelII) {
            kel = std::make_unique<BancoKelII>();
            kel->placa.LocalizarCero();
            m = &kel->maquina;
            correr = [&](double s) { kel->Correr(s); };
            // Count times resolution is taken straight from the board, bypassing TMaquina, so
            // neither the sign nor the zero offset under test can enter the expected value.
            bruta = [&] { return kel->placa.getCuentaTrav() * TSimKelII::ResolucionTrav; };
        } else {
            brom = std::make_unique<BancoBromII>();
            brom->placa.LocalizarCero();
            m = &brom->maquina;
            correr = [&](double s) { brom->Correr(s); };
            bruta = [&] { return brom->placa.getCuentaTrav() * TSimBromII::ResolucionTrav; };
        }
        m->setSignoPosTrav(c.signo);
        // An offset other than 0 keeps net and gross apart; with 0 and a positive sign, code that
        // mixed them up could still pass.
        m->setCeroPosTrav(5.0);
        Maquinas[0] = m;
        ASSERT_TRUE(c.kelII ? kel->Conectar() : brom->Conectar());
        double neta0 = 0;
        ASSERT_TRUE(m->getPosicion(&neta0, nullptr));
        // The target is set relative to the present net position, so the move is 7 mm whatever the
        // sign made of the start: from a net 50 it goes to 43.
        entorno.Config.PosicionAbsTrav = neta0 - 7.0;
        calibracion.finales.clear();
        const double bruta0 = bruta();

        auto t = Correr(c.accion, correr);
        EXPECT_EQ(t->getMotivoFin(), mfFinNormal);
        double neta = 0;
        ASSERT_TRUE(m->getPosicion(&neta, nullptr));
        // A 0 in the table marks a row without an expected gross change; it does not mean that the
        // board must stand still.
        if (c.bruto != 0) {
            EXPECT_NEAR(bruta() - bruta0, c.bruto, 0.05);
        }
        if (c.accion == amTravToPosAbs) {
            EXPECT_NEAR(neta, entorno.Config.PosicionAbsTrav, 0.05);
        }
        if (c.accion == amMovCalibPosTrav) {
            // The net position rises by DesplazamientoCalibTrav, 10 mm, with either sign, unlike
            // the Brom II jog, whose direction on the board turns with the sign.
            EXPECT_NEAR(neta - neta0, 10.0, 0.05);
            ASSERT_EQ(calibracion.finales.size(), 1u);
            EXPECT_NEAR(calibracion.finales[0], neta, 0.05) << "the final net position";
        }
        EXPECT_EQ(ventana.estados.back(), "Desplazando");
        // The bench dies at the end of this turn, so the global pointer is cleared first.
        Maquinas[0] = nullptr;
    }
}

TEST_F(ThreadTravTest, ZeroSearchFindsTheSwitchOnceAndASecondOneMovesNothing) {
    entorno.Config.VelocidadCalibTrav = 40.0;
    for (const bool kelII : {true, false}) {
        SCOPED_TRACE(kelII ? "Kel II" : "Brom II");
        std::unique_ptr<BancoKelII> kel;
        std::unique_ptr<BancoBromII> brom;
        std::function<void(double)> correr;
        // The two benches log orders of different types; reducing them to their codes lets one set
        // of checks serve both.
        std::function<std::vector<int>()> ordenes;
        if (kelII) {
            kel = std::make_unique<BancoKelII>();
            Maquinas[0] = &kel->maquina;
            ASSERT_TRUE(kel->Conectar());
            correr = [&](double s) { kel->Correr(s); };
            ordenes = [&] {
                std::vector<int> v;
                for (const auto& o : kel->Ordenes())
                    v.push_back(o.Codigo);
                return v;
            };
        } else {
            brom = std::make_unique<BancoBromII>();
            Maquinas[0] = &brom->maquina;
            ASSERT_TRUE(brom->Conectar());
            correr = [&](double s) { brom->Correr(s); };
            ordenes = [&] {
                std::vector<int> v;
                for (const auto& o : brom->Ordenes())
                    v.push_back(o.Codigo);
                return v;
            };
        }
        // Reading the log also empties it. The result is dropped here to get rid of the orders
        // sent while connecting, so that front() below is the first order of the search itself.
        ordenes();
        auto primera = Correr(amBuscarCeroPosTrav, correr);
        EXPECT_EQ(primera->getMotivoFin(), mfFinNormal);
        EXPECT_EQ(ordenes().front(), 61);
        EXPECT_EQ(ventana.estados.back(), "Buscando cero");
        std::uint32_t estadoPos = 0;
        // Asked through the machine and not the board, so it also shows that the new status word
        // has arrived by the time the action ends.
        ASSERT_TRUE(Maquinas[0]->getEstadoPos(&estadoPos));
        EXPECT_TRUE(estadoPos & TThreadTrav::kPosCeroLocalizado);

        // The second run refuses with a message, and the scripted OK closes it.
        Script(Answer(IDOK));
        auto segunda = Correr(amBuscarCeroPosTrav, correr);
        EXPECT_EQ(segunda->getMotivoFin(), mfCeroTravLocalizado);
        EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(),
                  "          The zero position of the traverse has already been located          ");
        // The log was emptied after the first search, so a code 61 found here could only come from
        // the second run.
        for (int codigo : ordenes())
            EXPECT_NE(codigo, 61) << "no second search";
        // Clears the scripted answers and shown windows before the other board's turn.
        vcl::testing::ResetResponder();
        Maquinas[0] = nullptr;
    }
}

// Chequeo is static and works on a filled-in structure, so both tables run without a board. The
// first varies direction and limits alone; the second sets several reasons at once to see which
// one wins.
TEST_F(ThreadTravTest, ChecksComeInTheirOrderAndEachEndOfTravelCountsInTheDirectionOfTheMove) {
    using E = TThreadTrav::TEstadoChequeo;
    constexpr std::uint32_t abajo = TThreadTrav::kCtrlBajando, arriba = TThreadTrav::kCtrlSubiendo,
                            libre = TThreadTrav::kCtrlFinCeroLibre;
    const struct {
        const char* porque;
        std::uint32_t ctrl;
        // Matters only together with kCtrlFinCeroLibre: the rows without that bit use both values
        // and the limit counts all the same.
        bool ceroArriba;
        TMotivoFin motivo;
    } limites[] = {
        {"down at the lower end switch", abajo | TThreadTrav::kCtrlFinAbajo, false, mfLimitePosTrav},
        {"down at the lower position limit", abajo | TThreadTrav::kCtrlLimPosAbajo, true, mfLimitePosTrav},
        {"up at the upper end switch", arriba | TThreadTrav::kCtrlFinArriba, false, mfLimitePosTrav},
        {"up at the upper position limit", arriba | TThreadTrav::kCtrlLimPosArriba, true, mfLimitePosTrav},
        {"up, only the lower limits set", arriba | TThreadTrav::kCtrlFinAbajo | TThreadTrav::kCtrlLimPosAbajo,
         false, mfDesconocido},
        {"down, only the upper limits set",
         abajo | TThreadTrav::kCtrlFinArriba | TThreadTrav::kCtrlLimPosArriba, true, mfDesconocido},
        {"a limit without a direction", TThreadTrav::kCtrlFinAbajo | TThreadTrav::kCtrlLimPosArriba, false,
         mfDesconocido},
        {"bit 14, zero below: the lower end is the zero end", abajo | libre | TThreadTrav::kCtrlFinAbajo,
         false, mfDesconocido},
        {"bit 14, zero below: the upper end still counts", arriba | libre | TThreadTrav::kCtrlLimPosArriba,
         false, mfLimitePosTrav},
        {"bit 14, zero at the top: the upper end is the zero end",
         arriba | libre | TThreadTrav::kCtrlFinArriba, true, mfDesconocido},
        {"bit 14, zero at the top: the lower end still counts", abajo | libre | TThreadTrav::kCtrlLimPosAbajo,
         true, mfLimitePosTrav},
        {"zero at the top without bit 14", arriba | TThreadTrav::kCtrlFinArriba, true, mfLimitePosTrav},
    };
    for (const auto& c : limites) {
        // Only two fields are filled; the rest keep their defaults, with which neither the zero
        // check nor the force limit takes part in these rows.
        E e;
        e.Ctrl = c.ctrl;
        e.CeroArriba = c.ceroArriba;
        EXPECT_EQ(TThreadTrav::Chequeo(e), c.motivo) << c.porque;
    }

    const std::uint32_t fuerzaAbajo = abajo | TThreadTrav::kCtrlLimFueAbajo;
    // Carries a position limit, a force limit and the minimum speed together. With the zero
    // required and unknown the answer is mfCeroTravDesconocido; with the zero not required the
    // same bits give mfLimitePosTrav.
    const std::uint32_t todo = fuerzaAbajo | TThreadTrav::kCtrlFinAbajo | TThreadTrav::kCtrlVelMinima;
    const struct {
        const char* porque;
        // Filled by position: the control word, then the position status word, then four switches.
        // The zero is checked when the third and fourth values are both true, and the last value
        // enables the force limit. Reordering the structure's fields would silently change these
        // rows.
        E e;
        TMotivoFin motivo;
    } orden[] = {
        {"the force limit only when enabled", {fuerzaAbajo, 0, true, false, false, false}, mfDesconocido},
        {"the force limit enabled", {fuerzaAbajo, 0, true, false, false, true}, mfFuerzaMaxima},
        {"the upward force limit",
         {arriba | TThreadTrav::kCtrlLimFueArriba, 0, true, false, false, true},
         mfFuerzaMaxima},
        {"the downward force limit moving up",
         {arriba | TThreadTrav::kCtrlLimFueAbajo, 0, true, false, false, true},
         mfDesconocido},
        {"the zero first", {todo, 0, true, true, false, true}, mfCeroTravDesconocido},
        {"a known zero passes",
         {TThreadTrav::kCtrlVelMinima, TThreadTrav::kPosCeroLocalizado, true, true, false, false},
         mfVelocidadMinima},
        {"the zero search has no zero check", {0, 0, false, true, false, false}, mfDesconocido},
        {"then the position limit", {todo, 0, true, false, false, true}, mfLimitePosTrav},
        {"then the force limit",
         {fuerzaAbajo | TThreadTrav::kCtrlVelMinima, 0, true, false, false, true},
         mfFuerzaMaxima},
        {"then the minimum speed",
         {TThreadTrav::kCtrlVelMinima, 0, true, false, false, false},
         mfVelocidadMinima},
    };
    for (const auto& c : orden)
        EXPECT_EQ(TThreadTrav::Chequeo(c.e), c.motivo) << c.porque;
}

// The first half compares the complete list of state texts, so a phase shown twice, left out or
// out of order fails. The second half counts velocity texts against samples.
TEST_F(ThreadTravTest, EveryPhaseShowsItsTextAndTheMeanVelocityChangesEvery16Samples) {
    BancoKelII banco(SobreElResorte());
    banco.placa.LocalizarCero();
    Maquinas[0] = &banco.maquina;
    ASSERT_TRUE(banco.Conectar());
    // The return flag is what brings the fourth text; it is added to the flags from SetUp.
    archivo.Config.ConformEnsTrav.Flags |= kEnsTravRegresoFinal;
    auto t = Correr(amEnsayoEstatico, [&](double s) { banco.Correr(s); });
    EXPECT_EQ(t->getMotivoFin(), mfFinNormal);
    EXPECT_EQ(ventana.estados,
              (std::vector<std::string>{"Positioning", "Preloading", "Measuring", "Regresando"}));

    // Metric, then imperial, on a jog of 10 mm at 20 mm/s: 16 samples a text.
    for (const int sistema : {0, 1}) {
        SCOPED_TRACE(sistema);
        entorno.Config.SistemaUnidades = sistema;
        // The static test and the previous jog have left their texts here, and they would spoil
        // the count.
        ventana.frecVel.clear();
        int muestras = 0;
        // A step runs the board for 10 ms and counts as 10 samples, one per millisecond. A jog of
        // about 500 samples should thus give some 31 texts, 500 / 16, with 2 either way allowed.
        auto jog = Correr(
            amSubirTrav, [&](double s) { banco.Correr(s); }, [&](TravEnBanco&, double) { muestras += 10; });
        ASSERT_EQ(jog->getMotivoFin(), mfFinNormal);
        EXPECT_NEAR(static_cast<double>(ventana.frecVel.size()), muestras / 16.0, 2.0);
        const std::string etiqueta = sistema ? "Vel [in/s]: " : "Vel [mm/s]: ";
        double mayor = 0;
        for (const std::string& texto : ventana.frecVel) {
            // Checked with ASSERT because the number is parsed right after the label; std::stod
            // throws on text that is not a number.
            ASSERT_EQ(texto.substr(0, etiqueta.size()), etiqueta);
            // The highest mean is compared, since windows taken while the traverse speeds up or
            // slows down read lower. In inches the expected value is 20 / 25.4, about 0.787.
            mayor = std::max(mayor, std::stod(texto.substr(etiqueta.size())));
        }
        EXPECT_NEAR(mayor, sistema ? 20.0 / 25.4 : 20.0, sistema ? 0.005 : 0.1) << "the jog's speed";
    }
}

TEST_F(ThreadTravTest, AMoveTheMachineDoesNotSendEndsTheActionInsteadOfWaitingForIt) {
    BancoKelII banco;
    banco.placa.LocalizarCero();
    Maquinas[0] = &banco.maquina;
    ASSERT_TRUE(banco.Conectar());
    entorno.Config.VelocidadTrav = -1.0; // the board takes no negative speed
    banco.Ordenes();
    Script(Answer(IDOK));
    auto t = Correr(amSubirTrav, [&](double s) { banco.Correr(s); });
    EXPECT_EQ(t->getMotivoFin(), mfConexionMaquina);
    // 0.1 s is ten steps, while a wait for the watchdog would take about two hundred.
    EXPECT_LT(t->segundos, 0.1) << "at once, not after the watchdog's 2 s";
    EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(),
              "          Check the connection to the machine          ");
}

// 1e300 does not fit an int, and converting such a double directly is undefined in C++. The
// expected maximum of INT_MAX shows that the value is limited before the conversion.
TEST_F(ThreadTravTest, AHugeRangeFromAFileKeepsTheGaugeWithinItsRange) {
    BancoKelII banco(SobreElResorte());
    banco.placa.LocalizarCero();
    Maquinas[0] = &banco.maquina;
    ASSERT_TRUE(banco.Conectar());
    archivo.Config.ConformEnsTrav.RangoMedicion = 1e300;
    // The stop is given from the first step on and repeated at every later one; the reason must
    // remain the user's stop, and the gauge's maximum must have been set by then.
    auto t = Correr(
        amEnsayoEstatico, [&](double s) { banco.Correr(s); }, [](TravEnBanco& a, double) { a.Detener(); });
    EXPECT_EQ(t->getMotivoFin(), mfDetenidoUsuario);
    EXPECT_EQ(ventana.maximo, INT_MAX);
}

// The prompt runs a loop of its own, so a stop can arrive while it is open. The OK that follows
// comes back to an action that is already ending and must not resume the test.
TEST_F(ThreadTravTest, AnAnswerToAPromptAfterAStopChangesNothing) {
    BancoKelII banco(SobreElResorte());
    banco.placa.LocalizarCero();
    Maquinas[0] = &banco.maquina;
    ASSERT_TRUE(banco.Conectar());
    TConformEnsTrav& b = archivo.Config.ConformEnsTrav;
    b.Flags |= kEnsTravExtensometro | kEnsTravRegresoFinal;
    b.PuntoInsercion = 2.0;
    b.PuntoRemocion = 6.0;
    // The reply is scripted before the action exists, so the lambda captures this pointer by
    // reference and reads it when the prompt opens. It has to be set before then.
    TravEnBanco* accion = nullptr;
    // The stop a control-box input would bring, served inside the prompt's loop; then OK.
    vcl::testing::Reply ok = Answer(IDOK);
    ok.act = [&] {
        // Empties the log just before the stop, so the count further down covers only what was
        // sent from the stop on.
        banco.Ordenes();
        accion->Detener();
    };
    Script(ok);
    estado.estado = amEnsayoEstatico;
    // Correr is not used here because it waits for the end before returning, and the reply needs
    // the action's address earlier.
    auto t = std::make_unique<TravEnBanco>(&archivo, [&](double s) { banco.Correr(s); });
    accion = t.get();
    t->WaitFor();
    EXPECT_EQ(t->getMotivoFin(), mfDetenidoUsuario) << "the stop's reason, after the return";
    // A single window means that the prompt for taking the extensometer off never came up.
    ASSERT_EQ(vcl::testing::ShownWindows().size(), 1u);
    EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(), "Inserte el extensometro");
    int mediciones = 0;
    // Code 53 would be sent by a resumed measurement as well as by the return, so a count of 2
    // would mean that the OK had let the test go on.
    for (const TOrdenKelII& o : banco.Ordenes())
        if (o.Codigo == 53) ++mediciones;
    EXPECT_EQ(mediciones, 1) << "after the stop only the return move: the OK sent no measuring move";
    EXPECT_EQ(t->getEstadoExtensometro(), 1) << "still stopped at the insertion point";
    ASSERT_EQ(archivo.getEnsayos().size(), 1u) << "the curve up to the stop";
}

// From the contact point at 100 mm to the end at 112 mm is 12 mm, about 0.3 s at 40 mm/s, so the
// return is over before its first second has passed. The action must notice this and end instead
// of staying in the return.
TEST_F(ThreadTravTest, AReturnToTheLimitThatIsOverWithinItsFirstSecondEndsTheAction) {
    TModeloFisico::TParametros p = SobreElResorte();
    p.FinSuperior = 112.0; // a few mm above the measurement
    BancoKelII banco(p);
    // Works on a copy, so the change takes effect through setConfig; that comes before
    // LocalizarCero so that the zero is located with the new setting.
    TConfigPlacaKelII c = banco.placa.getConfig();
    c.FlagsPos |= 0x4; // the zero at the upper end: with bit 14 that end is no limit
    banco.placa.setConfig(c);
    banco.placa.LocalizarCero();
    // Without this bit the upper end would count as a limit even with the zero there, and reaching
    // it would be a reason of its own, mfLimitePosTrav.
    banco.placa.setBitsForzados(TSimKelII::CtrlFinCeroLibre);
    Maquinas[0] = &banco.maquina;
    ASSERT_TRUE(banco.Conectar());
    entorno.Config.OpcionesTrav |= kTravRegresoAlCancelar;
    archivo.Config.ConformEnsTrav.VelRegreso = 40.0;
    bool detenido = false;
    auto t = Correr(
        amEnsayoEstatico, [&](double s) { banco.Correr(s); },
        [&](TravEnBanco& a, double) {
            // The stop waits for a given point inside the measuring phase and is given once only,
            // so the return that follows is the one caused by the cancellation.
            if (!detenido && a.getFase() == 3 && a.getSubestado() == 5) {
                a.Detener();
                detenido = true;
            }
        });
    // Proves that the chosen phase and substate were really reached; otherwise the checks below
    // would speak of another run.
    EXPECT_TRUE(detenido);
    EXPECT_EQ(t->getMotivoFin(), mfDetenidoUsuario);
    // Read from the physical model, so it tells where the traverse stands and not what the action
    // believes.
    EXPECT_NEAR(banco.placa.Fisica().getPosTrav(), 112.0, 0.01) << "at the upper end";
}

// Ties two recorded channels together: the simulated sensor follows the traverse at a fixed ratio,
// so a sensor value stored with the wrong sample's position would break the ratio while the
// traverse moves.
TEST_F(ThreadTravTest, ABromIIIStaticTestWithTheSensorRecordsTheChannelAtEachSamplesTime) {
    BancoBromIII banco;
    banco.placa().Fisica().setPosTrav(105.0);
    banco.placa().LocalizarCero();
    Maquinas[0] = &banco.maquina();
    ASSERT_TRUE(banco.Conectar());
    TConformEnsTrav& b = archivo.Config.ConformEnsTrav;
    b.Flags |= kEnsTravSensorAnalogico;
    b.NroSensorExterno = 1;
    // An extensometer on channel 1 reading twice the traverse's travel.
    auto t = Correr(amEnsayoEstatico, [&](double s) {
        // Set before the board runs, and so held for the whole 10 ms. At 4 mm/s the traverse moves
        // 0.04 mm in that time and the sensor lags by up to 0.08, which is within the 0.1 allowed
        // below.
        banco.placa().setEntradaAnalogica(1, static_cast<float>(2.0 * banco.placa().Fisica().getPosTrav()));
        banco.Correr(s);
    });
    ASSERT_EQ(t->getMotivoFin(), mfFinNormal);
    ASSERT_EQ(archivo.getEnsayos().size(), 1u);
    const TCiclado& c = *archivo.getEnsayos().front()->getCiclado(0);
    // The mask says which channels the cycle holds, so it is checked before the sensor's data is
    // read.
    ASSERT_TRUE(c.Info.Mascara & kCanalSensorExterno);
    ASSERT_GT(c.Info.CantMuestras, 50);
    // Both less their value at the start, where the channel read about 170.
    for (int i = 0; i < c.Info.CantMuestras; i += 10)
        EXPECT_NEAR(c.getSensorExterno()[i], 2.0 * c.getPosicion()[i], 0.1) << i;
    // back() on an empty vector is undefined, hence the ASSERT first. The live graph must get the
    // sensor too, not just the stored curve.
    ASSERT_FALSE(libreria.puntos.empty());
    EXPECT_EQ(libreria.puntos.back().count("SensorExterno"), 1u);
}

// Three runs share one bench whose board sends no channel values: a jog that does not need them, a
// static test that does, and a static test with a sensor number out of range.
TEST_F(ThreadTravTest, ABromIIIWithoutChannelValuesStillJogsButAStaticTestWithTheSensorWaitsForThem) {
    BancoBromIII banco;
    banco.placa().Fisica().setPosTrav(105.0);
    banco.placa().LocalizarCero();
    // Switched off before connecting, so the machine has had no channel value from this board at
    // any time.
    banco.placa().setEnviarCanales(false);
    Maquinas[0] = &banco.maquina();
    ASSERT_TRUE(banco.Conectar());
    // Correr takes its function by value, so this one lambda can be passed to all three runs.
    const auto correr = [&](double s) { banco.Correr(s); };
    EXPECT_EQ(Correr(amSubirTrav, correr)->getMotivoFin(), mfFinNormal);

    archivo.Config.ConformEnsTrav.Flags |= kEnsTravSensorAnalogico;
    Script(Answer(IDOK));
    EXPECT_EQ(Correr(amEnsayoEstatico, correr)->getMotivoFin(), mfConexionMaquina);
    // A test that fails while waiting for its sensor must leave no empty entry in the archive.
    EXPECT_TRUE(archivo.getEnsayos().empty());

    // A sensor the module does not have is refused before anything moves.
    archivo.Config.ConformEnsTrav.NroSensorExterno = 5;
    // Drops the orders of the two earlier runs; the jog among them would fail the loop below.
    banco.Ordenes();
    Script(Answer(IDOK));
    EXPECT_EQ(Correr(amEnsayoEstatico, correr)->getMotivoFin(), mfEnsayoFueraRango);
    EXPECT_EQ(vcl::testing::LastShown().text.ToUtf8(), "          Test out of range          ");
    // Code 0x1100 and those from 0x1300 up may still appear, as the board stays connected;
    // anything else fails and is printed in hexadecimal.
    for (const TOrdenBromIII& o : banco.Ordenes())
        EXPECT_TRUE(o.Codigo == 0x1100 || o.Codigo >= 0x1300) << std::hex << o.Codigo;
}

} // namespace
