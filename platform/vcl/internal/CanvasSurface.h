#pragma once
// Inside the layer only: what a TCanvas draws on. A bitmap's pixels, a chart's image, later a printer page.

#include <QImage>
#include <QPainter>

#include <optional>

namespace vcl::detail {

class CanvasSurface {
public:
    virtual ~CanvasSurface() = default;
    // The pixels behind the surface, or nullptr when it has none (a page).
    virtual QImage* Image() = 0;
    // The device a canvas opens its painter on, when no painter is kept open; nullptr: nothing to draw on.
    virtual QPaintDevice* Device() { return Image(); }
    // A painter the surface keeps open (a printer keeps one for the whole document); nullptr otherwise.
    virtual QPainter* OpenPainter() { return nullptr; }
    // Where text is measured: the open painter's device, else the drawing device; nullptr: the screen.
    QPaintDevice* MetricsDevice() {
        if (QPainter* open = OpenPainter()) return open->device();
        return Device();
    }
};

// An image owned elsewhere; the image may be replaced (resized) but must outlive the surface.
class ImageSurface : public CanvasSurface {
public:
    explicit ImageSurface(QImage* image) : image_(image) {}
    QImage* Image() override { return image_; }
    QPaintDevice* Device() override { return image_->isNull() ? nullptr : image_; }

private:
    QImage* image_;
};

// A painter for one drawing on a surface: the surface's own open painter, its state kept, or a new one.
class SurfacePainter {
public:
    explicit SurfacePainter(CanvasSurface& surface) : open_(surface.OpenPainter()) {
        if (open_) {
            open_->save();
        } else if (QPaintDevice* device = surface.Device()) {
            own_.emplace(device);
        }
    }
    ~SurfacePainter() {
        if (open_) open_->restore();
    }
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;

    // False when the surface has nothing to draw on.
    explicit operator bool() const { return open_ || (own_ && own_->isActive()); }
    QPainter& operator*() { return open_ ? *open_ : *own_; }
    QPainter* operator->() { return &**this; }

private:
    QPainter* open_;
    std::optional<QPainter> own_;
};

} // namespace vcl::detail
