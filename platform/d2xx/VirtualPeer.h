#pragma once
// The device's side of a simulated FTDI device: it sees what the program writes and sets. It is called with
// the port's lock held, so it may push replies at once but must not wait for another thread that uses the
// port.

#include <cstddef>
#include <cstdint>

namespace d2xx {

class VirtualPeer {
public:
    virtual ~VirtualPeer() = default;

    // Returns how many of the n bytes the device took; fewer makes a short write.
    virtual std::size_t received(const std::uint8_t* p, std::size_t n) = 0;
    virtual void baudRateChanged(std::uint32_t /*baud*/) {}
    virtual void dtrChanged(bool /*on*/) {}
};

} // namespace d2xx
