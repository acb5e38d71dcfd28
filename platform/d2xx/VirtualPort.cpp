/*
 * Lets the simulator control one simulated device: plug it, feed it bytes and see what the program
 * set. Its state is shared with the registry, where an open finds it, and with the handles opened
 * on it. That state's mutex orders the methods here against calls made through a handle.
 */
#include "platform/d2xx/VirtualPort.h"

#include "platform/d2xx/VirtualRegistry.h"
#include "platform/d2xx/VirtualState.h"

#include <algorithm>

namespace d2xx {

VirtualPort::VirtualPort(std::string description, std::string serial) : s_(std::make_shared<VirtualState>()) {
    s_->description = std::move(description);
    s_->serial = std::move(serial);
    VirtualRegistry::add(s_);
}

VirtualPort::~VirtualPort() {
    // Done before taking the state lock, so the two locks are not nested. An open still working
    // from an earlier copy of the list checks registered under the state lock.
    VirtualRegistry::remove(s_);
    std::lock_guard g(s_->m);
    s_->registered = false;
    s_->open = false;
    s_->peer = nullptr;
    s_->rx.clear();
}

void VirtualPort::setPeer(VirtualPeer* peer) {
    std::lock_guard g(s_->m);
    s_->peer = peer;
}

void VirtualPort::plug() {
    std::lock_guard g(s_->m);
    s_->attached = true;
}

void VirtualPort::unplug() {
    std::lock_guard g(s_->m);
    s_->attached = false;
    s_->open = false;
    // Keeps old handles dead after the next plug, when attached is true again.
    ++s_->session;
    s_->rx.clear();
}

bool VirtualPort::attached() const {
    std::lock_guard g(s_->m);
    return s_->attached;
}

bool VirtualPort::isOpen() const {
    std::lock_guard g(s_->m);
    return s_->open;
}

std::size_t VirtualPort::push(const std::uint8_t* p, std::size_t n) {
    std::lock_guard g(s_->m);
    if (!s_->attached || !p) return 0;
    // With 65,530 bytes queued, room is 6, so a push of 10 takes the first 6 and returns 6.
    const std::size_t room =
        VirtualState::QueueCapacity - std::min(s_->rx.size(), VirtualState::QueueCapacity);
    const std::size_t taken = std::min(n, room);
    s_->rx.insert(s_->rx.end(), p, p + taken);
    return taken;
}

std::size_t VirtualPort::waiting() const {
    std::lock_guard g(s_->m);
    return s_->rx.size();
}

std::uint32_t VirtualPort::baudRate() const {
    std::lock_guard g(s_->m);
    return s_->baud;
}

bool VirtualPort::dtr() const {
    std::lock_guard g(s_->m);
    return s_->dtr;
}

void VirtualPort::setListingFaults(bool description, bool serial) {
    std::lock_guard g(s_->m);
    s_->failDescription = description;
    s_->failSerial = serial;
}

} // namespace d2xx
