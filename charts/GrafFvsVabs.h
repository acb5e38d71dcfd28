#pragma once
// Graph window 5, force against absolute velocity. An axis click opens the scales of the dynamic tests.

#include "charts/ListaSeriesRt.h"
#include "charts/base/Graf.h"

class TGrafFvsVabs : public TGraf {
public:
    explicit TGrafFvsVabs(TComponent* owner);
    ~TGrafFvsVabs() override;

    // Live curves while the shock actuator cycles.
    TListaSeriesRt* SeriesRtFuerza;

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafFvsVabs* GrafFvsVabs;
