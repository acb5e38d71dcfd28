/*
 * Keeps one process-wide list of simulated devices and opens handles on them by serial number.
 * attached copies the list under the registry lock and then examines each state under its own
 * lock, so the two kinds of lock are not held together here.
 */
#include "platform/d2xx/VirtualRegistry.h"

#include "platform/d2xx/VirtualDevice.h"
#include "platform/d2xx/VirtualState.h"

#include <algorithm>
#include <mutex>

namespace d2xx {

namespace {

// Built on first use, so a port created during static initialisation finds it ready.
std::mutex& registryLock() {
    static std::mutex m;
    return m;
}

std::vector<std::shared_ptr<VirtualState>>& registry() {
    static std::vector<std::shared_ptr<VirtualState>> r;
    return r;
}

} // namespace

void VirtualRegistry::add(const std::shared_ptr<VirtualState>& s) {
    std::lock_guard g(registryLock());
    registry().push_back(s);
}

void VirtualRegistry::remove(const std::shared_ptr<VirtualState>& s) {
    std::lock_guard g(registryLock());
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), s), r.end());
}

std::vector<std::shared_ptr<VirtualState>> VirtualRegistry::attached() {
    std::vector<std::shared_ptr<VirtualState>> all;
    {
        std::lock_guard g(registryLock());
        all = registry();
    }
    std::vector<std::shared_ptr<VirtualState>> out;
    for (auto& s : all) {
        std::lock_guard g(s->m);
        if (s->attached) out.push_back(s);
    }
    return out;
}

std::unique_ptr<Device> VirtualRegistry::open(std::string_view serial) {
    for (auto& s : attached()) {
        std::lock_guard g(s->m);
        // Checked again because the device may have been unplugged or removed since attached
        // released its lock.
        if (s->serial != serial || !s->attached || !s->registered) continue;
        if (s->open) return nullptr; // D2XX refuses a second open of one device
        // Set under the same lock as the test above, so two threads cannot both open the device.
        s->open = true;
        return std::make_unique<VirtualDevice>(s, s->session);
    }
    return nullptr;
}

} // namespace d2xx
