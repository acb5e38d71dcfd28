/*
 * Titles the time chart and gives it two lists of live series, one for position and one for force,
 * both deleted by the destructor. Axis clicks go to the dynamic tests' scales dialog.
 */
#include "charts/GrafPyFvsT.h"

#include "charts/DialogosEscala.h"
#include "charts/TextosGraficos.h"

TGrafPyFvsT* GrafPyFvsT = nullptr;

TGrafPyFvsT::TGrafPyFvsT(TComponent* owner) : TGraf(owner) {
    TStrings* titulo = Chart1->getTitle()->getText();
    titulo->Clear();
    titulo->Add("Tiempo");
    SeriesRtPosicion = new TListaSeriesRt(Chart1, LiteralGrafico(kLitPosicion), 0);
    SeriesRtFuerza = new TListaSeriesRt(Chart1, LiteralGrafico(kLitFuerza), 0);
}

TGrafPyFvsT::~TGrafPyFvsT() {
    delete SeriesRtPosicion;
    delete SeriesRtFuerza;
}

void TGrafPyFvsT::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
