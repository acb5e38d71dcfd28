#pragma once
// Graph window 12, force against position of the static tests. An axis click opens the scales of the static
// tests.

#include "charts/base/Graf.h"

class TGrafTrav_FvsP : public TGraf {
public:
    explicit TGrafTrav_FvsP(TComponent* owner);

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafTrav_FvsP* GrafTrav_FvsP;
