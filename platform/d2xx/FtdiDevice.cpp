/*
 * Drives a real chip through libftdi and keeps received bytes in a ring buffer. read serves the
 * buffer first and polls the chip only when that falls short; queueStatus polls, then reports the
 * fill. A failed write or poll sets lost_, after which the device calls refuse and only close
 * still acts on the context.
 */
#include "platform/d2xx/FtdiDevice.h"

#include <ftdi.h>

#include <algorithm>
#include <climits>

namespace d2xx {

FtdiDevice::FtdiDevice(ftdi_context* ctx) : ctx_(ctx), queue_(QueueCapacity) {}

FtdiDevice::~FtdiDevice() {
    close();
}

bool FtdiDevice::setBaudRate(std::uint32_t baud) {
    if (!ctx_ || lost_ || baud == 0 || baud > INT_MAX) return false;
    return ftdi_set_baudrate(ctx_, static_cast<int>(baud)) >= 0;
}

bool FtdiDevice::setDtr(bool on) {
    if (!ctx_ || lost_) return false;
    return ftdi_setdtr(ctx_, on ? 1 : 0) >= 0;
}

bool FtdiDevice::write(const std::uint8_t* p, std::uint32_t n, std::uint32_t& written) {
    written = 0;
    if (!ctx_ || lost_ || n > INT_MAX) return false;
    const int r = ftdi_write_data(ctx_, p, static_cast<int>(n));
    if (r < 0) {
        lost_ = true;
        return false;
    }
    written = static_cast<std::uint32_t>(r);
    return true;
}

// Needs a non-null ctx_, which the callers check. It stops when the ring is full or the chip
// returns less than asked. With 65,000 bytes queued, want is 536, so unread bytes are never
// overwritten.
bool FtdiDevice::poll() {
    std::uint8_t chunk[4096];
    while (count_ < QueueCapacity) {
        const int want = static_cast<int>(std::min<std::uint32_t>(sizeof chunk, QueueCapacity - count_));
        const int r = ftdi_read_data(ctx_, chunk, want);
        if (r < 0) {
            lost_ = true;
            return false;
        }
        for (int i = 0; i < r; ++i)
            queue_[(head_ + count_++) % QueueCapacity] = chunk[i];
        if (r < want) break;
    }
    return true;
}

std::uint32_t FtdiDevice::take(std::uint8_t* p, std::uint32_t n) {
    const std::uint32_t k = std::min(n, count_);
    for (std::uint32_t i = 0; i < k; ++i)
        p[i] = queue_[(head_ + i) % QueueCapacity];
    // Wraps the read position: at head_ 65,530, taking 10 bytes leaves it at 4.
    head_ = (head_ + k) % QueueCapacity;
    count_ -= k;
    return k;
}

bool FtdiDevice::read(std::uint8_t* p, std::uint32_t n, std::uint32_t& got) {
    got = 0;
    if (!ctx_ || lost_ || (n && !p)) return false;
    got = take(p, n);
    if (got < n) {
        if (!poll()) return false;
        got += take(p + got, n - got);
    }
    return true;
}

bool FtdiDevice::queueStatus(std::uint32_t& n) {
    n = 0;
    if (!ctx_ || lost_ || !poll()) return false;
    n = count_;
    return true;
}

bool FtdiDevice::close() {
    if (!ctx_) return true;
    const int r = ftdi_usb_close(ctx_);
    // The context is freed whatever the close returned; the null ctx_ lets a later close, such as
    // the destructor's, return at once.
    ftdi_free(ctx_);
    ctx_ = nullptr;
    // A vanished device cannot release its interface; the handle is gone all the same.
    return r == 0 || lost_;
}

} // namespace d2xx
