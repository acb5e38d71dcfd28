#pragma once
// Inside the chart layer only: what a chart keeps between paints (its image, the layout of its last
// computation, the drag under way) and the access the painter needs to the series' points.

#include "platform/tee/Chart.h"
#include "platform/tee/ChartSeries.h"

#include <QFont>
#include <QImage>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

struct TChartAxis::Impl {
    struct Label {
        double value;
        AnsiString text;
        int pixel;
    };
    bool shown = false;  // drawn in the present layout
    double minimum = -1; // range in use
    double maximum = 1;
    double step = 1;  // between ticks
    int start = 0;    // pixel of minimum along the axis (inversion applied)
    int end = 0;      // pixel of maximum
    int position = 0; // x of a vertical axis' line, y of a horizontal one
    int labelsThickness = 0;
    int titleThickness = 0;
    int thickness = 0; // ticks, labels and title, outwards from the line
    TRect band;        // where a press counts as a click on the axis
    std::vector<double> ticks;
    std::vector<Label> labels;
    std::vector<Label> drawnLabels; // as the last paint drew them
};

struct TChart::Impl {
    QImage image;
    bool layoutValid = false;
    int layoutWidth = -1, layoutHeight = -1;
    TRect plot; // inside the axes; Right and Bottom are the last pixels
    TRect title, foot, legend;
    struct LegendEntry {
        TChartSeries* series;
        TRect box;
    };
    std::vector<LegendEntry> legendEntries;

    bool pending = false; // a repaint is scheduled
    bool painting = false;
    bool again = false; // Repaint asked while painting
    int paintCount = 0;
    std::unordered_map<const TChartSeries*, int> pointsDrawn;

    enum class Drag { None, Zoom, Pan } drag = Drag::None;
    TPoint dragStart, dragLast;
    bool panning = false; // the pan passed the click distance

    struct Saved {
        bool automatic;
        double minimum, maximum;
    };
    bool zoomed = false;
    Saved saved[4] = {};

    std::vector<QPointF> points; // reused by every series drawn
};

namespace tee::detail {

inline constexpr int kTick = 4; // major tick length, pixels outwards
inline constexpr int kClickDistance = 3;

// A pixel position: far outside values stay far outside without overflowing, and what is not a number
// lands on the first pixel.
inline int PixelOf(double p) {
    if (std::isnan(p)) return 0;
    return static_cast<int>(std::floor(std::clamp(p, -1e7, 1e7) + 0.5));
}

struct SeriesAccess {
    static const std::vector<double>& X(const TChartSeries& s) { return s.x_; }
    static const std::vector<double>& Y(const TChartSeries& s) { return s.y_; }
    static bool XGrowing(const TChartSeries& s) { return s.xGrowing_; }
    static bool HasOwnColors(const TChartSeries& s) { return !s.colors_.empty() || s.colorEachPoint_; }
};

struct ChartAccess {
    static const std::vector<TChartSeries*>& Series(const TChart& c) { return c.series_; }
    static void PaintNow(TChart& c);
    static void EnsureLayout(const TChart& c);
    static void FixedRange(const TChartAxis& a, double& minimum, double& maximum) {
        minimum = a.minimum_, maximum = a.maximum_;
    }
};

// The font of a TFont; faces the system lacks ("Arial", "MS Sans Serif") fall back to its sans-serif face.
QFont QtFont(const TFont& font);
QColor QtColor(TColor color, TColor automatic);

// Computes the layout of chart at its present size into its Impl and its axes' Impl.
void ComputeLayout(TChart& chart);
// Draws chart with the present layout; OnBeforeDrawSeries fires between the axes and the series.
void Render(TChart& chart, QPainter& painter);

// The first and last index (inclusive) of the points of series worth drawing for the horizontal range.
std::pair<int, int> VisibleRange(const TChartSeries& series, double minimum, double maximum);

// Dense-series reduction, switched off by tests to compare.
bool DenseReduction();
void SetDenseReduction(bool on);

} // namespace tee::detail
