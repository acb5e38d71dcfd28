// What the graph windows add to the base chart window, through their shown charts: the debug window's
// series, the accel/decel window's shared ranges and widths, the widened range of the rate windows, the
// histogram's readout and scrolling, the curve preview, and which axis clicks open the axis dialog.

#include "charts/DialogSetEscalasGraf.h"
#include "charts/GrafDebug.h"
#include "charts/GrafDistribDisp.h"
#include "charts/GrafFvsP.h"
#include "charts/GrafFvsVp.h"
#include "charts/GrafRombo.h"
#include "charts/GrafTrack_FminvsFrec.h"
#include "charts/GrafTrav_FvsP.h"
#include "charts/GrafTrav_KaccvsP.h"
#include "charts/GrafTrav_KvsP.h"
#include "charts/Graf_CurvaTrack.h"
#include "charts/base/DialogSetEje.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "tests/charts/VentanasFixture.h"

#include <functional>
#include <memory>

using fixture::ItemsAbiertos;
using fixture::PixelDe;
using vcl::testing::MouseClick;
using Items = std::vector<std::string>;

namespace {

// Builds each graph window in the test, puts short hand-made curves on its charts, repaints or
// sends mouse input, and then reads back the axes, series, popups and dialogs. The base fixture's
// settings and MDI frame must exist before a window is made, and they outlive it. Curves come from
// Curva and stay in curvas, which the test owns, so they are released before the frame is deleted,
// and earlier where a fixture or a loop drops the window itself. HistogramaTest extends the
// fixture with one window whose titles and axis ranges are fixed, so that data values map to known
// places for the mouse.
class VentanasGraficosTest : public fixture::VentanasTest {
protected:
    // A curve of its own on the chart, owned by the test.
    TLineSeries* Curva(TChart* chart, std::initializer_list<std::pair<double, double>> puntos,
                       TVertAxis eje = aLeftAxis, const char* titulo = "Force") {
        // The null owner leaves curvas as the one that deletes the series; an owning component
        // would delete it a second time.
        curvas.push_back(std::make_unique<TLineSeries>(nullptr));
        TLineSeries* s = curvas.back().get();
        s->setTitle(titulo);
        s->setVertAxis(eje);
        s->getPointer()->setVisible(true);
        for (const auto& [x, y] : puntos)
            s->AddXY(x, y);
        s->setParentChart(chart);
        return s;
    }
    // The base part deletes the frame, so it runs last, once the curves are gone.
    void TearDown() override {
        curvas.clear();
        VentanasTest::TearDown();
    }
    std::vector<std::unique_ptr<TLineSeries>> curvas;
};

TEST_F(VentanasGraficosTest, TheDebugWindowMakesItsEightSeriesAnewInFixedColours) {
    TGrafDebug graf(nullptr);
    EXPECT_EQ(graf.Series[0], nullptr);
    graf.CrearSeries();
    // This point marks the first set: the zero counts below show that the second call left new,
    // empty series in the array.
    graf.Series[2]->AddXY(1, 2);
    graf.CrearSeries();
    const TColor colores[] = {
        clRed,     clGreen, clBlue, static_cast<TColor>(0xC0C000), static_cast<TColor>(0x004080),
        clFuchsia, clBlack, clGray};
    // One series besides the eight is on the chart. Had the second call kept the first set, the
    // count would be 1 + 16.
    EXPECT_EQ(graf.Chart1->getSeriesCount(), 1 + 8) << "the first eight went";
    for (int i = 0; i < TGrafDebug::kCantSeries; ++i) {
        SCOPED_TRACE(i);
        TLineSeries* s = graf.Series[i];
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getCount(), 0);
        EXPECT_EQ(s->getColor(), colores[i]);
        EXPECT_EQ(s->getTitle(), "Var");
        EXPECT_EQ(s->getParentChart(), graf.Chart1);
        EXPECT_EQ(s->getXValuesOrder(), loNone);
        EXPECT_TRUE(s->getPointer()->getVisible());
        EXPECT_EQ(s->getPointer()->getStyle(), psCircle);
        EXPECT_FALSE(s->getPointer()->getPen()->getVisible());
        // The series belong to Application and not to the window, so destroying the window does
        // not delete them through ownership.
        EXPECT_EQ(s->getOwner(), Application);
    }
}

TEST_F(VentanasGraficosTest, BothHalvesOfTheAccelDecelWindowShareTheirRanges) {
    TGrafRombo graf(nullptr);
    EXPECT_TRUE(graf.Chart2->getBottomAxis()->getInverted());
    EXPECT_FALSE(graf.Chart2->getLeftAxis()->getVisible());
    EXPECT_FALSE(graf.Chart1->getRightAxis()->getVisible());
    // Each half lacks something that only the other has. The left curve holds the vertical
    // extremes, -20 and 300, while the right one spans just 10 to 100; the right curve holds the
    // highest velocity, 80 against 50. An axis fitted to its own curve alone would fail the checks
    // below.
    Curva(graf.Chart1, {{0, -20}, {50, 300}});
    Curva(graf.Chart2, {{0, 10}, {80, 100}}, aRightAxis);
    // Both halves are painted before any range is read, since the expected ranges depend on the
    // curves of both.
    graf.Chart1->Repaint();
    graf.Chart2->Repaint();
    TChartAxis* izquierdo = graf.Chart1->getLeftAxis();
    TChartAxis* derecho = graf.Chart2->getRightAxis();
    EXPECT_GE(derecho->getMaximum(), 300) << "the right half reaches the left half's peak";
    EXPECT_LE(derecho->getMinimum(), -20);
    EXPECT_DOUBLE_EQ(izquierdo->getMaximum(), derecho->getMaximum());
    EXPECT_DOUBLE_EQ(izquierdo->getMinimum(), derecho->getMinimum());
    // Both velocity axes run to the larger of the two halves' highest velocities, margins apart.
    EXPECT_GE(graf.Chart1->getBottomAxis()->getMaximum(), 80);
    EXPECT_GE(graf.Chart2->getBottomAxis()->getMaximum(), 80);
    EXPECT_LE(graf.Chart1->getBottomAxis()->getMinimum(), 0);

    TBitmap foto;
    // The picture is kept for people to look at; the test only requires that it could be saved. It
    // is taken before the resize below, with both curves in place.
    vcl::testing::Capture(&graf, &foto);
    EXPECT_TRUE(vcl::testing::SavePng(&foto, fixture::Artefacto("graf_rombo.png").c_str()));

    // Both charts get the same whole width, and the second starts where 400 pixels end. Of the 809
    // pixels, 9 are left outside the two charts.
    graf.setWidth(809);
    EXPECT_EQ(graf.Chart1->getWidth(), 400);
    EXPECT_EQ(graf.Chart2->getWidth(), 400);
    EXPECT_EQ(graf.Chart2->getLeft(), 400);
}

TEST_F(VentanasGraficosTest, RateWindowsWidenTheirVerticalRangeBeyondTheCurves) {
    // Factories rather than windows, so that just one window exists at a time, made inside the
    // loop.
    const std::function<std::unique_ptr<TGraf>()> ventanas[] = {
        [] { return std::make_unique<TGrafTrav_KaccvsP>(nullptr); },
        [] { return std::make_unique<TGrafTrav_KvsP>(nullptr); },
        [] { return std::make_unique<TGrafTrack_FminvsFrec>(nullptr); },
    };
    for (const auto& crear : ventanas) {
        const std::unique_ptr<TGraf> graf = crear();
        // The windows are handled as TGraf, but typeid on the object gives the derived class,
        // which names the failing window.
        SCOPED_TRACE(typeid(*graf).name());
        Curva(graf->Chart1, {{1, 10}, {2, 20}, {3, 15}});
        graf->Chart1->Repaint();
        // The curve spans 10 to 20, so each limit must lie at least 15 beyond it, one and a half
        // times the span: 10 - 15 = -5 and 20 + 15 = 35.
        EXPECT_LE(graf->Chart1->getLeftAxis()->getMinimum(), -5);
        EXPECT_GE(graf->Chart1->getLeftAxis()->getMaximum(), 35);
        // The curve goes before the window, which is destroyed at the end of this pass.
        curvas.clear();
    }
}

TEST_F(VentanasGraficosTest, TheOriginIsAlwaysInViewOfTheForceAgainstPeakVelocityWindow) {
    TGrafFvsVp graf(nullptr);
    // Both coordinates stay well above zero, so a range fitted to the curve alone would leave the
    // origin out.
    Curva(graf.Chart1, {{50, 100}, {80, 200}});
    graf.Chart1->Repaint();
    EXPECT_LE(graf.Chart1->getBottomAxis()->getMinimum(), 0);
    EXPECT_LE(graf.Chart1->getLeftAxis()->getMinimum(), 0);
}

class HistogramaTest : public VentanasGraficosTest {
protected:
    void SetUp() override {
        VentanasGraficosTest::SetUp();
        graf = std::make_unique<TGrafDistribDisp>(nullptr);
        // The readout takes its label from the first title line, which is why the expected texts
        // start with "Deviation".
        graf->Chart1->getTitle()->getText()->Clear();
        graf->Chart1->getTitle()->getText()->Add("Deviation");
        graf->Chart1->getTitle()->getText()->Add("Number");
        // Fixed ranges keep the pixels of the bins predictable: two bins cover 0 to 0.2 with 0.05
        // to spare on each side, and counts up to 15 fit below 20.
        graf->Chart1->getBottomAxis()->SetMinMax(-0.05, 0.25);
        graf->Chart1->getLeftAxis()->SetMinMax(0, 20);
    }
    // The curves leave first, then the window whose chart shows them, then the frame.
    void TearDown() override {
        curvas.clear();
        graf.reset();
        VentanasGraficosTest::TearDown();
    }
    // A file's histogram: two points per bin, at its start and end, at its count.
    TLineSeries* Bins(std::initializer_list<double> cuentas) {
        // Starts with no points; the title is what the readout puts before the count.
        TLineSeries* s = Curva(graf->Chart1, {}, aLeftAxis, "A.kel");
        double x = 0;
        // Bins({5, 15}) gives the points (0, 5), (0.1, 5), (0.1, 15) and (0.2, 15). Even indices
        // are therefore bin starts and odd ones bin ends.
        for (double c : cuentas) {
            s->AddXY(x, c);
            s->AddXY(x + 0.1, c);
            x += 0.1;
        }
        return s;
    }
    // Clicks exactly on the point with this index, using the pixel the axes give after a repaint.
    void ClicDerecho(TLineSeries* s, int indice) {
        const TPoint p = PixelDe(graf->Chart1, s->getXValue(indice), s->getYValue(indice));
        MouseClick(graf->Chart1, mbRight, TShiftState(), p.X, p.Y);
    }
    std::unique_ptr<TGrafDistribDisp> graf;
};

TEST_F(HistogramaTest, ABinsStartReadsItsCountAndShareAndItsEndReadsNothing) {
    TLineSeries* s = Bins({5, 15});
    // The share is of the sum over bins, with each bin counted once: 5 / (5 + 15) = 25%. Summing
    // all four points would give 40 and a share of 12.5%.
    ClicDerecho(s, 0);
    EXPECT_EQ(ItemsAbiertos(), (Items{"A.kel: 5 (25%)", "Deviation: (0, 0.1]"}));
    // Forgets the first popup, so that the zero count below speaks for the next click alone.
    vcl::testing::ResetPopups();
    ClicDerecho(s, 1);
    EXPECT_EQ(vcl::testing::PopupCount(), 0);
    // Points 1 and 2 share x = 0.1 and differ only in height, so this click also shows that the
    // start of the second bin is told apart from the end of the first.
    ClicDerecho(s, 2);
    EXPECT_EQ(ItemsAbiertos(), (Items{"A.kel: 15 (75%)", "Deviation: (0.1, 0.2]"}));
}

TEST_F(HistogramaTest, CountsAddingUpToZeroReadAsAShareOfZero) {
    TLineSeries* s = Bins({0, 0});
    // With a total of 0 the share would be 0 / 0; the readout must still give a plain 0%.
    ClicDerecho(s, 2);
    EXPECT_EQ(ItemsAbiertos(), (Items{"A.kel: 0 (0%)", "Deviation: (0.1, 0.2]"}));
}

TEST_F(HistogramaTest, TheCountAxisScrolledBelowZeroStartsAtZeroAgain) {
    TChartAxis* cuentas = graf->Chart1->getLeftAxis();
    // The range moves as a whole: -3 to 7 is raised by 3 and becomes 0 to 10, keeping its span of
    // 10 instead of being cut to 0 to 7.
    cuentas->SetMinMax(-3, 7);
    graf->Chart1Scroll(graf->Chart1);
    EXPECT_EQ(cuentas->getMinimum(), 0);
    EXPECT_EQ(cuentas->getMaximum(), 10);

    // A drag of the user's, both ways: never below 0, the span kept.
    for (int dy : {-40, 40}) {
        // Set again on each pass, so the second drag does not start from where the first one
        // ended. Starting at 2 leaves some room above zero before the limit matters.
        cuentas->SetMinMax(2, 12);
        const TPoint a = PixelDe(graf->Chart1, 0.1, 6);
        vcl::testing::MousePress(graf->Chart1, mbRight, TShiftState(), a.X, a.Y);
        vcl::testing::MouseMove(graf->Chart1, TShiftState() << ssRight, a.X, a.Y + dy);
        vcl::testing::MouseRelease(graf->Chart1, mbRight, TShiftState(), a.X, a.Y + dy);
        EXPECT_GE(cuentas->getMinimum(), 0) << dy;
        EXPECT_NEAR(cuentas->getMaximum() - cuentas->getMinimum(), 10, 1e-9) << dy;
        graf->Chart1->UndoZoom();
    }
}

TEST_F(HistogramaTest, NeitherTheCountAxisNorAShiftDragOpensAnything) {
    Bins({5, 15});
    // Twelve pixels left of the bottom axis's minimum, halfway up the count range: outside the
    // plot, beside the count axis.
    const TPoint izquierdo(PixelDe(graf->Chart1, -0.05, 0).X - 12, PixelDe(graf->Chart1, 0, 10).Y);
    MouseClick(graf->Chart1, mbLeft, TShiftState(), izquierdo.X, izquierdo.Y);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());
    // The drag runs from above the first bin down to the right end of the second, so the rectangle
    // encloses points and an empty selection can't explain the missing popup.
    const TPoint a = PixelDe(graf->Chart1, 0, 18), b = PixelDe(graf->Chart1, 0.2, 1);
    vcl::testing::MousePress(graf->Chart1, mbLeft, TShiftState() << ssShift, a.X, a.Y);
    vcl::testing::MouseMove(graf->Chart1, TShiftState() << ssShift << ssLeft, b.X, b.Y);
    vcl::testing::MouseRelease(graf->Chart1, mbLeft, TShiftState() << ssShift, b.X, b.Y);
    EXPECT_EQ(vcl::testing::PopupCount(), 0) << "no rectangle means";
}

TEST_F(VentanasGraficosTest, ThePreviewStaysOnTopInTheLanguageAndUnitsOfTheSettings) {
    const struct Caso {
        int idioma, sistema;
        const char *caption, *tiempo, *posicion, *unidad;
    } casos[] = {{0, 0, "Tracking curve", "Time", "Position", "[mm]"},
                 {1, 1, "Curva de seguimiento", "Tiempo", "Posición", "[in]"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caption);
        // The settings are changed before the window is made, because its texts are checked
        // straight after construction.
        Entorno->Config.Idioma = c.idioma;
        Entorno->Config.SistemaUnidades = c.sistema;
        // Held by pointer so that the test can destroy it in mid-pass and see the global
        // Graf_CurvaTrack go back to null.
        auto vista = std::make_unique<TGraf_CurvaTrack>(nullptr);
        EXPECT_EQ(Graf_CurvaTrack, vista.get());
        EXPECT_EQ(vista->getFormStyle(), fsStayOnTop);
        EXPECT_TRUE(vista->getVisible());
        EXPECT_EQ(vista->getCaption().ToUtf8(), c.caption);
        EXPECT_EQ((Items{LineaTitulo(vista->Chart1, 0).ToUtf8(), LineaTitulo(vista->Chart1, 1).ToUtf8()}),
                  (Items{c.tiempo, c.posicion}));
        EXPECT_EQ(vista->Chart1->getLeftAxis()->getTitle()->getCaption().ToUtf8(), c.unidad);
        EXPECT_EQ(vista->Chart1->getBottomAxis()->getTitle()->getCaption(), "[s]");
        for (auto [serie, color] : {std::pair{vista->SerieA, clRed}, std::pair{vista->SerieB, clGreen}}) {
            EXPECT_EQ(serie->getColor(), color);
            EXPECT_EQ(serie->getTitle().ToUtf8(), c.posicion);
            EXPECT_EQ(serie->getParentChart(), vista->Chart1);
            EXPECT_EQ(serie->getXValuesOrder(), loNone);
            EXPECT_EQ(serie->getPointer()->getStyle(), psCircle);
            EXPECT_TRUE(serie->getPointer()->getVisible());
        }
        // The same check as for the debug window: the point must be gone after the series are made
        // anew, and the count stays at 3 where keeping the old pair would give 5.
        vista->SerieA->AddXY(0, 1);
        vista->CrearSeries();
        EXPECT_EQ(vista->SerieA->getCount(), 0);
        EXPECT_EQ(vista->Chart1->getSeriesCount(), 1 + 2) << "the previous pair went";
        vista.reset();
        EXPECT_EQ(Graf_CurvaTrack, nullptr);
    }
}

TEST_F(VentanasGraficosTest, AnAxisClickOpensTheAxisDialogOnTheDebugAndPreviewWindowsAndTheScalesElsewhere) {
    const char* dinamicas = "configuration of the graphics scale (Frequency test)";
    const char* estaticas = "configuration of the graphics scale (Static test)";
    const struct Caso {
        const char* porque;
        std::function<std::unique_ptr<TGraf>()> crear;
        const char* titulo;
    } casos[] = {
        {"debug window", [] { return std::make_unique<TGrafDebug>(nullptr); }, "Scale configuration"},
        {"curve preview", [] { return std::make_unique<TGraf_CurvaTrack>(nullptr); }, "Scale configuration"},
        {"a shock window opens its scales instead", [] { return std::make_unique<TGrafFvsP>(nullptr); },
         dinamicas},
        {"a traverse window the static ones", [] { return std::make_unique<TGrafTrav_FvsP>(nullptr); },
         estaticas},
        {"the accel/decel window, on either half", [] { return std::make_unique<TGrafRombo>(nullptr); },
         dinamicas},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        const std::unique_ptr<TGraf> graf = c.crear();
        // Clears what the previous case left, so the windows counted at the end belong to this
        // case.
        vcl::testing::ResetResponder();
        std::vector<std::string> titulos;
        // Runs while the dialog is being answered, when its global pointer is set. It takes the
        // first of the three that is not null and records an empty caption if none is, which then
        // fails the comparison.
        auto leer = [&] {
            TForm* d = DialogSetEje                  ? static_cast<TForm*>(DialogSetEje)
                       : DialogSetEscalasGraf_EnsDin ? static_cast<TForm*>(DialogSetEscalasGraf_EnsDin)
                                                     : static_cast<TForm*>(DialogSetEscalasGraf_EnsEst);
            titulos.push_back(d ? d->getCaption().ToUtf8() : "");
        };
        std::vector<TChart*> charts = {graf->Chart1};
        // TGraf offers just Chart1; the accel/decel window's second half has to be reached through
        // its own type.
        if (auto* rombo = dynamic_cast<TGrafRombo*>(graf.get())) charts.push_back(rombo->Chart2);
        for (TChart* chart : charts) {
            // One answer is scripted for each click, before the click, because a modal dialog
            // would hold up MouseClick until answered.
            vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, leer));
            chart->getLeftAxis()->SetMinMax(0, 100);
            chart->getBottomAxis()->SetMinMax(0, 10);
            // Twelve pixels below the bottom axis, at the middle of its range. The left axis
            // starts at 0, so the pixel of y = 0 is the plot's lower edge.
            const TPoint abajo(PixelDe(chart, 5, 0).X, PixelDe(chart, 0, 0).Y + 12);
            MouseClick(chart, mbLeft, TShiftState(), abajo.X, abajo.Y);
        }
        // Expects the same caption once per chart: two for the accel/decel window, one for the
        // others.
        EXPECT_EQ(titulos, std::vector<std::string>(charts.size(), c.titulo));
        EXPECT_EQ(vcl::testing::ShownWindows().size(), charts.size());
    }
}

} // namespace
