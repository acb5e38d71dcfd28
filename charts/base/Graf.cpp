/*
 * Builds the base chart window and routes its events. The constructor makes the chart, connects
 * lambdas to its events and adds one empty series; the chart's lambdas call virtual handlers, so
 * an override in a derived window takes effect without connecting again. The handlers pass the
 * point readout and the drag on to the readout base class, with the chart that sent the event.
 * Axis clicks open a modal dialog, and shortcuts go to another form.
 */
#include "charts/base/Graf.h"

#include "charts/base/DialogSetEje.h"
#include "charts/base/EstiloGrafico.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace {

constexpr int kAncho = 570;
constexpr int kAlto = 319;

} // namespace

TGraf::TGraf(TComponent* owner, TTextosGrafico textos, TForm* principal)
    : TForm(owner), TLecturaGrafico(this, textos), principal_(principal) {
    setCaption(AnsiString::FromUtf8("Gráfico"));
    setPosition(poScreenCenter);
    setWidth(kAncho);
    setHeight(kAlto);
    OnShortCut = [this](TWMKey& msg, bool& handled) { FormShortCut(msg, handled); };

    Chart1 = new TChart(this);
    Chart1->setName("Chart1");
    Chart1->setParent(this);
    Chart1->setAlign(alClient);
    EstiloChart(Chart1);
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

    SeriesInflateMargins1 = new TLineSeries(this);
    SeriesInflateMargins1->setName("SeriesInflateMargins1");
    SeriesInflateMargins1->setTitle("SeriesInflateMargins");
    SeriesInflateMargins1->setColor(clRed);
    SeriesInflateMargins1->setXValuesOrder(loAscending);
    SeriesInflateMargins1->getMarks()->setVisible(false);
    TSeriesPointer* marcador = SeriesInflateMargins1->getPointer();
    marcador->setStyle(psCircle);
    marcador->setVisible(true);
    marcador->setInflateMargins(true);
    marcador->getPen()->setVisible(false);
    SeriesInflateMargins1->setParentChart(Chart1);

    // Comes last because an MDI child is shown at once, and by then the chart and its series are
    // in place.
    setFormStyle(fsMDIChild);
}

TGraf::~TGraf() = default;

void TGraf::Chart1ClickSeries(TChart* Sender, TChartSeries* Series, int ValueIndex, TMouseButton Button,
                              TShiftState Shift, int X, int Y) {
    LeerPunto(Sender, Series, ValueIndex, Button, Shift, X, Y);
}

void TGraf::Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A sender that is not a chart gives null and the event is dropped.
    if (auto* chart = dynamic_cast<TChart*>(Sender)) IniciarRectangulo(chart, Button, Shift, X, Y);
}

void TGraf::Chart1MouseMove(TObject* Sender, TShiftState, int X, int Y) {
    if (auto* chart = dynamic_cast<TChart*>(Sender)) MoverRectangulo(chart, X, Y);
}

void TGraf::Chart1MouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
    if (auto* chart = dynamic_cast<TChart*>(Sender)) TerminarRectangulo(chart, Button, X, Y);
}

void TGraf::Chart1ClickAxis(TChart*, TChartAxis* Axis, TMouseButton Button, TShiftState, int, int) {
    // While a rectangle is in progress the left button belongs to the drag, and a modal dialog
    // must not open in the middle of it.
    if (SeleccionandoRectangulo || Button != mbLeft) return;
    // The smart pointer frees the dialog when the handler returns, after ShowModal has ended.
    const auto dialogo = std::make_unique<TDialogSetEje>(Application, Axis, textos());
    dialogo->ShowModal();
}

void TGraf::FormShortCut(TWMKey& Msg, bool& Handled) {
    TForm* principal = principal_ ? principal_ : Application->getMainForm();
    // Without the test against this, a window that is itself the target would call its own
    // OnShortCut, which leads back here without end. With no target or no handler there, Handled
    // keeps its value.
    if (principal && principal != this && principal->OnShortCut) principal->OnShortCut(Msg, Handled);
}
