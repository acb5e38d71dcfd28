#pragma once
// The simulated devices now registered, in registration order.

#include "platform/d2xx/Device.h"

#include <memory>
#include <string_view>
#include <vector>

namespace d2xx {

struct VirtualState;

class VirtualRegistry {
public:
    static void add(const std::shared_ptr<VirtualState>& s);
    static void remove(const std::shared_ptr<VirtualState>& s);
    // Attached devices only.
    static std::vector<std::shared_ptr<VirtualState>> attached();
    // Null when no attached device has that serial number or it is already open.
    static std::unique_ptr<Device> open(std::string_view serial);
};

} // namespace d2xx
