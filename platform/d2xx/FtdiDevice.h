#pragma once
// An open real FTDI device. libftdi has no "bytes waiting" query, so received bytes are polled into a bounded
// queue of our own (the size of the D2XX driver's queue); a read or poll error marks the device lost.

#include "platform/d2xx/Device.h"

#include <cstdint>
#include <vector>

struct ftdi_context;

namespace d2xx {

class FtdiDevice : public Device {
public:
    static constexpr std::uint32_t QueueCapacity = 65536;

    // Takes ownership of an opened context.
    explicit FtdiDevice(ftdi_context* ctx);
    ~FtdiDevice() override;
    FtdiDevice(const FtdiDevice&) = delete;
    FtdiDevice& operator=(const FtdiDevice&) = delete;

    bool setBaudRate(std::uint32_t baud) override;
    bool setDtr(bool on) override;
    bool write(const std::uint8_t* p, std::uint32_t n, std::uint32_t& written) override;
    bool read(std::uint8_t* p, std::uint32_t n, std::uint32_t& got) override;
    bool queueStatus(std::uint32_t& n) override;
    bool close() override;

private:
    // Moves what the chip holds into the queue, as far as it has room.
    bool poll();
    std::uint32_t take(std::uint8_t* p, std::uint32_t n);

    ftdi_context* ctx_;
    bool lost_ = false;
    std::vector<std::uint8_t> queue_;
    std::uint32_t head_ = 0;
    std::uint32_t count_ = 0;
};

} // namespace d2xx
