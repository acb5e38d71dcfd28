/*
 * Carries bytes both ways between a simulated device and the program through a virtual port.
 * Outgoing bytes gather in pending_ and leave through flush, at once, as advance earns budget, or
 * when deliver asks. Incoming bytes arrive in received, which keeps them raw and also feeds them
 * to the unframe state machine. Each direction has its own mutex, tx_ for sending and rx_ for
 * receiving, so collecting a write never waits for tx_.
 */
#include "sim/SimLink.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr std::uint8_t FrameStart = 0x23;
constexpr std::uint8_t FrameEnd = 0x0D;
constexpr double BitsPerByte = 10.0; // start bit, 8 data bits, stop bit
} // namespace

SimLink::SimLink(std::string description, std::string serial)
    : port_(std::move(description), std::move(serial)) {
    port_.setPeer(this);
}

SimLink::~SimLink() {
    // port_ is declared first and so destroyed last; detaching here keeps it from calling received
    // on members already gone.
    port_.setPeer(nullptr);
}

void SimLink::setDelivery(Delivery d) {
    std::lock_guard g(tx_);
    delivery_ = d;
    budget_ = 0.0;
    // Switching to Paced or Manual leaves waiting bytes queued; only Immediate empties the queue
    // here.
    if (d == Delivery::Immediate) flush(pending_.size());
}

void SimLink::setNoise(double probability, std::uint32_t seed) {
    std::lock_guard g(tx_);
    noise_ = std::clamp(probability, 0.0, 1.0);
    rng_.seed(seed);
}

void SimLink::queue(const std::uint8_t* p, std::size_t n) {
    std::lock_guard g(tx_);
    std::bernoulli_distribution noisy(noise_);
    for (std::size_t i = 0; i < n; ++i) {
        // The extra byte may hold any value, even a start or end byte, and can land inside a
        // frame. The same seed and traffic repeat the same noise.
        if (noise_ > 0.0 && noisy(rng_)) pending_.push_back(static_cast<std::uint8_t>(rng_()));
        pending_.push_back(p[i]);
    }
    if (delivery_ == Delivery::Immediate) flush(pending_.size());
}

void SimLink::sendFrame(const std::uint8_t* payload, std::size_t n) {
    // The length travels in one byte, so a longer payload is cut to its first 255 bytes.
    n = std::min<std::size_t>(n, 255);
    std::vector<std::uint8_t> f;
    f.reserve(n + 3);
    f.push_back(FrameStart);
    f.push_back(static_cast<std::uint8_t>(n));
    f.insert(f.end(), payload, payload + n);
    f.push_back(FrameEnd);
    queue(f.data(), f.size());
}

void SimLink::sendBytes(const std::uint8_t* p, std::size_t n) {
    queue(p, n);
}

void SimLink::sendFiller(std::size_t n) {
    std::vector<std::uint8_t> f(n);
    for (std::size_t i = 0; i < n; ++i)
        f[i] = static_cast<std::uint8_t>('a' + i % 26);
    queue(f.data(), f.size());
}

std::size_t SimLink::flush(std::size_t n) {
    n = std::min(n, pending_.size());
    if (n == 0) return 0;
    std::vector<std::uint8_t> chunk(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
    // Bytes beyond the driver's queue are lost, as on a real device whose reader stalls.
    port_.push(chunk.data(), chunk.size());
    return n;
}

void SimLink::advance(double seconds) {
    std::lock_guard g(tx_);
    if (delivery_ != Delivery::Paced || seconds <= 0.0) return;
    budget_ += seconds * port_.baudRate() / BitsPerByte;
    const double whole = std::floor(budget_);
    // Only whole bytes leave and the fraction carries over. At 9600 baud a 1 ms step earns 0.96:
    // the first step sends nothing, the second reaches 1.92, sends one and keeps 0.92.
    budget_ -= flush(static_cast<std::size_t>(whole));
    // An idle line stores no credit for later bursts.
    if (pending_.empty()) budget_ = std::min(budget_, 1.0);
}

std::size_t SimLink::deliver(std::size_t n) {
    std::lock_guard g(tx_);
    return flush(n);
}

std::size_t SimLink::undelivered() const {
    std::lock_guard g(tx_);
    return pending_.size();
}

void SimLink::limitNextWrite(std::size_t n) {
    std::lock_guard g(rx_);
    writeLimit_ = n;
}

std::vector<std::uint8_t> SimLink::takeWritten() {
    std::lock_guard g(rx_);
    return std::exchange(written_, {});
}

std::vector<std::vector<std::uint8_t>> SimLink::takePayloads() {
    std::lock_guard g(rx_);
    return std::exchange(payloads_, {});
}

std::size_t SimLink::received(const std::uint8_t* p, std::size_t n) {
    std::lock_guard g(rx_);
    const std::size_t taken = std::min(n, writeLimit_);
    // The limit serves one write only. Bytes past it are neither stored nor unframed, and the
    // returned count tells the caller so.
    writeLimit_ = SIZE_MAX;
    written_.insert(written_.end(), p, p + taken);
    for (std::size_t i = 0; i < taken; ++i)
        unframe(p[i]);
    return taken;
}

// The board's receiver: a start byte, a length, that many bytes, an end byte; a wrong end byte drops the
// frame and is looked at again as a possible start.
void SimLink::unframe(std::uint8_t b) {
    switch (state_) {
    case Rx::Start:
        if (b == FrameStart) state_ = Rx::Length;
        return;
    case Rx::Length:
        expected_ = b;
        frame_.clear();
        // A zero length skips Payload, whose size test runs after a byte is added and would never
        // match 0.
        state_ = expected_ ? Rx::Payload : Rx::End;
        return;
    case Rx::Payload:
        frame_.push_back(b);
        if (frame_.size() == expected_) state_ = Rx::End;
        return;
    case Rx::End:
        // Set before the retry below, so unframe calls itself at most once: the byte is then
        // judged as a start.
        state_ = Rx::Start;
        if (b == FrameEnd)
            payloads_.push_back(frame_);
        else
            unframe(b);
        return;
    }
}
