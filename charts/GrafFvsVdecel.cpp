/*
 * Owns the live force series of this chart from constructor to destructor, keeps the base window's
 * title, and sends axis clicks to the dynamic tests' scales dialog.
 */
#include "charts/GrafFvsVdecel.h"

#include "charts/DialogosEscala.h"
#include "charts/TextosGraficos.h"

TGrafFvsVdecel* GrafFvsVdecel = nullptr;

TGrafFvsVdecel::TGrafFvsVdecel(TComponent* owner) : TGraf(owner) {
    SeriesRtFuerza = new TListaSeriesRt(Chart1, LiteralGrafico(kLitFuerza), 0);
}

TGrafFvsVdecel::~TGrafFvsVdecel() {
    delete SeriesRtFuerza;
}

void TGrafFvsVdecel::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
