#pragma once
// Graph window 19, the histogram of the tests' deviations: each open file's summary fills one series with
// two points per bin, at its start and at its end, both at the bin's count. A right click on a bin's start
// reads its count and share; the count axis never scrolls below 0; a click on the bottom axis opens the
// resolution dialog. There is no Shift-rectangle.

#include "charts/base/Graf.h"

class TGrafDistribDisp : public TGraf {
public:
    explicit TGrafDistribDisp(TComponent* owner);

    // Right button on a bin's start point (an even index): the bin's count and its share of the series'
    // tests, then its interval.
    void Chart1ClickSeries(TChart* Sender, TChartSeries* Series, int ValueIndex, TMouseButton Button,
                           TShiftState Shift, int X, int Y) override;
    // Left button on the bottom axis: the resolution dialog, and on OK the summaries rebuilt.
    void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X,
                         int Y) override;
    // A count axis scrolled below 0 goes back to start at 0, keeping its span.
    void Chart1Scroll(TObject* Sender);
};

extern TGrafDistribDisp* GrafDistribDisp;
