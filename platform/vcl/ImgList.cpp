/*
 * Keeps each picture as its own 32-bit image with alpha, cut to the list's current size, and draws
 * or copies them by index. Both ways of adding meet in AddPictures, which first makes masked
 * pixels transparent and then cuts the strip into cells. A new width or height drops the pictures,
 * so those held always match the present size. After a change to the pictures, Changed tells the
 * registered links first and the list's own OnChange last. A link and its list point at each
 * other, and whichever dies first clears the other's pointer.
 */
#include "platform/vcl/ImgList.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/Gui.h"
#include "platform/vcl/internal/Painting.h"
#include "platform/vcl/internal/Pictures.h"

#include <QPainter>

#include <algorithm>

namespace {

// Tells AddPictures that no colour was asked for, so the image keeps its own alpha.
constexpr int kNoMaskColor = -1;

// Draws a cell of the source into a transparent picture of the list's size.
QImage Cell(const QImage& source, int x, int width, int height) {
    QImage cell(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the fill also leaves clear whatever a smaller source
    // does not cover.
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    // Source mode writes colour and alpha as they are instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), source, QRect(x, 0, width, height));
    return cell;
}

// White in the mask makes the picture transparent there.
void ApplyMask(QImage& image, const QImage& mask) {
    // Pixels beyond the mask's edge keep their alpha. A mask grey of 127 leaves the pixel, 128
    // clears it.
    for (int y = 0; y < std::min(image.height(), mask.height()); ++y)
        for (int x = 0; x < std::min(image.width(), mask.width()); ++x)
            if (qGray(mask.pixel(x, y)) >= 128) image.setPixel(x, y, qRgba(0, 0, 0, 0));
}

} // namespace

TChangeLink::~TChangeLink() {
    if (sender_) sender_->UnRegisterChanges(this);
}

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() {
    // The links are detached before their handlers run, so a link destroyed later does not call
    // back into the list that is gone.
    const std::vector<TChangeLink*> links = links_;
    links_.clear();
    for (TChangeLink* link : links) {
        link->sender_ = nullptr;
        if (link->OnRelease) link->OnRelease();
    }
}

void TImageList::setWidth(int width) {
    // Keeps width_ above zero, which AddPictures divides by; setting the same width again keeps
    // the pictures.
    if (width == width_ || width <= 0) return;
    width_ = width;
    Clear();
}

void TImageList::setHeight(int height) {
    if (height == height_ || height <= 0) return;
    height_ = height;
    Clear();
}

int TImageList::Add(const TBitmap* image, const TBitmap* mask) {
    return AddPictures(image, mask, kNoMaskColor);
}

int TImageList::AddMasked(const TBitmap* image, TColor maskColor) {
    if (image == nullptr || image->getEmpty()) return -1;
    int colour = maskColor;
    if (maskColor == clDefault) {
        // The colour is read before any cutting, so one corner pixel of the whole strip decides
        // for all its cells.
        const QImage& src = image->impl().image;
        colour = vcl::detail::TColorOf(src.pixel(0, src.height() - 1));
    }
    return AddPictures(image, nullptr, colour);
}

int TImageList::AddPictures(const TBitmap* image, const TBitmap* mask, int maskColor) {
    if (image == nullptr || image->getEmpty()) return -1;
    // Works on a converted copy with an alpha channel, so the caller's bitmap stays unchanged. A
    // mask that is not empty takes precedence over maskColor.
    QImage source = image->impl().image.convertToFormat(QImage::Format_ARGB32);
    if (mask && !mask->getEmpty()) {
        ApplyMask(source, mask->impl().image);
    } else if (maskColor != kNoMaskColor) {
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                if (static_cast<int>(vcl::detail::TColorOf(source.pixel(x, y))) == maskColor &&
                    qAlpha(source.pixel(x, y)) != 0)
                    source.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    const int first = getCount();
    // A remainder is dropped: at width 16 an image 50 wide gives 3 cells and loses its last 2
    // columns. One 10 wide still gives 1 cell, clear on the right.
    const int cells = std::max(1, source.width() / width_);
    for (int i = 0; i < cells; ++i) {
        auto picture = std::make_unique<Picture>();
        picture->image = Cell(source, i * width_, width_, height_);
        images_.push_back(std::move(picture));
    }
    // Called once for the whole strip, when all its cells are in place.
    Changed();
    return first;
}

void TImageList::Replace(int index, const TBitmap* image, const TBitmap* mask) {
    // The index is checked first, so a bad one throws even when there is no image. Just the
    // leftmost cell of a wider image is used.
    if (index < 0 || index >= getCount()) throw EInvalidOperation("Invalid ImageList Index");
    if (image == nullptr || image->getEmpty()) return;
    QImage source = image->impl().image.convertToFormat(QImage::Format_ARGB32);
    if (mask && !mask->getEmpty()) ApplyMask(source, mask->impl().image);
    images_[static_cast<std::size_t>(index)]->image = Cell(source, 0, width_, height_);
    Changed();
}

void TImageList::Delete(int index) {
    if (index < 0 || index >= getCount()) throw EInvalidOperation("Invalid ImageList Index");
    images_.erase(images_.begin() + index);
    Changed();
}

void TImageList::Clear() {
    // An already empty list stays silent, so resizing it notifies nobody.
    if (images_.empty()) return;
    images_.clear();
    Changed();
}

bool TImageList::GetBitmap(int index, TBitmap* image) const {
    const Picture* p = picture(index);
    if (p == nullptr || image == nullptr) return false;
    image->impl().image = p->image;
    return true;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    const Picture* p = picture(index);
    if (p == nullptr || canvas == nullptr) return;
    TBitmap copy;
    copy.impl().image = p->image;
    if (!enabled) {
        QImage& img = copy.impl().image;
        for (int row = 0; row < img.height(); ++row)
            for (int col = 0; col < img.width(); ++col) {
                const QRgb px = img.pixel(col, row);
                // Maps grey 0..255 to 128..255: black becomes 128, white 128 + 127 = 255. Alpha is
                // kept, and the work is done on a copy so the stored picture keeps its colours.
                const int g = 128 + qGray(px) / 2;
                img.setPixel(col, row, qRgba(g, g, g, qAlpha(px)));
            }
    }
    canvas->Draw(x, y, &copy);
}

const TImageList::Picture* TImageList::picture(int index) const {
    return index >= 0 && index < getCount() ? images_[static_cast<std::size_t>(index)].get() : nullptr;
}

void TImageList::RegisterChanges(TChangeLink* link) {
    // A link belongs to one list at a time: registering it again here adds no duplicate, and
    // registering it elsewhere takes it from its former list.
    if (link == nullptr || link->sender_ == this) return;
    if (link->sender_) link->sender_->UnRegisterChanges(link);
    link->sender_ = this;
    links_.push_back(link);
}

void TImageList::UnRegisterChanges(TChangeLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    // The check keeps a link that is registered with another list attached to that one.
    if (link && link->sender_ == this) link->sender_ = nullptr;
}

void TImageList::Changed() {
    // Loops over a copy because a handler may register or unregister links, which would invalidate
    // iterators into links_.
    for (TChangeLink* link : std::vector<TChangeLink*>(links_))
        if (link->OnChange) link->OnChange();
    if (OnChange) vcl::Dispatch([&] { OnChange(this); });
}
