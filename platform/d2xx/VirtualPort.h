#pragma once
// A simulated FTDI device as the simulator holds it: listed by description and serial number while attached,
// opened by the program through d2xx like a real one. Bytes the program writes go to the peer; bytes pushed
// here wait in the driver's queue for the program to read.

#include "platform/d2xx/VirtualPeer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace d2xx {

struct VirtualState;

class VirtualPort {
public:
    // Registered and attached from here on.
    VirtualPort(std::string description, std::string serial);
    // Unregistered; a handle still open fails from then on.
    ~VirtualPort();
    VirtualPort(const VirtualPort&) = delete;
    VirtualPort& operator=(const VirtualPort&) = delete;

    // Without a peer every written byte is taken and dropped. Setting it waits for a call in progress, so
    // after setPeer(nullptr) the old peer is never called again.
    void setPeer(VirtualPeer* peer);

    void plug();
    // The open handle dies, the bytes waiting for the program are lost, the listing skips the device.
    void unplug();
    bool attached() const;
    bool isOpen() const;

    // Returns how many bytes fit in the driver's queue (65,536 bytes).
    std::size_t push(const std::uint8_t* p, std::size_t n);
    std::size_t waiting() const;

    // As the program last set them (0 and false before).
    std::uint32_t baudRate() const;
    bool dtr() const;

    // Makes the listing fail to read this device's description or serial number.
    void setListingFaults(bool description, bool serial);

private:
    std::shared_ptr<VirtualState> s_;
};

} // namespace d2xx
