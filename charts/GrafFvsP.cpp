/*
 * Titles the force-position chart, creates the list of live force series that the destructor
 * deletes, and sends axis clicks on to the dynamic tests' scales dialog.
 */
#include "charts/GrafFvsP.h"

#include "charts/DialogosEscala.h"
#include "charts/TextosGraficos.h"

TGrafFvsP* GrafFvsP = nullptr;

TGrafFvsP::TGrafFvsP(TComponent* owner) : TGraf(owner) {
    TStrings* titulo = Chart1->getTitle()->getText();
    titulo->Clear();
    titulo->Add("Posicion");
    SeriesRtFuerza = new TListaSeriesRt(Chart1, LiteralGrafico(kLitFuerza), 0);
}

TGrafFvsP::~TGrafFvsP() {
    delete SeriesRtFuerza;
}

void TGrafFvsP::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
