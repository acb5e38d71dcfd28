// The series graph kinds: their names and axes, one curve per Y channel of a plotted cycle, closed loops,
// missing channels, the step's line style and the production line's limit lines.

#include "tests/charting/BibliotecaFixture.h"

#include "platform/tee/TeeTesting.h"
#include "platform/vcl/TestingInput.h"

#include <cmath>
#include <memory>

using fixture::Ciclo;
using fixture::Punto;
using fixture::Puntos;

namespace {

// Plots append to one shared list of series, so a test that counts series or picks them by index
// either empties the list with Borrar between plots or reads from its end.
class SeriesTest : public fixture::BibliotecaTest {
protected:
    void TearDown() override {
        // Deleting a series takes it off its chart, so this comes before the base's teardown,
        // while the charts are still there.
        fixture::Borrar(series);
        BibliotecaTest::TearDown();
    }

    // Plots the cycle into one graph, as the factory does for an enabled graph.
    void Graficar(const std::string& nombre, Ciclo& ciclo, std::int32_t paso = -1, TColor color = clBlue) {
        // The map holds bare float pointers without a length, which is why the sample count is
        // passed beside it.
        MapaMediciones mapa = ciclo.Mapa();
        Grafico(nombre)->Graficar(mapa, ciclo.Cantidad(), color, series, "Test0", paso, &ciclo.info);
    }
    // Walks the list from its start without a bounds check, so i must be below series.size(). The
    // tests assert the size first for that reason.
    const TLineSeries* Linea(std::size_t i) const {
        auto it = series.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(i));
        return (*it)->getSerie();
    }

    // Owned by the test, not by the charts. One plot adds its curves in the order of the Y
    // channels, and the production graph adds its limit lines after them.
    ListaPSeriesDatos series;
};

// A damper loop: position and velocity of a sine, force following velocity, 100 samples.
Ciclo Lazo(int n = 100) {
    Ciclo c;
    for (int i = 0; i < n; ++i) {
        // The phase stops one step short of a full turn: with n = 100 the last sample is at 99/100
        // of it. The samples therefore do not close the loop themselves, and a closing point added
        // by a graph can be told from them.
        const double fase = 2 * M_PI * i / n;
        c.canales["Tiempo"].push_back(static_cast<float>(i * 0.01));
        // Position runs from 10 to 50 and is 30 at samples 0 and 50, where the force is +150 and
        // -150. The tests below use these two crossings.
        c.canales["Posicion"].push_back(static_cast<float>(30 + 20 * std::sin(fase)));
        c.canales["Velocidad"].push_back(static_cast<float>(200 * std::cos(fase)));
        c.canales["Fuerza"].push_back(static_cast<float>(150 * std::cos(fase)));
    }
    return c;
}

TEST_F(SeriesTest, EachKindNamesItsGraphAndAxesFromItsChannels) {
    struct Caso {
        // The kind name given to the factory method. It can differ from the graph's own name in
        // the next field, as Fuerza_Vs_Extension does from Fuerza_Vs_SensorExterno.
        const char* tipo;
        const char* nombre;
        bool cierra;
        const char* ejeX;
        const char* ejeY;
        // The title's lines: the X channel first, then one line for each Y channel.
        std::vector<std::string> titulo;
    };
    const Caso casos[] = {
        {"Fuerza_Vs_Velocidad", "Fuerza_Vs_Velocidad", true, "[mm/s]", "[Kgf]", {"Velocidad", "Fuerza"}},
        {"Fuerza_Vs_Posicion", "Fuerza_Vs_Posicion", true, "[mm]", "[Kgf]", {"Posicion", "Fuerza"}},
        {"Posicion_Fuerza_Vs_Tiempo",
         "Posicion_y_Fuerza_Vs_Tiempo",
         true,
         "[s]",
         "[mm] - [Kgf]",
         {"Tiempo", "Posicion", "Fuerza"}},
        {"Velocidad_Fuerza_Vs_Tiempo",
         "Velocidad_y_Fuerza_Vs_Tiempo",
         true,
         "[s]",
         "[mm/s] - [Kgf]",
         {"Tiempo", "Velocidad", "Fuerza"}},
        {"Fuerza_Vs_Extension",
         "Fuerza_Vs_SensorExterno",
         false,
         "[mm]",
         "[Kgf]",
         {"SensorExterno", "Fuerza"}},
        {"Fuerza_Vs_Tiempo", "Fuerza_Vs_Tiempo", false, "[s]", "[Kgf]", {"Tiempo", "Fuerza"}},
        {"Posicion_Vs_Tiempo", "Posicion_Vs_Tiempo", false, "[s]", "[mm]", {"Tiempo", "Posicion"}},
        {"Velocidad_Vs_Tiempo", "Velocidad_Vs_Tiempo", false, "[s]", "[mm/s]", {"Tiempo", "Velocidad"}},
        {"Velocidad_Vs_Posicion",
         "Velocidad_Vs_Posicion",
         false,
         "[mm]",
         "[mm/s]",
         {"Posicion", "Velocidad"}},
        {"SensorExterno_Posicion_Vs_Tiempo",
         "Posicion_y_SensorExterno_Vs_Tiempo",
         false,
         "[s]",
         "[mm] - [mm]",
         {"Tiempo", "Posicion", "SensorExterno"}},
        {"Fuerza_Vs_Posicion_Produccion",
         "Fuerza_Vs_Posicion_Produccion",
         true,
         "[mm]",
         "[Kgf]",
         {"Posicion", "Fuerza"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        std::unique_ptr<VekGrafico> g(VekGrafFactory::VekFactoryMethod(c.tipo));
        ASSERT_NE(g, nullptr);
        // The window is held apart from its graph, and both are deleted here. Being declared
        // later, the window goes first at the end of each pass.
        std::unique_ptr<TGraf> ventana(g->getVentana());
        EXPECT_EQ(g->getNombre(), c.nombre);
        // This local hides the fixture's list of the same name; nothing is plotted in this test.
        auto* series = dynamic_cast<GraficoSeries*>(g.get());
        ASSERT_NE(series, nullptr);
        EXPECT_EQ(series->getCierraCurva(), c.cierra);
        TChart* chart = ventana->Chart1;
        EXPECT_EQ(chart->getBottomAxis()->getTitle()->getCaption(), c.ejeX);
        EXPECT_EQ(chart->getLeftAxis()->getTitle()->getCaption(), c.ejeY);
        std::vector<std::string> titulo;
        for (int i = 0; i < chart->getTitle()->getText()->getCount(); ++i)
            titulo.push_back(chart->getTitle()->getText()->getString(i).str());
        EXPECT_EQ(titulo, c.titulo);
        EXPECT_FALSE(g->getEnabled());
    }
    // Kind names match exactly, so a change of case or a trailing blank finds nothing.
    // Capacidad_De_Traccion is a graph's own name; its kind is spelled with other capitals.
    for (const char* ajeno : {"fuerza_vs_tiempo", "Fuerza_Vs_Tiempo ", "", "Capacidad_De_Traccion"})
        EXPECT_EQ(VekGrafFactory::VekFactoryMethod(ajeno), nullptr) << ajeno;
}

TEST_F(SeriesTest, ALoopClosesWithItsFirstPointOnlyInTheGraphsThatCloseTheirCurves) {
    Crear();
    Ciclo ciclo = Lazo();
    Graficar("Fuerza_Vs_Posicion_Produccion", ciclo);
    ASSERT_EQ(series.size(), 1u + 4u); // the curve, then the four limit lines
    const auto cerrada = Puntos(Linea(0));
    // 100 samples and the closing point, which repeats the first sample's values and is told apart
    // by its label "-".
    ASSERT_EQ(cerrada.size(), 101u);
    EXPECT_EQ(cerrada.back().x, cerrada.front().x);
    EXPECT_EQ(cerrada.back().y, cerrada.front().y);
    EXPECT_EQ(cerrada.back().etiqueta, "-");
    EXPECT_EQ(cerrada[50], (Punto{ciclo.canales["Posicion"][50], ciclo.canales["Fuerza"][50], ""}));
    // Kept in the order plotted, not sorted by position.
    EXPECT_EQ(cerrada[30].x, ciclo.canales["Posicion"][30]);
    // Empties the list too, so that the next graph's curve is again number 0 and the size check
    // counts that plot alone.
    fixture::Borrar(series);

    Graficar("Velocidad_Vs_Posicion", ciclo);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(Linea(0)->getCount(), 100);
    EXPECT_EQ(Linea(0)->getParentChart(), Chart("Velocidad_Vs_Posicion"));
    EXPECT_EQ(Linea(0)->getColor(), clBlue);
    EXPECT_TRUE(Linea(0)->getActive());
    EXPECT_FALSE(Linea(0)->getPointer()->getVisible());

    // The caller owns them: deleting takes them off their chart.
    fixture::Borrar(series);
    // The series left is the chart's own, which was there before the plot.
    EXPECT_EQ(Chart("Velocidad_Vs_Posicion")->getSeriesCount(), 1);
}

// The two axes differ: without X values there is nothing to plot against and no series is made,
// while a missing Y channel still gets its series, so the number and order of the curves stay the
// same.
TEST_F(SeriesTest, AChannelTheCycleDidNotRecordGivesNoSeriesOnXAndAnEmptyOneOnY) {
    Crear();
    Ciclo frecuencia = Lazo(40); // no external sensor
    Graficar("Fuerza_Vs_SensorExterno", frecuencia);
    EXPECT_TRUE(series.empty());

    Graficar("Posicion_y_SensorExterno_Vs_Tiempo", frecuencia);
    // One curve for each Y channel, position first. Its 40 points equal the samples because this
    // graph does not close its curves.
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(Linea(0)->getCount(), 40);
    EXPECT_EQ(Linea(1)->getCount(), 0);
    fixture::Borrar(series);

    // A channel handed over without values counts as not recorded.
    MapaMediciones mapa = frecuencia.Mapa();
    // The key is present but its pointer is null, so a test for the key alone would not be enough.
    mapa["SensorExterno"] = nullptr;
    Grafico("Fuerza_Vs_SensorExterno")->Graficar(mapa, 40, clRed, series, "Test0", -1, &frecuencia.info);
    EXPECT_TRUE(series.empty());
    mapa["Tiempo"] = nullptr;
    Grafico("Fuerza_Vs_Tiempo")->Graficar(mapa, 40, clRed, series, "Test0", -1, &frecuencia.info);
    EXPECT_TRUE(series.empty());

    // No samples: a series without points, not even a closing one.
    float posicion = 1, fuerza = 2;
    // Both pointers are valid here and the count alone is 0. The production graph is used because
    // it would otherwise add a closing point and four limit lines; the size of 1 shows that
    // neither came.
    MapaMediciones sinMuestras = {{"Posicion", &posicion}, {"Fuerza", &fuerza}};
    Grafico("Fuerza_Vs_Posicion_Produccion")
        ->Graficar(sinMuestras, 0, clRed, series, "Test0", -1, &frecuencia.info);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(Linea(0)->getCount(), 0);
}

TEST_F(SeriesTest, TheStepChoosesTheCurvesLineStyle) {
    Crear();
    Ciclo ciclo = Lazo(10);
    const std::pair<int, TPenStyle> pasos[] = {{1, psDot}, {2, psDashDot}, {3, psDashDotDot}, {-1, psDash}};
    // The list is not emptied between passes, so the newest curve is the last one. The pairs are
    // the line styles EstilosLinea gives for the same indices.
    for (const auto& [paso, estilo] : pasos) {
        Graficar("Fuerza_Vs_Tiempo", ciclo, paso);
        EXPECT_EQ(Linea(series.size() - 1)->getLinePen()->getStyle(), estilo) << paso;
        EXPECT_EQ(Linea(series.size() - 1)->getLinePen()->getWidth(), 1);
    }
}

TEST_F(SeriesTest, TheProductionGraphDrawsTheFourLimitsOverThePositionsInMillimetreSteps) {
    Crear();
    Ciclo ciclo;
    // Lowest and highest position are neither first nor last, so the limit lines must search the
    // samples for their range.
    ciclo.canales["Posicion"] = {30.0f, 10.2f, 41.0f, 52.9f, 25.0f};
    ciclo.canales["Fuerza"] = {0, -50, 10, 60, 5};
    ciclo.info.LimMinExp = 1;  // byte 120
    ciclo.info.LimMaxExp = 2;  // byte 128
    ciclo.info.LimMinComp = 3; // byte 136
    ciclo.info.LimMaxComp = 4; // byte 144
    Graficar("Fuerza_Vs_Posicion_Produccion", ciclo, 2, clGreen);

    ASSERT_EQ(series.size(), 5u);
    // The order in which the lines are added: LimMaxComp, LimMinComp, LimMinExp, LimMaxExp.
    const double alturas[] = {4, 3, 1, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TLineSeries* linea = Linea(i + 1);
        const auto puntos = Puntos(linea);
        // Whole steps of 1 mm start at the lowest position and go on until the highest is covered.
        // The span of 52.9 - 10.2 = 42.7 needs 43 steps, so 44 points from 10.2 to 53.2, and the
        // closing point makes 45.
        ASSERT_EQ(puntos.size(), 45u);
        EXPECT_FLOAT_EQ(static_cast<float>(puntos[0].x), 10.2f);
        EXPECT_FLOAT_EQ(static_cast<float>(puntos[43].x), 53.2f);
        EXPECT_FLOAT_EQ(static_cast<float>(puntos[1].x - puntos[0].x), 1.0f);
        EXPECT_EQ(puntos[44], (Punto{puntos[0].x, alturas[i], "-"}));
        for (const Punto& p : puntos)
            EXPECT_EQ(p.y, alturas[i]);
        // Limit lines keep their own look: the plot asked for green and step 2, yet they are black
        // and solid.
        EXPECT_EQ(linea->getColor(), clBlack);
        EXPECT_EQ(linea->getLinePen()->getStyle(), psSolid);
        EXPECT_FALSE(linea->getPointer()->getVisible());
        EXPECT_FALSE(linea->getMarks()->getVisible());
    }
    EXPECT_EQ(Linea(0)->getColor(), clGreen);
}

// As drawn: the loop in the cycle's colour, the four limits as black lines across it.
TEST_F(SeriesTest, TheProductionGraphShowsItsLoopBetweenItsLimitLines) {
    Crear({"Fuerza_Vs_Posicion_Produccion"});
    Ciclo ciclo = Lazo();
    // Four different heights, all inside the loop's force of -150 to 150, so each line can be
    // looked for on its own.
    ciclo.info.LimMinExp = 60;
    ciclo.info.LimMaxExp = 120;
    ciclo.info.LimMinComp = -60;
    ciclo.info.LimMaxComp = -120;
    Graficar("Fuerza_Vs_Posicion_Produccion", ciclo, 0, clRed);
    TChart* chart = Chart("Fuerza_Vs_Posicion_Produccion");
    // Fixed ranges leave a margin around the loop, which spans 10 to 50 mm and -150 to 150, so its
    // top and bottom are not cut off.
    chart->getLeftAxis()->SetMinMax(-160, 160);
    chart->getBottomAxis()->SetMinMax(0, 60);
    TBitmap foto;
    vcl::testing::Capture(chart, &foto);
    EXPECT_TRUE(vcl::testing::SavePng(&foto, fixture::Artefacto("fuerza_posicion_produccion.png").c_str()));

    TCanvas lienzo(&foto);
    // The column of position 30, where the loop passes at +150 and -150 and so stays clear of the
    // limit lines' heights.
    const int x = chart->getBottomAxis()->CalcPosValue(30);
    // A horizontal line one pixel thick may fall on the next row.
    const auto negro = [&](double kgf) {
        const int y = chart->getLeftAxis()->CalcPosValue(kgf);
        return lienzo.getPixel(x, y) == clBlack || lienzo.getPixel(x, y + 1) == clBlack;
    };
    for (double limite : {120.0, 60.0, -60.0, -120.0})
        EXPECT_TRUE(negro(limite)) << limite;
    EXPECT_FALSE(negro(90)) << "between the limits";
    // The dashed loop crosses the middle above the top limit and below the bottom one.
    const auto rojo = [&](double desde, double hasta) {
        // Pixel rows grow downwards, so the higher force gives the first row to search.
        const int y0 = chart->getLeftAxis()->CalcPosValue(hasta),
                  y1 = chart->getLeftAxis()->CalcPosValue(desde);
        // Searches 13 columns as well as the rows, since a single column could fall into a gap of
        // the dashed curve.
        for (int y = y0; y <= y1; ++y)
            for (int dx = -6; dx <= 6; ++dx)
                if (lienzo.getPixel(x + dx, y) == clRed) return true;
        return false;
    };
    EXPECT_TRUE(rojo(130, 160));
    EXPECT_TRUE(rojo(-160, -130));
    EXPECT_FALSE(rojo(-110, 110));
}

TEST_F(SeriesTest, LimitLinesNeedFinitePositionsWithinAStroke) {
    Crear();
    struct Caso {
        const char* por_que;
        std::vector<float> posiciones;
        std::size_t lineas;
        // Points in each limit line, written as the steps' points plus the closing one.
        int puntos;
    };
    // The count follows the span rounded up: 5.0 to 6.5 gives points at 5, 6 and 7, and a single
    // position gives one. The bound is inclusive, so 10,000 mm still draws 10,001 points while
    // 12,000 mm draws none.
    const Caso casos[] = {
        {"limits of 0 still draw, at zero", {5.0f, 6.5f}, 4, 3 + 1},
        {"one sample", {7.0f}, 4, 1 + 1},
        {"a position that is no number", {5.0f, NAN, 6.0f}, 0, 0},
        {"an infinite position", {5.0f, INFINITY}, 0, 0},
        {"a span past 10,000 mm from a damaged file", {-6000.0f, 6000.0f}, 0, 0},
        {"a span of exactly 10,000 mm", {0.0f, 10000.0f}, 4, 10001 + 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.por_que);
        Ciclo ciclo;
        ciclo.canales["Posicion"] = c.posiciones;
        ciclo.canales["Fuerza"] = std::vector<float>(c.posiciones.size(), 1.0f);
        Graficar("Fuerza_Vs_Posicion_Produccion", ciclo);
        // The 1 is the cycle's own curve, which is made even when its positions rule out the limit
        // lines.
        ASSERT_EQ(series.size(), 1 + c.lineas);
        for (std::size_t i = 1; i <= c.lineas; ++i) {
            EXPECT_EQ(Linea(i)->getCount(), c.puntos);
            // The limits are left at 0 while the force is 1, so a height of 0 also shows that this
            // is a limit line and not the curve.
            EXPECT_EQ(Linea(i)->MaxYValue(), 0);
        }
        fixture::Borrar(series);
    }
}

} // namespace
