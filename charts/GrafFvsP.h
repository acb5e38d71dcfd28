#pragma once
// Graph window 3, force against position. An axis click opens the scales of the dynamic tests.

#include "charts/ListaSeriesRt.h"
#include "charts/base/Graf.h"

class TGrafFvsP : public TGraf {
public:
    explicit TGrafFvsP(TComponent* owner);
    ~TGrafFvsP() override;

    // Live curves while the shock actuator cycles.
    TListaSeriesRt* SeriesRtFuerza;

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafFvsP* GrafFvsP;
