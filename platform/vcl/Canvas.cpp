#include "platform/vcl/Canvas.h"

#include "platform/vcl/internal/Painting.h"
#include "platform/vcl/internal/Pictures.h"

#include <QPainter>

using vcl::detail::QColorOf;

namespace {

QPen QtPen(const TPen& pen) {
    if (pen.getStyle() == psClear) return QPen(Qt::NoPen);
    QPen p(QColorOf(pen.getColor()));
    p.setWidth(pen.getWidth());
    p.setStyle(pen.getStyle() == psDash  ? Qt::DashLine
               : pen.getStyle() == psDot ? Qt::DotLine
                                         : Qt::SolidLine);
    return p;
}

} // namespace

TCanvas::TCanvas(TGraphic* target) : target_(target) {}

void TCanvas::FillRect(const TRect& rect) {
    QImage& image = target_->impl().image;
    if (image.isNull() || brush_.getStyle() == bsClear) return;
    QPainter painter(&image);
    painter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), QColorOf(brush_.getColor()));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    QImage& image = target_->impl().image;
    if (image.isNull() || x2 <= x1 || y2 <= y1) return;
    QPainter painter(&image);
    if (brush_.getStyle() != bsClear)
        painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), QColorOf(brush_.getColor()));
    if (pen_.getStyle() == psClear) return;
    // The outline runs along the rectangle's own border pixels, inside x2 and y2.
    painter.setPen(QtPen(pen_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    QImage& image = target_->impl().image;
    if (!image.isNull() && pen_.getStyle() != psClear && TPoint(x, y) != penPos_) {
        // The end point belongs to the next line: it keeps its colour.
        const bool inside = image.valid(x, y);
        const QRgb end = inside ? image.pixel(x, y) : 0;
        {
            QPainter painter(&image);
            painter.setPen(QtPen(pen_));
            painter.drawLine(QLine(penPos_.X, penPos_.Y, x, y));
        }
        if (inside && pen_.getWidth() == 1) image.setPixel(x, y, end);
    }
    penPos_ = {x, y};
}

TColor TCanvas::getPixel(int x, int y) const {
    const QImage& image = target_->impl().image;
    if (!image.valid(x, y)) return clNone;
    return vcl::detail::TColorOf(image.pixel(x, y));
}

void TCanvas::setPixel(int x, int y, TColor color) {
    QImage& image = target_->impl().image;
    if (image.valid(x, y)) image.setPixelColor(x, y, QColorOf(color));
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    QImage& image = target_->impl().image;
    if (image.isNull() || graphic == nullptr || graphic->getEmpty()) return;
    QPainter painter(&image);
    painter.drawImage(x, y, graphic->impl().image);
}
