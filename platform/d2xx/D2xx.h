#pragma once
// FTDI device access in the shape of the D2XX driver: count the attached devices, read the description and
// the serial number of one by index, open one by serial number. Simulated devices (VirtualPort) come first,
// then the real ones found through libftdi.

#include "platform/d2xx/Device.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace d2xx {

constexpr std::uint32_t DescriptionSize = 64;
constexpr std::uint32_t SerialNumberSize = 16;

// Takes the list that the by-index calls read; a device attached later is seen by the next count only.
bool countDevices(std::uint32_t& n);
// Zero-filled to the buffer's size; a text that fills it has no terminator. False for an index out of the
// last count, a device gone since, or a device whose string cannot be read.
bool descriptionByIndex(std::uint32_t index, char (&out)[DescriptionSize]);
bool serialNumberByIndex(std::uint32_t index, char (&out)[SerialNumberSize]);

// Null when no attached device has that serial number or it cannot be opened (already open included).
std::unique_ptr<Device> openBySerialNumber(std::string_view serial);

// Real devices are on by default; test programs turn them off so that a board on the desk cannot answer.
void setHardwareEnabled(bool on);
bool hardwareEnabled();

} // namespace d2xx
