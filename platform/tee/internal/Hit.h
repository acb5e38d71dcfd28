#pragma once
// Inside the chart layer only: what lies under a client pixel of a laid-out chart.

class TChart;
class TChartAxis;
class TChartSeries;

namespace tee::detail {

// The topmost active series with a pointer (its index) or a line segment (its first point) at (x, y).
TChartSeries* SeriesAt(TChart& chart, int x, int y, int& index);
// The shown axis whose labels or title lie at (x, y).
TChartAxis* AxisAt(TChart& chart, int x, int y);

} // namespace tee::detail
