#pragma once
// Graph window 1, position and force against time. An axis click opens the scales of the dynamic tests.

#include "charts/ListaSeriesRt.h"
#include "charts/base/Graf.h"

class TGrafPyFvsT : public TGraf {
public:
    explicit TGrafPyFvsT(TComponent* owner);
    ~TGrafPyFvsT() override;

    // Live curves while the shock actuator cycles.
    TListaSeriesRt* SeriesRtPosicion;
    TListaSeriesRt* SeriesRtFuerza;

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafPyFvsT* GrafPyFvsT;
