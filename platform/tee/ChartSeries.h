#pragma once
// The base of every series: its points (X, Y, label, colour), the chart and axes it is drawn on, its title,
// colour and visibility, and the marks shown beside its points.
//
// A series is a component: its owner deletes it. Its parent chart only draws it: taking it off the chart
// (setParentChart(nullptr)) keeps its points, deleting it takes it off, and a chart deleted first leaves it
// without a chart until its owner deletes it.

#include "platform/tee/ChartPen.h"
#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Classes.h"

#include <functional>
#include <vector>

class TChart;
class TChartAxis;

enum TVertAxis { aLeftAxis, aRightAxis };
enum THorizAxis { aBottomAxis, aTopAxis, aBothHorizAxis };
// Ascending (the default): every point added is inserted where its X keeps the X values sorted. None: points
// stay in the order they came.
enum TChartListOrder { loNone, loAscending };
enum TSeriesMarksStyle { smsValue, smsPercent, smsLabel };

namespace tee::detail {
struct SeriesAccess;
}

class TSeriesMarks : public TObject {
public:
    explicit TSeriesMarks(std::function<void()> changed) : changed_(std::move(changed)) {}
    bool getVisible() const { return visible_; }
    void setVisible(bool visible);
    // What each mark shows: the point's value, its share of the series' total, or its label.
    TSeriesMarksStyle getStyle() const { return style_; }
    void setStyle(TSeriesMarksStyle style);

private:
    std::function<void()> changed_;
    bool visible_ = false;
    TSeriesMarksStyle style_ = smsLabel;
};

class TChartSeries : public TComponent {
public:
    ~TChartSeries() override;

    TChart* getParentChart() const { return chart_; }
    // Puts the series at the end of the chart's list; nullptr takes it off its chart.
    void setParentChart(TChart* chart);

    AnsiString getTitle() const { return title_; }
    void setTitle(const AnsiString& title);
    TColor getColor() const { return color_; }
    void setColor(TColor color);
    // An inactive series is neither drawn nor counted in the automatic ranges.
    bool getActive() const { return active_; }
    void setActive(bool active);
    TVertAxis getVertAxis() const { return vertAxis_; }
    void setVertAxis(TVertAxis axis);
    THorizAxis getHorizAxis() const { return horizAxis_; }
    // With both axes the points are placed through the bottom one, and both ranges cover them.
    void setHorizAxis(THorizAxis axis);
    // Whether X is on the given axis of the series' chart.
    bool UsesAxis(const TChartAxis* axis) const;

    TChartListOrder getXValuesOrder() const { return order_; }
    void setXValuesOrder(TChartListOrder order);
    // Points without a colour of their own take a colour each from the chart palette instead of the
    // series' colour.
    bool getColorEachPoint() const { return colorEachPoint_; }
    void setColorEachPoint(bool each);

    // Returns the index of the new point.
    int AddXY(double x, double y, const AnsiString& label = AnsiString(), TColor color = clTeeColor);
    // X is the number of points before it.
    int Add(double y, const AnsiString& label = AnsiString(), TColor color = clTeeColor);
    // Out-of-range indexes are ignored.
    void Delete(int index);
    void Clear();
    int getCount() const { return static_cast<int>(x_.size()); }

    // Points are read and written by index from 0; an index out of range reads 0 (or an empty label, the
    // series' colour) and writes nothing.
    double getXValue(int index) const;
    void setXValue(int index, double x);
    double getYValue(int index) const;
    void setYValue(int index, double y);
    AnsiString getLabel(int index) const;
    void setLabel(int index, const AnsiString& label);
    // clTeeColor when the point has no colour of its own.
    TColor getValueColor(int index) const;
    void setValueColor(int index, TColor color);
    // The colour the point is drawn in.
    TColor PointColor(int index) const;

    // Over all points (the Gantt series' X range runs to its end values); 0 when there are none.
    virtual double MinXValue() const;
    virtual double MaxXValue() const;
    double MinYValue() const;
    double MaxYValue() const;

    TSeriesMarks* getMarks() { return &marks_; }
    const TSeriesMarks* getMarks() const { return &marks_; }

protected:
    explicit TChartSeries(TComponent* owner);
    // The look changed: the chart repaints.
    void Changed();
    // Points changed: ranges are recomputed and the chart repaints.
    void DataChanged();
    // Extra per-point values of a derived series follow the base's insertions and deletions.
    virtual void PointInserted(int /*index*/) {}
    virtual void PointDeleted(int /*index*/) {}
    virtual void PointsCleared() {}

private:
    friend class TChart;
    friend struct tee::detail::SeriesAccess;
    int Insert(double x, double y, const AnsiString& label, TColor color);
    void Detach() { chart_ = nullptr; }
    void ComputeExtents() const;

    TChart* chart_ = nullptr;
    AnsiString title_;
    TColor color_ = clRed;
    bool active_ = true;
    TVertAxis vertAxis_ = aLeftAxis;
    THorizAxis horizAxis_ = aBottomAxis;
    TChartListOrder order_ = loAscending;
    bool colorEachPoint_ = false;
    TSeriesMarks marks_;

    std::vector<double> x_, y_;
    std::vector<AnsiString> labels_; // empty until a point has a label
    std::vector<TColor> colors_;     // empty until a point has a colour
    bool xGrowing_ = true;           // X never fell from one point to the next
    mutable bool extentsValid_ = true;
    mutable double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};
