#include "platform/serial/ArbitraryBaud.h"

#if defined(__linux__)
#include <asm/termbits.h>
#include <sys/ioctl.h>
#endif

namespace serial {

bool setArbitraryBaud(int fd, std::uint32_t baud) {
#if defined(__linux__) && defined(TCGETS2) && defined(BOTHER)
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
    t.c_cflag |= BOTHER;
    t.c_ispeed = baud;
    t.c_ospeed = baud;
    if (ioctl(fd, TCSETS2, &t) != 0) return false;
    // The driver may round to the nearest rate it can make; more than 3 % off is no use for the boards.
    struct termios2 back {};
    if (ioctl(fd, TCGETS2, &back) != 0) return false;
    const double ratio = static_cast<double>(back.c_ospeed) / baud;
    return ratio > 0.97 && ratio < 1.03;
#else
    (void)fd;
    (void)baud;
    return false;
#endif
}

} // namespace serial
