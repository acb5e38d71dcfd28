#pragma once
// The series kinds drawn as curves and markers: line, fast line, point and area.

#include "platform/tee/ChartSeries.h"

enum TSeriesPointerStyle { psRectangle, psCircle, psTriangle, psDownTriangle };

// The marker drawn at every point of a series.
class TSeriesPointer : public TObject {
public:
    explicit TSeriesPointer(std::function<void()> changed);
    bool getVisible() const { return visible_; }
    void setVisible(bool visible);
    TSeriesPointerStyle getStyle() const { return style_; }
    void setStyle(TSeriesPointerStyle style);
    // Pixels the marker reaches on either side of its point.
    int getHorizSize() const { return horizSize_; }
    void setHorizSize(int pixels);
    int getVertSize() const { return vertSize_; }
    void setVertSize(int pixels);
    // The outline; hidden, the marker is filled only.
    TChartPen* getPen() { return &pen_; }
    const TChartPen* getPen() const { return &pen_; }
    // While the pointer is visible, automatic axes leave room for it at the ends of their range.
    bool getInflateMargins() const { return inflateMargins_; }
    void setInflateMargins(bool inflate);

private:
    std::function<void()> changed_;
    bool visible_ = false;
    TSeriesPointerStyle style_ = psRectangle;
    int horizSize_ = 4;
    int vertSize_ = 4;
    TChartPen pen_;
    bool inflateMargins_ = true;
};

// A series with a pointer and a line pen.
class TCustomSeries : public TChartSeries {
public:
    TSeriesPointer* getPointer() { return &pointer_; }
    const TSeriesPointer* getPointer() const { return &pointer_; }
    // The line through the points (the outline of an area). Its colour clTeeColor follows the points.
    TChartPen* getLinePen() { return &linePen_; }
    const TChartPen* getLinePen() const { return &linePen_; }

protected:
    explicit TCustomSeries(TComponent* owner);

private:
    TSeriesPointer pointer_;
    TChartPen linePen_;
};

// Straight lines from point to point, each segment in the colour of the point it ends at, and the pointer.
class TLineSeries : public TCustomSeries {
public:
    explicit TLineSeries(TComponent* owner) : TCustomSeries(owner) {}
};

// The pointer alone.
class TPointSeries : public TCustomSeries {
public:
    explicit TPointSeries(TComponent* owner);
};

// Filled from the curve down to the horizontal axis in the series' colour, with the line pen as outline.
class TAreaSeries : public TCustomSeries {
public:
    explicit TAreaSeries(TComponent* owner);
};

// A line in the series' colour only, no pointer: the cheapest way to draw a live curve.
class TFastLineSeries : public TChartSeries {
public:
    explicit TFastLineSeries(TComponent* owner);
    TChartPen* getLinePen() { return &linePen_; }
    const TChartPen* getLinePen() const { return &linePen_; }

private:
    TChartPen linePen_;
};
