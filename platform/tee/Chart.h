#pragma once
// The chart control: title, foot, legend, back wall, four axes and the series drawn on them, 2-D only.
//
// It paints into an image of its own, which the control shows. Changes of data and look schedule one
// repaint, coalesced with any other pending one, that runs when the event loop next turns (and only while
// the chart is showing); Repaint paints at once. What a handler draws on getCanvas() after a paint stays
// until the next paint.
//
// Mouse: a press fires OnMouseDown, then OnClickSeries (a pointer or line segment under the mouse) or
// OnClickAxis (an axis' labels or title), and only then starts the chart's own drag if still allowed: with
// AllowZoom a left drag towards the bottom right zooms to its rectangle (OnZoom) and any other left drag
// undoes the zoom; with AllowPanning a right drag scrolls every axis (OnScroll). A press and release less
// than 3 pixels apart is a click, never a drag.

#include "platform/tee/ChartAxis.h"
#include "platform/tee/ChartSeries.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Strings.h"

#include <functional>
#include <memory>
#include <vector>

class TChart;

// Title and foot: lines of text above and below the axes; the lines are kept while hidden.
class TChartTitle : public TObject {
public:
    explicit TChartTitle(std::function<void()> changed);
    TStrings* getText() { return &text_; }
    const TStrings* getText() const { return &text_; }
    bool getVisible() const { return visible_; }
    void setVisible(bool visible);
    TFont* getFont() { return &font_; }
    const TFont* getFont() const { return &font_; }

private:
    std::function<void()> changed_;
    TStrings text_;
    bool visible_ = true;
    TFont font_;
};

// At the bottom of the chart, one entry per active series: its colour and title.
class TChartLegend : public TObject {
public:
    explicit TChartLegend(std::function<void()> changed);
    bool getVisible() const { return visible_; }
    void setVisible(bool visible);
    TFont* getFont() { return &font_; }
    const TFont* getFont() const { return &font_; }

private:
    std::function<void()> changed_;
    bool visible_ = true;
    TFont font_;
};

// The area inside the axes.
class TChartWall : public TObject {
public:
    explicit TChartWall(std::function<void()> changed) : changed_(std::move(changed)) {}
    TColor getColor() const { return color_; }
    void setColor(TColor color);
    // A transparent wall lets the chart's colour show.
    bool getTransparent() const { return transparent_; }
    void setTransparent(bool transparent);

private:
    std::function<void()> changed_;
    TColor color_ = clWhite;
    bool transparent_ = false;
};

using TChartClickSeriesEvent = std::function<void(TChart* Sender, TChartSeries* Series, int ValueIndex,
                                                  TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClickAxisEvent = std::function<void(TChart* Sender, TChartAxis* Axis, TMouseButton Button,
                                                TShiftState Shift, int X, int Y)>;

namespace tee::detail {
struct ChartAccess;
}

class TChart : public TWinControl {
public:
    explicit TChart(TComponent* owner);
    // The series still on the chart are left without a chart; their owners delete them.
    ~TChart() override;

    TChartTitle* getTitle() { return title_.get(); }
    TChartTitle* getFoot() { return foot_.get(); }
    TChartLegend* getLegend() { return legend_.get(); }
    TChartWall* getBackWall() { return backWall_.get(); }

    TColor getColor() const { return color_; }
    void setColor(TColor color);
    // Space around everything, in percent of the chart's width (left, right) or height (top, bottom).
    int getMarginLeft() const { return margins_[0]; }
    void setMarginLeft(int percent) { setMargin(0, percent); }
    int getMarginTop() const { return margins_[1]; }
    void setMarginTop(int percent) { setMargin(1, percent); }
    int getMarginRight() const { return margins_[2]; }
    void setMarginRight(int percent) { setMargin(2, percent); }
    int getMarginBottom() const { return margins_[3]; }
    void setMarginBottom(int percent) { setMargin(3, percent); }

    TChartAxis* getLeftAxis() { return axes_[TChartAxis::Left].get(); }
    TChartAxis* getRightAxis() { return axes_[TChartAxis::Right].get(); }
    TChartAxis* getBottomAxis() { return axes_[TChartAxis::Bottom].get(); }
    TChartAxis* getTopAxis() { return axes_[TChartAxis::Top].get(); }
    TChartAxis* getAxis(TChartAxis::Side side) const { return axes_[side].get(); }

    int getSeriesCount() const { return static_cast<int>(series_.size()); }
    // nullptr for an index out of range.
    TChartSeries* getSeries(int index) const;
    // The lowest and highest X and Y of the active series attached to axis; 0 when there are none.
    double MinXValue(const TChartAxis* axis) const;
    double MaxXValue(const TChartAxis* axis) const;
    double MinYValue(const TChartAxis* axis) const;
    double MaxYValue(const TChartAxis* axis) const;

    // Paints now. Asked while a paint runs (from OnBeforeDrawSeries), it paints once more after it.
    void Repaint();

    bool getAllowZoom() const { return allowZoom_; }
    void setAllowZoom(bool allow) { allowZoom_ = allow; }
    bool getAllowPanning() const { return allowPanning_; }
    void setAllowPanning(bool allow) { allowPanning_ = allow; }
    // Back to the axes as they were before the first zoom or scroll; fires OnUndoZoom.
    void UndoZoom();

    // Draws on the chart's image.
    TCanvas* getCanvas() { return canvas_.get(); }
    // The chart as laid out at its present width and height, drawn as vector graphics into rect of any
    // canvas: fonts, pens and pointers scale with it and text stays text. A hidden chart prints the same.
    void PrintPartialCanvas(TCanvas* canvas, const TRect& rect);

    // Each paint, once the axes are computed and before the series are drawn.
    TNotifyEvent OnBeforeDrawSeries;
    TNotifyEvent OnZoom;
    TNotifyEvent OnUndoZoom;
    TNotifyEvent OnScroll;
    TChartClickSeriesEvent OnClickSeries;
    TChartClickAxisEvent OnClickAxis;

    struct Impl;
    Impl& impl() const { return *impl_; }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void ApplyBounds() override;

private:
    friend class TChartSeries;
    friend class TChartAxis;
    friend struct tee::detail::ChartAccess;
    void setMargin(int side, int percent);
    // Look or data changed: the layout is computed again and a repaint is scheduled.
    void Changed();
    void AddSeries(TChartSeries* series);
    void RemoveSeries(TChartSeries* series);

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<TChartTitle> title_, foot_;
    std::unique_ptr<TChartLegend> legend_;
    std::unique_ptr<TChartWall> backWall_;
    std::unique_ptr<TChartAxis> axes_[4];
    std::vector<TChartSeries*> series_;
    std::unique_ptr<TCanvas> canvas_;
    TColor color_ = static_cast<TColor>(0xF0F0F0);
    int margins_[4] = {3, 4, 3, 4};
    bool allowZoom_ = true;
    bool allowPanning_ = true;
};
