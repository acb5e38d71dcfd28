/*
 * Titles the chart of force against absolute velocity, owns its list of live force series from
 * constructor to destructor, and sends axis clicks on to the dynamic tests' scales dialog.
 */
#include "charts/GrafFvsVabs.h"

#include "charts/DialogosEscala.h"
#include "charts/TextosGraficos.h"

TGrafFvsVabs* GrafFvsVabs = nullptr;

TGrafFvsVabs::TGrafFvsVabs(TComponent* owner) : TGraf(owner) {
    TStrings* titulo = Chart1->getTitle()->getText();
    titulo->Clear();
    titulo->Add("Velocidad");
    SeriesRtFuerza = new TListaSeriesRt(Chart1, LiteralGrafico(kLitFuerza), 0);
}

TGrafFvsVabs::~TGrafFvsVabs() {
    delete SeriesRtFuerza;
}

void TGrafFvsVabs::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
