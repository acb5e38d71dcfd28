#include "platform/vcl/Canvas.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/CanvasSurface.h"
#include "platform/vcl/internal/Painting.h"
#include "platform/vcl/internal/Pictures.h"

#include <QPainter>

#include <utility>

using vcl::detail::QColorOf;
using vcl::detail::SurfacePainter;

namespace {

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

} // namespace

TCanvas::TCanvas(TGraphic* target)
    : target_(target), surface_(std::make_unique<vcl::detail::ImageSurface>(&target->impl().image)) {}

TCanvas::TCanvas(std::unique_ptr<vcl::detail::CanvasSurface> surface) : surface_(std::move(surface)) {}

TCanvas::~TCanvas() = default;

void TCanvas::Changed() {
    if (OnChange) vcl::Dispatch([&] { OnChange(this); });
}

void TCanvas::FillRect(const TRect& rect) {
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
        if (keepEnd && drawn) image->setPixel(x, y, end);
        if (drawn) Changed();
    }
    penPos_ = {x, y};
}

TColor TCanvas::getPixel(int x, int y) const {
    const QImage* image = surface_->Image();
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
