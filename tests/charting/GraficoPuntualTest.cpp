// The point-per-test graphs through the factory, as the cycles of post-rig tests plot into them: one column
// per test and step, one point per table row at the mean of its cycles' values, the value of each kind, and
// tests that come and go by name.

#include "tests/charting/BibliotecaFixture.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Testing.h"

#include <memory>

using fixture::Ciclo;
using fixture::Punto;
using fixture::Puntos;

namespace {

const std::vector<std::string> kPuntuales = {"Capacidad_De_Traccion", "Capacidad_De_Respuesta",
                                             "Variacion_De_Altura", "Velocidades_Maximas"};

// A cycle of a test's table: step (machine), row, cycle within the row and the row's cycle count.
Ciclo CicloDeFila(int paso, int fila, int ciclo, int ciclosFila, double hz = 2.5, double mm = 40) {
    Ciclo c;
    c.info.NumPaso = paso;
    c.info.IdxFila = fila;
    c.info.CicloFila = ciclo;
    c.info.CiclosFila = ciclosFila;
    c.info.Frecuencia = hz;
    c.info.Carrera = mm;
    return c;
}

// Height variation is the first sensor reading less the last one.
Ciclo Altura(int paso, int fila, int ciclo, int ciclosFila, float primero, float ultimo) {
    Ciclo c = CicloDeFila(paso, fila, ciclo, ciclosFila);
    c.canales["SensorExterno"] = {primero, (primero + ultimo) / 2, ultimo};
    return c;
}

class PuntualTest : public fixture::BibliotecaTest {
protected:
    void SetUp() override {
        BibliotecaTest::SetUp();
        Crear(kPuntuales);
    }
    void TearDown() override {
        fixture::Borrar(series);
        BibliotecaTest::TearDown();
    }

    // Every enabled graph, as a cycle plots itself; what it receives goes to the list given.
    void Plotear(Ciclo& c, const char* ensayo = "Test0", ListaPSeriesDatos* destino = nullptr,
                 TColor color = clBlue) {
        MapaMediciones mapa = c.Mapa();
        fabrica->PlotearGraficosHabilitados(mapa, c.Cantidad(), color, destino ? *destino : series, ensayo,
                                            c.info.NumPaso, &c.info);
    }
    // The columns of one graph among the series received.
    std::vector<const TLineSeries*> Columnas(const std::string& grafico,
                                             const ListaPSeriesDatos& lista) const {
        std::vector<const TLineSeries*> columnas;
        for (const SerieGraficaDatos* s : lista)
            if (s->getSerie()->getParentChart() == Chart(grafico)) columnas.push_back(s->getSerie());
        return columnas;
    }
    std::vector<const TLineSeries*> Columnas(const std::string& grafico) const {
        return Columnas(grafico, series);
    }

    ListaPSeriesDatos series;
};

TEST_F(PuntualTest, ACycleOfNoStepChangesNothing) {
    Ciclo c = Altura(-1, 0, 0, 1, 120, 118);
    Plotear(c);
    EXPECT_TRUE(series.empty());
    for (const std::string& g : kPuntuales)
        EXPECT_EQ(Chart(g)->getSeriesCount(), 1) << g;
}

TEST_F(PuntualTest, TheFirstCycleOfATestsFirstRowStartsAColumnInEachGraphAndNoOtherCycleDoes) {
    Ciclo primero = Altura(0, 0, 0, 2, 120, 118);
    Plotear(primero, "Test0", nullptr, clFuchsia);
    ASSERT_EQ(series.size(), kPuntuales.size());
    const TLineSeries* columna = Columnas("Variacion_De_Altura").at(0);
    EXPECT_EQ(columna->getColor(), clFuchsia);
    EXPECT_TRUE(columna->getPointer()->getVisible());
    EXPECT_EQ(columna->getPointer()->getStyle(), psCircle); // column 0
    EXPECT_EQ(columna->getLinePen()->getStyle(), psDash);
    EXPECT_TRUE(columna->getMarks()->getVisible());
    EXPECT_EQ(columna->getMarks()->getStyle(), smsLabel);
    EXPECT_EQ(columna->getTitle(), "[mm]");
    EXPECT_EQ(columna->getCount(), 0);

    for (Ciclo c : {Altura(0, 0, 1, 2, 120, 118), Altura(0, 1, 0, 2, 120, 118), Altura(0, 1, 1, 2, 120, 118)})
        Plotear(c);
    EXPECT_EQ(series.size(), kPuntuales.size());
    EXPECT_EQ(columna->getCount(), 2);
    // A second step starts its own column, marked by its index.
    Ciclo paso1 = Altura(1, 0, 0, 2, 120, 118);
    Plotear(paso1);
    ASSERT_EQ(Columnas("Variacion_De_Altura").size(), 2u);
    EXPECT_EQ(Columnas("Variacion_De_Altura")[1]->getPointer()->getStyle(), psTriangle);
    EXPECT_EQ(Columnas("Variacion_De_Altura")[1]->getLinePen()->getStyle(), psDot);
}

TEST_F(PuntualTest, ARowGivesOnePointAtTheMeanOfItsCyclesLabelledWithStepFrequencyAndStroke) {
    Ciclo paso0 = Altura(0, 0, 0, 3, 100, 99);
    Plotear(paso0);
    const float ultimos[] = {110, 109, 108}; // values 10, 11 and 12 against the reference 120
    for (int i = 0; i < 3; ++i) {
        Ciclo c = Altura(1, 0, i, 3, i == 0 ? 120 : 500, ultimos[i]);
        Plotear(c);
        EXPECT_EQ(Columnas("Variacion_De_Altura").at(1)->getCount(), i == 2 ? 1 : 0) << i;
    }
    EXPECT_EQ(Puntos(Columnas("Variacion_De_Altura")[1]), (std::vector<Punto>{{0, 11, "C1: 2.50 - 40.00"}}));
    EXPECT_EQ(Columnas("Variacion_De_Altura")[0]->getCount(), 0); // its row is not over
}

TEST_F(PuntualTest, ValuesOutsideTheFilterAccumulateAsZero) {
    // Response capacity: the largest position in percent of the largest sensor reading, per cycle.
    const std::pair<float, float> ciclos[] = {{4, 10000}, {2000, 0.1f}, {30, 100}, {5, 10000}};
    for (int i = 0; i < 4; ++i) {
        Ciclo c = CicloDeFila(0, 0, i, 4);
        c.canales["Posicion"] = {0, ciclos[i].first};
        c.canales["SensorExterno"] = {0, ciclos[i].second};
        Plotear(c);
    }
    // 0.04 % and 2,000,000 % count as 0; 30 % and 0.05 % as they are.
    const auto puntos = Puntos(Columnas("Capacidad_De_Respuesta").at(0));
    ASSERT_EQ(puntos.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(puntos[0].y), (0 + 0 + 30 + 0.05f) / 4);
}

TEST_F(PuntualTest, EachKindReducesACycleToItsValue) {
    auto ramp = [](int n, float paso) {
        std::vector<float> v;
        for (int i = 0; i < n; ++i)
            v.push_back(paso * static_cast<float>(i));
        return v;
    };
    struct Caso {
        const char* por_que;
        const char* grafico;
        std::map<std::string, std::vector<float>> canales;
        double valor;
    };
    const Caso casos[] = {
        {"traction: smallest force in % of the first",
         "Capacidad_De_Traccion",
         {{"Fuerza", {100, 90, 80, 95}}},
         80},
        {"traction: a first force of 0", "Capacidad_De_Traccion", {{"Fuerza", {0, -20, 30}}}, 0},
        {"traction: a first force below the filter", "Capacidad_De_Traccion", {{"Fuerza", {0.04f, -20}}}, 0},
        {"traction: no force recorded", "Capacidad_De_Traccion", {{"Posicion", {1, 2}}}, 0},
        {"response: largest position in % of the largest sensor reading",
         "Capacidad_De_Respuesta",
         {{"Posicion", {2, 10, 4}}, {"SensorExterno", {5, 20, 1}}},
         50},
        {"response: a sensor that never leaves 0",
         "Capacidad_De_Respuesta",
         {{"Posicion", {2, 10}}, {"SensorExterno", {0, 0}}},
         0},
        {"response: no sensor recorded", "Capacidad_De_Respuesta", {{"Posicion", {2, 10}}}, 0},
        {"height: first less last", "Variacion_De_Altura", {{"SensorExterno", {120.0f, 119, 118.5f}}}, 1.5},
        {"height: no sensor recorded", "Variacion_De_Altura", {{"Fuerza", {1, 2}}}, 0},
        {"maximum velocity: 15 samples are too few",
         "Velocidades_Maximas",
         {{"SensorExterno", ramp(15, 1)}},
         0},
        {"maximum velocity: the largest change over 15 samples per 0.03 s",
         "Velocidades_Maximas",
         {{"SensorExterno", ramp(16, 0.3f)}},
         4.5 / 0.03},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.por_que);
        TearDown();
        SetUp();
        Ciclo ciclo = CicloDeFila(0, 0, 0, 1);
        ciclo.canales = c.canales;
        Plotear(ciclo);
        const auto puntos = Puntos(Columnas(c.grafico).at(0));
        ASSERT_EQ(puntos.size(), 1u);
        EXPECT_NEAR(puntos[0].y, c.valor, 1e-3);
    }
}

TEST_F(PuntualTest, ForceAtPeakVelocityIsTheForceWhereVelocityIsFirstLargest) {
    // A kind the factory can make but does not create itself.
    std::unique_ptr<VekGrafico> pico(VekGrafFactory::VekFactoryMethod("Fuerza_Vs_VelocidadPico"));
    ASSERT_NE(pico, nullptr);
    std::unique_ptr<TGraf> ventana(pico->getVentana());
    EXPECT_EQ(pico->getNombre(), "FuerzaVsVelocidadPico");
    EXPECT_EQ(ventana->Chart1->getBottomAxis()->getTitle()->getCaption(), "[mm/s]");
    Ciclo c = CicloDeFila(0, 0, 0, 1);
    c.canales = {{"Velocidad", {10, 300, 120, 300}}, {"Fuerza", {1, 75, 60, 99}}};
    MapaMediciones mapa = c.Mapa();
    pico->Graficar(mapa, c.Cantidad(), clRed, series, "Test0", 0, &c.info);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(Puntos(series.front()->getSerie()), (std::vector<Punto>{{0, 75, "C0: 2.50 - 40.00"}}));
    fixture::Borrar(series);
}

TEST_F(PuntualTest, TractionTellsWhenACycleHasNoForceToTakeTheSmallestOf) {
    Ciclo primero = CicloDeFila(0, 0, 0, 2);
    primero.canales = {{"Fuerza", {100, 80}}};
    Plotear(primero);
    // The second cycle lost its force samples: its minimum counts as 0.
    Ciclo segundo = CicloDeFila(0, 0, 1, 2);
    segundo.canales = {{"Fuerza", {}}};
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    Plotear(segundo);
    EXPECT_EQ(vcl::testing::LastShown().text, "Error!!!\nstd::min_element 0.000000");
    EXPECT_EQ(Puntos(Columnas("Capacidad_De_Traccion").at(0)),
              (std::vector<Punto>{{0, 40, "C0: 2.50 - 40.00"}}));
}

TEST_F(PuntualTest, TwoStepsOverThreeRowsGiveTwoLinesOfThreePoints) {
    const double hz[] = {1, 2.5, 4}, mm[] = {50, 40, 20};
    for (int fila = 0; fila < 3; ++fila)
        for (int ciclo = 0; ciclo < 2; ++ciclo)
            for (int paso = 0; paso < 2; ++paso) {
                Ciclo c = CicloDeFila(paso, fila, ciclo, 2, hz[fila], mm[fila]);
                c.canales["SensorExterno"] = {100, 100 - static_cast<float>(paso + fila)};
                Plotear(c);
            }
    const auto columnas = Columnas("Variacion_De_Altura");
    ASSERT_EQ(columnas.size(), 2u);
    EXPECT_EQ(Puntos(columnas[0]),
              (std::vector<Punto>{
                  {0, 0, "C0: 1.00 - 50.00"}, {1, 1, "C0: 2.50 - 40.00"}, {2, 2, "C0: 4.00 - 20.00"}}));
    EXPECT_EQ(Puntos(columnas[1]),
              (std::vector<Punto>{
                  {0, 1, "C1: 1.00 - 50.00"}, {1, 2, "C1: 2.50 - 40.00"}, {2, 3, "C1: 4.00 - 20.00"}}));
}

TEST_F(PuntualTest, ACycleOfAColumnWhoseSeriesIsGoneIsIgnored) {
    Ciclo primero = Altura(0, 0, 0, 2, 120, 110);
    Plotear(primero);
    fixture::Borrar(series); // the cycle that received them goes, its test stays known by name
    for (Ciclo c : {Altura(0, 0, 1, 2, 120, 110), Altura(0, 1, 0, 2, 120, 110)})
        Plotear(c);
    EXPECT_TRUE(series.empty());
    for (const std::string& g : kPuntuales)
        EXPECT_EQ(Chart(g)->getSeriesCount(), 1) << g;
}

TEST_F(PuntualTest, TwoTestsOfOneNameInTwoFilesKeepTheirOwnColumnsAsTheyComeAndGo) {
    // Every plot of a test's cycles comes after the library forgets its name, as the tests do it.
    ListaPSeriesDatos archivoA, archivoB;
    auto plotearEnsayo = [&](ListaPSeriesDatos& destino, float caida) {
        fabrica->BorrarEnsayosGraficados("Test0");
        for (int fila = 0; fila < 2; ++fila)
            for (int ciclo = 0; ciclo < 2; ++ciclo) {
                Ciclo c = Altura(0, fila, ciclo, 2, 120, 120 - caida - static_cast<float>(fila));
                Plotear(c, "Test0", &destino);
            }
    };
    plotearEnsayo(archivoA, 5);
    plotearEnsayo(archivoB, 7);
    EXPECT_EQ(Puntos(Columnas("Variacion_De_Altura", archivoA).at(0)),
              (std::vector<Punto>{{0, 5, "C0: 2.50 - 40.00"}, {1, 6, "C0: 2.50 - 40.00"}}));

    // File A's test is deleted: the name is forgotten first, then its cycles delete their series.
    fabrica->BorrarEnsayosGraficados("Test0");
    fixture::Borrar(archivoA);
    EXPECT_EQ(Puntos(Columnas("Variacion_De_Altura", archivoB).at(0)),
              (std::vector<Punto>{{0, 7, "C0: 2.50 - 40.00"}, {1, 8, "C0: 2.50 - 40.00"}}));

    // File B's test is plotted again: its cycles drop their old series and plot anew.
    fixture::Borrar(archivoB);
    plotearEnsayo(archivoB, 7);
    EXPECT_EQ(Puntos(Columnas("Variacion_De_Altura", archivoB).at(0)),
              (std::vector<Punto>{{0, 7, "C0: 2.50 - 40.00"}, {1, 8, "C0: 2.50 - 40.00"}}));
    EXPECT_EQ(Chart("Variacion_De_Altura")->getSeriesCount(), 2);
    fixture::Borrar(archivoB);
}

TEST_F(PuntualTest, OnlyEnabledGraphsForgetATest) {
    Ciclo primero = Altura(0, 0, 0, 2, 120, 110);
    Plotear(primero);
    Grafico("Variacion_De_Altura")->Disable();
    fabrica->BorrarEnsayosGraficados("Test0");
    Grafico("Variacion_De_Altura")->Enable();
    Ciclo segundo = Altura(0, 0, 1, 2, 120, 112);
    Plotear(segundo);
    // Still known: the second cycle closes the first row of the column already there.
    EXPECT_EQ(series.size(), kPuntuales.size());
    EXPECT_EQ(Puntos(Columnas("Variacion_De_Altura").at(0)),
              (std::vector<Punto>{{0, 9, "C0: 2.50 - 40.00"}}));
}

} // namespace
