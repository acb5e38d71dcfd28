#pragma once
// Bars from a start to an end value at the Y of each point, one colour per point.

#include "platform/tee/Series.h"

// X holds the start of each bar; the pointer's vertical size is half the bar's height and its pen the
// bar's outline.
class TGanttSeries : public TCustomSeries {
public:
    explicit TGanttSeries(TComponent* owner);

    int AddGantt(double start, double end, double y, const AnsiString& label = AnsiString());
    double getStartValue(int index) const { return getXValue(index); }
    void setStartValue(int index, double start) { setXValue(index, start); }
    double getEndValue(int index) const;
    void setEndValue(int index, double end);

    double MinXValue() const override;
    double MaxXValue() const override;

protected:
    void PointInserted(int index) override;
    void PointDeleted(int index) override;
    void PointsCleared() override;

private:
    std::vector<double> end_;
};
