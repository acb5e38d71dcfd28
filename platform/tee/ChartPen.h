#pragma once
// The pens and the small look objects that charts, axes and series share.

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <functional>

// A point's colour that means "the colour of its series"; also a pen colour that follows the series.
inline constexpr TColor clTeeColor = clDefault;

class TChartPen : public TObject {
public:
    bool getVisible() const { return visible_; }
    void setVisible(bool visible) { Set(visible_, visible); }
    // clTeeColor: the colour of the series that draws with it.
    TColor getColor() const { return color_; }
    void setColor(TColor color) { Set(color_, color); }
    TPenStyle getStyle() const { return style_; }
    void setStyle(TPenStyle style) { Set(style_, style); }
    // Pixels; at least 1.
    int getWidth() const { return width_; }
    void setWidth(int width) { Set(width_, width < 1 ? 1 : width); }
    // Every other pixel, whatever the style (the fine grid of charts).
    bool getSmallDots() const { return smallDots_; }
    void setSmallDots(bool smallDots) { Set(smallDots_, smallDots); }

    // Called after a change, by the object that draws with the pen.
    std::function<void()> OnChange;

private:
    template <class T> void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        if (OnChange) OnChange();
    }
    bool visible_ = true;
    TColor color_ = clTeeColor;
    TPenStyle style_ = psSolid;
    int width_ = 1;
    bool smallDots_ = false;
};
