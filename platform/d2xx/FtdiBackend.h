#pragma once
// Real FTDI devices through libftdi1: every vendor/product id libftdi knows, plus the ids listed in the
// environment variable VENTRIX_FTDI_IDS ("vvvv:pppp" in hex, separated by commas or blanks). When libusb
// cannot start (no USB in a container) the backend simply finds nothing.

#include "platform/d2xx/Device.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ftdi_context;
struct ftdi_device_list;
struct libusb_device;

namespace d2xx {

struct UsbId {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    friend bool operator==(const UsbId&, const UsbId&) = default;
};

class FtdiBackend {
public:
    FtdiBackend() = default;
    ~FtdiBackend();
    FtdiBackend(const FtdiBackend&) = delete;
    FtdiBackend& operator=(const FtdiBackend&) = delete;

    // Malformed entries are skipped.
    static std::vector<UsbId> parseIds(std::string_view text);
    static std::vector<UsbId> idsFromEnvironment();

    // Takes a new list of the attached devices; the by-index calls read it. Never fails: no USB is no
    // devices.
    std::uint32_t refresh();
    bool description(std::uint32_t index, std::string& out);
    bool serialNumber(std::uint32_t index, std::string& out);

    // Opened, set to 8N1 without flow control and a short latency timer; null when not found or not usable.
    static std::unique_ptr<Device> open(std::string_view serial);

private:
    void release();

    ftdi_context* ctx_ = nullptr;
    std::vector<ftdi_device_list*> lists_;
    std::vector<libusb_device*> devices_;
};

} // namespace d2xx
