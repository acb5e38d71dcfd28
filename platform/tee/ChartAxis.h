#pragma once
// One of the four axes of a chart: its range (automatic or fixed), the step of its labels and grid, its
// labels, title, grid and ticks, and the conversion between its values and the chart's pixels.

#include "platform/tee/ChartPen.h"
#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Font.h"

#include <memory>

class TChart;

namespace tee::detail {
struct ChartAccess;
}

enum TAxisLabelStyle {
    talNone,  // no labels (ticks and grid stay)
    talValue, // the values at every increment
    talText   // the labels of the points of the first active series on the axis, at their positions
};

class TChartAxisTitle : public TObject {
public:
    explicit TChartAxisTitle(std::function<void()> changed);
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    // Degrees counter-clockwise; a vertical axis reads its title upwards at 90 (the right axis at 270).
    int getAngle() const { return angle_; }
    void setAngle(int angle);
    TFont* getFont() { return &font_; }
    const TFont* getFont() const { return &font_; }

private:
    friend class TChartAxis;
    std::function<void()> changed_;
    AnsiString caption_;
    int angle_ = 0;
    TFont font_;
};

class TChartAxis : public TObject {
public:
    enum Side { Left, Right, Bottom, Top };

    TChartAxis(TChart* chart, Side side);
    ~TChartAxis() override;
    TChartAxis(const TChartAxis&) = delete;
    TChartAxis& operator=(const TChartAxis&) = delete;

    TChart* getParentChart() const { return chart_; }
    Side getSide() const { return side_; }
    // Bottom and top axes.
    bool getHorizontal() const { return side_ == Bottom || side_ == Top; }

    // A hidden axis draws nothing (no labels, ticks, grid or title); its range still places the points.
    // The right and top axes show only while some series of the chart is attached to them.
    bool getVisible() const { return visible_; }
    void setVisible(bool visible);

    // Automatic: the range covers the points of the active series attached to the axis (a span of 0
    // becomes value - 1 .. value + 1), widened for pointers that inflate the margins.
    bool getAutomatic() const { return automatic_; }
    void setAutomatic(bool automatic);
    // The range in use, computed for an automatic axis from the chart's present points and size.
    double getMinimum() const;
    double getMaximum() const;
    // Fixes the range and ends automatic mode; the ends are swapped when given the wrong way round.
    void SetMinMax(double minimum, double maximum);

    // The wished step between labels and grid lines; 0 lets the chart choose 1, 2 or 5 x 10^n (date-time
    // axes: seconds, minutes, hours, days). A step finer than one grid line per 2 pixels, or than the labels
    // separation allows, is widened to a whole multiple of itself.
    double getIncrement() const { return increment_; }
    void setIncrement(double increment);
    // The least gap between two labels in percent of a label's size; 0 puts a label at every increment.
    int getLabelsSeparation() const { return labelsSeparation_; }
    void setLabelsSeparation(int percent);
    // Horizontal axes grow leftwards, vertical ones downwards.
    bool getInverted() const { return inverted_; }
    void setInverted(bool inverted);

    TChartAxisTitle* getTitle() { return &title_; }
    const TChartAxisTitle* getTitle() const { return &title_; }

    bool getLabels() const { return labels_; }
    void setLabels(bool shown);
    // 0 or 90 degrees.
    int getLabelsAngle() const { return labelsAngle_; }
    void setLabelsAngle(int angle);
    TAxisLabelStyle getLabelStyle() const { return labelStyle_; }
    void setLabelStyle(TAxisLabelStyle style);
    TFont* getLabelsFont() { return &labelsFont_; }
    const TFont* getLabelsFont() const { return &labelsFont_; }
    // "0.#####": at least the digits of the zeros, at most those of the zeros and hashes after the point,
    // the user's decimal separator; a comma before the point groups thousands.
    AnsiString getAxisValuesFormat() const { return valuesFormat_; }
    void setAxisValuesFormat(const AnsiString& format);
    // Values are TDateTime days shown with the date-time format (FormatDateTime codes).
    bool getDateTime() const { return dateTime_; }
    void setDateTime(bool dateTime);
    AnsiString getDateTimeFormat() const { return dateTimeFormat_; }
    void setDateTimeFormat(const AnsiString& format);

    TChartPen* getGrid() { return &grid_; }
    const TChartPen* getGrid() const { return &grid_; }
    // Ticks between two labels, and their length in pixels outwards.
    int getMinorTickCount() const { return minorTickCount_; }
    void setMinorTickCount(int count);
    int getMinorTickLength() const { return minorTickLength_; }
    void setMinorTickLength(int pixels);

    // Value to the chart's client pixel along this axis, and back, for the range on screen.
    int CalcPosValue(double value) const;
    double CalcPosPoint(int pixel) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    friend class TChart;
    friend struct tee::detail::ChartAccess;
    void Changed();

    TChart* chart_;
    Side side_;
    bool visible_ = true;
    bool automatic_ = true;
    double minimum_ = 0, maximum_ = 0;
    double increment_ = 0;
    int labelsSeparation_ = 10;
    bool inverted_ = false;
    TChartAxisTitle title_;
    bool labels_ = true;
    int labelsAngle_ = 0;
    TAxisLabelStyle labelStyle_ = talValue;
    TFont labelsFont_;
    AnsiString valuesFormat_ = "#,##0.###";
    bool dateTime_ = false;
    AnsiString dateTimeFormat_ = "dd/mm/yyyy";
    TChartPen grid_;
    int minorTickCount_ = 3;
    int minorTickLength_ = 2;
    std::unique_ptr<Impl> impl_;
};
