/*
 * Draws shapes, pictures and text through QPainter with the pen, brush and font the canvas holds.
 * These are turned into Qt objects at each call, so a changed setting affects only later drawing.
 * A painting method opens its SurfacePainter in an inner block, leaves if there is no painter, and
 * calls Changed after the block, so OnChange handlers run when that painter object is gone. MoveTo
 * and LineTo share the pen position. Single pixels can be read and written only where the surface
 * offers an image.
 */
#include "platform/vcl/Canvas.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/CanvasSurface.h"
#include "platform/vcl/internal/Painting.h"
#include "platform/vcl/internal/Pictures.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

using vcl::detail::QColorOf;
using vcl::detail::SurfacePainter;

namespace {

// psClear has to be answered first: in the switch it would fall to the default and draw a solid
// line.
QPen QtPen(const TPen& pen) {
    if (pen.getStyle() == psClear) return QPen(Qt::NoPen);
    QPen p(QColorOf(pen.getColor()));
    p.setWidth(pen.getWidth());
    switch (pen.getStyle()) {
    case psDash:
        p.setStyle(Qt::DashLine);
        break;
    case psDot:
        p.setStyle(Qt::DotLine);
        break;
    case psDashDot:
        p.setStyle(Qt::DashDotLine);
        break;
    case psDashDotDot:
        p.setStyle(Qt::DashDotDotLine);
        break;
    default:
        p.setStyle(Qt::SolidLine);
        break;
    }
    return p;
}

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

// The font as the device measures it. A positive height is the cell height: the pixel size is scaled until
// ascent plus descent come to it.
QFont QtFont(const TFont& font, QPaintDevice* device) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    // The system family stays second in the list, as the fallback when the named font is not
    // installed.
    if (!font.getName().IsEmpty()) f.setFamilies({QStr(font.getName()), f.family()});
    f.setBold(font.getStyle().Contains(fsBold));
    f.setItalic(font.getStyle().Contains(fsItalic));
    f.setUnderline(font.getStyle().Contains(fsUnderline));
    const int height = font.getHeight();
    if (height < 0) {
        f.setPixelSize(-height);
    } else if (height > 0) {
        f.setPixelSize(height);
        const double cell = device ? QFontMetricsF(f, device).height() : QFontMetricsF(f).height();
        // With height 20 and a measured cell of 25 the pixel size becomes 400 / 25 = 16. The lower
        // bound of 1 is there because Qt takes no pixel size of 0.
        if (cell > 0) f.setPixelSize(std::max(1, static_cast<int>(height * height / cell)));
    } else {
        // Height 0 leaves the choice to the size in points, and 8 points serve when that is not
        // positive.
        f.setPointSizeF(font.getSize() > 0 ? font.getSize() : 8);
    }
    return f;
}

QFontMetricsF Metrics(const QFont& f, QPaintDevice* device) {
    return device ? QFontMetricsF(f, device) : QFontMetricsF(f);
}

} // namespace

// The surface gets the address of the target's own image, not a copy, so target must not be null.
TCanvas::TCanvas(TGraphic* target)
    : target_(target), surface_(std::make_unique<vcl::detail::ImageSurface>(&target->impl().image)) {}

TCanvas::TCanvas(std::unique_ptr<vcl::detail::CanvasSurface> surface) : surface_(std::move(surface)) {}

TCanvas::~TCanvas() = default;

void TCanvas::Changed() {
    if (OnChange) vcl::Dispatch([&] { OnChange(this); });
}

void TCanvas::FillRect(const TRect& rect) {
    // With a clear brush nothing is drawn, so OnChange is not called either.
    if (brush_.getStyle() == bsClear) return;
    {
        SurfacePainter painter(*surface_);
        if (!painter) return;
        painter->fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                          QColorOf(brush_.getColor()));
    }
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // Corners come in any order, as a rectangle dragged with the mouse gives them.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // x2 and y2 are exclusive, so equal corners cover no pixel.
    if (x2 == x1 || y2 == y1) return;
    {
        SurfacePainter painter(*surface_);
        if (!painter) return;
        if (brush_.getStyle() != bsClear)
            painter->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), QColorOf(brush_.getColor()));
        if (pen_.getStyle() != psClear) {
            // The outline runs along the rectangle's own border pixels, inside x2 and y2.
            painter->setPen(QtPen(pen_));
            painter->setBrush(Qt::NoBrush);
            // drawRect with a one-pixel pen reaches one pixel beyond the given width and height.
            // Rectangle(0, 0, 10, 5) therefore passes 9 and 4 and outlines columns 0..9 and rows
            // 0..4, the area the fill covers.
            painter->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        }
    }
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    if (pen_.getStyle() != psClear && TPoint(x, y) != penPos_) {
        QImage* image = surface_->Image();
        // The end point belongs to the next line: it keeps its colour.
        const bool keepEnd = image && image->valid(x, y) && pen_.getWidth() == 1;
        const QRgb end = keepEnd ? image->pixel(x, y) : 0;
        bool drawn = false;
        {
            SurfacePainter painter(*surface_);
            if (painter) {
                painter->setPen(QtPen(pen_));
                painter->drawLine(QLine(penPos_.X, penPos_.Y, x, y));
                drawn = true;
            }
        }
        // Put back before Changed, so that a handler sees the finished line: from (0, 0) to (5, 0)
        // it colours columns 0..4.
        if (keepEnd && drawn) image->setPixel(x, y, end);
        if (drawn) Changed();
    }
    // The position moves even when nothing was drawn, so a clear pen still sets the start of the
    // next line.
    penPos_ = {x, y};
}

TColor TCanvas::getPixel(int x, int y) const {
    const QImage* image = surface_->Image();
    // clNone answers both for a point outside the image and for a surface without one.
    if (!image || !image->valid(x, y)) return clNone;
    return vcl::detail::TColorOf(image->pixel(x, y));
}

void TCanvas::setPixel(int x, int y, TColor color) {
    QImage* image = surface_->Image();
    if (!image || !image->valid(x, y)) return;
    image->setPixelColor(x, y, QColorOf(color));
    Changed();
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (graphic == nullptr || graphic->getEmpty()) return;
    {
        SurfacePainter painter(*surface_);
        if (!painter) return;
        painter->drawImage(x, y, graphic->impl().image);
    }
    Changed();
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
    // A rect with negative width or height does not mirror the picture; it draws nothing.
    if (graphic == nullptr || graphic->getEmpty() || rect.Width() <= 0 || rect.Height() <= 0) return;
    {
        SurfacePainter painter(*surface_);
        if (!painter) return;
        // Blends neighbouring pixels when scaling instead of taking the nearest one.
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), graphic->impl().image);
    }
    Changed();
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    {
        SurfacePainter painter(*surface_);
        if (!painter) return;
        // Font and metrics come from the painter's own device, so the filled cell and the baseline
        // fit the text drawn.
        const QFont f = QtFont(font_, painter->device());
        const QFontMetricsF m(f, painter->device());
        const QString t = QStr(text);
        if (brush_.getStyle() != bsClear && !t.isEmpty())
            painter->fillRect(QRectF(x, y, m.horizontalAdvance(t), m.height()), QColorOf(brush_.getColor()));
        painter->setFont(f);
        painter->setPen(QColorOf(font_.getColor() == clDefault ? clBlack : font_.getColor()));
        // drawText counts y from the baseline: for a top of 10 and an ascent of 12 it gets 22.
        painter->drawText(QPointF(x, y + m.ascent()), t);
    }
    Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const AnsiString& text) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    {
        SurfacePainter painter(*surface_);
        if (!painter) return;
        const QRect clip(rect.Left, rect.Top, rect.Width(), rect.Height());
        if (brush_.getStyle() != bsClear) painter->fillRect(clip, QColorOf(brush_.getColor()));
        const QFont f = QtFont(font_, painter->device());
        const QFontMetricsF m(f, painter->device());
        // Intersecting keeps a clip already set on the painter in force; replacing it could let
        // text out of that area.
        painter->setClipRect(clip, Qt::IntersectClip);
        painter->setFont(f);
        painter->setPen(QColorOf(font_.getColor() == clDefault ? clBlack : font_.getColor()));
        painter->drawText(QPointF(x, y + m.ascent()), QStr(text));
    }
    Changed();
}

// Sizes are rounded up, so a width of 30.2 gives 31. An empty text has width 0 but still the
// font's height.
TSize TCanvas::TextExtent(const AnsiString& text) const {
    QPaintDevice* device = surface_->MetricsDevice();
    const QFontMetricsF m = Metrics(QtFont(font_, device), device);
    return {static_cast<int>(std::ceil(m.horizontalAdvance(QStr(text)))),
            static_cast<int>(std::ceil(m.height()))};
}

// Builds the font and measures both directions, as TextHeight does; a caller that needs both saves
// work with TextExtent.
int TCanvas::TextWidth(const AnsiString& text) const {
    return TextExtent(text).cx;
}

int TCanvas::TextHeight(const AnsiString& text) const {
    return TextExtent(text).cy;
}
