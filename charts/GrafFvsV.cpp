/*
 * Titles the force-velocity chart, creates the list of live force series that the destructor
 * deletes, and sends axis clicks on to the dynamic tests' scales dialog.
 */
#include "charts/GrafFvsV.h"

#include "charts/DialogosEscala.h"
#include "charts/TextosGraficos.h"

TGrafFvsV* GrafFvsV = nullptr;

TGrafFvsV::TGrafFvsV(TComponent* owner) : TGraf(owner) {
    TStrings* titulo = Chart1->getTitle()->getText();
    titulo->Clear();
    titulo->Add("Velocidad");
    SeriesRtFuerza = new TListaSeriesRt(Chart1, LiteralGrafico(kLitFuerza), 0);
}

TGrafFvsV::~TGrafFvsV() {
    delete SeriesRtFuerza;
}

void TGrafFvsV::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
