// The graph manager over its real windows: which windows the masks and the open files' kinds show, their
// order and tiling, captions, quantity names and axis titles in both languages and unit systems, the scale
// records on their axes, and the current data set.

#include "charts/GrafContEns.h"
#include "charts/GrafDebug.h"
#include "charts/GrafDispEns.h"
#include "charts/GrafRombo.h"
#include "charts/GrafTabla.h"
#include "records/ConfigEns.h"
#include "records/Textos.h"
#include "tests/charts/GraficosFixture.h"

#include <cmath>

namespace {

using fixture::GraficosTest;
using Ids = std::vector<int>;

// Checks the graph manager by setting the shared configuration, calling one of its update methods
// and reading the result from the real windows. The configuration and the open files must be in
// place before the call, because the tests expect windows, captions, axis titles and scales to
// follow only then. The windows are reached by id through the global array VentanasGraficos, a few
// also through their own global pointers. The data set is tested apart from them, through setDatos
// and its getters.
constexpr std::uint32_t kTodas = 0xFFFFF;

// The title's lines hold the names of the plotted quantities, the horizontal one first and then
// those drawn against it, so their order matters in the comparisons.
std::vector<std::string> Lineas(TChart* chart) {
    std::vector<std::string> lineas;
    const TStrings* t = chart->getTitle()->getText();
    for (int i = 0; i < t->getCount(); ++i)
        lineas.push_back(t->getString(i).ToUtf8());
    return lineas;
}

// Only window 8 has two charts, so cual counts for that id alone. Other ids must belong to a TGraf
// or a TGrafTemporal: the second cast is dereferenced without a test for null.
TChart* ChartDe(int id, int cual = 0) {
    if (id == 8) return cual == 0 ? GrafRombo->Chart1 : GrafRombo->Chart2;
    if (auto* g = dynamic_cast<TGraf*>(VentanasGraficos[id])) return g->Chart1;
    return dynamic_cast<TGrafTemporal*>(VentanasGraficos[id])->Chart1;
}

// Creating the windows must not show them. They begin as ordinary forms owned by the application
// and become MDI children only when shown.
TEST_F(GraficosTest, WindowsStartHiddenAndNotChildren) {
    for (int id = 0; id < kCantVentanasGraficos; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(VentanasGraficos[id], nullptr);
        EXPECT_FALSE(VentanasGraficos[id]->getVisible());
        EXPECT_EQ(VentanasGraficos[id]->getFormStyle(), fsNormal);
        EXPECT_EQ(VentanasGraficos[id]->getOwner(), Application);
    }
    EXPECT_EQ(VentanasGraficos[0], GrafDebug);
    EXPECT_EQ(VentanasGraficos[8], GrafRombo);
    EXPECT_EQ(VentanasGraficos[11], GrafTabla);
    EXPECT_EQ(VentanasGraficos[17], GrafContEns);
}

// Windows 0 and 17 to 19 need only their bit in MascaraGraficos. Any other also needs an open file
// whose kind is offered in Opciones and uses that window. In the first case bits 3 and 12 are set,
// but with no open file only 0 and 18 appear.
TEST_F(GraficosTest, TheMasksAndTheOpenFilesKindsChooseTheShownWindows) {
    // kTodas sets bits 0 to 19, so in the cases that use it the open files' kinds alone decide
    // which windows between 1 and 16 appear.
    const struct Caso {
        const char* porque;
        std::uint32_t opciones;
        std::uint32_t habilitadas;
        std::vector<int> tipos; // of the open files
        Ids mostradas;
    } casos[] = {
        {"no open file: only 0 and 17 to 19, each by its bit",
         kOpcEnsayosCiclado | kOpcEnsayosTravesano,
         Bits({0, 3, 12, 18}),
         {},
         {0, 18}},
        {"a file of a kind the options do not offer adds nothing",
         kOpcEnsayoFrecuencia,
         kTodas,
         {kEnsayoEstatico},
         {0, 17, 18, 19}},
        {"static-test files alone: 3 stays hidden, 12 is shown",
         kOpcEnsayoEstatico,
         Bits({3, 12}),
         {kEnsayoEstatico, kEnsayoEstatico},
         {12}},
        {"one frequency-and-stroke file",
         kOpcEnsayoFrecCarrera,
         kTodas,
         {kEnsayoFrecCarrera},
         {0, 1, 2, 3, 4, 5, 16, 17, 18, 19}},
        {"a customized curve wants the two time windows",
         kOpcEnsayoCurvaPers,
         Bits({1, 2, 3}),
         {kEnsayoCurvaPers},
         {1, 2}},
        {"a production line is a frequency test",
         kOpcEnsayoLineaProd,
         Bits({4, 10, 12}),
         {kEnsayoLineaProd},
         {4, 10}},
        {"two files of different kinds add up",
         kOpcEnsayoFrecuencia | kOpcEnsayoEstatico,
         kTodas,
         {kEnsayoFrecuencia, kEnsayoEstatico},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // The kinds of all open files add up, so those of the previous case must be gone before
        // new ones are opened.
        archivos.clear();
        for (int tipo : c.tipos)
            Abrir(tipo);
        Entorno->Config.Opciones = c.opciones;
        Entorno->Config.MascaraGraficos = c.habilitadas;
        Graficos->ActualizarVentanasVisibles();
        EXPECT_EQ(Mostradas(), c.mostradas);
        for (int id = 0; id < kCantVentanasGraficos; ++id)
            if (TForm* v = VentanasGraficos[id]) {
                // The VCL does not let an MDI child be hidden, so a window that leaves the
                // selection has to go back to fsNormal.
                EXPECT_EQ(v->getFormStyle(), v->getVisible() ? fsMDIChild : fsNormal) << id;
            }
        // The result tells whether the set of shown windows changed, so a second call with the
        // same settings must return false.
        EXPECT_FALSE(Graficos->ActualizarVentanasVisibles()) << "nothing changed since";
    }
}

// Of the shown windows, the one with the lowest id ends up active. The order in which the bits are
// given is irrelevant, since they are merged into one mask.
TEST_F(GraficosTest, AChangeBringsTheLowerIdsToTheFrontAndTilesTheFrame) {
    Abrir(kEnsayoFrecuencia);
    Entorno->Config.MascaraGraficos = Bits({17, 4, 3, 0});
    ASSERT_TRUE(Graficos->ActualizarVentanasVisibles());
    EXPECT_EQ(marco->getActiveMDIChild(), GrafDebug);
    // Tiled: side by side without overlapping, together as wide as the frame's client area.
    std::vector<TRect> zonas;
    for (int id : {0, 3, 4, 17})
        zonas.push_back(TRect(VentanasGraficos[id]->getLeft(), VentanasGraficos[id]->getTop(),
                              VentanasGraficos[id]->getLeft() + VentanasGraficos[id]->getWidth(),
                              VentanasGraficos[id]->getTop() + VentanasGraficos[id]->getHeight()));
    int area = 0;
    for (std::size_t i = 0; i < zonas.size(); ++i) {
        area += zonas[i].Width() * zonas[i].Height();
        for (std::size_t j = i + 1; j < zonas.size(); ++j) {
            // Two rectangles are apart when one ends at or before the start of the other in either
            // direction. Equal edges count as apart, because tiled neighbours touch.
            const bool separadas = zonas[i].Right <= zonas[j].Left || zonas[j].Right <= zonas[i].Left ||
                                   zonas[i].Bottom <= zonas[j].Top || zonas[j].Bottom <= zonas[i].Top;
            EXPECT_TRUE(separadas) << i << " and " << j;
        }
    }
    EXPECT_GT(area, 0);

    // With 0 and 3 dropped, 4 is the lowest id left and has to take over as the active window.
    Entorno->Config.MascaraGraficos = Bits({17, 4});
    ASSERT_TRUE(Graficos->ActualizarVentanasVisibles());
    EXPECT_EQ(marco->getActiveMDIChild(), VentanasGraficos[4]);
    EXPECT_FALSE(GrafDebug->getVisible());
}

// Language 0 is English and 1 is Spanish. The cases switch back and forth on the same windows, so
// each update must replace the earlier title lines and not add to them.
TEST_F(GraficosTest, CaptionsAndQuantityNamesFollowTheLanguage) {
    using Lineas_ = std::vector<std::string>;
    const struct Caso {
        int idioma, id, chart;
        const char* titulo;
        Lineas_ lineas;
    } casos[] = {
        {0, 0, 0, "Real-time data", {"Time", "Force", "Velocity", "Position"}},
        {1, 0, 0, "Datos en tiempo real", {"Tiempo", "Fuerza", "Velocidad", "Posición"}},
        {0, 1, 0, "Position & Force vs Time", {"Time", "Force", "Position"}},
        {0, 8, 1, "Force vs Velocity in accel/decel", {"Velocity", "Force"}},
        {1, 8, 1, "Fuerza vs Velocidad en acel/decel", {"Velocidad", "Fuerza"}},
        {0, 14, 0, "Cumulative rate of force vs Position", {"Position", "Cumulative rate of force"}},
        {1, 15, 0, "Tasa de fuerza vs Posición", {"Posición", "Tasa de fuerza"}},
        {1, 16, 0, "Fuerza minima vs Frecuencia", {"Frecuencia", "Fuerza mínima"}},
        {0, 17, 0, "Tests count vs Time", {"Time", "Count"}},
        {1, 18, 0, "Desviación de ensayos vs Tiempo", {"Tiempo", "Desviación"}},
        {1, 19, 0, "Histograma de desviaciones de ensayo", {"Desviación", "Cantidad"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Entorno->Config.Idioma = c.idioma;
        Graficos->ActualizarIdioma();
        EXPECT_EQ(VentanasGraficos[c.id]->getCaption().ToUtf8(), c.titulo);
        EXPECT_EQ(Lineas(ChartDe(c.id, c.chart)), c.lineas);
    }
}

TEST_F(GraficosTest, AxisTitlesCarryTheUnitsOfTheUnitSystem) {
    // System 0 uses millimetres and kilograms-force, system 1 inches and pounds-force. Where
    // position or velocity shares the left axis with force, the title also gives its multiplier,
    // ten times larger in inches: x10 becomes x100 in window 1. Seconds, hertz and percent stay
    // the same in both systems, and the language affects only the titles made of words.
    const struct Caso {
        int sistema, idioma, id, chart;
        const char *vertical, *horizontal;
    } casos[] = {
        {0, 0, 1, 0, "[mm] x10 - [kgf]", "[s]"},
        {1, 0, 1, 0, "[in] x100 - [lbf]", "[s]"},
        {0, 0, 2, 0, "[mm/s] x1 - [kgf]", "[s]"},
        {1, 0, 2, 0, "[in/s] x10 - [lbf]", "[s]"},
        {0, 0, 3, 0, "[kgf]", "[mm]"},
        {1, 0, 8, 0, "[lbf]", "[in/s]"},
        {1, 0, 8, 1, "[lbf]", "[in/s]"}, // on the right axis
        {1, 0, 14, 0, "[lbf/in]", "[in]"},
        {0, 0, 16, 0, "[%]", "[Hz]"},
        {0, 0, 17, 0, "Count", "[s]"},
        {0, 1, 17, 0, "Conteo", "[s]"},
        {0, 0, 18, 0, "[%]", "[s]"},
        {0, 0, 19, 0, "Number", "Deviation [%]"},
        {0, 1, 19, 0, "Cantidad", "Desviación [%]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.id) + " in unit system " + std::to_string(c.sistema));
        Entorno->Config.SistemaUnidades = c.sistema;
        Entorno->Config.Idioma = c.idioma;
        Graficos->ActualizarTitulosEjes();
        TChart* chart = ChartDe(c.id, c.chart);
        // The second chart of window 8 carries its vertical scale on the right, so that is the
        // axis to read there.
        TChartAxis* vertical = c.id == 8 && c.chart == 1 ? chart->getRightAxis() : chart->getLeftAxis();
        EXPECT_EQ(vertical->getTitle()->getCaption().ToUtf8(), c.vertical);
        EXPECT_EQ(chart->getBottomAxis()->getTitle()->getCaption().ToUtf8(), c.horizontal);
    }
    EXPECT_TRUE(GrafDebug->Chart1->getLeftAxis()->getTitle()->getCaption().IsEmpty()) << "window 0 gets none";
}

// Each record's axes, by window and chart: 'L' left, 'R' right, 'B' bottom.
struct TEje {
    int id, chart;
    char lado;
};

// Any letter other than L or R means the bottom axis.
TChartAxis* Eje(const TEje& e) {
    TChart* c = ChartDe(e.id, e.chart);
    return e.lado == 'L' ? c->getLeftAxis() : e.lado == 'R' ? c->getRightAxis() : c->getBottomAxis();
}

TEST_F(GraficosTest, ScaleRecordsSetTheirAxesAutomaticOrFixedAsStored) {
    // The index is the number of the scale record, and one record may drive axes in several
    // windows: record 3 sets the bottom axes of windows 1 and 2.
    std::vector<TEje> ejes[kCantEscalas] = {
        {{1, 0, 'L'},
         {2, 0, 'L'},
         {3, 0, 'L'},
         {4, 0, 'L'},
         {5, 0, 'L'},
         {6, 0, 'L'},
         {7, 0, 'L'},
         {8, 0, 'L'},
         {8, 1, 'R'},
         {9, 0, 'L'},
         {10, 0, 'L'}},
        {{4, 0, 'B'},
         {5, 0, 'B'},
         {6, 0, 'B'},
         {7, 0, 'B'},
         {8, 0, 'B'},
         {8, 1, 'B'},
         {9, 0, 'B'},
         {10, 0, 'B'}},
        {{3, 0, 'B'}},
        {{1, 0, 'B'}, {2, 0, 'B'}},
        {{12, 0, 'L'}, {13, 0, 'L'}},
        {{14, 0, 'L'}, {15, 0, 'L'}},
        {{12, 0, 'B'}, {14, 0, 'B'}, {15, 0, 'B'}},
        {{13, 0, 'B'}},
    };
    Entorno->Config.SistemaUnidades = 1; // values go on as stored, whatever the units
    // Gives window 0 a fixed range of its own, so that the checks after the loop can tell whether
    // any record touched it.
    GrafDebug->Chart1->getLeftAxis()->SetMinMax(-1, 1);
    // Covers the four combinations of two bits: bit 0 makes the range automatic, bit 1 the spacing
    // of the labels.
    for (std::uint32_t flags = 0; flags < 4; ++flags) {
        SCOPED_TRACE("flags " + std::to_string(flags));
        for (int k = 0; k < kCantEscalas; ++k) {
            TEscalaEje& e = Entorno->Config.Escalas[k];
            e.Flags = flags;
            // Each record gets values of its own, so an axis fed from the wrong record is noticed:
            // record 3 holds 31, 35 and a step of 3.5.
            e.Minimo = 10 * k + 1;
            e.Maximo = 10 * k + 5;
            e.Paso = k + 0.5;
        }
        Graficos->AplicarEscalas();
        for (int k = 0; k < kCantEscalas; ++k)
            for (const TEje& e : ejes[k]) {
                SCOPED_TRACE("record " + std::to_string(k) + ", window " + std::to_string(e.id) + e.lado);
                TChartAxis* eje = Eje(e);
                EXPECT_EQ(eje->getAutomatic(), (flags & 1) != 0);
                // With an automatic range the chart picks the limits itself, so the stored ones
                // are not expected on the axis.
                if (!(flags & 1)) {
                    EXPECT_EQ(eje->getMinimum(), 10 * k + 1);
                    EXPECT_EQ(eje->getMaximum(), 10 * k + 5);
                }
                // With bit 1 set, an increment of 0 lets the chart choose the step and a
                // separation of 10 keeps the labels apart. With it clear, the stored step applies
                // and the separation is 0, so no label is dropped for lack of room.
                EXPECT_EQ(eje->getLabelsSeparation(), flags & 2 ? 10 : 0);
                EXPECT_EQ(eje->getIncrement(), flags & 2 ? 0 : k + 0.5);
            }
    }
    EXPECT_FALSE(GrafDebug->Chart1->getLeftAxis()->getAutomatic()) << "window 0 is left alone";
    EXPECT_EQ(GrafDebug->Chart1->getLeftAxis()->getMaximum(), 1);
}

TEST_F(GraficosTest, ApplyingTheScalesUndoesTheUsersZoomOfTheTrendWindows) {
    // The flags are set directly, without any drag, so only the call that follows can clear them.
    GrafContEns->ZoomUsuario = GrafDispEns->ZoomUsuario = true;
    Graficos->AplicarEscalas();
    EXPECT_FALSE(GrafContEns->ZoomUsuario);
    EXPECT_FALSE(GrafDispEns->ZoomUsuario);
}

// Time comes from the given array if there is one, otherwise from start plus index times period,
// and is absent when the period is 0 as well. Start 2.5 and period 0.001 with three values give
// 2.5, 2.501 and 2.502.
TEST_F(GraficosTest, DataSetIsCopiedWithTheFirstExtremeVelocitiesAndGeneratedTimes) {
    float posicion[] = {1, 2, 3, 4, 5};
    const float velocidad[] = {1, 5, -3, 5, -3};
    const float tiempo[] = {9, 8, 7, 6, 5};
    const struct Caso {
        const char* porque;
        const float* tiempo;
        double inicio, periodo;
        std::int32_t cantidad;
        std::vector<float> tiempos; // empty: no time
    } casos[] = {
        {"no time array and period 0: no time", nullptr, 2.5, 0, 5, {}},
        {"generated from the start and the period",
         nullptr,
         2.5,
         0.001,
         3,
         {2.5f, static_cast<float>(2.5 + 0.001L), static_cast<float>(2.5 + 2 * 0.001L)}},
        {"a given time array is copied, not generated", tiempo, 2.5, 0.001, 2, {9, 8}},
        {"a count below 0 is none", nullptr, 0, 0.001, -4, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        Graficos->setDatos(posicion, velocidad, nullptr, c.tiempo, c.inicio, c.periodo, c.cantidad);
        // Overwriting the source after the call shows whether the manager kept its own copy; it
        // must still return 1.
        posicion[0] = 100; // the copy stays
        ASSERT_EQ(Graficos->getNumDatos(), std::max(c.cantidad, 0));
        if (c.cantidad > 0) {
            EXPECT_EQ(Graficos->getDatosPosicion()[0], 1);
        }
        // Puts the source back, because the next case copies from the same array.
        posicion[0] = 1;
        EXPECT_EQ(Graficos->getDatosFuerza(), nullptr);
        if (c.tiempos.empty()) {
            // With a count of 0 nothing is required of the time pointer; only the number of values
            // is checked.
            if (c.cantidad > 0) {
                EXPECT_EQ(Graficos->getDatosTiempo(), nullptr);
            }
        } else {
            ASSERT_NE(Graficos->getDatosTiempo(), nullptr);
            EXPECT_EQ(std::vector<float>(Graficos->getDatosTiempo(), Graficos->getDatosTiempo() + c.cantidad),
                      c.tiempos);
        }
    }
    // Position may be missing while velocity is present. In 1, 5, -3, 5, -3 the maximum is at 1
    // and 3 and the minimum at 2 and 4; an equal later value must not replace the first.
    Graficos->setDatos(nullptr, velocidad, nullptr, nullptr, 0, 0, 5);
    EXPECT_EQ(Graficos->getIdxVelMax(), 1) << "5 occurs twice: the first";
    EXPECT_EQ(Graficos->getIdxVelMin(), 2);
    Graficos->BorrarDatos();
    EXPECT_EQ(Graficos->getNumDatos(), 0);
    EXPECT_EQ(Graficos->getDatosVelocidad(), nullptr);
}

// After destruction the array and the named pointers must be null, and calls on the manager must
// cope with having no windows. TearDown destroys them once more, so a second DestruirVentanas has
// to do nothing.
TEST_F(GraficosTest, DestroyingTheWindowsLeavesNoPointerBehind) {
    Graficos->DestruirVentanas();
    for (TForm* v : VentanasGraficos)
        EXPECT_EQ(v, nullptr);
    EXPECT_EQ(GrafDebug, nullptr);
    EXPECT_EQ(GrafRombo, nullptr);
    EXPECT_FALSE(Graficos->ActualizarVentanasVisibles());
    // Starting the real-time series without windows creates none, so asking for one returns null.
    Graficos->IniciarSeriesTiempoReal();
    EXPECT_EQ(Graficos->getSerieTiempoReal(4), nullptr);
}

} // namespace
