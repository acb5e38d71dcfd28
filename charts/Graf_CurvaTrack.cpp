/*
 * Builds a window that shows at once and holds two line series for comparing curves, with axis
 * titles in the units of the settings. It publishes itself in the global pointer and owns its
 * series.
 */
#include "charts/Graf_CurvaTrack.h"

#include "charts/TextosGraficos.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"

TGraf_CurvaTrack* Graf_CurvaTrack = nullptr;

namespace {

constexpr int kUniLongitud = 3; // SistUnidades row

TLineSeries* SerieCurva(TChart* chart, TColor color) {
    // Without an owner nobody else frees the series, so CrearSeries and the destructor must delete
    // it.
    auto* s = new TLineSeries(nullptr);
    // Points stay in the order added; sorting by X would redraw a curve that goes back in X.
    s->setXValuesOrder(loNone);
    s->setTitle(LiteralGrafico(kLitPosicion));
    TSeriesPointer* marcador = s->getPointer();
    marcador->setStyle(psCircle);
    marcador->getPen()->setVisible(false);
    marcador->setVisible(true);
    s->setActive(true);
    s->setColor(color);
    s->setParentChart(chart);
    return s;
}

} // namespace

TGraf_CurvaTrack::TGraf_CurvaTrack(TComponent* owner) : TGraf(owner) {
    Graf_CurvaTrack = this;
    setFormStyle(fsStayOnTop);
    Show();
    setCaption(LiteralGrafico(kLitCurvaSeguimiento));
    TStrings* titulo = Chart1->getTitle()->getText();
    titulo->Clear();
    titulo->Add(LiteralGrafico(kLitTiempo));
    titulo->Add(LiteralGrafico(kLitPosicion));
    const int sistema = Entorno && Entorno->Config.SistemaUnidades == 1 ? 1 : 0;
    // Each row holds a metric and an imperial label, so row 3 gives index 6 or 7.
    Chart1->getLeftAxis()->getTitle()->setCaption("[" + SistUnidades[2 * kUniLongitud + sistema] + "]");
    Chart1->getBottomAxis()->getTitle()->setCaption("[s]");
    Chart1->Repaint();
    CrearSeries();
}

TGraf_CurvaTrack::~TGraf_CurvaTrack() {
    delete SerieA;
    delete SerieB;
    // A newer preview may have taken the pointer already, and it must keep it.
    if (Graf_CurvaTrack == this) Graf_CurvaTrack = nullptr;
}

void TGraf_CurvaTrack::CrearSeries() {
    // On the first call both are still null, and deleting null does nothing.
    delete SerieA;
    delete SerieB;
    SerieA = SerieCurva(Chart1, clRed);
    SerieB = SerieCurva(Chart1, clGreen);
}
