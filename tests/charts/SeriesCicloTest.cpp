// A cycle's series in the graph windows and in the charting library, built through the records' own calls
// (TCiclado, TEnsayo, TArchivo) over the real windows and library graphs; the tests' and files' summary
// series; the live curves.

#include "charts/SeriesCiclo.h"
#include "charting/Tessaro.h"
#include "charts/AdaptadorGraficosCiclo.h"
#include "charts/GrafContEns.h"
#include "charts/GrafDispEns.h"
#include "charts/GrafDistribDisp.h"
#include "charts/GrafFvsP.h"
#include "charts/GrafFvsVp.h"
#include "charts/GrafRombo.h"
#include "charts/GrupoSeries.h"
#include "charts/SeriesLibreria.h"
#include "platform/tee/Series.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/InfoEns.h"
#include "tests/charts/GraficosFixture.h"

#include <cmath>
#include <cstring>

namespace {

using fixture::GraficosTest;

// The twenty low bits set, which enables window ids 0 to 19.
constexpr std::uint32_t kTodas = 0xFFFFF;
// TColor keeps blue in the high byte and red in the low one, so 0x0000C0 is a red and 0x00A000 a
// green.
constexpr TColor kRojo = static_cast<TColor>(0x0000C0);
constexpr TColor kVerde = static_cast<TColor>(0x00A000);

// One period of a damper cycle: position a cosine of 10 mm, velocity its derivative, force along the
// velocity with a preload; n samples at 1 ms.
std::unique_ptr<TCiclado> Ciclo(int n, bool conSensor = false) {
    std::vector<float> x(n), v(n), f(n), s(n);
    // The samples stop one step short of the full period, so the last does not repeat the first. A
    // plot that closes the loop therefore shows n + 1 points, 101 for n = 100.
    for (int i = 0; i < n; ++i) {
        const double fase = 2 * M_PI * i / n;
        x[i] = static_cast<float>(10 * std::cos(fase));
        // The period is n ms, so a shorter cycle is a faster one: the peak velocity is about 628
        // mm/s for n = 100 and 314 mm/s for n = 200. With the force line below, the second gives
        // peak forces of about 177 and -137, unequal because of the preload of 20.
        v[i] = static_cast<float>(-10 * std::sin(fase) * 2 * M_PI / (n * 0.001));
        f[i] = static_cast<float>(0.5 * v[i] + 20);
        s[i] = static_cast<float>(x[i] + 1);
    }
    auto c = std::make_unique<TCiclado>();
    // The sensor array is computed in every case but handed over only on request; a null pointer
    // is how a cycle is told that it has no such channel.
    c->setDatos(x.data(), v.data(), 0.001, n, nullptr, conSensor ? s.data() : nullptr, f.data());
    return c;
}

class SeriesCicloTest : public GraficosTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the settings and the frame used below come from it.
        // The masks are opened wide here, and a test that wants fewer windows narrows them before
        // creating series.
        GraficosTest::SetUp();
        Entorno->Config.MascaraGraficos = kTodas;
        Entorno->Config.VariantesRigidez = 0xF;
        TAdaptadorGraficosCiclo::Instalar();
        fabrica = VekGrafFactory::getInstance(Application, marco);
    }
    void TearDown() override {
        // The tests are destroyed while the windows and the adapter still stand. Left to the
        // member's own destructor they would outlive TearDown, and their series would be released
        // after the charts they were drawn on.
        ensayos.clear();
        TAdaptadorGraficosCiclo::Retirar();
        GraficosTest::TearDown(); // the library goes with the frame
    }

    void Habilitar(std::initializer_list<const char*> nombres) {
        // The factory takes fixed-width name fields. The zeroed array and strncpy's padding fill
        // the rest of each field, and a name of the full width carries no terminator. The list
        // must hold at most kMaxGraficosLib names, as k is not checked.
        char campos[kMaxGraficosLib][kLargoNombreGraficoLib] = {};
        int k = 0;
        for (const char* n : nombres)
            std::strncpy(campos[k++], n, kLargoNombreGraficoLib);
        fabrica->CrearGraficos(campos, k);
    }

    // A test of the kind with the cycles, named and coloured.
    TEnsayo* Ensayo(int tipo, std::vector<std::unique_ptr<TCiclado>> ciclos) {
        auto e = std::make_unique<TEnsayo>();
        e->Config.TipoEnsayo = tipo;
        e->Info.Flags |= kInfoEnsConDatos;
        e->Info.Color = kRojo;
        // The names count up from T0 by the number of tests already kept, so they stay distinct
        // within one fixture.
        e->setNombre(AnsiString::FromUtf8("T" + std::to_string(ensayos.size())));
        // The cycles are moved into the test, which owns them from here on. The callers in this
        // file pass an empty list and call AgregarCiclado themselves, because it returns the
        // pointer they need to look at the cycle later.
        for (auto& c : ciclos)
            e->AgregarCiclado(std::move(c), true, false);
        ensayos.push_back(std::move(e));
        // The pointer stays good when the vector grows, since only the unique_ptr moves and not
        // the test it holds. It ends with ensayos.clear() in TearDown.
        return ensayos.back().get();
    }

    // Both helpers need CrearSeries to have run, because they dereference what it leaves in the
    // cycle. A series object of another class makes the reference cast throw, which fails the
    // test. Fetch the series again after each CrearSeries instead of keeping older pointers.
    static TGrupoSeries& PorTipo(const TCiclado& c) { return dynamic_cast<TGrupoSeries&>(*c.SeriesPorTipo); }
    static ListaPSeriesDatos& DeLibreria(const TCiclado& c) {
        return dynamic_cast<TSeriesLibreria&>(*c.SeriesLibreria).Series;
    }

    VekGrafFactory* fabrica = nullptr;
    std::vector<std::unique_ptr<TEnsayo>> ensayos;
};

TEST_F(SeriesCicloTest, OnlyTheEnabledWindowsGetSeriesOnTheirCharts) {
    // The mask has to be set before CrearSeries, which reads it. Window 3 supplies slot 4 and
    // window 4 supplies slot 5.
    Entorno->Config.MascaraGraficos = Bits({3, 4});
    TEnsayo* e = Ensayo(kEnsayoFrecuencia, {});
    TCiclado* c = e->AgregarCiclado(Ciclo(100), true, false);
    e->CrearSeries();
    const TGrupoSeries& g = PorTipo(*c);
    for (int slot = 0; slot < kCantSlotsCiclo; ++slot)
        EXPECT_EQ(g.getSerie(slot) != nullptr, slot == 4 || slot == 5) << slot;
    EXPECT_EQ(g.getSerie(4)->getParentChart(), GrafFvsP->Chart1);
    EXPECT_EQ(g.getSerie(4)->getCount(), 101) << "the loop closed";
    EXPECT_EQ(g.getSerie(5)->getCount(), 101);
}

TEST_F(SeriesCicloTest, EverySlotHasItsWindowTitleAndLook) {
    // The titles depend on the language setting, so it is pinned before the series are made.
    Entorno->Config.Idioma = 0;
    TEnsayo* e = Ensayo(kEnsayoFrecuencia, {});
    TCiclado* c = e->AgregarCiclado(Ciclo(100), true, false);
    // The cycle's own call takes the mask and the colour as arguments, so the green checked below
    // shows that the argument is used and not the test's red.
    c->CrearSeries(kTodas, kVerde, false, 0, 0, 0, 0, false, 1);
    const TGrupoSeries& g = PorTipo(*c);
    // Indexed by slot: 14 and 15 are the cumulative rates, 16 and 17 the local ones, and the rest
    // are plain curves of position, velocity or force.
    const char* titulos[kCantSlotsCiclo] = {"Position",
                                            "Force",
                                            "Velocity",
                                            "Force",
                                            "Force",
                                            "Force",
                                            "Force",
                                            "Force",
                                            "Force",
                                            "Force",
                                            "Force",
                                            "Force",
                                            "Force",
                                            "Force",
                                            "Cumulative rate of force",
                                            "Cumulative rate of force",
                                            "Rate of force",
                                            "Rate of force",
                                            "Force"};
    for (int slot = 0; slot < kCantSlotsCiclo; ++slot) {
        SCOPED_TRACE(slot);
        TCustomSeries* s = g.getSerie(slot);
        ASSERT_NE(s, nullptr);
        // Slot 10, the decelerating half, is the one slot on a second chart of its window, and the
        // one on the right axis. The others sit on Chart1 of the window that IdGraficoSlot names.
        TChart* esperado = slot == 10 ? GrafRombo->Chart2
                                      : dynamic_cast<TGraf*>(VentanasGraficos[IdGraficoSlot(slot)])->Chart1;
        EXPECT_EQ(s->getParentChart(), esperado);
        EXPECT_EQ(s->getTitle().ToUtf8(), titulos[slot]);
        EXPECT_EQ(s->getColor(), kVerde);
        // A cycle runs back and forth along x, so the points must stay in the order added; sorted
        // by x, a loop would turn into a zigzag.
        EXPECT_EQ(s->getXValuesOrder(), loNone);
        EXPECT_EQ(s->getPointer()->getStyle(), psCircle);
        EXPECT_FALSE(s->getPointer()->getPen()->getVisible());
        EXPECT_EQ(s->getPointer()->getVisible(), slot == 18) << "markers by the flag, always for slot 18";
        // Slots 1 and 3 are the force curves against time, drawn wider than the position and
        // velocity curves of slots 0 and 2.
        EXPECT_EQ(s->getLinePen()->getWidth(), slot == 1 || slot == 3 ? 2 : 1);
        EXPECT_EQ(s->getVertAxis(), slot == 10 ? aRightAxis : aLeftAxis);
    }
}

TEST_F(SeriesCicloTest, HidingShowingMarkingAndColouringReachBothKindsOfSeries) {
    // The library graph must exist before CrearSeries, or the cycle would get no curve in it.
    Habilitar({"Velocidad_Vs_Posicion"});
    TEnsayo* e = Ensayo(kEnsayoFrecuencia, {});
    TCiclado* c = e->AgregarCiclado(Ciclo(100), true, false);
    e->CrearSeries();
    TCustomSeries* fvsp = PorTipo(*c).getSerie(4);
    ASSERT_EQ(DeLibreria(*c).size(), 1u);
    TLineSeries* lib = DeLibreria(*c).front()->getSerie();
    EXPECT_EQ(lib->getColor(), kRojo);

    // The two kinds hide differently: a window series leaves its chart and keeps its points, while
    // a library series stays in place and is made inactive. Showing has to undo both.
    c->Ocultar();
    EXPECT_EQ(fvsp->getParentChart(), nullptr) << "off its chart";
    EXPECT_EQ(fvsp->getCount(), 101) << "its points kept";
    EXPECT_FALSE(lib->getActive());
    c->Mostrar();
    EXPECT_EQ(fvsp->getParentChart(), GrafFvsP->Chart1);
    EXPECT_TRUE(fvsp->getActive());
    EXPECT_TRUE(lib->getActive());

    c->MostrarPuntos();
    EXPECT_TRUE(fvsp->getPointer()->getVisible());
    EXPECT_TRUE(lib->getPointer()->getVisible());
    c->setColor(kVerde);
    EXPECT_EQ(fvsp->getColor(), kVerde);
    EXPECT_EQ(lib->getColor(), kVerde);

    // Plotted again while hidden: the new series stay hidden, and showing draws them.
    e->Ocultar();
    // The hidden state belongs to the record and not to the series, so series built afresh must
    // take it over. The pointers fetched earlier are not used past this call.
    e->CrearSeries();
    TCustomSeries* nueva = PorTipo(*c).getSerie(4);
    EXPECT_FALSE(nueva->getActive());
    // Still one curve: plotting again replaces the library's series and does not add a second.
    ASSERT_EQ(DeLibreria(*c).size(), 1u);
    EXPECT_FALSE(DeLibreria(*c).front()->getSerie()->getActive());
    e->Mostrar();
    EXPECT_TRUE(nueva->getActive());
    EXPECT_TRUE(DeLibreria(*c).front()->getSerie()->getActive());
}

TEST_F(SeriesCicloTest, StaticOffsetsShiftTheWindowsAndReachTheLibraryOnlyWhenAsked) {
    Habilitar({"Velocidad_Vs_Posicion"});
    TEnsayo* e = Ensayo(kEnsayoEstatico, {});
    TCiclado* c = e->AgregarCiclado(Ciclo(100), true, false);
    const float x0 = c->getPosicion()[0], x7 = c->getPosicion()[7];
    for (bool libreria : {false, true}) {
        SCOPED_TRACE(libreria);
        // Mask 0xF000 is windows 12 to 15. The offsets are 5 for position and 2 for force, and the
        // flag near the end decides whether the library receives them too.
        c->CrearSeries(0xF000, kRojo, false, 5.0, 2.0, 0, 0, libreria, 0);
        const TGrupoSeries& g = PorTipo(*c);
        // The window plots the distance from the first sample plus the offset. Here x0 is 10 and
        // x7 about 9.048, so the point lies near 0.952 + 5 = 5.952.
        EXPECT_DOUBLE_EQ(g.getSerie(12)->getXValue(7), std::fabs(double(x7) - x0) + 5.0);
        // The rate curves have no value for the first twenty samples, so their point 0 belongs to
        // sample 20: x is about 3.09, and the point lies near 6.91 + 5 = 11.91.
        EXPECT_DOUBLE_EQ(g.getSerie(14)->getXValue(0), std::fabs(double(c->getPosicion()[20]) - x0) + 5.0);
        EXPECT_DOUBLE_EQ(g.getSerie(16)->getXValue(0), std::fabs(double(c->getPosicion()[20]) - x0) + 5.0);
        ASSERT_EQ(DeLibreria(*c).size(), 1u);
        const TLineSeries* lib = DeLibreria(*c).front()->getSerie();
        // The library plots the raw position, not the distance from the first sample: about 9.048
        // without the offset and 14.048 with it. Both sides are compared as float.
        EXPECT_FLOAT_EQ(static_cast<float>(lib->getXValue(7)), libreria ? static_cast<float>(x7 + 5.0) : x7);
        // An offset added to the samples in place would also shift the second pass of the loop
        // twice.
        EXPECT_EQ(c->getPosicion()[7], x7) << "the cycle's samples are not touched";
    }
}

TEST_F(SeriesCicloTest, TheLibraryGetsOnlyTheChannelsTheCycleRecorded) {
    Habilitar({"Fuerza_Vs_SensorExterno"});
    TEnsayo* e = Ensayo(kEnsayoEstatico, {});
    TCiclado* sin = e->AgregarCiclado(Ciclo(50), true, false);
    TCiclado* con = e->AgregarCiclado(Ciclo(50, true), true, false);
    e->CrearSeries();
    EXPECT_TRUE(DeLibreria(*sin).empty()) << "no \"SensorExterno\" key, so no curve against it";
    ASSERT_EQ(DeLibreria(*con).size(), 1u);
    // 50 samples give 50 points: unlike the window plots, the library curve does not repeat the
    // first sample to close the loop.
    EXPECT_EQ(DeLibreria(*con).front()->getSerie()->getCount(), 50);
}

TEST_F(SeriesCicloTest, OnlyTheCurveTestsCyclesReachThePointPerTestGraphs) {
    Habilitar({"Capacidad_De_Traccion"});
    // columnas is the number of library curves a cycle of that kind of test should get.
    const struct Caso {
        int tipo;
        size_t columnas;
    } casos[] = {
        {kEnsayoEstatico, 0}, {kEnsayoFrecuencia, 0}, {kEnsayoFrecCarrera, 1}, {kEnsayoCurvaPers, 1}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        TEnsayo* e = Ensayo(caso.tipo, {});
        TCiclado* c = e->AgregarCiclado(Ciclo(50), true, false);
        // Step 0 is set so that any renumbering done for the graph would show up in the stored
        // value checked at the end.
        c->setNumPaso(0);
        e->CrearSeries();
        EXPECT_EQ(DeLibreria(*c).size(), caso.columnas);
        EXPECT_EQ(c->getNumPaso(), 0) << "the stored step stays";
    }
}

TEST_F(SeriesCicloTest, TestSummaryHoldsEachCyclesPeakForcesFromTheOrigin) {
    GrafFvsVp->setFormStyle(fsMDIChild); // the summary is built only while its window is shown
    TEnsayo* e = Ensayo(kEnsayoFrecuencia, {});
    e->AgregarCiclado(Ciclo(100), true, false);
    TCiclado* c2 = e->AgregarCiclado(Ciclo(200), true, false);
    for (int sistema : {0, 1}) {
        Entorno->Config.SistemaUnidades = sistema;
        // The points are converted while the series are built, so a change of units takes effect
        // only by creating them again.
        e->CrearSeries();
        const TGrupoSeries& g = dynamic_cast<TGrupoSeries&>(*e->SeriesResumen);
        // Length goes from mm to inches and force from kgf to lbf. In the imperial pass the second
        // cycle's rebound peak of about 314 mm/s and 177 kgf becomes 12.4 in/s and 390 lbf.
        const double l = sistema ? 1 / 25.4 : 1, k = sistema ? 2.2046226218487757 : 1;
        for (int lado = 0; lado < 2; ++lado) {
            TCustomSeries* s = g.getSerie(lado);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->getParentChart(), GrafFvsVp->Chart1);
            EXPECT_EQ(s->getTitle().ToUtf8(), "Force");
            EXPECT_EQ(s->getColor(), kRojo);
            EXPECT_FALSE(s->getPointer()->getVisible()) << "two cycles: markers by the points flag";
            // Point 0 is the origin and each cycle adds one point in the order it joined the test,
            // so two cycles give three points and index 2 is c2.
            ASSERT_EQ(s->getCount(), 3);
            EXPECT_EQ(s->getXValue(0), 0);
            EXPECT_EQ(s->getYValue(0), 0);
            // Side 0 takes the sample of the largest velocity and side 1 that of the smallest.
            // Both are plotted at the velocity's absolute value, so the two branches run to the
            // right from the origin, while the force keeps its sign.
            const int i = lado == 0 ? c2->Info.IdxVelMax : c2->Info.IdxVelMin;
            EXPECT_NEAR(s->getXValue(2), std::fabs(c2->getVelocidad()[i]) * l, 1e-9);
            EXPECT_NEAR(s->getYValue(2), c2->getFuerza()[i] * k, 1e-9);
        }
        EXPECT_GT(g.getSerie(0)->getYValue(2), g.getSerie(1)->getYValue(2)) << "rebound above compression";
    }
    TEnsayo* uno = Ensayo(kEnsayoFrecuencia, {});
    uno->AgregarCiclado(Ciclo(100), true, false);
    uno->CrearSeries();
    EXPECT_TRUE(dynamic_cast<TGrupoSeries&>(*uno->SeriesResumen).getSerie(0)->getPointer()->getVisible())
        << "a single cycle shows its markers";
}

TEST_F(SeriesCicloTest, FileSummaryCountsDeviationsAndTheirHistogram) {
    // A resolution of 0.01 makes bins one percent wide, and the axis is in percent, so the bin
    // edges fall at 0, 1, 2 and so on.
    Entorno->Config.ResolucionHistograma = 0.01;
    TArchivo* a = Abrir(kEnsayoFrecuencia);
    const double desviaciones[] = {0.004, 0.01, 0.015};
    for (int i = 0; i < 3; ++i) {
        auto e = std::make_unique<TEnsayo>();
        e->Info.Flags |= kInfoEnsConDatos;
        // Whole-number steps put the tests a day apart, so each has its own x on the count and
        // deviation charts.
        e->setFechaHora(46000.0 + i);
        e->Info.DesvMaxPos = desviaciones[i];
        // The negative deviation is half the size, so the positive one is the larger and decides
        // the plotted value: 0.015 shows as 1.5.
        e->Info.DesvMaxNeg = -desviaciones[i] / 2;
        a->AgregarEnsayo(std::move(e), true);
    }
    // The summaries are built by this call, so it comes after all the tests have been added.
    a->ActualizarGraficosResumen();
    const TGrupoSeries& conteo = dynamic_cast<TGrupoSeries&>(*a->SerieConteo);
    const TGrupoSeries& desviacion = dynamic_cast<TGrupoSeries&>(*a->SerieDesviacion);
    const TGrupoSeries& histograma = dynamic_cast<TGrupoSeries&>(*a->SerieHistograma);
    TCustomSeries* sc = conteo.getSerie(0);
    ASSERT_EQ(sc->getCount(), 3);
    EXPECT_EQ(sc->getParentChart(), GrafContEns->Chart1);
    EXPECT_EQ(sc->getHorizAxis(), aBothHorizAxis);
    EXPECT_EQ(sc->getColor(), a->getColor());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sc->getXValue(i), 46000.0 + i);
        // The count is a running total: the first test plots 1, the second 2 and the third 3.
        EXPECT_EQ(sc->getYValue(i), i + 1);
        EXPECT_DOUBLE_EQ(desviacion.getSerie(0)->getYValue(i), 100 * desviaciones[i]);
    }
    EXPECT_EQ(desviacion.getSerie(0)->getParentChart(), GrafDispEns->Chart1);
    EXPECT_FALSE(sc->getPointer()->getVisible()) << "three tests: markers by the points flag";
    TCustomSeries* sh = histograma.getSerie(0);
    EXPECT_NE(dynamic_cast<TAreaSeries*>(sh), nullptr);
    EXPECT_EQ(sh->getParentChart(), GrafDistribDisp->Chart1);
    EXPECT_EQ(sh->getLinePen()->getStyle(), psDot);
    // The histogram is an outline of steps, two points per bin at the same height: (0, 2) and (1,
    // 2) for the first bin, then height 1 up to x = 2 for the second. A bin includes its upper
    // edge, which is why 0.01 counts in the first.
    ASSERT_GE(sh->getCount(), 4);
    EXPECT_EQ(sh->getXValue(0), 0);
    EXPECT_EQ(sh->getYValue(0), 2) << "0.004 and 0.01 in (0, 1 %]";
    EXPECT_NEAR(sh->getXValue(1), 1, 1e-9);
    EXPECT_EQ(sh->getYValue(1), 2);
    EXPECT_EQ(sh->getYValue(2), 1) << "0.015 in (1, 2 %]";
    EXPECT_NEAR(sh->getXValue(3), 2, 1e-9);

    TArchivo* solo = Abrir(kEnsayoFrecuencia);
    auto e = std::make_unique<TEnsayo>();
    e->Info.Flags |= kInfoEnsConDatos;
    solo->AgregarEnsayo(std::move(e), true);
    solo->ActualizarGraficosResumen();
    EXPECT_TRUE(dynamic_cast<TGrupoSeries&>(*solo->SerieConteo).getSerie(0)->getPointer()->getVisible())
        << "a single test shows its markers";
}

} // namespace

namespace {

class TiempoRealTest : public GraficosTest {
protected:
    void SetUp() override {
        GraficosTest::SetUp();
        Entorno->Config.MascaraGraficos = kTodas;
        Entorno->Config.MascaraTiempoReal = 0x3FE; // windows 1 to 9
        const std::unique_ptr<TCiclado> c = Ciclo(120);
        // The samples are copied into the fixture because the cycle is destroyed when SetUp
        // returns, while the manager is handed pointers to them in the tests.
        x.assign(c->getPosicion(), c->getPosicion() + 120);
        v.assign(c->getVelocidad(), c->getVelocidad() + 120);
        f.assign(c->getFuerza(), c->getFuerza() + 120);
        for (int i = 0; i < 120; ++i)
            t.push_back(static_cast<float>(0.5 + 0.001 * i));
    }
    std::vector<float> x, v, f, t;
};

using Plot = void (*)(const TDatosTrazado&, TChartSeries*);

TEST_F(TiempoRealTest, EachLiveSlotGetsItsOwnPlot) {
    // The index is the slot. Several plots serve two slots: force against time 1 and 3, the
    // accelerating branch 7 and 9, the decelerating branch 8 and 10.
    const Plot plots[12] = {
        trazados::GraficarPosicionVsTiempo,       trazados::GraficarFuerzaVsTiempo,
        trazados::GraficarVelocidadVsTiempo,      trazados::GraficarFuerzaVsTiempo,
        trazados::GraficarFuerzaVsPosicion,       trazados::GraficarFuerzaVsVelocidad,
        trazados::GraficarFuerzaVsVelocidadAbs,   trazados::GraficarFuerzaVsVelocidadAccel,
        trazados::GraficarFuerzaVsVelocidadDecel, trazados::GraficarFuerzaVsVelocidadAccel,
        trazados::GraficarFuerzaVsVelocidadDecel, trazados::GraficarFuerzaPromVsVelocidad};
    for (bool conTiempo : {true, false}) {
        SCOPED_TRACE(conTiempo);
        Graficos->setDatos(x.data(), v.data(), f.data(), conTiempo ? t.data() : nullptr, 0, 0, 120);
        // Starting makes a fresh set of current curves and plotting fills them, so the second pass
        // does not add to the points of the first.
        Graficos->IniciarSeriesTiempoReal();
        Graficos->GraficarTiempoReal();
        TDatosTrazado d;
        d.Posicion = x.data(), d.Velocidad = v.data(), d.Fuerza = f.data(), d.Tiempo = t.data();
        // The manager's own velocity indexes are reused so that the reference splits the branches
        // at the same samples as the live plot.
        d.NumDatos = 120, d.IdxVelMin = Graficos->getIdxVelMin(), d.IdxVelMax = Graficos->getIdxVelMax();
        for (int slot = 0; slot < 12; ++slot) {
            SCOPED_TRACE(slot);
            TChartSeries* vivo = Graficos->getSerieTiempoReal(slot);
            ASSERT_NE(vivo, nullptr);
            // Slots 0 to 3 are plotted against time. Without a time array the slot still holds its
            // curve, but the curve stays empty.
            if (!conTiempo && slot < 4) {
                EXPECT_EQ(vivo->getCount(), 0) << "no time, no curve against it";
                continue;
            }
            TLineSeries esperado(nullptr);
            esperado.setXValuesOrder(loNone);
            plots[slot](d, &esperado);
            ASSERT_GT(esperado.getCount(), 0);
            ASSERT_EQ(vivo->getCount(), esperado.getCount());
            for (int i = 0; i < vivo->getCount(); ++i) {
                // Exact equality is right here, since both series come from the same calculation
                // on the same samples.
                EXPECT_EQ(vivo->getXValue(i), esperado.getXValue(i));
                EXPECT_EQ(vivo->getYValue(i), esperado.getYValue(i));
            }
        }
        for (int slot = 12; slot < kCantSlotsCiclo; ++slot)
            EXPECT_EQ(Graficos->getSerieTiempoReal(slot), nullptr);
    }
}

TEST_F(TiempoRealTest, EmptySlotsAddNothing) {
    // The live mask has to change before the curves are started. Window 3 alone leaves eleven of
    // the twelve live slots empty, and plotting must pass over them.
    Entorno->Config.MascaraTiempoReal = 1u << 3;
    Graficos->setDatos(x.data(), v.data(), f.data(), t.data(), 0, 0, 120);
    Graficos->IniciarSeriesTiempoReal();
    Graficos->GraficarTiempoReal();
    for (int slot = 0; slot < 12; ++slot)
        EXPECT_EQ(Graficos->getSerieTiempoReal(slot) != nullptr, slot == 4);
    TChartSeries* fvsp = Graficos->getSerieTiempoReal(4);
    // 120 samples plus the point that closes the loop.
    EXPECT_EQ(fvsp->getCount(), 121);
    Graficos->BorrarSeriesTiempoReal();
    Graficos->GraficarTiempoReal(); // cleared while a test runs: nothing until the next start of curves
    // Plotting fills curves that exist and does not start new ones.
    EXPECT_EQ(GrafFvsP->SeriesRtFuerza->getCantidad(), 0);
}

} // namespace
