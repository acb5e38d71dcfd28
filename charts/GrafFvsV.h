#pragma once
// Graph window 4, force against velocity. An axis click opens the scales of the dynamic tests.

#include "charts/ListaSeriesRt.h"
#include "charts/base/Graf.h"

class TGrafFvsV : public TGraf {
public:
    explicit TGrafFvsV(TComponent* owner);
    ~TGrafFvsV() override;

    // Live curves while the shock actuator cycles.
    TListaSeriesRt* SeriesRtFuerza;

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafFvsV* GrafFvsV;
