// Drawing a laid-out chart with a painter: the chart's own image, or any rectangle of any canvas through a
// scaling painter. Coordinates are pixel centres (x + 0.5), so a scaled drawing covers whole scaled pixels.

#include "platform/tee/GanttSeries.h"
#include "platform/tee/Series.h"
#include "platform/tee/internal/ChartImpl.h"
#include "platform/tee/internal/Reduce.h"
#include "platform/tee/internal/Scale.h"
#include "platform/vcl/Forms.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tee::detail {

namespace {

QString Q(const AnsiString& s) {
    // Text is converted here both for measuring and for drawing, so a measured width belongs to
    // the string that is drawn.
    return QString::fromUtf8(s.ToUtf8());
}

// A hidden or clear pen becomes Qt::NoPen, which DrawSeries tests to leave out the line work
// altogether. Small dots take precedence over the pen's style.
QPen QtPen(const TChartPen& pen, TColor automatic) {
    if (!pen.getVisible() || pen.getStyle() == psClear) return QPen(Qt::NoPen);
    QPen p(QtColor(pen.getColor(), automatic));
    p.setWidth(pen.getWidth());
    // A square cap reaches half a pen width past each end, so the last pixel of a line is covered
    // as well.
    p.setCapStyle(Qt::SquareCap);
    p.setJoinStyle(Qt::MiterJoin);
    // The patterns of the platform's one-pixel pens, in pen widths.
    if (pen.getSmallDots())
        p.setDashPattern({1, 1});
    else if (pen.getStyle() == psDot)
        p.setDashPattern({3, 3});
    else if (pen.getStyle() == psDash)
        p.setDashPattern({18, 6});
    else if (pen.getStyle() == psDashDot)
        p.setDashPattern({9, 6, 3, 6});
    else if (pen.getStyle() == psDashDotDot)
        p.setDashPattern({9, 3, 3, 3, 3, 3});
    return p;
}

QPointF Centre(int x, int y) {
    return {x + 0.5, y + 0.5};
}

// A font ready to draw with: face, metrics and colour.
struct TextFont {
    explicit TextFont(const TFont& font)
        : face(QtFont(font)), metrics(face), colour(QtColor(font.getColor(), clBlack)) {}
    // Must be declared before metrics: members are initialised in declaration order, and metrics
    // is built from face.
    QFont face;
    QFontMetricsF metrics;
    QColor colour;
};

// Puts the point of the text box that align names at the given position and turns the text about
// that point. The angle is in degrees counter-clockwise, so 90 reads upwards.
void DrawText(QPainter& p, const TextFont& font, const QPointF& at, const AnsiString& text, int angle,
              Qt::Alignment align) {
    const QString s = Q(text);
    const double w = font.metrics.horizontalAdvance(s), h = font.metrics.height();
    // The box is laid out relative to the anchor: a text 40 wide and 12 high with AlignHCenter and
    // AlignBottom starts at -20, -12. No flag means left or top, an offset of 0.
    double x = align & Qt::AlignRight ? -w : align & Qt::AlignHCenter ? -w / 2 : 0;
    double y = align & Qt::AlignBottom ? -h : align & Qt::AlignVCenter ? -h / 2 : 0;
    p.save();
    p.setFont(font.face);
    p.setPen(font.colour);
    p.translate(at);
    if (angle != 0) p.rotate(-angle);
    // Qt places text by its baseline, which lies one ascent below the top of the box.
    p.drawText(QPointF(x, y + font.metrics.ascent()), s);
    p.restore();
}

void DrawTitle(QPainter& p, const TChartTitle& t, const TRect& band) {
    if (band.Height() <= 0) return;
    const TextFont font(*t.getFont());
    const double centre = (band.Left + band.Right) / 2.0;
    for (int line = 0; line < t.getText()->getCount(); ++line)
        DrawText(p, font, QPointF(centre, band.Top + 1 + line * std::ceil(font.metrics.height())),
                 t.getText()->getString(line), 0, Qt::AlignHCenter | Qt::AlignTop);
}

// Pixel of a value along an axis of the present layout.
struct Mapping {
    // Holds the line a + b * v: for an axis from 0 to 10 between pixels 200 and 0, b is -20 and a
    // is 200, so 2.5 falls at 150. The numbers are copied from the axis, so a Mapping must be
    // built anew after a layout.
    double a = 0, b = 0;
    explicit Mapping(const TChartAxis::Impl& axis) {
        const double span = axis.maximum - axis.minimum;
        // An empty range gets slope 0, which places values at the start of the axis instead of
        // dividing by zero.
        b = span > 0 ? (axis.end - axis.start) / span : 0;
        a = axis.start - axis.minimum * b;
    }
    int operator()(double v) const { return PixelOf(a + b * v); }
};

void DrawGrid(QPainter& p, const TChartAxis& axis, const TRect& plot) {
    const TChartAxis::Impl& a = axis.impl();
    if (!axis.getGrid()->getVisible()) return;
    p.setPen(QtPen(*axis.getGrid(), clGray));
    const Mapping at(a);
    for (double v : a.ticks) {
        const int px = at(v);
        if (axis.getHorizontal())
            p.drawLine(Centre(px, plot.Top), Centre(px, plot.Bottom));
        else
            p.drawLine(Centre(plot.Left, px), Centre(plot.Right, px));
    }
}

// A tick of the given length from the axis line outwards.
void DrawTick(QPainter& p, const TChartAxis& axis, int pixel, int length) {
    const int pos = axis.impl().position;
    const int out = axis.getSide() == TChartAxis::Left || axis.getSide() == TChartAxis::Top ? -1 : 1;
    if (axis.getHorizontal())
        p.drawLine(Centre(pixel, pos), Centre(pixel, pos + out * length));
    else
        p.drawLine(Centre(pos, pixel), Centre(pos + out * length, pixel));
}

void DrawAxisTitle(QPainter& p, const TChartAxis& axis, const TRect& plot) {
    const TChartAxisTitle* t = axis.getTitle();
    const TChartAxis::Impl& a = axis.impl();
    if (t->getCaption().IsEmpty()) return;
    const int out = kTick + (a.labelsThickness > 0 ? 2 + a.labelsThickness : 0) + 3;
    const int angle = t->getAngle();
    // One is added because the last pixel belongs to the plot: from 10 to 19 the middle is 15, the
    // border between the fifth and the sixth pixel.
    const double midX = (plot.Left + plot.Right + 1) / 2.0, midY = (plot.Top + plot.Bottom + 1) / 2.0;
    // The text's centre sits half its thickness beyond the labels.
    const double half = a.titleThickness / 2.0;
    QPointF c;
    switch (axis.getSide()) {
    case TChartAxis::Left:
        c = {plot.Left - out - half, midY};
        break;
    case TChartAxis::Right:
        c = {plot.Right + 1 + out + half, midY};
        break;
    case TChartAxis::Bottom:
        c = {midX, plot.Bottom + 1 + out + half};
        break;
    default:
        c = {midX, plot.Top - out - half};
        break;
    }
    DrawText(p, TextFont(*t->getFont()), c, t->getCaption(), angle, Qt::AlignCenter);
}

// Draws line, ticks, minor ticks, labels and title in that order and rewrites drawnLabels on the
// way: the axis is const here, but its Impl is not. Positions, ticks and labels must already come
// from the layout.
void DrawAxis(QPainter& p, const TChartAxis& axis, const TRect& plot) {
    TChartAxis::Impl& a = axis.impl();
    const Mapping at(a);
    p.setPen(QPen(Qt::black, 1));
    const int pos = a.position;
    if (axis.getHorizontal())
        p.drawLine(Centre(plot.Left, pos), Centre(plot.Right, pos));
    else
        p.drawLine(Centre(pos, plot.Top), Centre(pos, plot.Bottom));
    for (double v : a.ticks)
        DrawTick(p, axis, at(v), kTick);
    // Point labels sit where the points are: no steps between them to divide.
    const bool stepped = axis.getLabelStyle() != talText || !axis.getLabels();
    if (stepped && axis.getMinorTickCount() > 0 && axis.getMinorTickLength() > 0 && !a.ticks.empty() &&
        a.step > 0) {
        const double minor = a.step / (axis.getMinorTickCount() + 1);
        const double lo = std::min(a.minimum, a.maximum), hi = std::max(a.minimum, a.maximum);
        // Between every two ticks, and before the first and after the last.
        for (std::size_t t = 0; t <= a.ticks.size(); ++t) {
            // With ticks at 10, 20 and 30 the starts are 0, 10, 20 and 30. The parts before the
            // first and after the last tick may reach beyond the axis, and the range test below
            // drops what lies outside.
            const double from = t == 0 ? a.ticks.front() - a.step : a.ticks[t - 1];
            for (int k = 1; k <= axis.getMinorTickCount(); ++k)
                if (const double m = from + k * minor; m >= lo && m <= hi)
                    DrawTick(p, axis, at(m), axis.getMinorTickLength());
        }
    }
    a.drawnLabels.clear();
    const int gap = kTick + 2;
    const int angle = axis.getLabelsAngle();
    const TextFont font(*axis.getLabelsFont());
    for (const TChartAxis::Impl::Label& l : a.labels) {
        QPointF c;
        Qt::Alignment align;
        switch (axis.getSide()) {
        case TChartAxis::Left:
            c = {static_cast<double>(pos - gap), l.pixel + 0.5};
            // At 90 degrees the bottom of the text faces right, towards this axis, so that edge is
            // anchored and the text is centred on the tick. On the other sides, too, the edge or
            // end nearest the axis sits at the gap.
            align = angle == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignBottom;
            break;
        case TChartAxis::Right:
            // The axis line fills pixel pos, so its far edge is pos + 1, and the gap is counted
            // from there.
            c = {static_cast<double>(pos + 1 + gap), l.pixel + 0.5};
            align = angle == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignTop;
            break;
        case TChartAxis::Bottom:
            c = {l.pixel + 0.5, static_cast<double>(pos + 1 + gap)};
            align = angle == 0 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignRight | Qt::AlignVCenter;
            break;
        default:
            c = {l.pixel + 0.5, static_cast<double>(pos - gap)};
            align = angle == 0 ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignLeft | Qt::AlignVCenter;
            break;
        }
        DrawText(p, font, c, l.text, angle, align);
        a.drawnLabels.push_back(l);
    }
    DrawAxisTitle(p, axis, plot);
}

void DrawLegend(QPainter& p, TChart& chart, const TChart::Impl& i) {
    if (i.legendEntries.empty()) return;
    const TRect& r = i.legend;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The outline runs through pixel centres, hence one less than the size: a width of 100 spans
    // Left + 0.5 to Left + 99.5 and covers 100 pixels.
    p.drawRect(QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1));
    const TextFont font(*chart.getLegend()->getFont());
    for (const auto& e : i.legendEntries) {
        const int midY = (e.box.Top + e.box.Bottom) / 2;
        p.fillRect(QRect(e.box.Left + 4, midY - 3, 16, 7), QtColor(e.series->getColor(), clBlack));
        DrawText(p, font, QPointF(e.box.Left + 24, midY + 0.5), e.series->getTitle(), 0,
                 Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// ---- Series ----

struct SeriesGeometry {
    Mapping x, y;
    // An inclusive range of point indices; last below first means there are none.
    int first = 0, last = -1;
};

const TChartAxis::Impl& HorizontalOf(TChart& chart, const TChartSeries& s) {
    return (s.getHorizAxis() == aTopAxis ? chart.getTopAxis() : chart.getBottomAxis())->impl();
}

const TChartAxis::Impl& VerticalOf(TChart& chart, const TChartSeries& s) {
    return (s.getVertAxis() == aRightAxis ? chart.getRightAxis() : chart.getLeftAxis())->impl();
}

SeriesGeometry GeometryOf(TChart& chart, const TChartSeries& s) {
    const TChartAxis::Impl& h = HorizontalOf(chart, s);
    SeriesGeometry g{Mapping(h), Mapping(VerticalOf(chart, s))};
    // A Gantt bar reaches from its start to its end value, so it may cross the plot even when its
    // X value lies outside; all points are kept and clipping does the rest. Other series are
    // narrowed by X, with the limits put in order first.
    const auto range = dynamic_cast<const TGanttSeries*>(&s)
                           ? std::pair<int, int>(0, s.getCount() - 1)
                           : VisibleRange(s, std::min(h.minimum, h.maximum), std::max(h.minimum, h.maximum));
    g.first = range.first;
    g.last = range.second;
    return g;
}

// A value that is NaN or infinite has no pixel, so it must be sorted out before the mapping turns
// it into an int.
bool Finite(double x, double y) {
    return std::isfinite(x) && std::isfinite(y);
}

// The line through the points in one colour, reduced to four points per pixel column when dense.
void DrawUniformLine(QPainter& p, TChart::Impl& i, const TChartSeries& s, const SeriesGeometry& g) {
    const auto& xs = SeriesAccess::X(s);
    const auto& ys = SeriesAccess::Y(s);
    // A buffer kept with the chart, so that its memory serves one series after another. DrawArea
    // fills the same one, so its contents hold only until the next series is drawn.
    std::vector<QPointF>& out = i.points;
    ColumnReducer reducer(out, DenseReduction());
    // Finish comes first because the points of the column still open are not in the buffer yet.
    // The pen is the one the caller has set.
    auto flush = [&] {
        reducer.Finish();
        if (out.size() >= 2) p.drawPolyline(out.data(), static_cast<int>(out.size()));
        out.clear();
    };
    out.clear();
    for (int k = g.first; k <= g.last; ++k) {
        const double x = xs[static_cast<std::size_t>(k)], y = ys[static_cast<std::size_t>(k)];
        if (!Finite(x, y)) {
            // A missing value breaks the line: what came before is drawn on its own, and the next
            // finite point starts a new piece.
            flush();
            continue;
        }
        reducer.Add(g.x(x), g.y(y));
    }
    flush();
}

// Segments in the colour of the point each ends at.
void DrawColouredLine(QPainter& p, const TChartSeries& s, const SeriesGeometry& g, QPen pen) {
    const auto& xs = SeriesAccess::X(s);
    const auto& ys = SeriesAccess::Y(s);
    QPolygonF run;
    TColor runColor = clNone;
    auto flush = [&] {
        if (run.size() >= 2) {
            pen.setColor(QtColor(runColor, s.getColor()));
            p.setPen(pen);
            p.drawPolyline(run);
        }
        run.clear();
    };
    for (int k = g.first + 1; k <= g.last; ++k) {
        const auto a = static_cast<std::size_t>(k - 1), b = static_cast<std::size_t>(k);
        if (!Finite(xs[a], ys[a]) || !Finite(xs[b], ys[b])) {
            flush();
            continue;
        }
        const TColor c = s.PointColor(k);
        // Point colours red, red, blue, blue give one run from point 0 to 1 and another from 1 to
        // 3; the shared point keeps them joined. After a gap runColor still holds the old colour,
        // so the test for an empty run is what adds the starting point.
        if (c != runColor || run.isEmpty()) {
            flush();
            runColor = c;
            run << Centre(g.x(xs[a]), g.y(ys[a]));
        }
        run << Centre(g.x(xs[b]), g.y(ys[b]));
    }
    flush();
}

void DrawPointer(QPainter& p, const TSeriesPointer& ptr, int x, int y, TColor color) {
    const int hs = ptr.getHorizSize(), vs = ptr.getVertSize();
    const bool outline = ptr.getPen()->getVisible();
    p.setBrush(QtColor(color, clBlack));
    p.setPen(outline ? QtPen(*ptr.getPen(), clBlack) : QPen(Qt::NoPen));
    const QPointF c = Centre(x, y);
    // Filled alone a shape covers the pixels whose centres lie inside: reach half a pixel further.
    const double grow = outline ? 0 : 0.5;
    switch (ptr.getStyle()) {
    case psCircle:
        p.drawEllipse(c, hs + grow, vs + grow);
        break;
    case psTriangle: {
        const QPointF t[] = {{c.x(), c.y() - vs - grow},
                             {c.x() + hs + grow, c.y() + vs + grow},
                             {c.x() - hs - grow, c.y() + vs + grow}};
        p.drawPolygon(t, 3);
        break;
    }
    case psDownTriangle: {
        const QPointF t[] = {{c.x(), c.y() + vs + grow},
                             {c.x() + hs + grow, c.y() - vs - grow},
                             {c.x() - hs - grow, c.y() - vs - grow}};
        p.drawPolygon(t, 3);
        break;
    }
    default:
        // Serves the styles not named above. Without an outline and with sizes of 4 it starts at x
        // - 4 and is 9 wide, the same pixels that a one-pixel outline would reach.
        p.drawRect(QRectF(c.x() - hs - grow, c.y() - vs - grow, 2 * (hs + grow), 2 * (vs + grow)));
        break;
    }
}

void DrawPointers(QPainter& p, const TCustomSeries& s, const SeriesGeometry& g) {
    const auto& xs = SeriesAccess::X(s);
    const auto& ys = SeriesAccess::Y(s);
    // Values no real pixel has, so the first point is drawn. Only a repeat of the pixel just drawn
    // is skipped; with own colours each finite point is drawn, and the last one shows.
    int lastX = INT32_MIN, lastY = INT32_MIN;
    for (int k = g.first; k <= g.last; ++k) {
        const double x = xs[static_cast<std::size_t>(k)], y = ys[static_cast<std::size_t>(k)];
        if (!Finite(x, y)) continue;
        const int px = g.x(x), py = g.y(y);
        // One marker per pixel is enough for a dense series in one colour.
        if (px == lastX && py == lastY && !SeriesAccess::HasOwnColors(s)) continue;
        DrawPointer(p, *s.getPointer(), px, py, s.PointColor(k));
        lastX = px, lastY = py;
    }
}

void DrawArea(QPainter& p, TChart::Impl& i, TChart& chart, const TAreaSeries& s, const SeriesGeometry& g) {
    const TChartAxis::Impl& v = VerticalOf(chart, s);
    // The pixel of the axis minimum, down to which the area is filled whether or not zero lies on
    // the axis.
    const double base = (v.maximum > v.minimum ? v.start : v.end) + 0.5;
    std::vector<QPointF>& out = i.points;
    out.clear();
    {
        ColumnReducer reducer(out, DenseReduction());
        const auto& xs = SeriesAccess::X(s);
        const auto& ys = SeriesAccess::Y(s);
        // Unlike in a line, a missing value is passed over without a break, so the area runs
        // straight from the point before it to the one after.
        for (int k = g.first; k <= g.last; ++k)
            if (Finite(xs[static_cast<std::size_t>(k)], ys[static_cast<std::size_t>(k)]))
                reducer.Add(g.x(xs[static_cast<std::size_t>(k)]), g.y(ys[static_cast<std::size_t>(k)]));
        reducer.Finish();
    }
    if (out.size() < 2) return;
    QPolygonF area;
    area.reserve(static_cast<int>(out.size()) + 2);
    area << QPointF(out.front().x(), base);
    for (const QPointF& q : out)
        area << q;
    area << QPointF(out.back().x(), base);
    p.setPen(Qt::NoPen);
    p.setBrush(QtColor(s.getColor(), clRed));
    p.drawPolygon(area);
    // The line goes on after the fill and along the points alone, so the sides and the base get no
    // outline.
    p.setPen(QtPen(*s.getLinePen(), s.getColor()));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(out.data(), static_cast<int>(out.size()));
}

void DrawGantt(QPainter& p, const TGanttSeries& s, const SeriesGeometry& g) {
    const TSeriesPointer* ptr = s.getPointer();
    if (!ptr->getVisible()) return;
    const int vs = ptr->getVertSize();
    const bool outline = ptr->getPen()->getVisible();
    for (int k = g.first; k <= g.last; ++k) {
        const double y = s.getYValue(k), a = s.getStartValue(k), b = s.getEndValue(k);
        if (!Finite(a, y) || !std::isfinite(b)) continue;
        const int x0 = std::min(g.x(a), g.x(b)), x1 = std::max(g.x(a), g.x(b)), py = g.y(y);
        // Both end columns count, so a bar of no length is still one pixel wide; a vertical size
        // of 3 gives seven rows.
        p.fillRect(QRect(x0, py - vs, x1 - x0 + 1, 2 * vs + 1), QtColor(s.PointColor(k), clRed));
        if (outline) {
            p.setPen(QtPen(*ptr->getPen(), clBlack));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(x0 + 0.5, py - vs + 0.5, x1 - x0, 2 * vs));
        }
    }
}

void DrawSeries(QPainter& p, TChart& chart, TChart::Impl& i, TChartSeries& s) {
    const SeriesGeometry g = GeometryOf(chart, s);
    // Recorded before the early return, so an empty series gets 0. It counts the points in range,
    // not the vertices left after reduction.
    i.pointsDrawn[&s] = std::max(0, g.last - g.first + 1);
    if (g.last < g.first) return;
    p.setBrush(Qt::NoBrush);
    if (auto* gantt = dynamic_cast<TGanttSeries*>(&s)) return DrawGantt(p, *gantt, g);
    // Must precede the TCustomSeries branch: an area series is one too and would otherwise lose
    // its fill.
    if (auto* area = dynamic_cast<TAreaSeries*>(&s)) {
        DrawArea(p, i, chart, *area, g);
        if (area->getPointer()->getVisible()) DrawPointers(p, *area, g);
        return;
    }
    if (auto* fast = dynamic_cast<TFastLineSeries*>(&s)) {
        const QPen pen = QtPen(*fast->getLinePen(), s.getColor());
        if (pen.style() == Qt::NoPen) return;
        p.setPen(pen);
        return DrawUniformLine(p, i, s, g);
    }
    auto* custom = dynamic_cast<TCustomSeries*>(&s);
    if (custom == nullptr) return;
    const QPen pen = QtPen(*custom->getLinePen(), s.getColor());
    if (!dynamic_cast<TPointSeries*>(&s) && pen.style() != Qt::NoPen) {
        // Point colours show in the line only while the pen's own colour is left at clTeeColor; a
        // chosen pen colour wins, and the line can then be reduced.
        if (SeriesAccess::HasOwnColors(s) && custom->getLinePen()->getColor() == clTeeColor) {
            DrawColouredLine(p, s, g, pen);
        } else {
            p.setPen(pen);
            DrawUniformLine(p, i, s, g);
        }
    }
    if (custom->getPointer()->getVisible()) DrawPointers(p, *custom, g);
}

AnsiString MarkText(const TChartSeries& s, int k, double total) {
    const TSeriesMarks* marks = s.getMarks();
    switch (marks->getStyle()) {
    case smsValue:
        return FormatValue(s.getYValue(k), "#,##0.###");
    case smsPercent:
        // 5 out of a total of 20 gives 25 %; a total of 0 gives 0 % rather than a division by
        // zero.
        return FormatValue(total != 0 ? s.getYValue(k) * 100 / total : 0, "##0.##") + " %";
    default:
        return s.getLabel(k);
    }
}

void DrawMarks(QPainter& p, TChart& chart, TChartSeries& s) {
    if (!s.getMarks()->getVisible()) return;
    const SeriesGeometry g = GeometryOf(chart, s);
    // Summed over the whole series, not the visible part, so percentages do not change when the
    // axis range does.
    double total = 0;
    for (double y : SeriesAccess::Y(s))
        if (std::isfinite(y)) total += y;
    TFont markFont;
    markFont.setName("Arial");
    markFont.setSize(8);
    const TextFont font(markFont);
    const QFontMetricsF& m = font.metrics;
    const auto* custom = dynamic_cast<const TCustomSeries*>(&s);
    const int lift =
        (custom && custom->getPointer()->getVisible() ? custom->getPointer()->getVertSize() : 0) + 4;
    double lastRight = -1e9;
    for (int k = g.first; k <= g.last; ++k) {
        const AnsiString text = MarkText(s, k, total);
        if (text.IsEmpty() || !Finite(s.getXValue(k), s.getYValue(k))) continue;
        const double w = std::ceil(m.horizontalAdvance(Q(text))) + 4, h = std::ceil(m.height()) + 2;
        const double cx = g.x(s.getXValue(k)) + 0.5, bottom = g.y(s.getYValue(k)) - lift;
        const QRectF box(std::floor(cx - w / 2) + 0.5, bottom - h + 0.5, w, h);
        // Marks of close points would cover each other: the later one gives way.
        if (box.left() < lastRight) continue;
        // Moves on only for marks that are drawn, so one left out does not hold back the next.
        lastRight = box.right();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QtColor(static_cast<TColor>(0xE1FFFF), clWhite));
        p.drawRect(box);
        DrawText(p, font, QPointF(cx, box.center().y()), text, 0, Qt::AlignCenter);
    }
}

} // namespace

std::pair<int, int> VisibleRange(const TChartSeries& s, double minimum, double maximum) {
    const auto& xs = SeriesAccess::X(s);
    const int n = static_cast<int>(xs.size());
    // The binary search needs X in ascending order; without it all points are taken. An empty
    // series gives 0 and -1, which the callers' loops read as nothing to draw.
    if (!SeriesAccess::XGrowing(s) || n == 0) return {0, n - 1};
    // One point beyond each end keeps the segments that cross the edges.
    const int lo = static_cast<int>(std::lower_bound(xs.begin(), xs.end(), minimum) - xs.begin());
    // For X values 0, 10, 20, 30, 40 and a range of 12 to 28 the searches find indices 2 and 3,
    // and the result is 1 to 3.
    const int hi = static_cast<int>(std::upper_bound(xs.begin(), xs.end(), maximum) - xs.begin());
    return {std::max(0, lo - 1), std::min(n - 1, hi)};
}

// Works from the layout already stored in the chart and computes none itself.
void Render(TChart& chart, QPainter& p) {
    TChart::Impl& i = chart.impl();
    const int w = chart.getWidth(), h = chart.getHeight();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRect(0, 0, w, h), QtColor(chart.getColor(), clWhite));
    DrawTitle(p, *chart.getTitle(), i.title);
    DrawTitle(p, *chart.getFoot(), i.foot);
    const TRect plot = i.plot;
    const QRect plotRect(plot.Left, plot.Top, plot.Right - plot.Left + 1, plot.Bottom - plot.Top + 1);
    if (!chart.getBackWall()->getTransparent())
        p.fillRect(plotRect, QtColor(chart.getBackWall()->getColor(), clWhite));
    // All grids come before any axis, so no grid line runs over an axis line or its ticks.
    for (int side = 0; side < 4; ++side)
        if (const TChartAxis* a = chart.getAxis(static_cast<TChartAxis::Side>(side)); a->impl().shown)
            DrawGrid(p, *a, plot);
    for (int side = 0; side < 4; ++side) {
        const TChartAxis* a = chart.getAxis(static_cast<TChartAxis::Side>(side));
        if (a->impl().shown)
            DrawAxis(p, *a, plot);
        else
            a->impl().drawnLabels.clear();
    }
    DrawLegend(p, chart, i);
    // The series are listed after the handler returns, and their geometry is read later still, so
    // its changes to them take effect in this drawing.
    if (chart.OnBeforeDrawSeries) vcl::Dispatch([&] { chart.OnBeforeDrawSeries(&chart); });
    // The handler may have taken series off: walk a copy.
    const std::vector<TChartSeries*> series = ChartAccess::Series(chart);
    p.save();
    // Cuts off the neighbours that VisibleRange adds beyond each edge. Intersecting keeps a clip
    // the caller has already set on the painter.
    p.setClipRect(plotRect, Qt::IntersectClip);
    for (TChartSeries* s : series)
        if (s->getActive()) DrawSeries(p, chart, i, *s);
    p.restore();
    // A second pass, outside the clip: marks may stick out of the plot, and no series drawn later
    // can cover them.
    for (TChartSeries* s : series)
        if (s->getActive()) DrawMarks(p, chart, *s);
}

} // namespace tee::detail
