/*
 * Sets up one chart with a Gantt series that runs on both horizontal axes, and routes the chart's
 * events to virtual methods. The constructor hangs a lambda on each event that calls the matching
 * handler, so a derived window changes behaviour by overriding it, not by replacing the event.
 * Presses, moves, releases and series clicks go on to the reading base, which asks TextoX and
 * TextoXPromedio for its X texts. Zooming and scrolling only record that the user moved the view;
 * the time-axis dialog is handed that state when it opens.
 */
#include "charts/GrafTemporal.h"

#include "charts/DialogSetTimeEje.h"
#include "charts/base/DialogSetEje.h"
#include "charts/base/EstiloGrafico.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <memory>

namespace {

constexpr int kAncho = 570;
constexpr int kAlto = 319;

void ConfigurarChart(TChart* chart) {
    chart->setColor(clWhite);
    chart->setMarginTop(5);
    chart->setMarginBottom(5);
    chart->setMarginLeft(2);
    chart->setMarginRight(1);
    chart->getLegend()->setVisible(false);
    chart->getTitle()->setVisible(false);
    chart->getTitle()->getText()->Add("Tiempo");

    TChartAxis* abajo = chart->getBottomAxis();
    // Axis values are date-times, counted in days: 0.5 is labelled 12:00:00. In the format, "nn"
    // stands for the minutes.
    abajo->setDateTime(true);
    abajo->setDateTimeFormat("hh:nn:ss");
    abajo->setLabelsSeparation(50);
    abajo->setLabelStyle(talValue);
    abajo->getGrid()->setSmallDots(true);
    abajo->setMinorTickCount(0);

    TChartAxis* arriba = chart->getTopAxis();
    arriba->setDateTime(true);
    arriba->setDateTimeFormat("dd / MM / yyyy");
    // The separation is the smallest gap between labels in percent; full dates get twice the gap
    // of the times below.
    arriba->setLabelsSeparation(100);
    arriba->getGrid()->setVisible(false);
    arriba->setMinorTickCount(0);

    TChartAxis* izquierda = chart->getLeftAxis();
    izquierda->setAxisValuesFormat("0.#####");
    izquierda->getGrid()->setSmallDots(true);
    izquierda->setMinorTickCount(0);

    chart->getRightAxis()->setVisible(false);
    for (TChartAxis* eje : {izquierda, chart->getRightAxis(), abajo, arriba})
        EstiloTituloEje(eje);
}

} // namespace

TGrafTemporal::TGrafTemporal(TComponent* owner)
    : TForm(owner), TLecturaGrafico(this, TTextosGrafico::Programa) {
    setPosition(poDefault);
    setWidth(kAncho);
    setHeight(kAlto);

    Chart1 = new TChart(this);
    Chart1->setName("Chart1");
    Chart1->setParent(this);
    Chart1->setAlign(alClient);
    ConfigurarChart(Chart1);
    Chart1->OnZoom = [this](TObject* s) { Chart1Zoom(s); };
    Chart1->OnScroll = [this](TObject* s) { Chart1Scroll(s); };
    Chart1->OnUndoZoom = [this](TObject* s) { Chart1UndoZoom(s); };
    Chart1->OnClickSeries = [this](TChart* s, TChartSeries* series, int i, TMouseButton b, TShiftState sh,
                                   int x, int y) { Chart1ClickSeries(s, series, i, b, sh, x, y); };
    Chart1->OnClickAxis = [this](TChart* s, TChartAxis* a, TMouseButton b, TShiftState sh, int x, int y) {
        Chart1ClickAxis(s, a, b, sh, x, y);
    };
    Chart1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart1MouseDown(s, b, sh, x, y);
    };
    Chart1->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { Chart1MouseMove(s, sh, x, y); };
    Chart1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart1MouseUp(s, b, sh, x, y);
    };

    Series3 = new TGanttSeries(this);
    Series3->setName("Series3");
    // One series on both axes keeps them on the same data, so the date above belongs to the time
    // below it.
    Series3->setHorizAxis(aBothHorizAxis);
    Series3->setColorEachPoint(true);
    Series3->setColor(clRed);
    Series3->getPointer()->setStyle(psRectangle);
    Series3->getPointer()->setInflateMargins(true);
    Series3->getMarks()->setVisible(false);
    Series3->setParentChart(Chart1);

    // The style comes last: an MDI child shows at once, and by now the chart, its handlers and the
    // series are in place.
    setFormStyle(fsMDIChild);
}

// The form owns the chart and the series and frees them, so nothing is left to delete here.
TGrafTemporal::~TGrafTemporal() = default;

AnsiString TGrafTemporal::TextoX(double x) const {
    // The sign is written apart because a date-time's time part carries none: -0.25 gives
    // "-06:00:00". Whole days drop out, so 1.5 gives "12:00:00".
    return AnsiString(x < 0 ? "-" : "") + FormatDateTime("hh:nn:ss", std::fabs(x));
}

AnsiString TGrafTemporal::TextoXPromedio(double x) const {
    return FormatDateTime("hh:nn:ss", x);
}

void TGrafTemporal::Chart1Zoom(TObject*) {
    ZoomUsuario = true;
}

void TGrafTemporal::Chart1Scroll(TObject*) {
    ZoomUsuario = true;
}

void TGrafTemporal::Chart1UndoZoom(TObject*) {
    ZoomUsuario = false;
}

void TGrafTemporal::Chart1ClickSeries(TChart* Sender, TChartSeries* Series, int ValueIndex,
                                      TMouseButton Button, TShiftState Shift, int X, int Y) {
    LeerPunto(Sender, Series, ValueIndex, Button, Shift, X, Y);
}

void TGrafTemporal::Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The event passes a plain TObject; a sender that is not a chart is ignored here and in the
    // two handlers below.
    if (auto* chart = dynamic_cast<TChart*>(Sender)) IniciarRectangulo(chart, Button, Shift, X, Y);
}

void TGrafTemporal::Chart1MouseMove(TObject* Sender, TShiftState, int X, int Y) {
    if (auto* chart = dynamic_cast<TChart*>(Sender)) MoverRectangulo(chart, X, Y);
}

void TGrafTemporal::Chart1MouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
    if (auto* chart = dynamic_cast<TChart*>(Sender)) TerminarRectangulo(chart, Button, X, Y);
}

void TGrafTemporal::Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState, int,
                                    int) {
    // A click that belongs to a rectangle being dragged must not open a dialog.
    if (SeleccionandoRectangulo || Button != mbLeft) return;
    if (Axis->getHorizontal()) {
        // The dialog gets the whole chart rather than the clicked axis, since the upper and lower
        // axes show the same time.
        const auto dialogo =
            std::make_unique<TDialogSetTimeEje>(Application, ModoEjeTiempo, ZoomUsuario, Sender);
        dialogo->ShowModal();
    } else {
        const auto dialogo = std::make_unique<TDialogSetEje>(Application, Axis);
        dialogo->ShowModal();
    }
}
