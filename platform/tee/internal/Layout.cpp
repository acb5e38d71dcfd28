// Where everything of a chart goes at its present size: title, foot and legend bands, the ranges, steps and
// labels of the axes, and the rectangle inside them.

#include "platform/tee/Series.h"
#include "platform/tee/internal/ChartImpl.h"
#include "platform/tee/internal/Scale.h"
#include "platform/vcl/DateTime.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace tee::detail {

namespace {

using Label = TChartAxis::Impl::Label;

QString Q(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

int TextWidth(const QFontMetricsF& m, const AnsiString& s) {
    return static_cast<int>(std::ceil(m.horizontalAdvance(Q(s))));
}

int TextHeight(const QFontMetricsF& m) {
    return static_cast<int>(std::ceil(m.height()));
}

// The right and top axes take part only while a series uses them.
bool AxisShown(const TChart& chart, const TChartAxis& axis) {
    if (!axis.getVisible()) return false;
    if (axis.getSide() == TChartAxis::Left || axis.getSide() == TChartAxis::Bottom) return true;
    for (const TChartSeries* s : ChartAccess::Series(chart))
        if (s->UsesAxis(&axis)) return true;
    return false;
}

// Both ends stay 0 when no active series on the axis has points; ComputeRange then widens that to
// -1..1.
struct DataRange {
    double lo = 0, hi = 0;
    int inflate = 0; // pixels a pointer needs at each end
};

// Merges the extents of the active series that use the axis. The pointer's size is counted before
// the check for points, so an empty series with a visible pointer can still add its inflation.
DataRange RangeOfData(const TChart& chart, const TChartAxis& axis) {
    DataRange r;
    bool any = false;
    for (const TChartSeries* s : ChartAccess::Series(chart)) {
        if (!s->getActive() || !s->UsesAxis(&axis)) continue;
        if (auto* custom = dynamic_cast<const TCustomSeries*>(s)) {
            const TSeriesPointer* p = custom->getPointer();
            if (p->getVisible() && p->getInflateMargins())
                r.inflate = std::max(r.inflate, axis.getHorizontal() ? p->getHorizSize() : p->getVertSize());
        }
        if (s->getCount() == 0) continue;
        const double lo = axis.getHorizontal() ? s->MinXValue() : s->MinYValue();
        const double hi = axis.getHorizontal() ? s->MaxXValue() : s->MaxYValue();
        r.lo = any ? std::min(r.lo, lo) : lo;
        r.hi = any ? std::max(r.hi, hi) : hi;
        any = true;
    }
    return r;
}

// Leaves a fixed range alone, as ComputeLayout has already stored it in a. An automatic range
// starts from the data again on every call, so the widening does not add up over the rounds.
void ComputeRange(const TChart& chart, const TChartAxis& axis, TChartAxis::Impl& a, int length) {
    if (!axis.getAutomatic()) return;
    const DataRange d = RangeOfData(chart, axis);
    double lo = d.lo, hi = d.hi;
    // A single value gives no span to divide by: 5 alone becomes 4..6.
    if (!(hi > lo)) lo -= 1, hi += 1;
    if (d.inflate > 0 && length > 2 * d.inflate + 1) {
        // The data gets the length less the inflation at both ends. For 0..100 with an inflation
        // of 4 on 108 pixels, one pixel is worth 1 and the range becomes -4..104. The check on
        // length keeps the divisor at 2 or more.
        const double perPixel = (hi - lo) / (length - 2 * d.inflate);
        // Near the ends of the doubles the widened range would not be a number any more.
        if (std::isfinite(lo - d.inflate * perPixel) && std::isfinite(hi + d.inflate * perPixel)) {
            lo -= d.inflate * perPixel;
            hi += d.inflate * perPixel;
        }
    }
    a.minimum = lo;
    a.maximum = hi;
}

AnsiString ValueText(const TChartAxis& axis, double v) {
    if (axis.getDateTime()) return FormatDateTime(axis.getDateTimeFormat(), TDateTime(v));
    return FormatValue(v, axis.getAxisValuesFormat());
}

// Labels come from the first active series on the axis that has a text within lo..hi; later series
// are not mixed in. The pixel stays 0 until PlaceAxis fills it.
std::vector<Label> TextLabels(const TChart& chart, const TChartAxis& axis, double lo, double hi) {
    std::vector<Label> out;
    for (const TChartSeries* s : ChartAccess::Series(chart)) {
        if (!s->getActive() || !s->UsesAxis(&axis)) continue;
        for (int i = 0; i < s->getCount(); ++i) {
            const AnsiString text = s->getLabel(i);
            const double v = axis.getHorizontal() ? s->getXValue(i) : s->getYValue(i);
            if (!text.IsEmpty() && v >= lo && v <= hi) out.push_back({v, text, 0});
        }
        if (!out.empty()) break;
    }
    return out;
}

// Steps, ticks and labels of one axis whose range covers length pixels.
void ComputeTicks(const TChart& chart, const TChartAxis& axis, TChartAxis::Impl& a, int length) {
    if (!a.shown) {
        // Nothing drawn: only the conversions need the range.
        a.step = a.maximum - a.minimum;
        a.ticks.clear();
        a.labels.clear();
        a.labelsThickness = a.titleThickness = a.thickness = 0;
        return;
    }
    const QFontMetricsF m(QtFont(*axis.getLabelsFont()));
    const bool values = axis.getLabels() && axis.getLabelStyle() == talValue;
    const bool finiteSpan = std::isfinite(a.maximum - a.minimum);
    // Along a vertical axis a level label takes its height; along a horizontal one its width.
    const bool alongIsWidth = axis.getHorizontal() == (axis.getLabelsAngle() == 0);
    StepRule rule;
    rule.span = a.maximum - a.minimum > 0 ? a.maximum - a.minimum : 1;
    rule.lengthPx = std::max(length, 1);
    rule.desired = axis.getIncrement();
    rule.dateTime = axis.getDateTime();
    rule.separation =
        (rule.desired == 0 || (values && axis.getLabelsSeparation() > 0)) ? axis.getLabelsSeparation() : -1;
    // Date-time labels of one format are all about as wide; numbers at least a digit.
    rule.smallestLabel = !alongIsWidth        ? TextHeight(m)
                         : axis.getDateTime() ? 0.8 * TextWidth(m, ValueText(axis, a.minimum))
                                              : TextWidth(m, "0");
    // Size along the axis of the labels a candidate step would produce. The widest is measured
    // over the same values that step would yield as ticks, since widths vary with the text;
    // heights are the same for any step.
    rule.labelSize = [&](double step) {
        if (!alongIsWidth) return static_cast<double>(TextHeight(m));
        int widest = 0;
        for (double v : StepValues(a.minimum, a.maximum, step, static_cast<std::size_t>(length) / 2 + 2))
            widest = std::max(widest, TextWidth(m, ValueText(axis, v)));
        return static_cast<double>(widest);
    };
    // A span beyond the doubles has no steps: its two ends alone.
    a.step = finiteSpan ? ChooseStep(rule) : 0;
    a.ticks = finiteSpan ? StepValues(a.minimum, a.maximum, a.step, static_cast<std::size_t>(length) / 2 + 2)
                         : std::vector<double>{a.minimum, a.maximum};
    a.labels.clear();
    if (axis.getLabels() && axis.getLabelStyle() == talValue)
        for (double v : a.ticks)
            a.labels.push_back({v, ValueText(axis, v), 0});
    // Text labels sit at the points' own values, so the ticks worked out from the step are
    // replaced by one per label, in point order and perhaps unevenly spaced.
    if (axis.getLabels() && axis.getLabelStyle() == talText) {
        a.labels = TextLabels(chart, axis, a.minimum, a.maximum);
        a.ticks.clear();
        for (const Label& l : a.labels)
            a.ticks.push_back(l.value);
    }
    int widest = 0;
    for (const Label& l : a.labels)
        widest = std::max(widest, TextWidth(m, l.text));
    const bool acrossIsWidth = !alongIsWidth;
    const bool noLabels = !axis.getLabels() || axis.getLabelStyle() == talNone;
    a.labelsThickness = noLabels ? 0 : acrossIsWidth ? widest : TextHeight(m);

    const TChartAxisTitle* title = axis.getTitle();
    a.titleThickness = 0;
    if (!title->getCaption().IsEmpty()) {
        const QFontMetricsF t(QtFont(*title->getFont()));
        // A caption at 90 degrees beside a left axis runs along it, so its text height counts; the
        // same caption on a bottom axis adds its width.
        const bool upright = title->getAngle() == 90 || title->getAngle() == 270;
        // A title across the axis' direction takes its width, along it its height.
        a.titleThickness =
            (axis.getHorizontal() == upright) ? TextWidth(t, title->getCaption()) : TextHeight(t);
    }
    // The gaps count only with the part they precede. Labels 12 and a title 14 thick give 4 + 14 +
    // 17 = 35 pixels; with neither, only the tick's 4 remain.
    a.thickness = kTick + (a.labelsThickness > 0 ? 2 + a.labelsThickness : 0) +
                  (a.titleThickness > 0 ? 3 + a.titleThickness : 0);
}

// Fixes the axis in the final plot: the pixels of its range ends, its line, its labels and its
// click band. Hidden axes are placed too, because value conversions need start and end.
void PlaceAxis(const TChartAxis& axis, TChartAxis::Impl& a, const TRect& plot, int labelHalf) {
    switch (axis.getSide()) {
    case TChartAxis::Left:
    case TChartAxis::Right:
        a.start = plot.Bottom, a.end = plot.Top;
        a.position = axis.getSide() == TChartAxis::Left ? plot.Left : plot.Right;
        break;
    default:
        a.start = plot.Left, a.end = plot.Right;
        a.position = axis.getSide() == TChartAxis::Bottom ? plot.Bottom : plot.Top;
        break;
    }
    if (axis.getInverted()) std::swap(a.start, a.end);
    const double span = a.maximum - a.minimum;
    // Interpolates between start and end: on a bottom axis from pixel 50 to 250 over 0..10, 2.5
    // gives 50 + 2.5 * 200 / 10 = 100. Inverted, start and end are swapped and it gives 200.
    for (Label& l : a.labels)
        l.pixel = span > 0 ? PixelOf(a.start + (l.value - a.minimum) * (a.end - a.start) / span) : a.start;
    switch (axis.getSide()) {
    case TChartAxis::Left:
        a.band =
            TRect(plot.Left - a.thickness, plot.Top - labelHalf, plot.Left + 1, plot.Bottom + labelHalf + 1);
        break;
    case TChartAxis::Right:
        a.band = TRect(plot.Right, plot.Top - labelHalf, plot.Right + a.thickness + 1,
                       plot.Bottom + labelHalf + 1);
        break;
    case TChartAxis::Bottom:
        a.band = TRect(plot.Left - labelHalf, plot.Bottom, plot.Right + labelHalf + 1,
                       plot.Bottom + a.thickness + 1);
        break;
    default:
        a.band =
            TRect(plot.Left - labelHalf, plot.Top - a.thickness, plot.Right + labelHalf + 1, plot.Top + 1);
        break;
    }
}

// Takes the height of a block of text lines off the top or bottom of r.
TRect TakeLines(TRect& r, const TChartTitle& t, bool top) {
    if (!t.getVisible() || t.getText()->getCount() == 0) return TRect();
    const QFontMetricsF m(QtFont(*t.getFont()));
    // Two lines of 13 pixels make a band of 28, and r shrinks by 30: the last 2 are the gap to
    // whatever comes next.
    const int h = t.getText()->getCount() * TextHeight(m) + 2;
    TRect band =
        top ? TRect(r.Left, r.Top, r.Right, r.Top + h) : TRect(r.Left, r.Bottom - h, r.Right, r.Bottom);
    if (top)
        r.Top += h + 2;
    else
        r.Bottom -= h + 2;
    return band;
}

// Fills rows from left to right with boxes relative to the legend's corner, then shifts them once
// the widest row and the height are known and the legend can be centred at the bottom of r.
// Without an active series it takes no room.
void LayOutLegend(TChart& chart, TChart::Impl& i, TRect& r) {
    i.legend = TRect();
    i.legendEntries.clear();
    if (!chart.getLegend()->getVisible()) return;
    const QFontMetricsF m(QtFont(*chart.getLegend()->getFont()));
    const int rowHeight = TextHeight(m) + 4;
    int x = 0, rows = 1, widest = 0;
    const int room = std::max(1, r.Width() - 8);
    for (TChartSeries* s : ChartAccess::Series(chart)) {
        if (!s->getActive()) continue;
        const int w = 24 + TextWidth(m, s->getTitle()) + 8;
        // Wraps before the entry that would overflow: with room for 200, three entries of 80 give
        // two rows, the first 160 wide. The x > 0 test keeps an entry wider than the room from
        // leaving an empty row before it.
        if (x > 0 && x + w > room) {
            widest = std::max(widest, x);
            x = 0;
            ++rows;
        }
        i.legendEntries.push_back({s, TRect(x, (rows - 1) * rowHeight, x + w, rows * rowHeight)});
        x += w;
    }
    if (i.legendEntries.empty()) return;
    widest = std::max(widest, x);
    const int h = rows * rowHeight + 4;
    const int left = r.Left + (r.Width() - widest - 4) / 2;
    i.legend = TRect(left, r.Bottom - h, left + widest + 4, r.Bottom);
    for (auto& e : i.legendEntries)
        e.box = TRect(e.box.Left + left + 2, e.box.Top + i.legend.Top + 2, e.box.Right + left + 2,
                      e.box.Bottom + i.legend.Top + 2);
    r.Bottom -= h + 4;
}

} // namespace

// Carves the bands off the chart's rectangle, then fits the axes around what is left and places
// them once the rounds are over. Results go into the Impl of the chart and its axes, where hit
// tests read them.
void ComputeLayout(TChart& chart) {
    TChart::Impl& i = chart.impl();
    const int w = std::max(chart.getWidth(), 0), h = std::max(chart.getHeight(), 0);
    TRect r(w * chart.getMarginLeft() / 100, h * chart.getMarginTop() / 100,
            w - w * chart.getMarginRight() / 100, h - h * chart.getMarginBottom() / 100);
    // The order decides the stacking: the foot takes the lowest lines first, so the legend ends up
    // above it.
    i.title = TakeLines(r, *chart.getTitle(), true);
    i.foot = TakeLines(r, *chart.getFoot(), false);
    LayOutLegend(chart, i, r);

    TChartAxis* axes[4];
    bool shown[4];
    for (int side = 0; side < 4; ++side) {
        axes[side] = chart.getAxis(static_cast<TChartAxis::Side>(side));
        shown[side] = AxisShown(chart, *axes[side]);
        TChartAxis::Impl& a = axes[side]->impl();
        a.shown = shown[side];
        if (!axes[side]->getAutomatic()) ChartAccess::FixedRange(*axes[side], a.minimum, a.maximum);
        const QFontMetricsF m(QtFont(*axes[side]->getLabelsFont()));
        // A first guess only, one label line for a horizontal axis and three for a vertical one;
        // ComputeTicks replaces it in the first round.
        a.thickness = kTick + 2 + TextHeight(m) * (axes[side]->getHorizontal() ? 1 : 3);
    }
    // The thickness of the axes shapes the lengths their steps depend on: settle in a few rounds.
    TRect plot;
    // A wider left axis shortens the bottom one, which may change its step, its labels and its
    // thickness in turn. Three rounds at most, so thicknesses that keep alternating cannot loop
    // forever.
    for (int round = 0; round < 3; ++round) {
        int before[4];
        for (int side = 0; side < 4; ++side)
            before[side] = axes[side]->impl().thickness;
        auto thick = [&](int side) { return shown[side] ? axes[side]->impl().thickness : 0; };
        plot = TRect(r.Left + thick(TChartAxis::Left), r.Top + thick(TChartAxis::Top),
                     r.Right - 1 - thick(TChartAxis::Right), r.Bottom - 1 - thick(TChartAxis::Bottom));
        // In a chart too small for its axes the plot shrinks to one pixel instead of turning
        // inside out, and length never drops below 0.
        plot.Right = std::max(plot.Right, plot.Left);
        plot.Bottom = std::max(plot.Bottom, plot.Top);
        for (int side = 0; side < 4; ++side) {
            const int length = axes[side]->getHorizontal() ? plot.Right - plot.Left : plot.Bottom - plot.Top;
            ComputeRange(chart, *axes[side], axes[side]->impl(), length);
            ComputeTicks(chart, *axes[side], axes[side]->impl(), length);
        }
        // The first round compares against the guess, so at least two rounds run. Equal
        // thicknesses mean that another round would give the same plot.
        bool settled = round > 0;
        for (int side = 0; side < 4; ++side)
            settled = settled && before[side] == axes[side]->impl().thickness;
        if (settled) break;
    }
    i.plot = plot;
    // Waits for the final plot, since pixels taken from an earlier round would be stale.
    for (int side = 0; side < 4; ++side) {
        const QFontMetricsF m(QtFont(*axes[side]->getLabelsFont()));
        PlaceAxis(*axes[side], axes[side]->impl(), plot, TextHeight(m) / 2 + 1);
    }
}

} // namespace tee::detail
