// The cycling action end to end: a machine in slot 0 on a simulated Kel II board. The action thread paces for
// real; each of its steps first runs the board for 10 ms of its clock and one pump pass, and moves the
// action's clocks on by the same 10 ms, so a test of several seconds of board time runs in a fraction of it.

#include "machine/ThreadMovCic.h"

#include "machine/GraficosAccion.h"
#include "machine/IntervaloAlmacenamiento.h"
#include "machine/KelCr.h"
#include "machine/VentanaAccion.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Testing.h"
#include "records/Archivo.h"
#include "records/CoeficientesFiltro.h"
#include "records/Entorno.h"
#include "records/Filtro.h"
#include "sim/SimKelCr.h"
#include "tests/machine/BancoKelII.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace {

// Atomic because the action's thread moves it on in each step while the fixture resets it from the
// test's thread.
std::atomic<std::int64_t> gAhoraMs{0};
std::int64_t RelojPrueba() {
    return gAhoraMs.load();
}

constexpr double kPasoS = 0.01;         // board time per action step
// Counted in board time: 60 s are 6000 steps.
constexpr double kLimitePruebaS = 60.0; // an action still running then has hung

class EstadoFijo : public TEstadoPrograma {
public:
    TAccionMaquina estado = amInactivo;
    TAccionMaquina getEstado() override { return estado; }
    void setEstado(TAccionMaquina e) override { estado = e; }
};

class Ventana : public TVentanaAccion {
public:
    // The two start out different, so finding them equal at the end shows that the action set
    // them.
    int progreso = -1, maximo = 0;
    // Starts as pending, so only a call from the action can make it false.
    bool posMinPendiente = true;
    void LimpiarPanelesAccion() override {}
    void setTextoEstadoAccion(const AnsiString&) override {}
    void setTextoFrecVel(const AnsiString&) override {}
    void setTextoValorAccion(const AnsiString&) override {}
    void setProgreso(int p) override { progreso = p; }
    int getProgresoMax() override { return maximo; }
    void setProgresoMax(int m) override { maximo = m; }
    void setAmortToPosMinPendiente(bool p) override { posMinPendiente = p; }
};

// Counts the plotting calls and keeps the sample count of the last data handed over. The data
// pointers themselves are not kept.
class Graficos : public TGraficosAccion {
public:
    int ciclosGraficados = 0, borrados = 0;
    std::int32_t ultimaCantidad = 0;
    void setDatos(const float*, const float*, const float*, const float*, double, double,
                  std::int32_t n) override {
        ultimaCantidad = n;
    }
    void IniciarSeriesTiempoReal() override {}
    void GraficarTiempoReal() override { ++ciclosGraficados; }
    void BorrarSeriesTiempoReal() override { ++borrados; }
    bool getDebugVisible() override { return false; }
    void CrearSeriesDebug() override {}
    void AgregarPuntoDebug(int, double, double) override {}
    void setRangoDebug(double, double) override {}
};

// The action with the board and the clocks stepped at the head of every step; alPaso sees the board time.
class MovCicEnBanco : public TThreadMovCic {
public:
    using AlPaso = std::function<void(MovCicEnBanco&, double segundos)>;

    MovCicEnBanco(TArchivo* archivo, BancoKelII& banco, AlPaso alPaso = {})
        : TThreadMovCic(archivo), banco_(banco), alPaso_(std::move(alPaso)) {}
    // The thread runs ProcesarPaso of this class and uses banco_ and alPaso_, so it has to end
    // before they are destroyed.
    ~MovCicEnBanco() override { EsperarFin(); }

    double segundos = 0.0;
    bool colgada = false;

protected:
    void ProcesarPaso() override {
        // The board and the pump run first, so the step under test finds the samples of its own 10
        // ms already delivered.
        banco_.Correr(kPasoS);
        // Both clocks move by the same amount: this one counts milliseconds, 10 a step, and the
        // date clock counts days, hence the division by 86400.
        gAhoraMs += static_cast<std::int64_t>(kPasoS * 1000);
        vcl::Clock::step(kPasoS / 86400.0);
        segundos += kPasoS;
        // Called before the real step, so a stop request or a board fault made here is already in
        // force when that step runs.
        if (alPaso_) alPaso_(*this, segundos);
        // Keeps a stuck action from blocking WaitFor for good: it is cancelled, and Correr then
        // fails the test through colgada.
        if (segundos > kLimitePruebaS) {
            colgada = true;
            Cancelar();
        }
        TThreadMovCic::ProcesarPaso();
    }

private:
    BancoKelII& banco_;
    AlPaso alPaso_;
};

class ThreadMovCicTest : public ::testing::Test {
public:
    ThreadMovCicTest()
        : fuerza(CoeficientesFiltroA().data(), kTapsFiltroA, 16),
          posicion(CoeficientesFiltroB().data(), kTapsFiltroB, 64),
          velocidad(CoeficientesFiltroB().data(), kTapsFiltroB, 64),
          archivo(AnsiString(banco.dir.file("Default.kel"))), caja("CR-SIM"),
          control(AnsiString(banco.dir.file(""))) {}

    void SetUp() override {
        gAhoraMs = 0;
        TThreadAccionMaquina::setReloj(&RelojPrueba);
        // A fixed starting date, moved on only by the steps, ties the stored test duration to
        // board time and not to the speed of the computer.
        vcl::Clock::set(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));
        FiltroFuerza = &fuerza;
        FiltroPosicion = &posicion;
        FiltroVelocidad = &velocidad;
        Entorno = &entorno;
        EstadoPrograma = &estado;
        VentanaAccion = &ventana;
        GraficosAccion = &graficos;
        Maquinas[0] = &banco.maquina;
        ArchivoDefault = &archivo;
        ControlExterno = &control;
        // The box simulated by caja must already exist under this serial number. It does, because
        // caja is a member built before control.
        ASSERT_TRUE(control.ConectarNumSerie("CR-SIM"));
        ASSERT_TRUE(banco.Conectar());
        Restablecer();
    }
    // Default settings, and the default file with three sweep rows without steps, one averaged cycle each.
    void Restablecer() {
        // Called by SetUp and again before each row of the set-up checks, so that the changes of
        // one row do not reach the next. It restores settings and the file only; it does not
        // reconnect a machine.
        entorno.PorDefecto();
        entorno.Config.Idioma = 0;
        entorno.Config.MaquinaActiva = 0;
        archivo.Reiniciar();
        TConformEnsAmort& a = archivo.Config.ConformEnsAmort;
        a.CantBarridos = 3;
        // With the steps at zero each row stands for a single frequency, so a run measures 2, 4
        // and 6 Hz and stores three cycles.
        a.Barridos[0] = 2.0, a.Barridos[1] = 4.0, a.Barridos[2] = 6.0;
        a.Pasos[1] = a.Pasos[2] = 0.0;
        a.CantCiclosProm = 1;
    }
    // The globals point at members of the fixture, so they are cleared before those members go.
    // The clocks return to their normal source for the tests that follow.
    void TearDown() override {
        Maquinas[0] = nullptr;
        ArchivoDefault = nullptr;
        ControlExterno = nullptr;
        Entorno = nullptr;
        EstadoPrograma = nullptr;
        VentanaAccion = nullptr;
        GraficosAccion = nullptr;
        FiltroFuerza = FiltroPosicion = FiltroVelocidad = nullptr;
        TThreadAccionMaquina::setReloj(nullptr);
        vcl::Clock::useSystem();
    }

    // As the dispatcher starts an action: the state first, then the thread, which runs to its end here.
    std::unique_ptr<MovCicEnBanco> Correr(TAccionMaquina accion, TArchivo* a,
                                          MovCicEnBanco::AlPaso alPaso = {}) {
        estado.estado = accion;
        auto t = std::make_unique<MovCicEnBanco>(a, banco, std::move(alPaso));
        // Waiting here means the returned action has finished, so a test can read its reason,
        // phase and time without competing with its thread.
        t->WaitFor();
        EXPECT_FALSE(t->colgada);
        // Set to the action's kind a few lines above, so reading idle here shows that the action
        // itself put the state back.
        EXPECT_EQ(estado.estado, amInactivo);
        return t;
    }

    // Codes of the cycling commands the board received (100 stop, 101/102 start, 105 to rest).
    std::vector<int> OrdenesCiclado() {
        std::vector<int> codigos;
        for (const TOrdenKelII& o : banco.Ordenes())
            if (o.Codigo >= 100 && o.Codigo <= 105) codigos.push_back(o.Codigo);
        return codigos;
    }

    static std::string Texto(const vcl::testing::Shown& s) { return s.text.c_str(); }

    // Lamps of the control box: 0 running, 1 accepted, 2 rejected, 3 aborted.
    static constexpr std::uint8_t kCorriendo = 0x1, kAceptado = 0x2, kRechazado = 0x4, kAbortado = 0x8;

    // The order of these fields matters: archivo and control are built from paths in banco.dir, so
    // banco has to come before them. Being destroyed in reverse order, they also go before the
    // folder does.
    TFiltro fuerza, posicion, velocidad;
    BancoKelII banco;
    TArchivo archivo;
    SimKelCr caja;
    TKelCr control;
    TEntorno entorno;
    EstadoFijo estado;
    Ventana ventana;
    Graficos graficos;
};

TEST_F(ThreadMovCicTest, FrequencyTestAddsOneAveragedCyclePerSweepRowAndTheFileKeepsIt) {
    auto t = Correr(amEnsayoFrecuencia, &archivo);
    ASSERT_EQ(t->getMotivoFin(), mfFinNormal);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty()) << "a normal end shows nothing";
    EXPECT_EQ(OrdenesCiclado().back(), 100) << "the end stops the cycling";
    // The running lamp has been replaced by the end, so it is looked for in the history, while the
    // accepted lamp is read from the current state.
    const std::vector<std::uint8_t> lamparas = caja.lampHistory();
    EXPECT_NE(std::find(lamparas.begin(), lamparas.end(), kCorriendo), lamparas.end());
    EXPECT_EQ(caja.lamps(), kAceptado);

    ASSERT_EQ(archivo.getEnsayos().size(), 1u);
    const TEnsayo& e = *archivo.getEnsayos().front();
    ASSERT_EQ(e.getCantCiclados(), 3);
    const double frecuencias[] = {2.0, 4.0, 6.0};
    for (int i = 0; i < 3; ++i) {
        const TCiclado& c = *e.getCiclado(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(c.Info.Frecuencia, frecuencias[i], 0.05);
        EXPECT_EQ(c.getNumPaso(), -1);
        EXPECT_NEAR(c.Info.CantMuestras, 1024, 8) << "one cycle at 1,024 points";
        // One period divided into 1,024 points: about 488 microseconds at 2 Hz and about 163 at 6
        // Hz. The sampling period follows the frequency so that the number of points stays the
        // same.
        EXPECT_NEAR(c.Info.PeriodoMuestreo, 1.0 / (frecuencias[i] * 1024), 1e-6);
        // The stored positions are measured from the middle of the stroke, so 50 mm of travel
        // reads from -25 to 25, and the cycle begins at the top.
        const auto [minimo, maximo] =
            std::minmax_element(c.getPosicion(), c.getPosicion() + c.Info.CantMuestras);
        EXPECT_NEAR(c.getPosicion()[0], 25.0, 0.5) << "starts at the top of the 50 mm stroke";
        EXPECT_NEAR(*maximo, 25.0, 0.5) << "centred on the middle of the stroke";
        EXPECT_NEAR(*minimo, -25.0, 0.5);
    }
    EXPECT_EQ(e.Info.TipoEnsayo, kEnsayoFrecuencia);
    // Comparing with the whole mask requires every bit of it to be set, not just one.
    EXPECT_EQ(e.Info.FlagsEnsDin & kInfoEnsResultadosDin, kInfoEnsResultadosDin);
    EXPECT_NEAR(e.Info.CarreraEnsDin, 50.0, 0.1);
    EXPECT_EQ(e.Info.TempInicial, 0.0);
    // The duration is stored in days, so it is turned into seconds first. The clock it comes from
    // moves 10 ms a step.
    EXPECT_GT(e.Info.Duracion * 86400.0, 3.0);
    EXPECT_EQ(graficos.ciclosGraficados, 3);
    EXPECT_NEAR(entorno.Config.CarreraMovCic, 50.0, 0.1);
    EXPECT_EQ(ventana.progreso, ventana.maximo);

    // A second TArchivo reads the saved file back, so the three cycles it reports come from the
    // disk and not from the object that recorded them.
    ASSERT_TRUE(archivo.GuardarComo(AnsiString(banco.dir.file("Guardado.kel"))));
    TArchivo leido(AnsiString(banco.dir.file("Guardado.kel")));
    ASSERT_TRUE(leido.Cargar());
    ASSERT_EQ(leido.getEnsayos().size(), 1u);
    EXPECT_EQ(leido.getEnsayos().front()->getCantCiclados(), 3);
}

TEST_F(ThreadMovCicTest, TestMatchingItsMasterCurveIsAcceptedAndOneFarFromItIsRejected) {
    auto primera = Correr(amEnsayoFrecuencia, &archivo);
    ASSERT_EQ(primera->getMotivoFin(), mfFinNormal);
    TConfigEns config;
    // Works on a copy of the file's settings, then hands it back together with the first test,
    // which becomes the master curve.
    config.Copiar(archivo.Config);
    config.Flags |= kConfigCurvaMaestra;
    archivo.setConfiguracion(config, archivo.getEnsayos().front().get());
    ASSERT_NE(archivo.getCurvaMaestra(), nullptr);

    // The same simulated damper is measured again under the same settings, so its curve should
    // fall close to the master. No box is scripted because acceptance is silent.
    auto segunda = Correr(amEnsayoFrecuencia, &archivo);
    ASSERT_EQ(archivo.getEnsayos().size(), 2u);
    const TEnsayo& aceptado = *archivo.getEnsayos().back();
    EXPECT_GE(aceptado.Info.CicloDesvMaxPos, 0) << "compared cycle by cycle";
    EXPECT_FALSE(aceptado.EsRechazado());

    // The same damper with twice the gas force lies far above the master.
    banco.placa.Fisica() = TModeloFisico([] {
        TModeloFisico::TParametros p;
        p.FuerzaGas = 200.0;
        return p;
    }());
    // A rejected test shows a message box, and the action waits for its answer before it can end.
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    auto tercera = Correr(amEnsayoFrecuencia, &archivo);
    ASSERT_EQ(archivo.getEnsayos().size(), 3u);
    EXPECT_TRUE(archivo.getEnsayos().back()->EsRechazado());
    EXPECT_EQ(caja.lamps(), kRechazado);
    EXPECT_EQ(Texto(vcl::testing::LastShown()), "          The test mismatch the master curve          ");
}

TEST_F(ThreadMovCicTest, ProductionLineCyclesCarryTheLimitsOfTheirSweepRow) {
    archivo.Config.TipoEnsayo = kEnsayoLineaProd;
    TConformEnsAmort& a = archivo.Config.ConformEnsAmort;
    for (int fila = 0; fila < 3; ++fila) {
        // Each limit and each row gets its own value, for example 301 for limit 3 of row 1, so a
        // mix-up of rows or limits would show in the checks below.
        a.setLimite1(fila, 100 + fila);
        a.setLimite2(fila, 200 + fila);
        a.setLimite3(fila, 300 + fila);
        a.setLimite4(fila, 400 + fila);
    }
    auto t = Correr(amEnsayoFrecuencia, &archivo);
    ASSERT_EQ(t->getMotivoFin(), mfFinNormal);
    ASSERT_EQ(archivo.getEnsayos().size(), 1u);
    const TEnsayo& e = *archivo.getEnsayos().front();
    EXPECT_EQ(e.Info.TipoEnsayo, kEnsayoLineaProd);
    ASSERT_EQ(e.getCantCiclados(), 3);
    for (int fila = 0; fila < 3; ++fila) {
        const TInfoCic& c = e.getCiclado(fila)->Info;
        // The four limits land in a fixed order: 1 and 2 are the maximum and minimum in expansion,
        // 3 and 4 the maximum and minimum in compression.
        EXPECT_EQ(c.LimMaxExp, 100 + fila);
        EXPECT_EQ(c.LimMinExp, 200 + fila);
        EXPECT_EQ(c.LimMaxComp, 300 + fila);
        EXPECT_EQ(c.LimMinComp, 400 + fila);
    }
}

TEST_F(ThreadMovCicTest, StartingATestDropsTheSamplesOfTheLastOneUnlessItsNumberIsAMultipleOfTheInterval) {
    archivo.Config.IntervAlmac = 2;
    // A single row at 6 Hz is enough here, because only which samples are kept matters.
    archivo.Config.ConformEnsAmort.CantBarridos = 1;
    archivo.Config.ConformEnsAmort.Barridos[0] = 6.0;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Correr(amEnsayoFrecuencia, &archivo)->getMotivoFin(), mfFinNormal);
    ASSERT_EQ(archivo.getEnsayos().size(), 3u);
    // Tests 0, 1, 2: the start of test 2 dropped the samples of test 1.
    const bool conDatos[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        const TEnsayo& e = *archivo.getEnsayos()[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.Info.NumEnsayo, i);
        // The flag in the record and the sample pointer must agree: a dropped test loses both but
        // stays in the list with its cycles.
        EXPECT_EQ((e.Info.Flags & kInfoEnsConDatos) != 0, conDatos[i]) << i;
        EXPECT_EQ(e.getCiclado(0)->getPosicion() != nullptr, conDatos[i]) << i;
    }
}

TEST_F(ThreadMovCicTest, OperatorStopWhileMeasuringGoesToRestAndStoresNothing) {
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    auto t = Correr(amEnsayoFrecuencia, &archivo, [](MovCicEnBanco& a, double s) {
        // Phase 3 is the measuring phase, so the stop arrives with cycles partly taken. Waiting
        // for 2 s as well lets the run get under way first.
        if (s > 2.0 && a.getFase() == 3) a.DetenerCiclado();
    });
    EXPECT_EQ(t->getMotivoFin(), mfDetenidoCiclando);
    const std::vector<int> ordenes = OrdenesCiclado();
    // Order 105 has to be among the orders but need not be the last one, so the whole list is
    // searched.
    EXPECT_NE(std::find(ordenes.begin(), ordenes.end(), 105), ordenes.end()) << "taken to rest";
    EXPECT_TRUE(archivo.getEnsayos().empty());
    EXPECT_EQ(caja.lamps(), kAbortado);
    ASSERT_EQ(vcl::testing::ShownWindows().size(), 1u) << "reason 3 itself is silent";
    EXPECT_EQ(Texto(vcl::testing::LastShown()), "          The test was cancelled          ");
}

TEST_F(ThreadMovCicTest, WatchdogEndsATestWhoseBoardStopsSending) {
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    auto t = Correr(amEnsayoFrecuencia, &archivo, [this](MovCicEnBanco&, double s) {
        // The board still answers but sends no more data, so the link itself is not lost and the
        // end has to come from the age of the last sample: 1.5 s plus 2 s is 3.5 s.
        if (s > 1.5) banco.placa.setEnviarDatos(false);
    });
    EXPECT_EQ(t->getMotivoFin(), mfConexionMaquina);
    EXPECT_NEAR(t->segundos, 3.5, 0.05) << "2 s after the last sample";
    EXPECT_TRUE(archivo.getEnsayos().empty());
    EXPECT_EQ(Texto(vcl::testing::LastShown()), "          Check the connection to the machine          ");
}

TEST_F(ThreadMovCicTest, SetUpChecksEndTheActionWithTheirReasonBeforeAnyMotion) {
    // Each row spoils one or two settings and names the reason and message expected. In the row
    // with the tiny step the sweep rows are 2 Hz apart, so 0.0001 Hz would give 20,000
    // frequencies, twice the limit.
    const struct {
        const char* razon;
        // Receives the fixture as an argument, because the table's functions capture nothing and
        // still have to change its settings.
        std::function<void(ThreadMovCicTest&)> preparar;
        TMotivoFin motivo;
        // Written without the ten spaces that the shown text has on each side; the loop below adds
        // them.
        const char* mensaje;
    } casos[] = {
        {"neither cycling test kind offered",
         [](ThreadMovCicTest& f) { f.entorno.Config.Opciones &= ~kOpcEnsayosCiclado; }, mfEnsayoDeshabilitado,
         "Test disabled"},
        {"stroke outside the checked range",
         [](ThreadMovCicTest& f) {
             TConformEnsAmort& a = f.archivo.Config.ConformEnsAmort;
             a.Flags |= kEnsAmortChequeoCarrera;
             // The simulated stroke is 50 mm, far outside 25 mm with a deviation of 0.1.
             a.CarreraChequeo = 25.0, a.DesvMaxCarrera = 0.1;
         },
         mfCarreraFueraRango, "The machine stroke is out of range"},
        {"pre-cycling to a temperature without the temperature module",
         [](ThreadMovCicTest& f) {
             TConformEnsAmort& a = f.archivo.Config.ConformEnsAmort;
             a.Flags |= kEnsAmortPreciclado;
             a.TipoPreciclado = kPrecicladoTemperatura;
         },
         mfTempRequerida, "The test set requires temperature measurement"},
        {"no averaged cycle",
         [](ThreadMovCicTest& f) { f.archivo.Config.ConformEnsAmort.CantCiclosProm = 0; }, mfEnsayoFueraRango,
         "Test out of range"},
        {"a sweep frequency of 0 Hz",
         [](ThreadMovCicTest& f) { f.archivo.Config.ConformEnsAmort.Barridos[1] = 0; }, mfEnsayoFueraRango,
         "Test out of range"},
        {"a step so small the sweep would pass 10,000 frequencies",
         [](ThreadMovCicTest& f) { f.archivo.Config.ConformEnsAmort.Pasos[1] = 0.0001; }, mfEnsayoFueraRango,
         "Test out of range"},
        {"a later failed check keeps its reason",
         [](ThreadMovCicTest& f) {
             // Two checks fail in this row. Zero averaged cycles alone would end with
             // mfEnsayoFueraRango, but the missing temperature module is the reason that remains.
             f.archivo.Config.ConformEnsAmort.CantCiclosProm = 0;
             f.entorno.Config.Opciones |= kOpcModuloTemperatura; // no module answers
         },
         mfTempNoDisponible, "Temperature not available"},
        {"machine not connected", [](ThreadMovCicTest& f) { f.banco.maquina.Desconectar(); },
         mfConexionMaquina, "Check the connection to the machine"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.razon);
        // Undoes the settings of the previous row. It cannot undo a disconnection, which is why
        // the row that disconnects the machine must stay last in the table.
        Restablecer();
        c.preparar(*this);
        banco.Ordenes();
        // Starts each row with a fresh responder, so that one scripted answer serves exactly the
        // one box this row should show.
        vcl::testing::ResetResponder();
        vcl::testing::Script(vcl::testing::Answer(IDOK));
        auto t = Correr(amEnsayoFrecuencia, &archivo);
        EXPECT_EQ(t->getMotivoFin(), c.motivo);
        EXPECT_EQ(Texto(vcl::testing::LastShown()), std::string("          ") + c.mensaje + "          ");
        // A start, 101 or 102, or the order to rest, 105, would mean that the machine was set
        // moving although a check had failed.
        for (int codigo : OrdenesCiclado())
            EXPECT_EQ(codigo, 100) << "only the stop of the end goes out";
        EXPECT_TRUE(archivo.getEnsayos().empty());
    }
}

TEST_F(ThreadMovCicTest, FreeCyclingPlotsUntilStoppedAndTheTripToTheLowestPointClearsThePendingFlag) {
    // In this kind of action the value is the cycling frequency in Hz. No file is passed, since
    // free cycling stores no test.
    entorno.Config.ValorMovCic = 5.0;
    auto libre = Correr(amCiclarAmort, nullptr, [](MovCicEnBanco& a, double s) {
        // Phase 5 is the one in which free cycling is running; the stop is asked for after 2 s,
        // when several cycles have been plotted.
        if (s > 2.0 && a.getFase() == 5) a.DetenerCiclado();
    });
    EXPECT_EQ(libre->getMotivoFin(), mfFinNormal) << "free cycling stopped by the operator ends normally";
    EXPECT_NEAR(libre->getFrecComandada(), 0.5, 1e-4) << "went to rest at the positioning frequency";
    // Two seconds at 5 Hz would be ten cycles at most. The lower bound of five leaves room for the
    // start.
    EXPECT_GE(graficos.ciclosGraficados, 5);
    EXPECT_NEAR(graficos.ultimaCantidad, 1024, 8);

    // A second action on the same bench; the pending flag has been true since the fixture was
    // built.
    auto reposo = Correr(amAmortToPosMin, nullptr);
    EXPECT_EQ(reposo->getMotivoFin(), mfFinNormal);
    EXPECT_FALSE(ventana.posMinPendiente);
}

TEST_F(ThreadMovCicTest, StartCommandThatCannotGoOutEndsTheActionInsteadOfWaitingForIt) {
    // Above the drive's largest frequency command (25 Hz) the driver refuses to send.
    entorno.Config.ValorMovCic = 30.0;
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    auto refusado = Correr(amCiclarAmort, nullptr);
    EXPECT_EQ(refusado->getMotivoFin(), mfFrecMaxVariador);
    // Fewer than five steps, so the refusal itself ended the action and not the two-second wait
    // for an acknowledgement.
    EXPECT_LT(refusado->segundos, 0.05);
    EXPECT_EQ(Texto(vcl::testing::LastShown()),
              "          Check the configured maximum frequency of the AC Motor Drive          ");

    // A stop whose command finds the board unplugged ends at once, not when the watchdog fires.
    entorno.Config.ValorMovCic = 5.0;
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    auto desenchufado = Correr(amCiclarAmort, nullptr, [this](MovCicEnBanco& a, double s) {
        if (s > 1.0 && a.getFase() == 5) {
            // Unplugged before the stop is requested, so the order to the board is sure to fail.
            banco.placa.Enlace().unplug();
            a.DetenerCiclado();
        }
    });
    EXPECT_EQ(desenchufado->getMotivoFin(), mfConexionMaquina);
    // The stop comes just after 1.0 s, and the watchdog would need until about 3 s, so an end
    // before 1.1 s can only come from the failed order.
    EXPECT_LT(desenchufado->segundos, 1.1);
}

TEST(ThreadMovCicIntervalo, OnlyEveryNthAndRejectedTestsKeepTheirSamples) {
    const struct {
        // The number of the last test and the interval. Samples are dropped when the number is not
        // a multiple of the interval: 4 in steps of 3 leaves 1 and drops them, 6 leaves 0 and
        // keeps them.
        std::int32_t ultimo, intervalo;
        bool descarta;
    } casos[] = {
        {4, 3, true},   // test 4 of an interval of 3 loses its samples
        {3, 3, false},  // every third keeps them
        {6, 3, false},  //
        {0, 3, false},  // no test added yet
        {5, 1, false},  // an interval of 1 keeps every test
        {5, 0, false},  // below 1 acts as 1
        {5, -2, false}, //
        {7, 2, true},   //
    };
    for (const auto& c : casos)
        EXPECT_EQ(DescartaMuestrasPrevio(c.ultimo, c.intervalo), c.descarta)
            << c.ultimo << " every " << c.intervalo;
}

} // namespace
