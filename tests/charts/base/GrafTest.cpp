// The base chart window through the mouse on its shown chart: the readout of a point, the means inside a
// Shift-drag rectangle, the axis dialog, the library's texts, and a picture of a rectangle being dragged.

#include "charts/base/Graf.h"

#include "charts/base/DialogSetEje.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "tests/charts/VentanasFixture.h"

#include <memory>
#include <utility>

using fixture::ItemsAbiertos;
using fixture::PixelDe;
using vcl::testing::MouseClick;
using vcl::testing::MouseMove;
using vcl::testing::MousePress;
using vcl::testing::MouseRelease;
using Items = std::vector<std::string>;

namespace {

// A point in axis values, serving both as series data and as a corner of a dragged rectangle; the
// label matters only for series data.
struct Punto {
    double x, y;
    const char* etiqueta = "";
};

class GrafTest : public fixture::VentanasTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the window is built, and TearDown undoes the two in
        // the opposite order.
        VentanasTest::SetUp();
        Nueva();
    }

    // A window whose bottom axis runs 0 .. 10 and whose vertical ones 0 .. 100.
    void Nueva(TTextosGrafico textos = TTextosGrafico::Programa) {
        // The new window is built before the assignment destroys the old one. Pointers to the old
        // window's chart or series are dead after this call.
        graf = std::make_unique<TGraf>(nullptr, textos);
        // Fixed ranges keep the mapping from values to pixels independent of the series a test
        // adds later.
        for (TChartAxis* eje : {graf->Chart1->getLeftAxis(), graf->Chart1->getRightAxis()})
            eje->SetMinMax(0, 100);
        graf->Chart1->getBottomAxis()->SetMinMax(0, 10);
        Titulos({"Velocity", "Force", "Position"});
    }
    void TearDown() override {
        graf.reset();
        VentanasTest::TearDown();
    }

    void Titulos(std::initializer_list<const char*> lineas) {
        TStrings* t = graf->Chart1->getTitle()->getText();
        t->Clear();
        for (const char* l : lineas)
            t->Add(l);
    }

    TChartSeries* Serie(const char* titulo, std::initializer_list<Punto> puntos, TVertAxis eje = aLeftAxis) {
        // Owned by the window, which frees it, so tests keep the returned pointer only while that
        // window lives.
        auto* s = new TPointSeries(graf.get());
        s->setTitle(titulo);
        s->setColor(clBlue);
        s->setVertAxis(eje);
        for (const Punto& p : puntos)
            s->AddXY(p.x, p.y, p.etiqueta);
        s->setParentChart(graf->Chart1);
        return s;
    }

    // Holds only for the axis ranges at the moment of the call, so a test sets its ranges first.
    TPoint Pixel(double x, double y) { return PixelDe(graf->Chart1, x, y); }

    // Shift+left from one point to the other, in values, moving on the way.
    void Rectangulo(Punto desde, Punto hasta) {
        // Both corners become pixels before the press, so nothing that happens during the drag can
        // shift the end point.
        const TPoint a = Pixel(desde.x, desde.y), b = Pixel(hasta.x, hasta.y);
        // The moves carry ssLeft because the button is held down meanwhile; the press and the
        // release name the button as an argument instead.
        const TShiftState arrastre = TShiftState() << ssShift << ssLeft;
        MousePress(graf->Chart1, mbLeft, TShiftState() << ssShift, a.X, a.Y);
        // The stop halfway makes the rectangle change size once before it reaches its final
        // corner.
        MouseMove(graf->Chart1, arrastre, (a.X + b.X) / 2, (a.Y + b.Y) / 2);
        MouseMove(graf->Chart1, arrastre, b.X, b.Y);
        MouseRelease(graf->Chart1, mbLeft, TShiftState() << ssShift, b.X, b.Y);
    }

    std::unique_ptr<TGraf> graf;
};

TEST_F(GrafTest, IsAnMdiChildOfItsSizeWithACrossOverTheChartAndTheDesignItemsUntilTheFirstReadout) {
    EXPECT_EQ(graf->getFormStyle(), fsMDIChild);
    EXPECT_TRUE(graf->getVisible());
    EXPECT_EQ(graf->getCaption().ToUtf8(), "Gráfico");
    EXPECT_EQ(graf->getWidth(), 570);
    EXPECT_EQ(graf->getHeight(), 319);
    EXPECT_EQ(vcl::testing::ShownCursor(graf->Chart1), crCross);
    EXPECT_EQ(graf->SeriesInflateMargins1->getParentChart(), graf->Chart1);
    ASSERT_EQ(graf->PopupMenuXY->getItems()->getCount(), 2);
    EXPECT_EQ(graf->PopupMenuXY->getItems()->getItem(0), graf->X1);
    EXPECT_EQ(graf->X1->getCaption(), "X:");

    Serie("Force", {{2, 20}});
    const TPoint p = Pixel(2, 20);
    MouseClick(graf->Chart1, mbRight, TShiftState(), p.X, p.Y);
    // The first readout drops both design items and clears their pointers. The count is 2 again
    // because the readout brings its own Y and X lines.
    EXPECT_EQ(graf->X1, nullptr);
    EXPECT_EQ(graf->Y1, nullptr);
    EXPECT_EQ(graf->PopupMenuXY->getItems()->getCount(), 2);
    EXPECT_EQ(vcl::testing::LastPopup(), graf->PopupMenuXY);
    EXPECT_EQ(graf->PopupMenuXY->getPopupPoint(), graf->ClientToScreen(p)) << "opened where clicked";
}

// The steps share one window and build on each other: a plain right click stores the reference
// that later Ctrl clicks subtract, so their order matters.
TEST_F(GrafTest, ReadoutIsAbsoluteOrWithCtrlRelativeToTheLastPlainReadout) {
    TChartSeries* fuerza = Serie("Force", {{2, 20}, {3, 31.234567}, {5, 50}});
    TChartSeries* posicion = Serie("Position", {{8, 80}});
    // Its empty title matches the reference name before any plain readout, which is why it alone
    // answers Ctrl at first.
    TChartSeries* sinTitulo = Serie("", {{6, 40}});
    struct Paso {
        const char* porque;
        TChartSeries* serie;
        int punto;
        TMouseButton boton;
        bool ctrl;
        Items items; // empty: no popup
    };
    // The plain click stores (3, 31.234567). Ctrl on (5, 50) then shows 50 - 31.234567 = 18.765
    // and 5 - 3 = 2, and Ctrl on (2, 20) shows -11.235 and -1. The second result proves that the
    // first Ctrl click did not move the reference.
    const Paso pasos[] = {
        {"before any plain readout only an untitled series answers Ctrl", fuerza, 0, mbRight, true, {}},
        {"...with its differences from (0, 0)",
         sinTitulo,
         0,
         mbRight,
         true,
         {"Differential", "-", ": 40", "Velocity: 6"}},
        {"a left click reads nothing", fuerza, 0, mbLeft, false, {}},
        {"plain right click: Y under the series, X under title line 0",
         fuerza,
         1,
         mbRight,
         false,
         {"Force: 31.235", "Velocity: 3"}},
        {"Ctrl on the reference series: differences",
         fuerza,
         2,
         mbRight,
         true,
         {"Differential", "-", "Force: 18.765", "Velocity: 2"}},
        {"Ctrl on another series: nothing", posicion, 0, mbRight, true, {}},
        {"...and the reference was kept",
         fuerza,
         0,
         mbRight,
         true,
         {"Differential", "-", "Force: -11.235", "Velocity: -1"}},
        {"a plain click on another series moves the reference",
         posicion,
         0,
         mbRight,
         false,
         {"Position: 80", "Velocity: 8"}},
        {"...its original values, not the differences",
         posicion,
         0,
         mbRight,
         true,
         {"Differential", "-", "Position: 0", "Velocity: 0"}},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.porque);
        // Each step counts its own popups, so an earlier one must not be left to satisfy the
        // check.
        vcl::testing::ResetPopups();
        const TPoint en = Pixel(p.serie->getXValue(p.punto), p.serie->getYValue(p.punto));
        MouseClick(graf->Chart1, p.boton, p.ctrl ? TShiftState() << ssCtrl : TShiftState(), en.X, en.Y);
        EXPECT_EQ(vcl::testing::PopupCount(), p.items.empty() ? 0 : 1);
        EXPECT_EQ(ItemsAbiertos(), p.items);
    }
    // The reference is still the last plain readout, (8, 80), although a Ctrl click came after it.
    EXPECT_EQ(graf->SerieReferencia, "Position");
    EXPECT_EQ(graf->XReferencia, 8);
    EXPECT_EQ(graf->YReferencia, 80);
}

TEST_F(GrafTest, RectangleShowsTheMeansOfEachQuantityInsideIt) {
    struct Caso {
        const char* porque;
        std::initializer_list<const char*> titulos;
        Punto desde, hasta;
        bool izquierdoOculto;
        Items items;
    };
    // With all of it enclosed, the Force mean is (10 + 20 + 30 + 40) / 4 = 25 at (1 + 2 + 3 + 4) /
    // 4 = 2.5; counting the "-" point at 50 would give 30. With Y from 25 up, (1, 10) and (2, 20)
    // drop out, leaving 70 / 2 = 35 at 7 / 2 = 3.5.
    const Caso casos[] = {
        {"title line 0 only: an empty popup", {"Velocity"}, {0.5, 95}, {9.5, 5}, false, {}},
        {"one mean per quantity; a quantity without points gives 0 and 0",
         {"Velocity", "Force", "Travel"},
         {0.5, 95},
         {9.5, 5},
         false,
         {"Force: 25", "Velocity: 2.5", "-", "Travel: 0", "Velocity: 0", "-"}},
        {"points outside are left out",
         {"Velocity", "Force"},
         {1.5, 95},
         {9.5, 25},
         false,
         {"Force: 35", "Velocity: 3.5", "-"}},
        {"dragged from bottom right to top left",
         {"Velocity", "Force"},
         {9.5, 25},
         {1.5, 95},
         false,
         {"Force: 35", "Velocity: 3.5", "-"}},
        // 95 .. 50 on the left axis is 47.5 .. 25 on the right one.
        {"the left axis hidden: Y through the right axis",
         {"Velocity", "Force"},
         {0.5, 95},
         {9.5, 50},
         true,
         {"Force: 35", "Velocity: 3.5", "-"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // A fresh window per case, so that series, title lines and a hidden axis do not carry over
        // into the next one.
        Nueva();
        // The right axis reads 0 .. 50 where the left one reads 0 .. 100.
        graf->Chart1->getRightAxis()->SetMinMax(0, 50);
        Titulos(c.titulos);
        // Two series of one title add into one quantity; the "-" point only closes the loop.
        Serie("Force", {{1, 10}, {2, 20}, {2.5, 50, "-"}});
        Serie("Force", {{3, 30}, {4, 40}}, aRightAxis);
        // Has to be done before the drag, since the visible axis decides how the rectangle's
        // pixels become Y values.
        graf->Chart1->getLeftAxis()->setVisible(!c.izquierdoOculto);
        vcl::testing::ResetPopups();
        Rectangulo(c.desde, c.hasta);
        EXPECT_EQ(vcl::testing::PopupCount(), 1);
        EXPECT_EQ(ItemsAbiertos(), c.items);
        // Computed again after the drag; it matches the release point only if the axes have not
        // moved.
        const TPoint fin = Pixel(c.hasta.x, c.hasta.y);
        EXPECT_EQ(graf->PopupMenuXY->getPopupPoint(), graf->ClientToScreen(fin)) << "at the release";
        EXPECT_FALSE(graf->SeleccionandoRectangulo);
        EXPECT_TRUE(graf->Chart1->getAllowZoom()) << "the chart's zoom is back";
        EXPECT_EQ(graf->Chart1->getBottomAxis()->getMaximum(), 10) << "and it did not zoom";
    }
}

TEST_F(GrafTest, MeansCountPointsOnTheBoundsAndOnlyActiveSeries) {
    Serie("Force", {{2, 20}, {4, 40}});
    Serie("Force", {{3, 30}})->setActive(false);
    // Called directly with X from 2 to 4 and Y from 20 to 40, because a drag in whole pixels may
    // not land on exact bounds. Both points lie on corners and count: (20 + 40) / 2 = 30 and (2 +
    // 4) / 2 = 3. Position has no series, so it reads 0 and 0.
    graf->MostrarPromediosRectangulo(graf->Chart1, 2, 4, 20, 40);
    EXPECT_EQ(ItemsAbiertos(), (Items{"Force: 30", "Velocity: 3", "-", "Position: 0", "Velocity: 0", "-"}));
}

TEST_F(GrafTest, ALeftClickOnAnAxisOpensTheAxisDialogOnThatAxisAndNothingElseDoes) {
    TChart* chart = graf->Chart1;
    // Value (0, 0) is the lower left corner of the plot, so 12 pixels to its left or below it
    // lands on an axis and outside the plotting area.
    const TPoint izquierdo(Pixel(0, 0).X - 12, Pixel(0, 50).Y), abajo(Pixel(5, 0).X, Pixel(0, 0).Y + 12);
    struct Caso {
        const char* porque;
        TPoint en;
        TMouseButton boton;
        TShiftState shift;
        // Also identifies the axis: the vertical one ends at 100 and the bottom one at 10, so a
        // dialog opened on the wrong axis shows the wrong maximum.
        const char* maximoMostrado; // nullptr: no dialog
    };
    const Caso casos[] = {
        {"left axis", izquierdo, mbLeft, TShiftState(), "100"},
        {"bottom axis", abajo, mbLeft, TShiftState(), "10"},
        {"right button", izquierdo, mbRight, TShiftState(), nullptr},
        {"Shift starts a rectangle instead", abajo, mbLeft, TShiftState() << ssShift, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        vcl::testing::ResetResponder();
        std::string maximo;
        if (c.maximoMostrado)
            vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
                // ASSERT leaves only this lambda, not the test. If the dialog is missing, maximo
                // stays empty and the comparison after the click fails as well.
                ASSERT_NE(DialogSetEje, nullptr);
                // Copied out as a string while the dialog is open, since the dialog no longer
                // exists after the click returns.
                maximo = DialogSetEje->EditMax->getText().str();
            }));
        MouseClick(chart, c.boton, c.shift, c.en.X, c.en.Y);
        EXPECT_EQ(vcl::testing::ShownWindows().size(), c.maximoMostrado ? 1u : 0u);
        if (c.maximoMostrado) {
            EXPECT_EQ(maximo, c.maximoMostrado);
        }
        EXPECT_EQ(DialogSetEje, nullptr) << "deleted when closed";
    }
}

TEST_F(GrafTest, TheLibrarysWindowReadsInEnglishAndItsAxisDialogIsScaleSettings) {
    // Language 1 would give Spanish texts, so the English ones expected of the library's window
    // can only come from its TTextosGrafico value.
    Entorno->Config.Idioma = 1;
    struct Caso {
        TTextosGrafico textos;
        const char *diferencial, *titulo;
    };
    for (const Caso& c : {Caso{TTextosGrafico::Programa, "Diferencial", "Configuración de escala"},
                          Caso{TTextosGrafico::Biblioteca, "Differential", "Scale settings"}}) {
        Nueva(c.textos);
        Serie("Force", {{2, 20}});
        const TPoint p = Pixel(2, 20);
        // The plain readout makes this series the reference; without it the Ctrl click would open
        // no popup and there would be no first item to compare.
        MouseClick(graf->Chart1, mbRight, TShiftState(), p.X, p.Y);
        MouseClick(graf->Chart1, mbRight, TShiftState() << ssCtrl, p.X, p.Y);
        EXPECT_EQ(ItemsAbiertos().at(0), c.diferencial);

        std::string titulo;
        // Queued before the click, as the axis dialog runs its modal loop inside the click.
        vcl::testing::Script(
            vcl::testing::AnswerModal(mrCancel, [&] { titulo = DialogSetEje->getCaption().ToUtf8(); }));
        MouseClick(graf->Chart1, mbLeft, TShiftState(), Pixel(0, 0).X - 12, Pixel(0, 50).Y);
        EXPECT_EQ(titulo, c.titulo);
    }
}

TEST_F(GrafTest, AKeyTypedInTheWindowReachesTheMainFormsShortcutHandlerOnce) {
    // The program's window hands it to the application's main form, the library's to the form it was given.
    TForm biblioteca(nullptr);
    std::vector<std::string> vistos;
    // The handler keeps quien by value because the parameter is gone once registrar returns, while
    // vistos is shared by reference so that both forms write to one list in order.
    auto registrar = [&](const char* quien) {
        return [&vistos, quien](TWMKey& msg, bool& handled) {
            vistos.push_back(std::string(quien) + " " + char(msg.CharCode) +
                             (msg.Shift.Contains(ssCtrl) ? "+ctrl" : ""));
            // Marks the key as dealt with, so it should not travel on to another handler.
            handled = true;
        };
    };
    marco->OnShortCut = registrar("main");
    biblioteca.OnShortCut = registrar("given");
    // The application object outlives this test, so its main form is put back before the results
    // are compared.
    TForm* antes = Application->getMainForm();
    Application->setMainForm(marco);
    // A null form makes the window fall back on the application's main form; otherwise the form it
    // was given receives the key.
    for (TForm* principal : {static_cast<TForm*>(nullptr), &biblioteca}) {
        graf = std::make_unique<TGraf>(nullptr, TTextosGrafico::Programa, principal);
        graf->BringToFront();
        vcl::testing::PressKey(graf->Chart1, 'S', TShiftState() << ssCtrl);
    }
    Application->setMainForm(antes);
    // Comparing the whole list also catches a key delivered twice or to both forms.
    EXPECT_EQ(vistos, (std::vector<std::string>{"main S+ctrl", "given S+ctrl"}));
}

TEST_F(GrafTest, AShiftDragDrawsARedRectangleOverTheSeries) {
    graf->Chart1->getLegend()->setVisible(true);
    auto* a = new TLineSeries(graf.get());
    auto* b = new TLineSeries(graf.get());
    // One line rises from 10 to 80 and the other falls from 90 to 30, so both pass through the
    // rectangle dragged below.
    for (int i = 0; i <= 10; ++i) {
        a->AddXY(i, 10 + 7 * i);
        b->AddXY(i, 90 - 6 * i);
    }
    a->setTitle("Force");
    a->setColor(clBlue);
    b->setTitle("Position");
    b->setColor(clGreen);
    a->setParentChart(graf->Chart1);
    b->setParentChart(graf->Chart1);

    const TPoint desde = Pixel(2, 80), hasta = Pixel(7, 30);
    MousePress(graf->Chart1, mbLeft, TShiftState() << ssShift, desde.X, desde.Y);
    MouseMove(graf->Chart1, TShiftState() << ssShift << ssLeft, hasta.X, hasta.Y);
    TBitmap foto;
    // Taken while the button is still down, because the rectangle is there only during the drag.
    vcl::testing::Capture(graf->Chart1, &foto);
    EXPECT_TRUE(vcl::testing::SavePng(&foto, fixture::Artefacto("graf_rectangulo.png").c_str()));
    TCanvas lienzo(&foto);
    // The edges are sampled at their middles, away from the corners where two of them meet.
    const int medioY = (desde.Y + hasta.Y) / 2, medioX = (desde.X + hasta.X) / 2;
    EXPECT_EQ(lienzo.getPixel(desde.X, medioY), clRed) << "left edge";
    // The right and bottom bounds are exclusive, so the last pixel drawn is one short of the
    // corner.
    EXPECT_EQ(lienzo.getPixel(hasta.X - 1, medioY), clRed) << "right edge";
    EXPECT_EQ(lienzo.getPixel(medioX, desde.Y), clRed) << "top edge";
    EXPECT_EQ(lienzo.getPixel(medioX, hasta.Y - 1), clRed) << "bottom edge";
    // The blue line at X 4 is 10 + 7 * 4 = 38, inside the rectangle, while the green one is at 66.
    // A filled rectangle would hide the blue here.
    const TPoint curva = Pixel(4, 38);
    EXPECT_EQ(lienzo.getPixel(curva.X, curva.Y), clBlue) << "the inside shows the series";

    MouseRelease(graf->Chart1, mbLeft, TShiftState() << ssShift, hasta.X, hasta.Y);
    // The same bitmap is captured again and the left edge sampled at the same pixel, so a red
    // outline left behind would be seen.
    vcl::testing::Capture(graf->Chart1, &foto);
    EXPECT_NE(TCanvas(&foto).getPixel(desde.X, medioY), clRed) << "gone with the release";
}

} // namespace
