#pragma once
// Inside the chart layer only: a dense curve mapped to whole pixels keeps, of the consecutive points that
// fall in one pixel column, the first, the lowest, the highest and the last, in the order they came. The
// pixels such a polyline covers are those of the full one, at a fraction of the vertices.

#include <QPointF>

#include <vector>

namespace tee::detail {

class ColumnReducer {
public:
    // Appends pixel centres to out; when not enabled, every point.
    ColumnReducer(std::vector<QPointF>& out, bool enabled) : out_(out), enabled_(enabled) {}
    ColumnReducer(const ColumnReducer&) = delete;
    ColumnReducer& operator=(const ColumnReducer&) = delete;

    void Add(int x, int y) {
        if (!enabled_) return Emit(x, y);
        if (open_ && x == column_) {
            ++seen_;
            if (y < low_) low_ = y, lowAt_ = seen_;
            if (y > high_) high_ = y, highAt_ = seen_;
            last_ = y;
            return;
        }
        Finish();
        open_ = true;
        column_ = x;
        first_ = low_ = high_ = last_ = y;
        seen_ = lowAt_ = highAt_ = 0;
    }

    // Emits the column still open.
    void Finish() {
        if (!open_) return;
        open_ = false;
        Emit(column_, first_);
        if (lowAt_ <= highAt_) {
            Emit(column_, low_);
            Emit(column_, high_);
        } else {
            Emit(column_, high_);
            Emit(column_, low_);
        }
        Emit(column_, last_);
    }

private:
    void Emit(int x, int y) {
        const QPointF p(x + 0.5, y + 0.5);
        if (!out_.empty() && out_.back() == p) return;
        out_.push_back(p);
    }

    std::vector<QPointF>& out_;
    bool enabled_;
    bool open_ = false;
    int column_ = 0, first_ = 0, low_ = 0, high_ = 0, last_ = 0;
    int seen_ = 0, lowAt_ = 0, highAt_ = 0;
};

} // namespace tee::detail
