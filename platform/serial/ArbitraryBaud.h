#pragma once
// Baud rates without a termios code, through the Linux termios2 interface. Kept in a source of its own
// because its kernel header cannot share a translation unit with <termios.h>.

#include <cstdint>

namespace serial {

// False where the interface does not exist or the driver refuses the rate.
bool setArbitraryBaud(int fd, std::uint32_t baud);

} // namespace serial
