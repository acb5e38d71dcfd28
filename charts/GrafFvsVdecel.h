#pragma once
// Graph window 7, force against velocity, compression decelerating and rebound accelerating. An axis click
// opens the scales of the dynamic tests.

#include "charts/ListaSeriesRt.h"
#include "charts/base/Graf.h"

class TGrafFvsVdecel : public TGraf {
public:
    explicit TGrafFvsVdecel(TComponent* owner);
    ~TGrafFvsVdecel() override;

    // Live curves while the shock actuator cycles.
    TListaSeriesRt* SeriesRtFuerza;

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafFvsVdecel* GrafFvsVdecel;
