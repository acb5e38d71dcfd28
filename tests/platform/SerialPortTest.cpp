/*
 * Tests the serial port over pseudo-terminals: the port opens the slave end while the test plays
 * the device at the master end. First comes the mapping from port names to device paths, then
 * transfer, time-out, exclusive use, baud rates and hang-up. The device folder is static state
 * shared by all ports, so tests that change it put /dev/ back.
 */
#include "platform/serial/SerialPort.h"

#include "tests/machine/PseudoTerminal.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using serial::SerialPort;

namespace {

// Ports are looked up among the pseudo-terminals for the length of a test.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { SerialPort::setDeviceDirectory("/dev/pts/"); }
    void TearDown() override { SerialPort::setDeviceDirectory("/dev/"); }

    PseudoTerminal pty;
};

} // namespace

TEST(SerialPortName, IsADeviceNameUnderTheDeviceFolderNeverAPath) {
    SerialPort::setDeviceDirectory("/dev/");
    struct Row {
        const char* name;
        const char* path;
        const char* why;
    };
    // An empty path means the name is refused. COMn maps to ttyS(n-1), so com12 gives ttyS11,
    // while COM0 and COMX fail the pattern and pass through as plain names.
    const Row rows[] = {
        {"COM1", "/dev/ttyS0", "COMn is the n-th serial port"},
        {"com12", "/dev/ttyS11", "Windows port names ignore case"},
        {"ttyUSB0", "/dev/ttyUSB0", "any other name stands as it is"},
        {"COM0", "/dev/COM0", "there is no port 0 to map"},
        {"COMX", "/dev/COMX", "not a port number"},
        {"", "", "empty"},
        {"pts/3", "", "a separator makes a path"},
        {"..", "", "parent folder"},
        {"a..b", "", "'..' anywhere"},
        {"\\\\.\\COM1", "", "the Windows device path is a path too"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SerialPort::devicePath(r.name), r.path) << r.why;
}

TEST_F(SerialPortTest, CarriesBytesBothWaysUnchanged) {
    SerialPort port;
    ASSERT_TRUE(port.open(pty.slaveName(), 115200));
    // CR, LF, XON and XOFF must pass untouched: raw mode, no flow control.
    const std::vector<std::uint8_t> out{0x23, 0x04, 0x0D, 0x0A, 0x11, 0x13, 0x0D};
    std::uint32_t written = 0;
    ASSERT_TRUE(port.write(out.data(), static_cast<std::uint32_t>(out.size()), written));
    EXPECT_EQ(written, out.size());
    EXPECT_EQ(pty.read(out.size()), out);

    const std::vector<std::uint8_t> in{0x0D, 0x0A, 0x7F, 0x03, 0x11};
    pty.write(in);
    std::uint32_t waiting = 0;
    // Bytes written at the master may take a moment to reach the slave, so the count is polled; it
    // is compared only when queueCount succeeds.
    EXPECT_TRUE(eventually([&] { return port.queueCount(waiting) && waiting == in.size(); }));
    // Asked for more than is waiting: returns at once with what is there.
    std::uint8_t buf[64] = {};
    std::uint32_t got = 0;
    ASSERT_TRUE(port.read(buf, sizeof buf, got));
    EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + got), in);
}

TEST_F(SerialPortTest, ReadWithNothingWaitingGivesUpAfterTheTimeOut) {
    SerialPort port;
    ASSERT_TRUE(port.open(pty.slaveName(), 115200));
    std::uint8_t buf[8];
    // Starts at a value read cannot leave by accident, so the later 0 proves that got was written.
    std::uint32_t got = 99;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(port.read(buf, sizeof buf, got));
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(got, 0u);
    // A time-out is a successful read of 0 bytes. The lower bound allows 20 ms for timer
    // granularity, the upper one is loose for a busy machine.
    EXPECT_GE(ms, SerialPort::ReadTimeoutMs - 20);
    EXPECT_LT(ms, 5 * SerialPort::ReadTimeoutMs);
}

TEST_F(SerialPortTest, HoldsThePortExclusively) {
    SerialPort first;
    SerialPort second;
    ASSERT_TRUE(first.open(pty.slaveName(), 115200));
    EXPECT_FALSE(second.open(pty.slaveName(), 115200));
    EXPECT_FALSE(second.isOpen());
    // Closing must release the hold, or the second open would go on failing.
    ASSERT_TRUE(first.close());
    EXPECT_TRUE(second.open(pty.slaveName(), 115200));
}

TEST_F(SerialPortTest, OpensAtTheBoardsNonStandardRate) {
    SerialPort port;
    EXPECT_TRUE(port.open(pty.slaveName(), 1041667));
    EXPECT_FALSE(SerialPort().open(pty.slaveName(), 0)) << "0 baud hangs the line up";
}

TEST_F(SerialPortTest, QueueCountFailsOnceTheOtherSideHangsUp) {
    SerialPort port;
    ASSERT_TRUE(port.open(pty.slaveName(), 115200));
    std::uint32_t n = 0;
    ASSERT_TRUE(port.queueCount(n));
    // With the master closed the slave is hung up, and both the count and the read must report
    // failure rather than an empty queue.
    pty.closeMaster();
    EXPECT_FALSE(port.queueCount(n));
    std::uint8_t b;
    std::uint32_t got = 0;
    EXPECT_FALSE(port.read(&b, 1, got));
}

TEST(SerialPortFolder, ComNameOpensTheNthPortAndANonTerminalIsRefused) {
    PseudoTerminal pty;
    TempDir dir;
    // The link stands in for a third serial port: COM3 maps to ttyS2, which leads to the
    // pseudo-terminal.
    std::filesystem::create_symlink(pty.slavePath(), dir.path() / "ttyS2");
    dir.write("plain", {1, 2, 3});
    SerialPort::setDeviceDirectory(dir.file(""));

    SerialPort port;
    EXPECT_FALSE(port.open("plain", 115200)) << "a file is no terminal: its state cannot be set";
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.open("ttyS9", 115200)) << "absent";
    ASSERT_TRUE(port.open("COM3", 115200));
    std::uint32_t written = 0;
    const std::uint8_t b = 0x5A;
    ASSERT_TRUE(port.write(&b, 1, written));
    EXPECT_EQ(pty.read(1), std::vector<std::uint8_t>{0x5A});
    // This test has no fixture to do it, so it restores the shared folder itself.
    SerialPort::setDeviceDirectory("/dev/");
}
