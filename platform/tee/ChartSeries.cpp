/*
 * Stores a series' points in parallel vectors with a cached X and Y range beside them. Labels and
 * colours are kept only when used: their vector is either empty or exactly as long as x_. New
 * points enter through Insert; edits that could shrink the range drop the cache, and the next
 * range query rebuilds it. Adding, deleting and clearing update the vectors and cache flags first,
 * then call the derived series' hook, then tell the chart, so the hook and the chart find the base
 * data consistent.
 */
#include "platform/tee/ChartSeries.h"

#include "platform/tee/Chart.h"

#include <algorithm>
#include <cmath>

void TSeriesMarks::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    if (changed_) changed_();
}

void TSeriesMarks::setStyle(TSeriesMarksStyle style) {
    if (style_ == style) return;
    style_ = style;
    if (changed_) changed_();
}

TChartSeries::TChartSeries(TComponent* owner) : TComponent(owner), marks_([this] { Changed(); }) {}

TChartSeries::~TChartSeries() {
    // The chart lists its series by raw pointer, so the series has to leave that list before its
    // memory goes.
    if (chart_) chart_->RemoveSeries(this);
}

void TChartSeries::setParentChart(TChart* chart) {
    if (chart == chart_) return;
    if (chart_) chart_->RemoveSeries(this);
    // Assigned between the two calls: the old chart is left while chart_ still names it, and the
    // new one is already in place when AddSeries runs.
    chart_ = chart;
    if (chart_) chart_->AddSeries(this);
}

void TChartSeries::Changed() {
    if (chart_) chart_->Changed();
}

// Leaves the cached range alone, so a method that edits x_ or y_ must update or clear
// extentsValid_ before calling this.
void TChartSeries::DataChanged() {
    if (chart_) chart_->Changed();
}

void TChartSeries::setTitle(const AnsiString& title) {
    title_ = title;
    Changed();
}

void TChartSeries::setColor(TColor color) {
    color_ = color;
    Changed();
}

void TChartSeries::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    DataChanged();
}

void TChartSeries::setVertAxis(TVertAxis axis) {
    vertAxis_ = axis;
    DataChanged();
}

void TChartSeries::setHorizAxis(THorizAxis axis) {
    horizAxis_ = axis;
    DataChanged();
}

bool TChartSeries::UsesAxis(const TChartAxis* axis) const {
    if (chart_ == nullptr || axis == nullptr || axis->getParentChart() != chart_) return false;
    switch (axis->getSide()) {
    case TChartAxis::Left:
        return vertAxis_ == aLeftAxis;
    case TChartAxis::Right:
        return vertAxis_ == aRightAxis;
    case TChartAxis::Bottom:
        // Tested by exclusion so that aBothHorizAxis counts for the bottom axis here and for the
        // top axis below.
        return horizAxis_ != aTopAxis;
    default:
        return horizAxis_ != aBottomAxis;
    }
}

void TChartSeries::setXValuesOrder(TChartListOrder order) {
    // Applies to later insertions only; points already held keep their places, so there is nothing
    // to repaint.
    order_ = order;
}

void TChartSeries::setColorEachPoint(bool each) {
    colorEachPoint_ = each;
    Changed();
}

int TChartSeries::Insert(double x, double y, const AnsiString& label, TColor color) {
    std::size_t at = x_.size();
    // Only an X below the last one needs the search. upper_bound puts an equal X after those
    // already there: 2 added to 1, 2, 2, 5 lands at index 3.
    if (order_ == loAscending && !x_.empty() && x < x_.back())
        at = static_cast<std::size_t>(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin());
    // Must run before the insertion, while back() is still the previous last point. It applies to
    // an append below that point, as loNone permits.
    if (at == x_.size() && !x_.empty() && x < x_.back()) xGrowing_ = false;
    const bool first = x_.empty();
    x_.insert(x_.begin() + static_cast<std::ptrdiff_t>(at), x);
    y_.insert(y_.begin() + static_cast<std::ptrdiff_t>(at), y);
    if (!label.IsEmpty() || !labels_.empty()) {
        // x_ already counts the new point, hence the - 1. For a first label on a fourth, appended
        // point, three empty labels are filled in and the insertion at 3 brings the size to 4.
        labels_.resize(x_.size() - 1);
        labels_.insert(labels_.begin() + static_cast<std::ptrdiff_t>(at), label);
    }
    if (color != clTeeColor || !colors_.empty()) {
        colors_.resize(x_.size() - 1, clTeeColor);
        colors_.insert(colors_.begin() + static_cast<std::ptrdiff_t>(at), color);
    }
    // A point can only widen the range, so a valid cache is extended in place without a pass over
    // the points. A value that is not finite drops the cache and leaves the filtering to
    // ComputeExtents.
    if (first) {
        minX_ = maxX_ = x;
        minY_ = maxY_ = y;
        extentsValid_ = std::isfinite(x) && std::isfinite(y);
    } else if (extentsValid_ && std::isfinite(x) && std::isfinite(y)) {
        minX_ = std::min(minX_, x), maxX_ = std::max(maxX_, x);
        minY_ = std::min(minY_, y), maxY_ = std::max(maxY_, y);
    } else {
        extentsValid_ = false;
    }
    // Runs once the base vectors hold the point, and before the chart hears of it, so that a
    // derived series' own values line up by then.
    PointInserted(static_cast<int>(at));
    DataChanged();
    return static_cast<int>(at);
}

int TChartSeries::AddXY(double x, double y, const AnsiString& label, TColor color) {
    return Insert(x, y, label, color);
}

int TChartSeries::Add(double y, const AnsiString& label, TColor color) {
    // The new point need not come last: with X values 10 and 20 in ascending order, X becomes 2
    // and the returned index is 0.
    return Insert(static_cast<double>(x_.size()), y, label, color);
}

void TChartSeries::Delete(int index) {
    if (index < 0 || index >= getCount()) return;
    const auto at = static_cast<std::ptrdiff_t>(index);
    x_.erase(x_.begin() + at);
    y_.erase(y_.begin() + at);
    if (!labels_.empty()) labels_.erase(labels_.begin() + at);
    if (!colors_.empty()) colors_.erase(colors_.begin() + at);
    // The deleted point may have been an extreme, which the cached minimum and maximum alone
    // cannot tell.
    extentsValid_ = false;
    PointDeleted(index);
    DataChanged();
}

void TChartSeries::Clear() {
    x_.clear();
    y_.clear();
    labels_.clear();
    colors_.clear();
    // An empty series counts as growing. Nothing else in this code turns the flag back on, not
    // even deleting the point that broke the order.
    xGrowing_ = true;
    extentsValid_ = true;
    minX_ = maxX_ = minY_ = maxY_ = 0;
    PointsCleared();
    DataChanged();
}

double TChartSeries::getXValue(int index) const {
    return index >= 0 && index < getCount() ? x_[static_cast<std::size_t>(index)] : 0.0;
}

void TChartSeries::setXValue(int index, double x) {
    if (index < 0 || index >= getCount()) return;
    const auto i = static_cast<std::size_t>(index);
    x_[i] = x;
    // The point stays at its index, so both neighbours are checked: setting the middle of 1, 2, 3
    // to 5 clears the flag because 3 follows.
    if ((i > 0 && x_[i - 1] > x) || (i + 1 < x_.size() && x > x_[i + 1])) xGrowing_ = false;
    extentsValid_ = false;
    DataChanged();
}

double TChartSeries::getYValue(int index) const {
    return index >= 0 && index < getCount() ? y_[static_cast<std::size_t>(index)] : 0.0;
}

void TChartSeries::setYValue(int index, double y) {
    if (index < 0 || index >= getCount()) return;
    y_[static_cast<std::size_t>(index)] = y;
    extentsValid_ = false;
    DataChanged();
}

AnsiString TChartSeries::getLabel(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= labels_.size()) return AnsiString();
    return labels_[static_cast<std::size_t>(index)];
}

void TChartSeries::setLabel(int index, const AnsiString& label) {
    if (index < 0 || index >= getCount()) return;
    // Clearing a label that was never set must not allocate the vector.
    if (labels_.empty() && label.IsEmpty()) return;
    labels_.resize(x_.size());
    labels_[static_cast<std::size_t>(index)] = label;
    Changed();
}

TColor TChartSeries::getValueColor(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= colors_.size()) return clTeeColor;
    return colors_[static_cast<std::size_t>(index)];
}

void TChartSeries::setValueColor(int index, TColor color) {
    if (index < 0 || index >= getCount()) return;
    // As with labels, clTeeColor on a series without point colours changes nothing, so colors_
    // stays empty.
    if (colors_.empty() && color == clTeeColor) return;
    colors_.resize(x_.size(), clTeeColor);
    colors_[static_cast<std::size_t>(index)] = color;
    Changed();
}

TColor TChartSeries::PointColor(int index) const {
    static constexpr TColor kPalette[] = {clRed,     clGreen,  clYellow, clBlue,   clWhite, clGray,
                                          clFuchsia, clTeal,   clNavy,   clMaroon, clLime,  clOlive,
                                          clPurple,  clSilver, clAqua,   clBlack};
    const TColor own = getValueColor(index);
    if (own != clTeeColor) return own;
    // The palette has 16 entries and wraps round: index 17 takes entry 1, clGreen. A negative
    // index falls through to the series' colour.
    if (colorEachPoint_ && index >= 0) return kPalette[static_cast<std::size_t>(index) % std::size(kPalette)];
    return color_;
}

void TChartSeries::ComputeExtents() const {
    bool any = false;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        // One bad coordinate excludes the whole point: (1, 10), (5, NaN), (3, 4) give X 1..3 and Y
        // 4..10.
        if (!std::isfinite(x_[i]) || !std::isfinite(y_[i])) continue;
        // The first usable point seeds the range; starting from 0 would stretch it to include 0.
        if (!any) {
            minX_ = maxX_ = x_[i];
            minY_ = maxY_ = y_[i];
            any = true;
            continue;
        }
        minX_ = std::min(minX_, x_[i]), maxX_ = std::max(maxX_, x_[i]);
        minY_ = std::min(minY_, y_[i]), maxY_ = std::max(maxY_, y_[i]);
    }
    if (!any) minX_ = maxX_ = minY_ = maxY_ = 0;
    extentsValid_ = true;
}

double TChartSeries::MinXValue() const {
    // The cache fields are mutable so that a const query can rebuild them. One pass fills the four
    // values, and the other queries reuse them until an edit drops the cache.
    if (!extentsValid_) ComputeExtents();
    return minX_;
}

double TChartSeries::MaxXValue() const {
    if (!extentsValid_) ComputeExtents();
    return maxX_;
}

double TChartSeries::MinYValue() const {
    if (!extentsValid_) ComputeExtents();
    return minY_;
}

double TChartSeries::MaxYValue() const {
    if (!extentsValid_) ComputeExtents();
    return maxY_;
}
