#pragma once
// Graph window 6, force against velocity, compression accelerating and rebound decelerating. An axis click
// opens the scales of the dynamic tests.

#include "charts/ListaSeriesRt.h"
#include "charts/base/Graf.h"

class TGrafFvsVaccel : public TGraf {
public:
    explicit TGrafFvsVaccel(TComponent* owner);
    ~TGrafFvsVaccel() override;

    // Live curves while the shock actuator cycles.
    TListaSeriesRt* SeriesRtFuerza;

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafFvsVaccel* GrafFvsVaccel;
