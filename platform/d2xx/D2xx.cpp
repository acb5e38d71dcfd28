/*
 * Presents simulated and real FTDI devices as one indexed list. countDevices rebuilds the shared
 * list under its mutex, and the by-index calls then resolve their index against that list, so a
 * count must come first. Opening by serial number bypasses the list and searches the devices
 * afresh.
 */
#include "platform/d2xx/D2xx.h"

#include "platform/d2xx/FtdiBackend.h"
#include "platform/d2xx/VirtualRegistry.h"
#include "platform/d2xx/VirtualState.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace d2xx {

namespace {

// One entry of the last count: a simulated device, or the index of a real one in the backend's list.
struct Entry {
    // Null marks a real device; only then does real mean anything. With two simulated devices and
    // one real, index 2 holds real 0.
    std::shared_ptr<VirtualState> sim;
    std::uint32_t real = 0;
};

struct Listing {
    std::mutex m;
    std::vector<Entry> entries;
    FtdiBackend ftdi;
};

Listing& listing() {
    static Listing l;
    return l;
}

// Atomic because it is read and switched without the listing mutex.
std::atomic<bool> hardware{true};

// Text longer than N is cut to N bytes.
template <std::size_t N> void copyField(const std::string& text, char (&out)[N]) {
    std::memset(out, 0, N);
    std::memcpy(out, text.data(), std::min(text.size(), N));
}

// Reads one string of entry index; field picks the description or the serial number.
bool readString(std::uint32_t index, bool serial, std::string& out) {
    Listing& l = listing();
    std::lock_guard g(l.m);
    if (index >= l.entries.size()) return false;
    const Entry& e = l.entries[index];
    if (!e.sim) return serial ? l.ftdi.serialNumber(e.real, out) : l.ftdi.description(e.real, out);
    // Locked after the listing mutex; keep this order. The state is tested again here because the
    // device may have been detached since the count.
    std::lock_guard gs(e.sim->m);
    if (!e.sim->registered || !e.sim->attached || (serial ? e.sim->failSerial : e.sim->failDescription))
        return false;
    out = serial ? e.sim->serial : e.sim->description;
    return true;
}

} // namespace

bool countDevices(std::uint32_t& n) {
    Listing& l = listing();
    std::lock_guard g(l.m);
    l.entries.clear();
    for (auto& s : VirtualRegistry::attached())
        l.entries.push_back(Entry{s, 0});
    // With hardware off the backend keeps its earlier list, but no entry refers to it.
    const std::uint32_t real = hardware ? l.ftdi.refresh() : 0;
    for (std::uint32_t i = 0; i < real; ++i)
        l.entries.push_back(Entry{nullptr, i});
    n = static_cast<std::uint32_t>(l.entries.size());
    return true;
}

bool descriptionByIndex(std::uint32_t index, char (&out)[DescriptionSize]) {
    std::string s;
    if (!readString(index, false, s)) return false;
    copyField(s, out);
    return true;
}

bool serialNumberByIndex(std::uint32_t index, char (&out)[SerialNumberSize]) {
    std::string s;
    if (!readString(index, true, s)) return false;
    copyField(s, out);
    return true;
}

std::unique_ptr<Device> openBySerialNumber(std::string_view serial) {
    // A simulated device wins over a real one with the same serial number; if the registry returns
    // null, the real devices are still tried.
    if (auto dev = VirtualRegistry::open(serial)) return dev;
    return hardware ? FtdiBackend::open(serial) : nullptr;
}

void setHardwareEnabled(bool on) {
    hardware = on;
}

bool hardwareEnabled() {
    return hardware;
}

} // namespace d2xx
