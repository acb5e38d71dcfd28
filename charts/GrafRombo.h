#pragma once
// Graph window 8, force against velocity in two halves side by side: the accelerating branch on Chart1, the
// decelerating one on Chart2, mirrored (its velocity axis inverted, its forces on the right axis). Both
// halves keep the same ranges, so the two branches read as one figure. An axis click opens the scales of the
// dynamic tests.

#include "charts/ListaSeriesRt.h"
#include "charts/base/Graf.h"

class TGrafRombo : public TGraf {
public:
    explicit TGrafRombo(TComponent* owner);
    ~TGrafRombo() override;

    TChart* Chart2;
    TLineSeries* SeriesInflateMargins2;
    // Green, never drawn: point 0 at (0, lowest force), point 1 at (highest velocity, highest force) of
    // both halves.
    TPointSeries* Series1; // on Chart1
    TPointSeries* Series2; // on Chart2, right axis

    // Live curves while the shock actuator cycles.
    TListaSeriesRt* SeriesRtAccel; // Chart1
    TListaSeriesRt* SeriesRtDecel; // Chart2

    void FormResize(TObject* Sender);
    // Equalises the ranges when the chart's number of series changed since its last drawing.
    void Chart1BeforeDrawSeries(TObject* Sender);
    void IgualarRangos();
    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;

private:
    void AnchoCharts();
    int cantSeries1_ = 0;
    int cantSeries2_ = 0;
};

extern TGrafRombo* GrafRombo;
