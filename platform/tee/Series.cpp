/*
 * Sets up the curve and marker series and routes their setting changes to the owning series.
 * Setters of the pointer call changed_ only when the value differs, and TCustomSeries turns that
 * call into DataChanged. Line pens call Changed instead, as the axis ranges do not depend on them.
 */
#include "platform/tee/Series.h"

#include <algorithm>

TSeriesPointer::TSeriesPointer(std::function<void()> changed) : changed_(std::move(changed)) {
    pen_.setColor(clBlack);
    // The handler captures this, so it serves only while the pointer stays at its address.
    pen_.OnChange = [this] {
        if (changed_) changed_();
    };
}

namespace {
template <class T> void SetAndNotify(T& field, T value, const std::function<void()>& changed) {
    if (field == value) return;
    field = value;
    if (changed) changed();
}
} // namespace

void TSeriesPointer::setVisible(bool visible) {
    SetAndNotify(visible_, visible, changed_);
}

void TSeriesPointer::setStyle(TSeriesPointerStyle style) {
    SetAndNotify(style_, style, changed_);
}

void TSeriesPointer::setHorizSize(int pixels) {
    // Clamped before the comparison: setting -3 on a size of 0 stores 0 and notifies nobody.
    SetAndNotify(horizSize_, std::max(0, pixels), changed_);
}

void TSeriesPointer::setVertSize(int pixels) {
    SetAndNotify(vertSize_, std::max(0, pixels), changed_);
}

void TSeriesPointer::setInflateMargins(bool inflate) {
    SetAndNotify(inflateMargins_, inflate, changed_);
}

// The pointer and pen changes reach the ranges too: a visible pointer may widen an automatic axis.
TCustomSeries::TCustomSeries(TComponent* owner) : TChartSeries(owner), pointer_([this] { DataChanged(); }) {
    linePen_.OnChange = [this] { Changed(); };
}

TPointSeries::TPointSeries(TComponent* owner) : TCustomSeries(owner) {
    getPointer()->setVisible(true);
    getLinePen()->setVisible(false);
}

TAreaSeries::TAreaSeries(TComponent* owner) : TCustomSeries(owner) {
    getLinePen()->setColor(clBlack);
}

TFastLineSeries::TFastLineSeries(TComponent* owner) : TChartSeries(owner) {
    linePen_.OnChange = [this] { Changed(); };
}
