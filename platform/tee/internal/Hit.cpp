/*
 * Finds the series point, line segment or axis under a client pixel. SeriesAt walks the active
 * series from last to first and asks IndexAt, which maps values to pixels through Map and tests
 * bars, or else pointers and then line segments. AxisAt tests the bands of the shown axes. Both
 * read the axes' Impl, so the layout must have been computed first.
 */
#include "platform/tee/internal/Hit.h"

#include "platform/tee/GanttSeries.h"
#include "platform/tee/Series.h"
#include "platform/tee/internal/ChartImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tee::detail {

namespace {

// Linear value-to-pixel conversion, a + b * v. With a range of 0 to 10 from pixel 200 to pixel 0,
// b is -20 and a is 200, so 2.5 lands on 150. An empty range sends every value to the start pixel.
struct Map {
    double a = 0, b = 0;
    explicit Map(const TChartAxis& axis) {
        const TChartAxis::Impl& i = axis.impl();
        const double span = i.maximum - i.minimum;
        b = span > 0 ? (i.end - i.start) / span : 0;
        a = i.start - i.minimum * b;
    }
    double operator()(double v) const { return std::floor(std::clamp(a + b * v, -1e7, 1e7) + 0.5); }
};

// t is the foot of the perpendicular as a fraction of the segment, held to 0..1 so that beyond an
// end the distance is to that end. From (13, 4) to the segment (0, 0)-(10, 0), t = 1.3 becomes 1
// and the result is 5.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// -1 when the series has nothing at (x, y).
int IndexAt(TChart& chart, const TChartSeries& s, int x, int y) {
    const TChartAxis& h = *(s.getHorizAxis() == aTopAxis ? chart.getTopAxis() : chart.getBottomAxis());
    const TChartAxis& v = *(s.getVertAxis() == aRightAxis ? chart.getRightAxis() : chart.getLeftAxis());
    const Map mx(h), my(v);
    const auto& xs = SeriesAccess::X(s);
    const auto& ys = SeriesAccess::Y(s);
    if (auto* gantt = dynamic_cast<const TGanttSeries*>(&s)) {
        const int vs = gantt->getPointer()->getVertSize();
        // Runs over all points rather than VisibleRange, since a bar that starts outside the range
        // can reach into it. Backwards, so the highest index wins where bars overlap.
        for (int k = s.getCount() - 1; k >= 0; --k) {
            const double a = mx(gantt->getStartValue(k)), b = mx(gantt->getEndValue(k)),
                         py = my(ys[static_cast<std::size_t>(k)]);
            if (x >= std::min(a, b) - 1 && x <= std::max(a, b) + 1 && std::abs(y - py) <= vs + 1) return k;
        }
        return -1;
    }
    const TChartAxis::Impl& hi = h.impl();
    const auto range = VisibleRange(s, std::min(hi.minimum, hi.maximum), std::max(hi.minimum, hi.maximum));
    const auto* custom = dynamic_cast<const TCustomSeries*>(&s);
    if (custom && custom->getPointer()->getVisible()) {
        const int hs = custom->getPointer()->getHorizSize() + 1, vs = custom->getPointer()->getVertSize() + 1;
        for (int k = range.second; k >= range.first; --k) {
            const double px = mx(xs[static_cast<std::size_t>(k)]), py = my(ys[static_cast<std::size_t>(k)]);
            if (std::abs(x - px) <= hs && std::abs(y - py) <= vs) return k;
        }
    }
    // An area counts as lined even with its pen hidden; a point series never does.
    const bool lined = dynamic_cast<const TAreaSeries*>(&s) ||
                       (custom && !dynamic_cast<const TPointSeries*>(&s) &&
                        custom->getLinePen()->getVisible() && custom->getLinePen()->getStyle() != psClear) ||
                       dynamic_cast<const TFastLineSeries*>(&s);
    if (!lined) return -1;
    for (int k = range.first; k < range.second; ++k) {
        const auto a = static_cast<std::size_t>(k), b = a + 1;
        if (!std::isfinite(ys[a]) || !std::isfinite(ys[b])) continue;
        if (SegmentDistance(x, y, mx(xs[a]), my(ys[a]), mx(xs[b]), my(ys[b])) <= kClickDistance) return k;
    }
    return -1;
}

} // namespace

TChartSeries* SeriesAt(TChart& chart, int x, int y, int& index) {
    const auto& series = ChartAccess::Series(chart);
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        if (!(*it)->getActive()) continue;
        if (const int k = IndexAt(chart, **it, x, y); k >= 0) {
            index = k;
            return *it;
        }
    }
    return nullptr;
}

TChartAxis* AxisAt(TChart& chart, int x, int y) {
    for (int side = 0; side < 4; ++side) {
        TChartAxis* axis = chart.getAxis(static_cast<TChartAxis::Side>(side));
        if (axis->impl().shown && axis->impl().band.Contains(TPoint(x, y))) return axis;
    }
    return nullptr;
}

} // namespace tee::detail
