/*
 * Opens a serial line by name and moves bytes with bounded waits. open turns the name into a path,
 * takes the device exclusively and lets configure set raw mode and speed; if one of these steps
 * fails, the descriptor is closed again. The descriptor is non-blocking, so write and read wait in
 * poll: write against one deadline for the whole call, read for the first bytes only. The device
 * folder is shared by all ports and has its own mutex.
 */
#include "platform/serial/SerialPort.h"

#include "platform/serial/ArbitraryBaud.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace serial {

namespace {

std::mutex& dirLock() {
    static std::mutex m;
    return m;
}

std::string& deviceDir() {
    static std::string d = "/dev/";
    return d;
}

// "COMn" (any case, n >= 1 without leading zero) gives n, else 0.
unsigned comNumber(const std::string& name) {
    // Seven characters at most keep n at 9999 or below, so it cannot overflow. COM0 or COM12a
    // gives 0, and devicePath then uses it as a plain device name.
    if (name.size() < 4 || std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
        std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
        std::toupper(static_cast<unsigned char>(name[2])) != 'M' || name[3] == '0' || name.size() > 7)
        return 0;
    unsigned n = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        n = n * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return n;
}

// B0 stands for "no standard code" and sends configure to the arbitrary-rate interface. The two
// highest rates are compiled in only where the system defines their codes.
speed_t standardSpeed(std::uint32_t baud) {
    switch (baud) {
    case 50:
        return B50;
    case 75:
        return B75;
    case 110:
        return B110;
    case 134:
        return B134;
    case 150:
        return B150;
    case 200:
        return B200;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 1800:
        return B1800;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
#ifdef B460800
    case 460800:
        return B460800;
#endif
#ifdef B921600
    case 921600:
        return B921600;
#endif
    default:
        return B0;
    }
}

// Rounds down to whole milliseconds, so less than one left counts as expired.
int remainingMs(std::chrono::steady_clock::time_point end) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

SerialPort::~SerialPort() {
    close();
}

std::string SerialPort::devicePath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return {};
    std::string dir;
    {
        std::lock_guard g(dirLock());
        dir = deviceDir();
    }
    // COM3 becomes ttyS2, as the ttyS numbers start at 0.
    if (const unsigned n = comNumber(name)) return dir + "ttyS" + std::to_string(n - 1);
    return dir + name;
}

void SerialPort::setDeviceDirectory(const std::string& dir) {
    std::lock_guard g(dirLock());
    deviceDir() = dir.empty() || dir.back() == '/' ? dir : dir + '/';
}

bool SerialPort::open(const std::string& name, std::uint32_t baud) {
    close();
    const std::string path = devicePath(name);
    if (path.empty() || baud == 0) return false;
    // O_NOCTTY keeps the port from becoming the controlling terminal, O_NONBLOCK keeps open from
    // waiting for a carrier, and O_CLOEXEC closes the port in programs started by exec.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return false;
    // TIOCEXCL keeps other programs out; the lock also keeps out a second open by this program, even as root.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0 || ioctl(fd_, TIOCEXCL) != 0 || !configure(baud)) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

bool SerialPort::configure(std::uint32_t baud) {
    termios t{};
    if (tcgetattr(fd_, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    // With VMIN and VTIME at 0 a read returns at once with what is there; the waiting is left to
    // poll.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t code = standardSpeed(baud);
    if (code != B0 && (cfsetispeed(&t, code) != 0 || cfsetospeed(&t, code) != 0)) return false;
    // The raw settings go in first: setArbitraryBaud reads them back and changes only the speed,
    // whereas a tcsetattr after it would write the old speed over the new one.
    if (tcsetattr(fd_, TCSANOW, &t) != 0) return false;
    if (code == B0 && !setArbitraryBaud(fd_, baud)) return false;
    // Drops bytes that were queued in either direction before the new settings took effect.
    tcflush(fd_, TCIOFLUSH);
    return true;
}

bool SerialPort::close() {
    if (fd_ < 0) return true;
    const int r = ::close(fd_);
    // Linux releases the descriptor even when close reports an error.
    fd_ = -1;
    return r == 0 || errno == EINTR;
}

bool SerialPort::write(const std::uint8_t* p, std::uint32_t n, std::uint32_t& written) {
    written = 0;
    if (fd_ < 0 || (n && !p)) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(WriteTimeoutMs);
    while (written < n) {
        const ssize_t r = ::write(fd_, p + written, n - written);
        if (r > 0) {
            written += static_cast<std::uint32_t>(r);
            continue;
        }
        // EAGAIN means the output buffer is full; like EINTR or a write of 0 bytes, it leads to
        // the poll below.
        if (r < 0 && errno != EAGAIN && errno != EINTR) return false;
        pollfd pf{fd_, POLLOUT, 0};
        const int ms = remainingMs(end);
        if (ms == 0 || ::poll(&pf, 1, ms) <= 0 || (pf.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    }
    return true;
}

bool SerialPort::read(std::uint8_t* p, std::uint32_t n, std::uint32_t& got) {
    got = 0;
    if (fd_ < 0 || (n && !p)) return false;
    if (n == 0) return true;
    pollfd pf{fd_, POLLIN, 0};
    int r;
    do
        r = ::poll(&pf, 1, ReadTimeoutMs);
    while (r < 0 && errno == EINTR);
    // POLLHUP is left out here because bytes may still be waiting after a hang-up; the call fails
    // for it only when the read then returns 0.
    if (r < 0 || (pf.revents & (POLLERR | POLLNVAL))) return false;
    if (r == 0) return true; // time-out: nothing arrived, which is no failure
    const ssize_t k = ::read(fd_, p, n);
    if (k < 0) return errno == EAGAIN || errno == EINTR;
    if (k == 0 && (pf.revents & POLLHUP)) return false;
    got = static_cast<std::uint32_t>(k);
    return true;
}

bool SerialPort::queueCount(std::uint32_t& n) {
    n = 0;
    if (fd_ < 0) return false;
    // A zero time-out looks at the line's state without waiting, so a hang-up is reported as a
    // failure and not as an empty queue.
    pollfd pf{fd_, POLLIN, 0};
    if (::poll(&pf, 1, 0) < 0 || (pf.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    int count = 0;
    if (ioctl(fd_, FIONREAD, &count) != 0 || count < 0) return false;
    n = static_cast<std::uint32_t>(count);
    return true;
}

} // namespace serial
