/*
 * Adds only the axis click to the base chart window, and passes on the button but not the axis.
 */
#include "charts/GrafTrav_FvsPabs.h"

#include "charts/DialogosEscala.h"

TGrafTrav_FvsPabs* GrafTrav_FvsPabs = nullptr;

TGrafTrav_FvsPabs::TGrafTrav_FvsPabs(TComponent* owner) : TGraf(owner) {}

void TGrafTrav_FvsPabs::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsEst, Button);
}
