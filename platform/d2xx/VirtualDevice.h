#pragma once
// An open handle on a simulated device. It dies when the device is unplugged or withdrawn; a later open of
// the same device gives a new handle.

#include "platform/d2xx/Device.h"

#include <cstdint>
#include <memory>

namespace d2xx {

struct VirtualState;

class VirtualDevice : public Device {
public:
    VirtualDevice(std::shared_ptr<VirtualState> s, std::uint64_t session);
    ~VirtualDevice() override;

    bool setBaudRate(std::uint32_t baud) override;
    bool setDtr(bool on) override;
    bool write(const std::uint8_t* p, std::uint32_t n, std::uint32_t& written) override;
    bool read(std::uint8_t* p, std::uint32_t n, std::uint32_t& got) override;
    bool queueStatus(std::uint32_t& n) override;
    bool close() override;

private:
    // Call with the state's lock held.
    bool alive() const;

    std::shared_ptr<VirtualState> s_;
    std::uint64_t session_;
    bool closed_ = false;
};

} // namespace d2xx
