#pragma once
// Graph window 14, cumulative rate of force against position of the static tests. The vertical range is
// widened to three times the curves' span beyond each end, so flat curves do not fill the window with noise.
// An axis click opens the scales of the static tests.

#include "charts/base/Graf.h"

class TGrafTrav_KaccvsP : public TGraf {
public:
    explicit TGrafTrav_KaccvsP(TComponent* owner);

    // Green, never drawn: its two points set the vertical range.
    TPointSeries* Series1;

    // Widens the range again when the number of active series changed since the last drawing.
    void Chart1BeforeDrawSeries(TObject* Sender);
    void ExpandirRango();
    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;

private:
    int cantSeries_ = 0;
};

extern TGrafTrav_KaccvsP* GrafTrav_KaccvsP;
