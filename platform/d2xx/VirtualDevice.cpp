/*
 * Serves the program's calls on a simulated device from state shared with the port object. Calls
 * other than close take the state's lock, check that the handle is alive and then act. Settings
 * and written bytes go on to the peer under that lock, while reads drain the rx queue that the
 * port fills.
 */
#include "platform/d2xx/VirtualDevice.h"

#include "platform/d2xx/VirtualState.h"

#include <algorithm>

namespace d2xx {

VirtualDevice::VirtualDevice(std::shared_ptr<VirtualState> s, std::uint64_t session)
    : s_(std::move(s)), session_(session) {}

VirtualDevice::~VirtualDevice() {
    close();
}

// The session comparison catches a handle from before an unplug: opened in session 0, it stays
// dead once unplug makes the session 1, even if the device is plugged in and opened again.
bool VirtualDevice::alive() const {
    return !closed_ && s_->registered && s_->attached && s_->open && s_->session == session_;
}

bool VirtualDevice::setBaudRate(std::uint32_t baud) {
    std::lock_guard g(s_->m);
    if (!alive() || baud == 0) return false;
    s_->baud = baud;
    if (s_->peer) s_->peer->baudRateChanged(baud);
    return true;
}

bool VirtualDevice::setDtr(bool on) {
    std::lock_guard g(s_->m);
    if (!alive()) return false;
    s_->dtr = on;
    if (s_->peer) s_->peer->dtrChanged(on);
    return true;
}

bool VirtualDevice::write(const std::uint8_t* p, std::uint32_t n, std::uint32_t& written) {
    written = 0;
    std::lock_guard g(s_->m);
    if (!alive() || (n && !p)) return false;
    std::size_t taken = n;
    // Caps the peer's answer at n, so written cannot exceed what was offered.
    if (s_->peer && n) taken = std::min<std::size_t>(s_->peer->received(p, n), n);
    written = static_cast<std::uint32_t>(taken);
    return true;
}

bool VirtualDevice::read(std::uint8_t* p, std::uint32_t n, std::uint32_t& got) {
    got = 0;
    std::lock_guard g(s_->m);
    if (!alive() || (n && !p)) return false;
    // An empty queue gives success with got at 0; nothing waits here.
    const std::size_t k = std::min<std::size_t>(n, s_->rx.size());
    std::copy_n(s_->rx.begin(), k, p);
    s_->rx.erase(s_->rx.begin(), s_->rx.begin() + static_cast<std::ptrdiff_t>(k));
    got = static_cast<std::uint32_t>(k);
    return true;
}

bool VirtualDevice::queueStatus(std::uint32_t& n) {
    n = 0;
    std::lock_guard g(s_->m);
    if (!alive()) return false;
    n = static_cast<std::uint32_t>(s_->rx.size());
    return true;
}

bool VirtualDevice::close() {
    std::lock_guard g(s_->m);
    if (closed_) return true;
    // Only the handle of the present session owns the device's open flag.
    if (s_->session == session_) s_->open = false;
    closed_ = true;
    return true;
}

} // namespace d2xx
