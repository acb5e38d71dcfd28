/*
 * Stores the end value of each bar in end_, a list parallel to the points whose X is the bar's
 * start. The insert, delete and clear hooks keep both lists equally long, which the unchecked
 * indexing in AddGantt relies on. Ends count towards the X range as starts do.
 */
#include "platform/tee/GanttSeries.h"

#include <algorithm>

TGanttSeries::TGanttSeries(TComponent* owner) : TCustomSeries(owner) {
    setColorEachPoint(true);
    getPointer()->setVisible(true);
    getLinePen()->setVisible(false);
}

int TGanttSeries::AddGantt(double start, double end, double y, const AnsiString& label) {
    const int index = AddXY(start, y, label);
    end_[static_cast<std::size_t>(index)] = end;
    DataChanged();
    return index;
}

double TGanttSeries::getEndValue(int index) const {
    return index >= 0 && index < getCount() ? end_[static_cast<std::size_t>(index)] : 0.0;
}

void TGanttSeries::setEndValue(int index, double end) {
    if (index < 0 || index >= getCount()) return;
    end_[static_cast<std::size_t>(index)] = end;
    DataChanged();
}

double TGanttSeries::MinXValue() const {
    if (end_.empty()) return 0;
    return std::min(TChartSeries::MinXValue(), *std::min_element(end_.begin(), end_.end()));
}

double TGanttSeries::MaxXValue() const {
    if (end_.empty()) return 0;
    return std::max(TChartSeries::MaxXValue(), *std::max_element(end_.begin(), end_.end()));
}

void TGanttSeries::PointInserted(int index) {
    // The end begins equal to the start, a bar of no length, until a caller sets it.
    end_.insert(end_.begin() + index, getXValue(index));
}

void TGanttSeries::PointDeleted(int index) {
    end_.erase(end_.begin() + index);
}

void TGanttSeries::PointsCleared() {
    end_.clear();
}
