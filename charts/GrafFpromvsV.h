#pragma once
// Graph window 9, average force of the two branches against velocity. An axis click opens the scales of the
// dynamic tests.

#include "charts/ListaSeriesRt.h"
#include "charts/base/Graf.h"

class TGrafFpromvsV : public TGraf {
public:
    explicit TGrafFpromvsV(TComponent* owner);
    ~TGrafFpromvsV() override;

    // Live curves while the shock actuator cycles.
    TListaSeriesRt* SeriesRtFuerza;

    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
};

extern TGrafFpromvsV* GrafFpromvsV;
