// The graph base: enabling and disabling against the tool bar's width, the window states of the button, the
// repaint of flagged graphs, the live series and its points counted over all graphs, the style table.

#include "tests/charting/BibliotecaFixture.h"

#include "platform/tee/TeeTesting.h"
#include "platform/vcl/TestingInput.h"

using fixture::Punto;
using fixture::Puntos;

namespace {

// Each test starts with two enabled graphs, so the bar is 44 pixels wide and the main form has two
// chart windows.
class GraficoTest : public fixture::BibliotecaTest {
protected:
    void SetUp() override {
        BibliotecaTest::SetUp();
        Crear({"Fuerza_Vs_Tiempo", "Posicion_Vs_Tiempo"});
    }
};

TEST_F(GraficoTest, EnablingOrDisablingTwiceAndRepeatedClicksKeepTheBarAsWideAsItsShownButtons) {
    VekGrafico* velocidad = Grafico("Velocidad_Vs_Tiempo");
    ASSERT_EQ(barra->getWidth(), 44);
    struct Paso {
        const char* que;
        std::function<void()> hacer;
        // Width of the bar after the step: 66 with the third button shown, 44 without it.
        int ancho;
        int ventanas;
    };
    auto* grupo = new TGroupBox(principal);
    grupo->setParent(principal);
    grupo->SetBounds(0, 0, 400, 500);
    fabrica->PoblarConfigEntornoCheckboxes(grupo);
    auto* caja = dynamic_cast<TCheckBox*>(grupo->FindComponent("CheckBoxVelocidad_Vs_Tiempo"));
    ASSERT_NE(caja, nullptr);
    // The steps run in order, each from the state the last one left, so they cannot be rearranged.
    // The repeated ones would show a width added or taken off twice, for example 88 or 22 in place
    // of 66 and 44.
    const Paso pasos[] = {
        {"enable", [&] { velocidad->Enable(); }, 66, 3},
        {"enable again", [&] { velocidad->Enable(); }, 66, 3},
        {"disable", [&] { velocidad->Disable(); }, 44, 2},
        {"disable again", [&] { velocidad->Disable(); }, 44, 2},
        {"box ticked", [&] { vcl::testing::MouseClick(caja, mbLeft, TShiftState(), 5, 5); }, 66, 3},
        {"right click on the ticked box",
         [&] { vcl::testing::MouseClick(caja, mbRight, TShiftState(), 5, 5); }, 66, 3},
        {"box ticked in code, no click", [&] { caja->setChecked(true); }, 66, 3},
        {"mouse-up on the ticked box", [&] { velocidad->GUIChecBoxClicked(); }, 66, 3},
        {"box cleared", [&] { vcl::testing::MouseClick(caja, mbLeft, TShiftState(), 5, 5); }, 44, 2},
        {"mouse-up on the cleared box", [&] { velocidad->GUIChecBoxClicked(); }, 44, 2},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        p.hacer();
        EXPECT_EQ(barra->getWidth(), p.ancho);
        EXPECT_EQ(principal->getMDIChildCount(), p.ventanas);
        // The expected state follows from the width: at 66 the velocity graph's button is shown,
        // and its window must then be a visible MDI child.
        const bool habilitado = p.ancho == 66;
        EXPECT_EQ(velocidad->getEnabled(), habilitado);
        EXPECT_EQ(Boton("Velocidad_Vs_Tiempo")->getVisible(), habilitado);
        EXPECT_EQ(velocidad->getVentana()->getVisible(), habilitado);
        EXPECT_EQ(velocidad->getVentana()->getFormStyle(), habilitado ? fsMDIChild : fsNormal);
    }
}

TEST_F(GraficoTest, TheButtonTurnsItsWindowNormalThenMaximizedInTurnAndBringsItToTheFront) {
    VekGrafico* fuerza = Grafico("Fuerza_Vs_Tiempo");
    TGraf* ventana = fuerza->getVentana();
    TToolButton* boton = Boton("Fuerza_Vs_Tiempo");
    // Puts the other window in front, so that the first click really has to bring this one
    // forward.
    Grafico("Posicion_Vs_Tiempo")->getVentana()->BringToFront();
    ASSERT_FALSE(ventana->getActive());

    // The state is 0 until the first click and then alternates between 1 and 2. It never returns
    // to 0, so the third click gives a normal window again.
    const std::pair<int, TWindowState> esperados[] = {
        {1, wsNormal}, {2, wsMaximized}, {1, wsNormal}, {2, wsMaximized}};
    EXPECT_EQ(fuerza->getEstadoForm(), 0);
    for (const auto& [estado, ventanaEstado] : esperados) {
        vcl::testing::MouseClick(boton, mbLeft, TShiftState(), 5, 5);
        EXPECT_EQ(fuerza->getEstadoForm(), estado);
        EXPECT_EQ(ventana->getWindowState(), ventanaEstado);
        EXPECT_TRUE(ventana->getActive());
        EXPECT_EQ(principal->getActiveMDIChild(), ventana);
    }
}

TEST_F(GraficoTest, ActualizarRepaintsOnlyTheFlaggedGraphsOnce) {
    TChart* fuerza = Chart("Fuerza_Vs_Tiempo");
    TChart* posicion = Chart("Posicion_Vs_Tiempo");
    // Clears the flags left from making the graphs, so that the counts below start from a settled
    // state.
    fabrica->ActualizarGraficosHabilitados(); // whatever the making flagged
    const int antesFuerza = vcl::testing::PaintCount(fuerza);
    const int antesPosicion = vcl::testing::PaintCount(posicion);

    // Flags the graph even though no live series was started, which makes it a simple way to ask
    // for a repaint.
    Grafico("Fuerza_Vs_Tiempo")->BorrarSerieTiempoReal();
    fabrica->ActualizarGraficosHabilitados();
    EXPECT_EQ(vcl::testing::PaintCount(fuerza), antesFuerza + 1);
    EXPECT_EQ(vcl::testing::PaintCount(posicion), antesPosicion);
    // The update took the flag away, so a second one paints nothing.
    fabrica->ActualizarGraficosHabilitados();
    EXPECT_EQ(vcl::testing::PaintCount(fuerza), antesFuerza + 1);
}

TEST_F(GraficoTest, ALivePointNeedsALiveSeriesAndBothChannelsAndEvery2000thFlagsTheGraphCalled) {
    VekGrafico* fuerza = Grafico("Fuerza_Vs_Tiempo");
    VekGrafico* posicion = Grafico("Posicion_Vs_Tiempo");
    float t = 1.5f, f = 20.0f, p = 7.25f;
    // Holds the channels of both graphs, so the same map can be sent to either. The three maps
    // after it each lack one thing the force graph needs: the X key, the X value or the Y key.
    MapaMediciones completa = {{"Tiempo", &t}, {"Fuerza", &f}, {"Posicion", &p}, {"Velocidad", &p}};
    MapaMediciones sinX = {{"Fuerza", &f}, {"Posicion", &p}};
    MapaMediciones xNulo = {{"Tiempo", nullptr}, {"Fuerza", &f}, {"Posicion", &p}};
    MapaMediciones sinY = {{"Tiempo", &t}, {"Posicion", &p}};

    // Never started: nothing added, nothing counted.
    for (int i = 0; i < 10; ++i)
        fuerza->AgregarMedicionRT(completa);
    // The one series is the chart's own; the live series is added after it and has index 1.
    EXPECT_EQ(Chart("Fuerza_Vs_Tiempo")->getSeriesCount(), 1);

    for (VekGrafico* g : {fuerza, posicion})
        g->AgregarSerieTiempoReal();
    ASSERT_EQ(Chart("Fuerza_Vs_Tiempo")->getSeriesCount(), 2);
    const TChartSeries* viva = Chart("Fuerza_Vs_Tiempo")->getSeries(1);
    EXPECT_EQ(viva->getColor(), clBlack);
    EXPECT_FALSE(dynamic_cast<const TLineSeries*>(viva)->getPointer()->getVisible());
    EXPECT_EQ(dynamic_cast<const TLineSeries*>(viva)->getLinePen()->getStyle(), psDot);
    EXPECT_FALSE(viva->getMarks()->getVisible());
    // Incomplete measurements add no point and do not count towards the 2000 either; otherwise the
    // sums below would be off by three.
    for (MapaMediciones* incompleta : {&sinX, &xNulo, &sinY})
        fuerza->AgregarMedicionRT(*incompleta);
    EXPECT_EQ(viva->getCount(), 0);

    fuerza->AgregarMedicionRT(completa);
    EXPECT_EQ(Puntos(viva), (std::vector<Punto>{{1.5, 20.0, ""}}));

    // Counted over both graphs: the calls so far are 1; the 2000th is the position graph's.
    auto pintadas = [&](VekGrafico* g) { return vcl::testing::PaintCount(g->getVentana()->Chart1); };
    // Uses up the flags set so far, so that a later repaint can come from the counter alone.
    fabrica->ActualizarGraficosHabilitados();
    int llamadas = 1;
    // Sends measurements to the two graphs in turn until the total reaches hasta. The total is 1
    // at the start, so call 2 goes to the position graph, as do all even calls.
    auto alternar = [&](int hasta) {
        while (llamadas < hasta) {
            (llamadas % 2 == 0 ? fuerza : posicion)->AgregarMedicionRT(completa);
            ++llamadas;
        }
    };
    for (int ronda : {2000, 4000}) {
        SCOPED_TRACE(ronda);
        // Stops one call short, at 1999 or 3999, to show that nothing is flagged before the full
        // 2000.
        alternar(ronda - 1);
        const int f0 = pintadas(fuerza), p0 = pintadas(posicion);
        fabrica->ActualizarGraficosHabilitados();
        EXPECT_EQ(pintadas(fuerza), f0);
        EXPECT_EQ(pintadas(posicion), p0);
        alternar(ronda);
        fabrica->ActualizarGraficosHabilitados();
        // The count is shared, but the flag goes only to the graph whose call completes it. The
        // force graph took half the calls and is not repainted.
        EXPECT_EQ(pintadas(fuerza), f0);
        EXPECT_EQ(pintadas(posicion), p0 + 1);
    }
    // The force graph's share is the odd calls from 1 to 3999, and each added one point.
    EXPECT_EQ(viva->getCount(), 2000);

    fuerza->BorrarSerieTiempoReal();
    EXPECT_EQ(Chart("Fuerza_Vs_Tiempo")->getSeriesCount(), 1);
    // A measurement after the live series is gone is ignored; it does not bring the series back.
    fuerza->AgregarMedicionRT(completa);
    EXPECT_EQ(Chart("Fuerza_Vs_Tiempo")->getSeriesCount(), 1);
}

// Indices 1 to 3 each have their own marker and line, and 10 is a circle with a solid line. The
// others tried, on both sides of these, fall back to a circle with a dashed line, so an index
// outside the table is allowed.
TEST(EstilosLinea, StyleIndexChoosesMarkerAndLine) {
    struct Caso {
        int indice;
        TSeriesPointerStyle puntero;
        TPenStyle linea;
    };
    const Caso casos[] = {
        {1, psTriangle, psDot},  {2, psDownTriangle, psDashDot}, {3, psCircle, psDashDotDot},
        {10, psCircle, psSolid}, {-1, psCircle, psDash},         {0, psCircle, psDash},
        {4, psCircle, psDash},   {9, psCircle, psDash},          {11, psCircle, psDash},
    };
    for (const Caso& c : casos) {
        const EstilosLinea estilo(c.indice);
        EXPECT_EQ(estilo.EstiloPuntero, c.puntero) << c.indice;
        EXPECT_EQ(estilo.EstiloLinea, c.linea) << c.indice;
    }
}

} // namespace
