#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/internal/Gui.h"

#include <QTimer>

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

    bool running() const { return enabled && interval > 0; }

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
    QObject::connect(&impl_->qt, &QTimer::timeout, [impl = impl_.get()] { impl->fire(); });
    gTimers.push_back(impl_.get());
    impl_->restart();
}

TTimer::~TTimer() {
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
        gNowMs = next->dueMs;
        next->dueMs += next->interval;
        next->fire();
    }
    gNowMs = end;
}

} // namespace vcl::testing

TImage::TImage(TComponent* owner) : TComponent(owner), picture_(std::make_unique<TPicture>()) {}
TImage::~TImage() = default;
