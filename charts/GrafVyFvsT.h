#pragma once
// Graph window 2, velocity and force against time. An axis click opens the scales of the dynamic tests.

#include "charts/ListaSeriesRt.h"
#include "charts/base/Graf.h"

class TGrafVyFvsT : public TGraf {
public:
    explicit TGrafVyFvsT(TComponent* owner);
    ~TGrafVyFvsT() override;

    // Live curves while the shock actuator cycles.
    TListaSeriesRt* SeriesRtVelocidad;
    TListaSeriesRt* SeriesRtFuerza;

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafVyFvsT* GrafVyFvsT;
