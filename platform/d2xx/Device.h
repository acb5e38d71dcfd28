#pragma once
// One open FTDI device, real or simulated: what the device link needs of a D2XX handle.

#include <cstdint>

namespace d2xx {

class Device {
public:
    virtual ~Device() = default;

    virtual bool setBaudRate(std::uint32_t baud) = 0;
    virtual bool setDtr(bool on) = 0;
    // written tells how many bytes the device took; a short write still answers true.
    virtual bool write(const std::uint8_t* p, std::uint32_t n, std::uint32_t& written) = 0;
    // Takes up to n received bytes without waiting for more than the device already holds.
    virtual bool read(std::uint8_t* p, std::uint32_t n, std::uint32_t& got) = 0;
    // Received bytes waiting; false once the device has gone away.
    virtual bool queueStatus(std::uint32_t& n) = 0;
    // After a successful close the object only waits to be deleted.
    virtual bool close() = 0;
};

} // namespace d2xx
