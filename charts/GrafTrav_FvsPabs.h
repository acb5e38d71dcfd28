#pragma once
// Graph window 13, force against absolute position of the static tests. An axis click opens the scales of the
// static tests.

#include "charts/base/Graf.h"

class TGrafTrav_FvsPabs : public TGraf {
public:
    explicit TGrafTrav_FvsPabs(TComponent* owner);

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafTrav_FvsPabs* GrafTrav_FvsPabs;
