/*
 * Titles the average force chart, gives it a list of live force series, which the window owns and
 * deletes, and passes axis clicks to the dynamic tests' scales dialog.
 */
#include "charts/GrafFpromvsV.h"

#include "charts/DialogosEscala.h"
#include "charts/TextosGraficos.h"

TGrafFpromvsV* GrafFpromvsV = nullptr;

TGrafFpromvsV::TGrafFpromvsV(TComponent* owner) : TGraf(owner) {
    TStrings* titulo = Chart1->getTitle()->getText();
    titulo->Clear();
    titulo->Add("Velocidad");
    SeriesRtFuerza = new TListaSeriesRt(Chart1, LiteralGrafico(kLitFuerza), 0);
}

TGrafFpromvsV::~TGrafFpromvsV() {
    delete SeriesRtFuerza;
}

void TGrafFpromvsV::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
