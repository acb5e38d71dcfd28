#pragma once
// A serial port opened by its device name under /dev, never by a path: "COMn" is the n-th serial port
// (ttyS<n-1>), any other name is taken as it stands, and a name with a separator or ".." is refused. The port
// is held exclusively, raw 8N1 without flow control or modem lines.

#include <cstdint>
#include <string>

namespace serial {

class SerialPort {
public:
    // A read with nothing waiting waits this long for the first byte.
    static constexpr int ReadTimeoutMs = 250;
    static constexpr int WriteTimeoutMs = 1000;

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // False, with nothing left open, when the name is refused, the device cannot be opened or held, or the
    // rate cannot be set (rates without a standard code go through the Linux arbitrary-rate interface).
    bool open(const std::string& name, std::uint32_t baud);
    bool close();
    bool isOpen() const { return fd_ >= 0; }

    // All n bytes or false; written tells how many went out.
    bool write(const std::uint8_t* p, std::uint32_t n, std::uint32_t& written);
    // Returns at once with what is waiting (at most n), or waits up to ReadTimeoutMs for the first byte.
    bool read(std::uint8_t* p, std::uint32_t n, std::uint32_t& got);
    // Bytes in the input queue; false once the device has hung up.
    bool queueCount(std::uint32_t& n);

    // The file-system path a port name designates, empty when the name is refused.
    static std::string devicePath(const std::string& name);
    // The folder names are looked up in, "/dev/" unless a test points it elsewhere; ends with '/'.
    static void setDeviceDirectory(const std::string& dir);

private:
    bool configure(std::uint32_t baud);

    int fd_ = -1;
};

} // namespace serial
