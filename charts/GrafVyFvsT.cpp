/*
 * Gives the base chart window two lists of live curves, both drawn on its one chart, and owns
 * them.
 */
#include "charts/GrafVyFvsT.h"

#include "charts/DialogosEscala.h"
#include "charts/TextosGraficos.h"

TGrafVyFvsT* GrafVyFvsT = nullptr;

TGrafVyFvsT::TGrafVyFvsT(TComponent* owner) : TGraf(owner) {
    TStrings* titulo = Chart1->getTitle()->getText();
    titulo->Clear();
    titulo->Add("Tiempo");
    SeriesRtVelocidad = new TListaSeriesRt(Chart1, LiteralGrafico(kLitVelocidad), 0);
    SeriesRtFuerza = new TListaSeriesRt(Chart1, LiteralGrafico(kLitFuerza), 0);
}

// The lists are deleted before the base destructor runs, while the chart they were given still
// exists.
TGrafVyFvsT::~TGrafVyFvsT() {
    delete SeriesRtVelocidad;
    delete SeriesRtFuerza;
}

void TGrafVyFvsT::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
