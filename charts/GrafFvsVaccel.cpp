/*
 * Owns the live force series of this chart from constructor to destructor, keeps the base window's
 * title, and sends axis clicks to the dynamic tests' scales dialog.
 */
#include "charts/GrafFvsVaccel.h"

#include "charts/DialogosEscala.h"
#include "charts/TextosGraficos.h"

TGrafFvsVaccel* GrafFvsVaccel = nullptr;

TGrafFvsVaccel::TGrafFvsVaccel(TComponent* owner) : TGraf(owner) {
    SeriesRtFuerza = new TListaSeriesRt(Chart1, LiteralGrafico(kLitFuerza), 0);
}

TGrafFvsVaccel::~TGrafFvsVaccel() {
    delete SeriesRtFuerza;
}

void TGrafFvsVaccel::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsDin, Button);
}
