/*
 * Draws two charts side by side and keeps their scales equal. The constructor builds Chart2, gives
 * it Chart1's handlers and puts a two-point range series on each chart. Before a chart draws, its
 * number of series is compared with the remembered one; on a change, IgualarRangos reads the
 * extremes of both charts and writes them into both range series, so that the axes cover the same
 * values. AnchoCharts shares the window's width between the halves at each resize.
 */
#include "charts/GrafRombo.h"

#include "charts/DialogosEscala.h"
#include "charts/SerieRango.h"
#include "charts/TextosGraficos.h"
#include "charts/base/EstiloGrafico.h"

#include <algorithm>

TGrafRombo* GrafRombo = nullptr;

namespace {

void TituloProvisorio(TChart* chart) {
    TStrings* titulo = chart->getTitle()->getText();
    titulo->Clear();
    titulo->Add("Velocidad");
}

} // namespace

TGrafRombo::TGrafRombo(TComponent* owner) : TGraf(owner) {
    Chart1->setAlign(alLeft);
    Chart1->getRightAxis()->setVisible(false);
    TituloProvisorio(Chart1);

    Chart2 = new TChart(this);
    Chart2->setName("Chart2");
    Chart2->setParent(this);
    EstiloChart(Chart2);
    TituloProvisorio(Chart2);
    Chart2->setMarginLeft(0);
    Chart2->getBottomAxis()->setInverted(true);
    Chart2->getLeftAxis()->setVisible(false);
    TChartAxis* derecho = Chart2->getRightAxis();
    derecho->setAxisValuesFormat("0.#####");
    derecho->setLabelStyle(talValue);
    derecho->getGrid()->setSmallDots(true);
    // The handlers are copied as they stand now: one put on Chart1 later does not reach Chart2 by
    // itself.
    Chart2->OnClickSeries = Chart1->OnClickSeries;
    Chart2->OnClickAxis = Chart1->OnClickAxis;
    Chart2->OnMouseDown = Chart1->OnMouseDown;
    Chart2->OnMouseMove = Chart1->OnMouseMove;
    Chart2->OnMouseUp = Chart1->OnMouseUp;
    Chart2->setAlign(alLeft);

    SeriesInflateMargins2 = new TLineSeries(this);
    SeriesInflateMargins2->setName("SeriesInflateMargins2");
    SeriesInflateMargins2->setTitle("SeriesInflateMargins");
    SeriesInflateMargins2->setColor(clRed);
    SeriesInflateMargins2->getMarks()->setVisible(false);
    TSeriesPointer* marcador = SeriesInflateMargins2->getPointer();
    marcador->setStyle(psCircle);
    marcador->setVisible(true);
    marcador->setInflateMargins(true);
    marcador->getPen()->setVisible(false);
    SeriesInflateMargins2->setVertAxis(aRightAxis);
    SeriesInflateMargins2->setParentChart(Chart2);

    Series1 = CrearSerieRango(this, "Series1", Chart1, aLeftAxis);
    Series2 = CrearSerieRango(this, "Series2", Chart2, aRightAxis);
    // Both points must exist before the first drawing, because IgualarRangos overwrites points 0
    // and 1 and adds none.
    for (TPointSeries* s : {Series1, Series2}) {
        s->AddXY(0, 0);
        s->AddXY(0, 0);
    }
    AnchoCharts();
    Chart1->OnBeforeDrawSeries = [this](TObject* s) { Chart1BeforeDrawSeries(s); };
    Chart2->OnBeforeDrawSeries = Chart1->OnBeforeDrawSeries;
    OnResize = [this](TObject* s) { FormResize(s); };

    SeriesRtAccel = new TListaSeriesRt(Chart1, LiteralGrafico(kLitFuerza), 0);
    SeriesRtDecel = new TListaSeriesRt(Chart2, LiteralGrafico(kLitFuerza), 1);
}

TGrafRombo::~TGrafRombo() {
    delete SeriesRtAccel;
    delete SeriesRtDecel;
}

// Chart2 follows Chart1 from the left.
void TGrafRombo::AnchoCharts() {
    // A window 808 wide gives two halves of 400.
    const int ancho = (getWidth() - 8) / 2;
    Chart1->setWidth(ancho);
    Chart2->setLeft(ancho);
    Chart2->setWidth(ancho);
}

void TGrafRombo::FormResize(TObject*) {
    AnchoCharts();
}

void TGrafRombo::Chart1BeforeDrawSeries(TObject* Sender) {
    auto* chart = static_cast<TChart*>(Sender);
    // A reference, so the new count is stored in the counter of the chart being drawn. Both start
    // at 0 while each chart already holds its range series, so the first drawing equalises the
    // ranges.
    int& recordada = chart == Chart2 ? cantSeries2_ : cantSeries1_;
    if (chart->getSeriesCount() == recordada) return;
    IgualarRangos();
    // Stored before Repaint: with the old count still in place, the next drawing would find a
    // change again and ask for yet another.
    recordada = chart->getSeriesCount();
    chart->Repaint();
}

// The range series are off their charts while the charts' extremes are read, so they measure the curves
// alone.
void TGrafRombo::IgualarRangos() {
    Series1->setParentChart(nullptr);
    Series2->setParentChart(nullptr);
    TChartAxis* izquierdo = Chart1->getLeftAxis();
    TChartAxis* derecho = Chart2->getRightAxis();
    const double ymin = std::min(Chart1->MinYValue(izquierdo), Chart2->MinYValue(derecho));
    const double xmax =
        std::max(Chart1->MaxXValue(Chart1->getBottomAxis()), Chart2->MaxXValue(Chart2->getBottomAxis()));
    const double ymax = std::max(Chart1->MaxYValue(izquierdo), Chart2->MaxYValue(derecho));
    // With forces from -300 to 500 on one half and from -250 to 620 on the other, both series get
    // -300 and 620. Point 0 keeps its X of 0, so the velocity range starts from there.
    for (TPointSeries* s : {Series1, Series2}) {
        s->setYValue(0, ymin);
        s->setXValue(1, xmax);
        s->setYValue(1, ymax);
    }
    Series1->setParentChart(Chart1);
    Series2->setParentChart(Chart2);
}

void TGrafRombo::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
