#pragma once
// Graph window 10, force against peak velocity: one point per test, from the tests' summary series. An axis
// click opens the scales of the dynamic tests.

#include "charts/base/Graf.h"

class TGrafFvsVp : public TGraf {
public:
    explicit TGrafFvsVp(TComponent* owner);

    // One hidden point at (0, 0), so the origin is always in view.
    TPointSeries* Series1;

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafFvsVp* GrafFvsVp;
