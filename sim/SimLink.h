#pragma once
// The device's end of one simulated FTDI link: registers a virtual device under a description and serial
// number, collects and unframes what the program writes, and frames what the device sends. Delivery to the
// program is immediate, paced at the baud rate the program set (10 bits a byte on the device's own clock), or
// by hand; it can also add noise, cut frames short on the wire and take short writes.
//
// Frames are built and read here from the device's side; nothing of machine/ is reused, so a wrong offset in
// the program fails a test instead of cancelling out.

#include "platform/d2xx/VirtualPeer.h"
#include "platform/d2xx/VirtualPort.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <vector>

class SimLink : public d2xx::VirtualPeer {
public:
    enum class Delivery { Immediate, Paced, Manual };

    SimLink(std::string description, std::string serial);
    ~SimLink() override;

    d2xx::VirtualPort& port() { return port_; }
    void plug() { port_.plug(); }
    void unplug() { port_.unplug(); }

    void setDelivery(Delivery d);
    // From now on each byte sent is preceded, with this probability, by one random byte.
    void setNoise(double probability, std::uint32_t seed);

    // 0x23, L, payload, 0x0D. Any L from 0 to 255, so tests can send what the program must refuse.
    void sendFrame(const std::uint8_t* payload, std::size_t n);
    void sendFrame(const std::vector<std::uint8_t>& payload) { sendFrame(payload.data(), payload.size()); }
    void sendBytes(const std::uint8_t* p, std::size_t n);
    void sendBytes(const std::vector<std::uint8_t>& b) { sendBytes(b.data(), b.size()); }
    // n filler bytes that never look like a frame start.
    void sendFiller(std::size_t n);

    // Paced delivery: the device's clock moved on by this much.
    void advance(double seconds);
    // Manual delivery: the next n bytes waiting on the device; the count handed over.
    std::size_t deliver(std::size_t n);
    std::size_t undelivered() const;

    // The program's next write takes only n bytes.
    void limitNextWrite(std::size_t n);

    // Raw bytes the program wrote since the last call.
    std::vector<std::uint8_t> takeWritten();
    // Payloads of the well-formed frames among them.
    std::vector<std::vector<std::uint8_t>> takePayloads();

    // Called under the port's lock: never sends from here (board simulators answer from their own step).
    std::size_t received(const std::uint8_t* p, std::size_t n) override;

private:
    void queue(const std::uint8_t* p, std::size_t n);
    // Hands up to n waiting bytes to the port; call with tx_ held.
    std::size_t flush(std::size_t n);
    void unframe(std::uint8_t b);

    d2xx::VirtualPort port_;

    mutable std::mutex tx_;
    Delivery delivery_ = Delivery::Immediate;
    std::deque<std::uint8_t> pending_;
    double budget_ = 0.0; // bytes the paced clock has allowed and not yet used
    double noise_ = 0.0;
    std::mt19937 rng_;

    std::mutex rx_;
    std::size_t writeLimit_ = SIZE_MAX;
    std::vector<std::uint8_t> written_;
    std::vector<std::vector<std::uint8_t>> payloads_;
    enum class Rx { Start, Length, Payload, End } state_ = Rx::Start;
    std::vector<std::uint8_t> frame_;
    std::size_t expected_ = 0;
};
