/*
 * Renders a chart into an off-screen image, shows it in a widget and turns mouse drags into
 * zooming and scrolling. A change marks the layout stale and queues one paint; PaintNow then
 * rebuilds the layout, renders the image and asks the widget to show it. A press picks the kind of
 * drag, moves extend it and the release ends it. The first zoom or scroll saves the axis ranges,
 * which UndoZoom restores. Printing renders through the same layout onto another canvas.
 */
#include "platform/tee/Chart.h"

#include "platform/tee/internal/ChartImpl.h"
#include "platform/tee/internal/Hit.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/CanvasSurface.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

using tee::detail::ChartAccess;

namespace {

// Shows the chart's image, and the zoom rectangle while one is dragged.
class ChartWidget : public QWidget {
public:
    // Null once the chart's destructor has begun, so a late paint event does nothing.
    TChart* chart = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (chart == nullptr) return;
        TChart::Impl& c = chart->impl();
        // Renders here only if a change is still unpainted or the size differs, which covers
        // changes made while the chart was hidden.
        if (c.pending || c.image.width() != chart->getWidth() || c.image.height() != chart->getHeight())
            ChartAccess::PaintNow(*chart);
        QPainter painter(this);
        painter.drawImage(0, 0, c.image);
        // Drawn on the widget and not into the image, so a moving rectangle needs no new rendering
        // of the chart.
        if (c.drag == TChart::Impl::Drag::Zoom) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(QPoint(c.dragStart.X, c.dragStart.Y), QPoint(c.dragLast.X, c.dragLast.Y)));
        }
    }
};

void SetFont(TFont& font) {
    font.setName("Arial");
    font.setSize(8);
}

} // namespace

// ---- Title, legend, wall ----

TChartTitle::TChartTitle(std::function<void()> changed) : changed_(std::move(changed)) {
    // The defaults are set before OnChange is attached, so they report no change.
    SetFont(font_);
    font_.OnChange = [this] { changed_(); };
    text_.OnChange = [this] { changed_(); };
}

void TChartTitle::setVisible(bool visible) {
    visible_ = visible;
    changed_();
}

TChartLegend::TChartLegend(std::function<void()> changed) : changed_(std::move(changed)) {
    SetFont(font_);
    font_.OnChange = [this] { changed_(); };
}

void TChartLegend::setVisible(bool visible) {
    visible_ = visible;
    changed_();
}

void TChartWall::setColor(TColor color) {
    color_ = color;
    changed_();
}

void TChartWall::setTransparent(bool transparent) {
    transparent_ = transparent;
    changed_();
}

// ---- TChart ----

TChart::TChart(TComponent* owner) : TWinControl(owner, new ChartWidget()), impl_(std::make_unique<Impl>()) {
    static_cast<ChartWidget*>(widget())->chart = this;
    auto changed = [this] { Changed(); };
    title_ = std::make_unique<TChartTitle>(changed);
    foot_ = std::make_unique<TChartTitle>(changed);
    legend_ = std::make_unique<TChartLegend>(changed);
    backWall_ = std::make_unique<TChartWall>(changed);
    for (int side = 0; side < 4; ++side)
        axes_[side] = std::make_unique<TChartAxis>(this, static_cast<TChartAxis::Side>(side));
    canvas_ = std::make_unique<TCanvas>(std::make_unique<vcl::detail::ImageSurface>(&impl_->image));
    // Drawing on the canvas only refreshes the widget; calling Changed here would render the chart
    // again over what was drawn.
    canvas_->OnChange = [this](TObject*) { widget()->update(); };
    SetBounds(0, 0, 400, 250);
}

TChart::~TChart() {
    static_cast<ChartWidget*>(widget())->chart = nullptr;
    // The series are detached here, not deleted. Detach must leave series_ unchanged, since this
    // loop walks it.
    for (TChartSeries* s : series_)
        s->Detach();
    series_.clear();
}

TChartSeries* TChart::getSeries(int index) const {
    return index >= 0 && index < getSeriesCount() ? series_[static_cast<std::size_t>(index)] : nullptr;
}

void TChart::AddSeries(TChartSeries* series) {
    series_.push_back(series);
    Changed();
}

void TChart::RemoveSeries(TChartSeries* series) {
    series_.erase(std::remove(series_.begin(), series_.end(), series), series_.end());
    // pointsDrawn is keyed by the series pointer, so the entry has to go with the series.
    impl_->pointsDrawn.erase(series);
    Changed();
}

void TChart::setColor(TColor color) {
    color_ = color;
    Changed();
}

void TChart::setMargin(int side, int percent) {
    margins_[side] = std::clamp(percent, 0, 100);
    Changed();
}

void TChart::ApplyBounds() {
    TWinControl::ApplyBounds();
    Changed();
}

// Marks the layout stale at each call but queues at most one paint, so ten changes in one handler
// cost one rendering. If the chart is not showing when the queued call runs, pending stays set and
// the next paint event does the work. With widget() as context, Qt drops the call if the widget is
// destroyed first.
void TChart::Changed() {
    if (!impl_) return;
    impl_->layoutValid = false;
    if (impl_->pending) return;
    impl_->pending = true;
    QMetaObject::invokeMethod(
        widget(),
        [this] {
            if (impl_->pending && getShowing()) ChartAccess::PaintNow(*this);
        },
        Qt::QueuedConnection);
}

namespace {

// Returns 0 if no active series with points uses the axis. The flag any lets the first value in
// unconditionally: lows of 5 and 3 give 5, then 3, where a comparison with the initial 0 would
// have kept 0.
double Extreme(const std::vector<TChartSeries*>& series, const TChartAxis* axis, bool x, bool lowest) {
    bool any = false;
    double out = 0;
    for (const TChartSeries* s : series) {
        if (!s->getActive() || !s->UsesAxis(axis) || s->getCount() == 0) continue;
        const double v =
            x ? (lowest ? s->MinXValue() : s->MaxXValue()) : (lowest ? s->MinYValue() : s->MaxYValue());
        if (!any || (lowest ? v < out : v > out)) out = v;
        any = true;
    }
    return out;
}

} // namespace

double TChart::MinXValue(const TChartAxis* axis) const {
    return Extreme(series_, axis, true, true);
}
double TChart::MaxXValue(const TChartAxis* axis) const {
    return Extreme(series_, axis, true, false);
}
double TChart::MinYValue(const TChartAxis* axis) const {
    return Extreme(series_, axis, false, true);
}
double TChart::MaxYValue(const TChartAxis* axis) const {
    return Extreme(series_, axis, false, false);
}

void TChart::Repaint() {
    ChartAccess::PaintNow(*this);
}

// Reuses the cached layout until Changed clears it or the size differs. The const_cast lets that
// cache be filled through a const chart.
void tee::detail::ChartAccess::EnsureLayout(const TChart& chart) {
    TChart& c = const_cast<TChart&>(chart);
    TChart::Impl& i = *c.impl_;
    if (i.layoutValid && i.layoutWidth == c.getWidth() && i.layoutHeight == c.getHeight()) return;
    ComputeLayout(c);
    i.layoutValid = true;
    i.layoutWidth = c.getWidth();
    i.layoutHeight = c.getHeight();
}

void tee::detail::ChartAccess::PaintNow(TChart& chart) {
    TChart::Impl& i = *chart.impl_;
    // A repaint asked for during rendering only sets again, since a second QPainter must not open
    // on the image in use; the loop below then renders once more.
    if (i.painting) {
        i.again = true;
        return;
    }
    i.painting = true;
    // A handler that asks for a repaint in every paint would never end: after a few, the next waits.
    for (int round = 0; round < 8; ++round) {
        i.again = false;
        // Cleared before rendering, so a change made by a handler during it queues a new paint and
        // is not lost.
        i.pending = false;
        const int w = chart.getWidth(), h = chart.getHeight();
        if (w <= 0 || h <= 0) {
            i.image = QImage();
            break;
        }
        EnsureLayout(chart);
        if (i.image.width() != w || i.image.height() != h) i.image = QImage(w, h, QImage::Format_RGB32);
        {
            // The inner scope ends this painter before a further round may replace the image.
            QPainter painter(&i.image);
            Render(chart, painter);
        }
        ++i.paintCount;
        if (!i.again) break;
    }
    i.painting = false;
    if (i.again) chart.Changed();
    chart.widget()->update();
}

void TChart::PrintPartialCanvas(TCanvas* canvas, const TRect& rect) {
    const int w = getWidth(), h = getHeight();
    if (canvas == nullptr || w <= 0 || h <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return;
    ChartAccess::EnsureLayout(*this);
    // Holds PaintNow off while printing. The old value is restored at the end, so printing from
    // inside a paint leaves the again flag to the outer PaintNow.
    const bool wasPainting = impl_->painting;
    impl_->painting = true;
    {
        vcl::detail::SurfacePainter painter(*canvas->getSurface());
        if (painter) {
            painter->setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::IntersectClip);
            painter->translate(rect.Left, rect.Top);
            // Maps chart pixels to the target: a 400 by 250 chart in an 800 by 500 rectangle is
            // scaled by 2 both ways.
            painter->scale(static_cast<double>(rect.Width()) / w, static_cast<double>(rect.Height()) / h);
            tee::detail::Render(*this, *painter);
        }
    }
    impl_->painting = wasPainting;
    // A repaint asked while printing goes to the chart's own image afterwards.
    if (!wasPainting && impl_->again) {
        impl_->again = false;
        Changed();
    }
    if (canvas->OnChange) vcl::Dispatch([&] { canvas->OnChange(canvas); });
}

// ---- Zoom and scroll ----

namespace {

void Save(TChart& chart) {
    TChart::Impl& i = chart.impl();
    // Only the first zoom or scroll saves, so UndoZoom goes back past several steps to the ranges
    // before them.
    if (i.zoomed) return;
    for (int side = 0; side < 4; ++side) {
        const TChartAxis* a = chart.getAxis(static_cast<TChartAxis::Side>(side));
        i.saved[side] = {a->getAutomatic(), a->impl().minimum, a->impl().maximum};
    }
    i.zoomed = true;
}

} // namespace

void TChart::UndoZoom() {
    if (impl_->zoomed) {
        impl_->zoomed = false;
        for (int side = 0; side < 4; ++side) {
            TChartAxis* a = axes_[side].get();
            const Impl::Saved& s = impl_->saved[side];
            a->minimum_ = s.minimum;
            a->maximum_ = s.maximum;
            a->automatic_ = s.automatic;
        }
        Changed();
    }
    // Raised even when no zoom was active.
    if (OnUndoZoom) vcl::Dispatch([&] { OnUndoZoom(this); });
}

namespace {

// Converts both corners to axis values for all four sides before setting the first range, so that
// no conversion works on an axis already changed. The values go to SetMinMax in pixel order, not
// sorted.
void ZoomTo(TChart& chart, TPoint a, TPoint b) {
    ChartAccess::EnsureLayout(chart);
    Save(chart);
    double range[4][2];
    for (int side = 0; side < 4; ++side) {
        const TChartAxis* axis = chart.getAxis(static_cast<TChartAxis::Side>(side));
        const bool h = axis->getHorizontal();
        range[side][0] = axis->CalcPosPoint(h ? a.X : a.Y);
        range[side][1] = axis->CalcPosPoint(h ? b.X : b.Y);
    }
    for (int side = 0; side < 4; ++side)
        chart.getAxis(static_cast<TChartAxis::Side>(side))->SetMinMax(range[side][0], range[side][1]);
}

// Moves each range against the mouse. For a horizontal axis with start 50, end 250 and range 0 to
// 100, a dx of 20 gives a shift of -20 * 100 / 200 = -10, hence -10 to 90. An axis of zero length
// is not shifted, which avoids a division by zero.
void ScrollBy(TChart& chart, int dx, int dy) {
    ChartAccess::EnsureLayout(chart);
    Save(chart);
    double range[4][2];
    for (int side = 0; side < 4; ++side) {
        const TChartAxis* axis = chart.getAxis(static_cast<TChartAxis::Side>(side));
        const TChartAxis::Impl& a = axis->impl();
        const int d = axis->getHorizontal() ? dx : dy;
        // The points follow the mouse.
        const double shift = a.end == a.start ? 0 : -d * (a.maximum - a.minimum) / (a.end - a.start);
        range[side][0] = a.minimum + shift;
        range[side][1] = a.maximum + shift;
    }
    for (int side = 0; side < 4; ++side)
        chart.getAxis(static_cast<TChartAxis::Side>(side))->SetMinMax(range[side][0], range[side][1]);
}

bool Inside(const TRect& plot, int x, int y) {
    return x >= plot.Left && x <= plot.Right && y >= plot.Top && y <= plot.Bottom;
}

} // namespace

void TChart::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    ChartAccess::EnsureLayout(*this);
    int index = -1;
    // Where a series and an axis share a point, the series gets the click.
    if (TChartSeries* s = tee::detail::SeriesAt(*this, x, y, index)) {
        if (OnClickSeries) vcl::Dispatch([&] { OnClickSeries(this, s, index, button, shift, x, y); });
    } else if (TChartAxis* a = tee::detail::AxisAt(*this, x, y)) {
        if (OnClickAxis) vcl::Dispatch([&] { OnClickAxis(this, a, button, shift, x, y); });
    }
    // The handlers above may have changed the flags (or the layout): they count from here.
    ChartAccess::EnsureLayout(*this);
    impl_->drag = Impl::Drag::None;
    impl_->panning = false;
    impl_->dragStart = impl_->dragLast = {x, y};
    if (!Inside(impl_->plot, x, y)) return;
    if (button == mbLeft && allowZoom_) impl_->drag = Impl::Drag::Zoom;
    if (button == mbRight && allowPanning_) impl_->drag = Impl::Drag::Pan;
}

namespace {

// Scrolls by the way the mouse went since the last step, once it has left the click distance.
void PanTo(TChart& chart, int x, int y) {
    TChart::Impl& i = chart.impl();
    const int moved = std::max(std::abs(x - i.dragStart.X), std::abs(y - i.dragStart.Y));
    if ((!i.panning && moved < tee::detail::kClickDistance) || (x == i.dragLast.X && y == i.dragLast.Y))
        return;
    // From here on the click distance no longer counts. At the first step dragLast still equals
    // dragStart, so the movement held back until now is scrolled as well.
    i.panning = true;
    ScrollBy(chart, x - i.dragLast.X, y - i.dragLast.Y);
    i.dragLast = {x, y};
    if (chart.OnScroll) vcl::Dispatch([&] { chart.OnScroll(&chart); });
}

} // namespace

void TChart::MouseMove(TShiftState shift, int x, int y) {
    TWinControl::MouseMove(shift, x, y);
    Impl& i = *impl_;
    if (i.drag == Impl::Drag::Zoom) {
        i.dragLast = {x, y};
        widget()->update();
    } else if (i.drag == Impl::Drag::Pan) {
        PanTo(*this, x, y);
    }
}

void TChart::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    Impl& i = *impl_;
    // A release away from the last move scrolls the rest of the way.
    if (i.drag == Impl::Drag::Pan) PanTo(*this, x, y);
    if (i.drag == Impl::Drag::Zoom) {
        // Reset before the handlers run, so a paint they cause no longer shows the rectangle.
        i.drag = Impl::Drag::None;
        widget()->update();
        const int dx = x - i.dragStart.X, dy = y - i.dragStart.Y;
        if (std::max(std::abs(dx), std::abs(dy)) >= tee::detail::kClickDistance) {
            // Only a drag down and to the right zooms: (100,100) to (180,150) gives dx 80 and dy
            // 50. Any other direction, even straight right with dy 0, undoes the zoom.
            if (dx > 0 && dy > 0) {
                ZoomTo(*this, i.dragStart, {x, y});
                if (OnZoom) vcl::Dispatch([&] { OnZoom(this); });
            } else {
                UndoZoom();
            }
        }
    }
    i.drag = Impl::Drag::None;
    i.panning = false;
    TWinControl::MouseUp(button, shift, x, y);
}
