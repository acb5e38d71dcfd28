#pragma once
// Drawing with a pen, a brush and a font, in pixels from the top-left corner, on a picture or on another
// surface of the layer (a chart's image, a printer page). Shapes follow the usual rule: a rectangle
// (x1, y1, x2, y2) covers x1..x2-1 and y1..y2-1. Text is measured on the device drawn on, so a printer page
// measures with the printer's font metrics.

#include "platform/vcl/Font.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

#include <memory>

namespace vcl::detail {
class CanvasSurface;
}

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };

class TPen {
public:
    TColor getColor() const { return color_; }
    void setColor(TColor color) { color_ = color; }
    int getWidth() const { return width_; }
    void setWidth(int width) { width_ = width < 1 ? 1 : width; }
    TPenStyle getStyle() const { return style_; }
    void setStyle(TPenStyle style) { style_ = style; }

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

class TBrush {
public:
    TColor getColor() const { return color_; }
    void setColor(TColor color) { color_ = color; }
    TBrushStyle getStyle() const { return style_; }
    void setStyle(TBrushStyle style) { style_ = style; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

// Draws on the pixels of target, which must outlive the canvas. An empty target takes no drawing.
struct TSize {
    int cx = 0;
    int cy = 0;
};

class TCanvas : public TObject {
public:
    explicit TCanvas(TGraphic* target);
    // Draws on a surface of the layer.
    explicit TCanvas(std::unique_ptr<vcl::detail::CanvasSurface> surface);
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen* getPen() { return &pen_; }
    TBrush* getBrush() { return &brush_; }
    // A positive Height is the cell height (ascent plus descent) in the device's pixels, a negative one the
    // character height; otherwise Size in points. Colour clDefault draws black.
    TFont* getFont() { return &font_; }

    // Fills with the brush, no outline.
    void FillRect(const TRect& rect);
    // Outline with the pen, inside filled with the brush; the corners may come in either order.
    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // Draws with the pen up to, not including, (x, y).
    void LineTo(int x, int y);
    TColor getPixel(int x, int y) const;
    void setPixel(int x, int y, TColor color);
    // Draws a picture with its transparency.
    void Draw(int x, int y, const TGraphic* graphic);
    // Scales the picture into rect; an empty picture draws nothing.
    void StretchDraw(const TRect& rect, const TGraphic* graphic);

    // (x, y) is the text's top left. With a solid brush the text's cell is filled first.
    void TextOut(int x, int y, const AnsiString& text);
    // The text at (x, y), clipped to rect; with a solid brush the whole rect is filled first.
    void TextRect(const TRect& rect, int x, int y, const AnsiString& text);
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const AnsiString& text) const;
    TSize TextExtent(const AnsiString& text) const;

    // The picture drawn on; nullptr for the other surfaces.
    TGraphic* getTarget() const { return target_; }
    vcl::detail::CanvasSurface* getSurface() const { return surface_.get(); }

    // After every drawing that reached the surface.
    TNotifyEvent OnChange;

private:
    void Changed();
    TGraphic* target_ = nullptr;
    std::unique_ptr<vcl::detail::CanvasSurface> surface_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint penPos_;
};
