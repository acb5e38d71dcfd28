/*
 * Shows the deviation histogram and answers clicks on it. A click on a bin's start point turns the
 * series' values into a count, a share and an interval, written into the popup's two captions. The
 * resolution dialog, when accepted, leads to a rebuild of the summaries through Graficos.
 */
#include "charts/GrafDistribDisp.h"

#include "charts/DialogosEscala.h"
#include "charts/Graficos.h"
#include "platform/vcl/SysUtils.h"

TGrafDistribDisp* GrafDistribDisp = nullptr;

TGrafDistribDisp::TGrafDistribDisp(TComponent* owner) : TGraf(owner) {
    TStrings* titulo = Chart1->getTitle()->getText();
    titulo->Clear();
    titulo->Add(AnsiString::FromUtf8("Dispersión"));
    Chart1->OnMouseDown = nullptr;
    Chart1->OnMouseMove = nullptr;
    Chart1->OnMouseUp = nullptr;
    Chart1->OnScroll = [this](TObject* s) { Chart1Scroll(s); };
    SeriesInflateMargins1->getMarks()->setStyle(smsPercent);
    SeriesInflateMargins1->getMarks()->setVisible(true);
    SeriesInflateMargins1->getPointer()->setVisible(false);
}

void TGrafDistribDisp::Chart1ClickSeries(TChart* Sender, TChartSeries* Series, int ValueIndex,
                                         TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbRight || ValueIndex % 2 != 0 || !X1 || !Y1) return;
    // Every bin is counted twice in the total, once per point.
    double total = 0;
    for (int i = 0; i < Series->getCount(); ++i)
        total += Series->getYValue(i);
    // The total is doubled, hence the factor 200 below: bins of 3 and 1 are stored as 3, 3, 1, 1,
    // the total is 8, and 3 / 8 * 200 gives 75 %.
    const double cuenta = Series->getYValue(ValueIndex);
    // Counts adding up to 0 (every deviation beyond the bins) read as a share of 0, not of 0 / 0.
    const double porcentaje = total != 0 ? cuenta / total * 200 : 0;
    const double desde = Series->getXValue(ValueIndex);
    // The next point is the same bin's end; if it is missing, the interval shrinks to its start.
    const double hasta = ValueIndex + 1 < Series->getCount() ? Series->getXValue(ValueIndex + 1) : desde;
    X1->setCaption(Format("%s: %.5g (%.4g%%)", Series->getTitle(), cuenta, porcentaje));
    Y1->setCaption(Format("%s: (%.5g, %.5g]", LineaTitulo(Sender, 0), desde, hasta));
    const TPoint p = ClientToScreen(TPoint(Sender->getLeft() + X, Y));
    PopupMenuXY->Popup(p.X, p.Y);
}

void TGrafDistribDisp::Chart1ClickAxis(TChart*, TChartAxis* Axis, TMouseButton Button, TShiftState, int,
                                       int) {
    if (Button != mbLeft || Axis != Chart1->getBottomAxis()) return;
    if (MostrarResolucionHistograma() && Graficos) Graficos->ActualizarResumenes();
}

void TGrafDistribDisp::Chart1Scroll(TObject*) {
    TChartAxis* eje = Chart1->getLeftAxis()->getVisible() ? Chart1->getLeftAxis() : Chart1->getRightAxis();
    const double minimo = eje->getMinimum(), maximo = eje->getMaximum();
    // Moving both ends by the minimum keeps the span: -2 to 8 becomes 0 to 10.
    if (minimo < 0) eje->SetMinMax(0, maximo - minimo);
}
