/*
 * Holds the settings of one chart axis and converts between its values and client pixels. Setters
 * store a value, cleaned up where needed, and report to the chart; the title, labels font and grid
 * report through callbacks. The fields here hold what was asked for, while the range and pixel
 * ends in use live in impl_, so whatever reads those calls EnsureLayout first.
 */
#include "platform/tee/ChartAxis.h"

#include "platform/tee/Chart.h"
#include "platform/tee/internal/ChartImpl.h"

#include <algorithm>
#include <cmath>
#include <utility>

TChartAxisTitle::TChartAxisTitle(std::function<void()> changed) : changed_(std::move(changed)) {
    font_.setName("Arial");
    font_.setSize(8);
    // Hooked up after the default name and size, so setting those two does not reach changed_.
    font_.OnChange = [this] {
        if (changed_) changed_();
    };
}

void TChartAxisTitle::setCaption(const AnsiString& caption) {
    caption_ = caption;
    if (changed_) changed_();
}

void TChartAxisTitle::setAngle(int angle) {
    // C++ keeps the sign of the left operand in %, hence the second round: -90 gives -90, then
    // 270, then 270; 450 ends as 90.
    angle_ = ((angle % 360) + 360) % 360;
    if (changed_) changed_();
}

TChartAxis::TChartAxis(TChart* chart, Side side)
    : chart_(chart), side_(side), title_([this] { Changed(); }), impl_(std::make_unique<Impl>()) {
    // Written straight to the field, as setAngle would notify the chart while this axis is still
    // being constructed.
    title_.angle_ = side == Left ? 90 : side == Right ? 270 : 0;
    labelsFont_.setName("Arial");
    labelsFont_.setSize(8);
    labelsFont_.OnChange = [this] { Changed(); };
    grid_.setColor(clGray);
    grid_.OnChange = [this] { Changed(); };
}

// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
TChartAxis::~TChartAxis() = default;

void TChartAxis::Changed() {
    if (chart_) chart_->Changed();
}

void TChartAxis::setVisible(bool visible) {
    visible_ = visible;
    Changed();
}

void TChartAxis::setAutomatic(bool automatic) {
    automatic_ = automatic;
    Changed();
}

double TChartAxis::getMinimum() const {
    tee::detail::ChartAccess::EnsureLayout(*chart_);
    return impl_->minimum;
}

double TChartAxis::getMaximum() const {
    tee::detail::ChartAccess::EnsureLayout(*chart_);
    return impl_->maximum;
}

void TChartAxis::SetMinMax(double minimum, double maximum) {
    // Equal ends are kept as given, so the stored span can be 0.
    if (maximum < minimum) std::swap(minimum, maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    automatic_ = false;
    Changed();
}

void TChartAxis::setIncrement(double increment) {
    // Negative, infinite and NaN steps become 0, the automatic choice.
    increment_ = increment > 0 && std::isfinite(increment) ? increment : 0;
    Changed();
}

void TChartAxis::setLabelsSeparation(int percent) {
    labelsSeparation_ = percent < 0 ? 0 : percent;
    Changed();
}

void TChartAxis::setInverted(bool inverted) {
    inverted_ = inverted;
    Changed();
}

void TChartAxis::setLabels(bool shown) {
    labels_ = shown;
    Changed();
}

void TChartAxis::setLabelsAngle(int angle) {
    labelsAngle_ = angle == 90 ? 90 : 0;
    Changed();
}

void TChartAxis::setLabelStyle(TAxisLabelStyle style) {
    labelStyle_ = style;
    Changed();
}

void TChartAxis::setAxisValuesFormat(const AnsiString& format) {
    valuesFormat_ = format;
    Changed();
}

void TChartAxis::setDateTime(bool dateTime) {
    dateTime_ = dateTime;
    Changed();
}

void TChartAxis::setDateTimeFormat(const AnsiString& format) {
    dateTimeFormat_ = format;
    Changed();
}

void TChartAxis::setMinorTickCount(int count) {
    minorTickCount_ = count < 0 ? 0 : count;
    Changed();
}

void TChartAxis::setMinorTickLength(int pixels) {
    minorTickLength_ = pixels < 0 ? 0 : pixels;
    Changed();
}

int TChartAxis::CalcPosValue(double value) const {
    tee::detail::ChartAccess::EnsureLayout(*chart_);
    const Impl& a = *impl_;
    const double span = a.maximum - a.minimum;
    // Written as a negation so that a NaN span also ends here, along with an empty one, before the
    // division.
    if (!(span > 0)) return a.start;
    // Linear, and right for either pixel direction: with range 0..10, value 2.5 gives 150 for
    // start 100 and end 300, and 250 for start 300 and end 100.
    return tee::detail::PixelOf(a.start + (value - a.minimum) * (a.end - a.start) / span);
}

double TChartAxis::CalcPosPoint(int pixel) const {
    tee::detail::ChartAccess::EnsureLayout(*chart_);
    const Impl& a = *impl_;
    // An axis without length has no pixel to value ratio; this avoids dividing by zero.
    if (a.end == a.start) return a.minimum;
    return a.minimum + (pixel - a.start) * (a.maximum - a.minimum) / (a.end - a.start);
}
