// The graph windows in the running program on a simulated Kel II: the start-up refresh and the monitoring
// tick show the enabled windows tiled in the settings' language, free cycling with real-time plotting fills
// the debug window and the live list of force against position, and the closing deletes the windows.

#include "charts/GrafDebug.h"
#include "charts/GrafFvsP.h"
#include "charts/Graficos.h"
#include "charts/ListaSeriesRt.h"
#include "machine/GraficosAccion.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/TestingInput.h"
#include "records/GraficosCiclo.h"
#include "records/Textos.h"
#include "tests/shell/ProgramaKelII.h"

#include <algorithm>

namespace {

// The greatest number of live curves kept at once. It is small so that free cycling fills the list
// soon and goes on at the limit.
constexpr int kCurvas = 3;

class GraficosProgramaTest : public ProgramaKelII {
protected:
    GraficosProgramaTest() { mostrarAlArrancar = true; }
    void AntesDeArrancar() override {
        TEntorno entorno;
        ASSERT_TRUE(entorno.Cargar());
        entorno.Config.Idioma = 1;
        // The bits of windows 0, 3, 4 and 17, which make 0x20019. The test's list of expected
        // windows must name the same four.
        entorno.Config.MascaraGraficos = (1u << 0) | (1u << 3) | (1u << 4) | (1u << 17);
        // The option is added with OR, so the others in the settings file stay as they were.
        entorno.Config.Opciones |= kOpcTiempoReal;
        entorno.Config.CiclosTiempoReal = kCurvas;
        ASSERT_TRUE(entorno.Guardar(AnsiString()));
    }
};

// Right and Bottom lie one past the last pixel, so two windows that merely touch share a
// coordinate and still count as apart.
TRect Zona(const TForm* v) {
    return TRect(v->getLeft(), v->getTop(), v->getLeft() + v->getWidth(), v->getTop() + v->getHeight());
}

TEST_F(GraficosProgramaTest, EnabledWindowsShowTiledAndFreeCyclingPlotsLiveIntoThem) {
    vcl::testing::StepTimers(TForm1::PeriodoTimerVisualMs);
    const int mostradas[] = {0, 3, 4, 17};
    // All the window ids are visited, so a window shown without its bit fails the test just as a
    // missing one does. The menu entry must follow its window.
    for (int id = 0; id < kCantVentanasGraficos; ++id) {
        TForm* v = VentanasGraficos[id];
        const bool esperada =
            std::find(std::begin(mostradas), std::end(mostradas), id) != std::end(mostradas);
        if (!v) continue;
        EXPECT_EQ(v->getVisible(), esperada) << id;
        EXPECT_EQ(form->MenuItemGraf[id]->getVisible(), esperada) << id;
        if (!esperada) continue;
        EXPECT_EQ(v->getFormStyle(), fsMDIChild) << id;
        // The Spanish names begin at index 20 of the table, so window 3 takes entry 23.
        EXPECT_EQ(v->getCaption(), NombresGraficos[20 + id]) << "Spanish, as the settings say";
    }
    // With j starting at i + 1 each pair is compared once, which makes six pairs for four windows.
    // Two rectangles are apart when one ends before the other begins, in either direction.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const TRect a = Zona(VentanasGraficos[mostradas[i]]), b = Zona(VentanasGraficos[mostradas[j]]);
            EXPECT_TRUE(a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top || b.Bottom <= a.Top)
                << "tiled: " << mostradas[i] << " and " << mostradas[j] << " do not overlap";
        }

    // The velocity is typed before the command is dispatched, so that the action starts with it.
    form->EditVelMovAmort->setText("3");
    Despachar(cpCiclarAmort);
    ASSERT_NE(ThreadMovCic, nullptr);
    EXPECT_EQ(ThreadMovCic->getAccion(), amCiclarAmort);
    int mayor = 0;
    // The time at which the list first reached its limit, or -1 while it has not.
    double llegada = -1;
    ASSERT_TRUE(HastaReposo([&](double s) {
        const int curvas = GrafFvsP->SeriesRtFuerza->getCantidad();
        mayor = std::max(mayor, curvas);
        // The first arrival is kept, since the second of extra cycling is counted from it. That
        // second gives later curves the chance to push the list past three, which mayor would
        // record.
        if (curvas == kCurvas && llegada < 0) llegada = s;
        // A second more at the limit, then stopped by code 3.
        if (llegada >= 0 && s > llegada + 1.0 && ThreadProg->getEstado() == amCiclarAmort)
            Despachar(cpDetenerAmort);
    }));
    EXPECT_GE(llegada, 0) << "the list reached its count";
    EXPECT_EQ(mayor, kCurvas) << "and never went past it";

    for (int i = 0; i < TGrafDebug::kCantSeries; ++i)
        ASSERT_NE(GrafDebug->Series[i], nullptr) << i;
    // Free cycling feeds the first three series. The remaining ones must exist but stay empty.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(GrafDebug->Series[i]->getCount(), 100) << "position, velocity, force";
    for (int i = 3; i < TGrafDebug::kCantSeries; ++i)
        EXPECT_EQ(GrafDebug->Series[i]->getCount(), 0) << i;
    const TLineSeries* fuerza = GrafDebug->Series[2];
    const double ultima = fuerza->getXValue(fuerza->getCount() - 1);
    TChartAxis* abajo = GrafDebug->Chart1->getBottomAxis();
    EXPECT_DOUBLE_EQ(abajo->getMaximum(), ultima) << "the bottom axis ends at the newest point";
    // With the newest point at 14.2 s the axis would run from 4.2 to 14.2.
    EXPECT_DOUBLE_EQ(abajo->getMaximum() - abajo->getMinimum(), 10.0) << "and shows the last 10 s";

    // The tiled windows with the debug window's last 10 s.
    Application->ProcessMessages();
    TBitmap foto;
    vcl::testing::Capture(form, &foto);
    EXPECT_TRUE(vcl::testing::SavePng(&foto, VENTRIX_ARTEFACTS "/shell/ventana_principal_graficos.png"));

    // The close handler is called directly and receives the action by reference, so the test can
    // see that it did not refuse the closing.
    TCloseAction accion = caFree;
    form->FormClose(form, accion);
    EXPECT_EQ(accion, caFree);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());
    // The slots must be set to null as well as the windows deleted, or code that tests a slot
    // would use a dead window.
    for (TForm* v : VentanasGraficos)
        EXPECT_EQ(v, nullptr);
    EXPECT_EQ(GrafDebug, nullptr);
    EXPECT_EQ(GraficosAccion, nullptr);
    EXPECT_EQ(GraficosCiclo, nullptr);
}

} // namespace
