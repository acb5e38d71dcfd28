#include "platform/vcl/Gauges.h"

#include <QProgressBar>

#include <algorithm>
#include <cstdint>

TCGauge::TCGauge(TComponent* owner) : TControl(owner, new QProgressBar()) {
    auto* bar = static_cast<QProgressBar*>(widget());
    // The bar shows percent steps; the range itself stays ours, so a range of any size maps the same way.
    bar->setRange(0, 100);
    bar->setTextVisible(true);
    bar->setFormat("%p%");
    bar->setAlignment(Qt::AlignCenter);
    SetBounds(0, 0, 100, 22);
    Apply();
}

void TCGauge::setMinValue(int value) {
    min_ = value;
    if (max_ < min_) max_ = min_;
    setProgress(progress_);
}

void TCGauge::setMaxValue(int value) {
    max_ = value;
    if (min_ > max_) min_ = max_;
    setProgress(progress_);
}

void TCGauge::setProgress(int value) {
    progress_ = std::clamp(value, min_, max_);
    Apply();
}

int TCGauge::getPercentDone() const {
    if (max_ <= min_) return 0;
    // 64 bits: a range near the limits of int would overflow the product.
    return static_cast<int>((std::int64_t{progress_} - min_) * 100 / (std::int64_t{max_} - min_));
}

void TCGauge::Apply() {
    static_cast<QProgressBar*>(widget())->setValue(getPercentDone());
}
