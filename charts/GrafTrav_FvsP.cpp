/*
 * Adds only the axis click to the base chart window; whichever axis is hit, the same scales open.
 */
#include "charts/GrafTrav_FvsP.h"

#include "charts/DialogosEscala.h"

TGrafTrav_FvsP* GrafTrav_FvsP = nullptr;

TGrafTrav_FvsP::TGrafTrav_FvsP(TComponent* owner) : TGraf(owner) {}

void TGrafTrav_FvsP::Chart1ClickAxis(TChart*, TChartAxis*, TMouseButton Button, TShiftState, int, int) {
    ClicEjeEscalas(*this, TEscalasGraf::EnsEst, Button);
}
