#pragma once
// What a simulated device and the handles opened on it share. Lives as long as either side holds it, so a
// handle outliving its device only fails.

#include "platform/d2xx/VirtualPeer.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace d2xx {

struct VirtualState {
    // The driver's receive queue, as D2XX has it; bytes beyond it are lost.
    static constexpr std::size_t QueueCapacity = 65536;

    std::recursive_mutex m;
    std::string description;
    std::string serial;
    bool registered = true;
    bool attached = true;
    bool failDescription = false;
    bool failSerial = false;
    VirtualPeer* peer = nullptr;
    std::deque<std::uint8_t> rx;
    // Bumped by every unplug: a handle opened in an older session is dead.
    std::uint64_t session = 0;
    bool open = false;
    std::uint32_t baud = 0;
    bool dtr = false;
};

} // namespace d2xx
