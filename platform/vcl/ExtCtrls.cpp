/*
 * Implements a periodic timer and a picture control. Each timer runs either on its own QTimer or,
 * in stepped mode, on a virtual clock that moves only in StepTimers; gTimers lets a mode switch
 * and a step reach the live timers. Both ways end in fire(), which dispatches OnTimer. The image
 * control leaves drawing to a small widget that reads the current picture and layout flags at each
 * paint, so a change needs only a repaint.
 */
#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/internal/Gui.h"
#include "platform/vcl/internal/Pictures.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Stepped timers: one virtual clock in milliseconds and the list of live timers, in creation order.
bool gStepped = false;
std::uint64_t gNowMs = 0;
std::vector<TTimer::Impl*> gTimers;

} // namespace

struct TTimer::Impl {
    TTimer* owner;
    unsigned interval = 1000;
    bool enabled = true;
    QTimer qt;
    std::uint64_t dueMs = 0;

    // StepTimers depends on the interval test: with interval 0 a due time would never advance and
    // its loop would not end.
    bool running() const { return enabled && interval > 0; }

    // Begins a full interval from now. The Qt timer is stopped first and stays stopped for an idle
    // timer or in stepped mode, so a timer never fires from both clocks.
    void restart() {
        dueMs = gNowMs + interval;
        qt.stop();
        if (running() && !gStepped) qt.start(static_cast<int>(interval));
    }

    void fire() {
        if (owner->OnTimer) vcl::Dispatch([this] { owner->OnTimer(owner); });
    }
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), impl_(std::make_unique<Impl>()) {
    vcl::detail::EnsureApplication();
    impl_->owner = this;
    // The raw pointer is good for as long as the connection, because the sending QTimer is a
    // member of the same Impl.
    QObject::connect(&impl_->qt, &QTimer::timeout, [impl = impl_.get()] { impl->fire(); });
    gTimers.push_back(impl_.get());
    impl_->restart();
}

TTimer::~TTimer() {
    // The list does not own its entries, so this one must leave it before impl_ is destroyed.
    gTimers.erase(std::remove(gTimers.begin(), gTimers.end(), impl_.get()), gTimers.end());
}

unsigned TTimer::getInterval() const {
    return impl_->interval;
}

void TTimer::setInterval(unsigned milliseconds) {
    impl_->interval = milliseconds;
    impl_->restart();
}

bool TTimer::getEnabled() const {
    return impl_->enabled;
}

void TTimer::setEnabled(bool enabled) {
    // Setting the same value again leaves the running count alone, unlike setInterval.
    if (impl_->enabled == enabled) return;
    impl_->enabled = enabled;
    impl_->restart();
}

namespace vcl::testing {

void UseSteppedTimers(bool stepped) {
    if (gStepped == stepped) return;
    gStepped = stepped;
    for (TTimer::Impl* t : gTimers)
        t->restart();
}

bool SteppedTimers() {
    return gStepped;
}

void StepTimers(unsigned milliseconds) {
    const std::uint64_t end = gNowMs + milliseconds;
    for (;;) {
        // The earliest due timer; ties go to the one created first. A handler may create, change or delete
        // timers, so the list is searched again after every firing.
        TTimer::Impl* next = nullptr;
        for (TTimer::Impl* t : gTimers)
            if (t->running() && t->dueMs <= end && (!next || t->dueMs < next->dueMs)) next = t;
        if (!next) break;
        // The clock moves to the due time before the handler runs, so a timer started there counts
        // from that moment. With interval 100, StepTimers(250) from 0 fires at 100 and 200 and
        // leaves the next at 300.
        gNowMs = next->dueMs;
        // Must precede fire(): the handler may delete this timer, or restart it with a due time
        // that a later addition would spoil.
        next->dueMs += next->interval;
        next->fire();
    }
    gNowMs = end;
}

} // namespace vcl::testing

// ---- TImage ----

namespace {

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(const TImage* owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const TGraphic* graphic = owner_->getPicture()->getGraphic();
        if (graphic == nullptr || graphic->getEmpty()) return;
        const QImage& image = graphic->impl().image;
        QPainter painter(this);
        if (owner_->getStretch()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), image);
        } else if (owner_->getCenter()) {
            // A picture larger than the control gets a negative offset and is cropped on both
            // sides: width 105 and image 205 give -50.
            painter.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
        } else {
            painter.drawImage(0, 0, image);
        }
    }

private:
    const TImage* owner_;
};

} // namespace

TImage::TImage(TComponent* owner)
    : TControl(owner, new ImageWidget(this)), picture_(std::make_unique<TPicture>()) {
    SetBounds(0, 0, 105, 105);
    picture_->OnChange = [this] { Invalidate(); };
}

TImage::~TImage() = default;

void TImage::setStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void TImage::setCenter(bool center) {
    center_ = center;
    Invalidate();
}
