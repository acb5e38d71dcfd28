/*
 * Runs the device interface against simulated ports. A VirtualPort is the device's end of the
 * line: creating it attaches it to the listing, push queues bytes for the program to read, and a
 * peer receives what the program writes. The program's end is a handle from openBySerialNumber,
 * which stops working when its port is unplugged or destroyed. The fixture switches real hardware
 * off, so counts and indices depend only on the ports a test creates.
 */
#include "platform/d2xx/D2xx.h"
#include "platform/d2xx/VirtualPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The device's side: records what the program wrote and takes at most `accept` bytes of each write.
struct RecordingPeer : d2xx::VirtualPeer {
    std::vector<std::uint8_t> got;
    // The default sets no limit, since the minimum with any n is n; a smaller value simulates a
    // short write.
    std::size_t accept = SIZE_MAX;
    // The returned count is what the program's write reports as written.
    std::size_t received(const std::uint8_t* p, std::size_t n) override {
        const std::size_t k = std::min(n, accept);
        got.insert(got.end(), p, p + k);
        return k;
    }
};

// Only simulated devices, whatever is plugged into this computer.
class D2xxVirtual : public ::testing::Test {
protected:
    void SetUp() override { d2xx::setHardwareEnabled(false); }
    // The switch is global, so it is turned back on for whatever test runs next.
    void TearDown() override { d2xx::setHardwareEnabled(true); }
};

// Reads a fixed-size field up to its first zero or its full length; strlen would run past a field
// that is completely filled.
std::string field(const char* p, std::size_t n) {
    return std::string(p, strnlen(p, n));
}

} // namespace

TEST_F(D2xxVirtual, ListsAttachedDevicesByIndexAndSkipsUnpluggedOnes) {
    const std::string longDesc(64, 'D');
    d2xx::VirtualPort a("KELII", "K1");
    d2xx::VirtualPort b("PYRLO", "P1");
    d2xx::VirtualPort c(longDesc, "0123456789ABCDEF");
    // b stands between the other two, so c has to move up from index 2 to index 1.
    b.unplug();

    std::uint32_t n = 0;
    ASSERT_TRUE(d2xx::countDevices(n));
    ASSERT_EQ(n, 2u);
    char desc[64];
    char serial[16];
    ASSERT_TRUE(d2xx::descriptionByIndex(0, desc));
    ASSERT_TRUE(d2xx::serialNumberByIndex(0, serial));
    EXPECT_EQ(field(desc, 64), "KELII");
    EXPECT_EQ(field(serial, 16), "K1");
    EXPECT_EQ(serial[15], 0) << "zero-filled";
    // Texts that fill their field have no terminator.
    ASSERT_TRUE(d2xx::descriptionByIndex(1, desc));
    ASSERT_TRUE(d2xx::serialNumberByIndex(1, serial));
    EXPECT_EQ(std::string(desc, 64), longDesc);
    EXPECT_EQ(std::string(serial, 16), "0123456789ABCDEF");
    EXPECT_FALSE(d2xx::descriptionByIndex(2, desc)) << "beyond the count";
}

TEST_F(D2xxVirtual, ByIndexFailsForADeviceThatCannotBeReadOrIsGoneSinceTheCount) {
    d2xx::VirtualPort a("KELII", "K1");
    d2xx::VirtualPort b("BROMII", "B1");
    d2xx::VirtualPort c("PYRLO", "P1");
    // The first flag makes reading the description fail, the second the serial number; the device
    // is still counted either way.
    a.setListingFaults(true, false);
    b.setListingFaults(false, true);
    std::uint32_t n = 0;
    ASSERT_TRUE(d2xx::countDevices(n));
    ASSERT_EQ(n, 3u);
    char desc[64];
    char serial[16];
    EXPECT_FALSE(d2xx::descriptionByIndex(0, desc));
    EXPECT_TRUE(d2xx::serialNumberByIndex(0, serial));
    EXPECT_TRUE(d2xx::descriptionByIndex(1, desc));
    EXPECT_FALSE(d2xx::serialNumberByIndex(1, serial));
    // Index 2 was valid at the count of 3, so a caller must check the result of each by-index call
    // and not rely on the count.
    c.unplug();
    EXPECT_FALSE(d2xx::descriptionByIndex(2, desc));
}

TEST_F(D2xxVirtual, OpensBySerialNumberOnceAndCarriesBytesBothWays) {
    d2xx::VirtualPort port("KELII", "K1");
    RecordingPeer peer;
    port.setPeer(&peer);
    EXPECT_EQ(d2xx::openBySerialNumber("K2"), nullptr);
    auto dev = d2xx::openBySerialNumber("K1");
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(d2xx::openBySerialNumber("K1"), nullptr) << "a device opens once";

    ASSERT_TRUE(dev->setBaudRate(1041667));
    ASSERT_TRUE(dev->setDtr(true));
    EXPECT_EQ(port.baudRate(), 1041667u);
    EXPECT_TRUE(port.dtr());

    const std::uint8_t out[] = {0x23, 0x01, 0x55, 0x0D};
    std::uint32_t written = 0;
    ASSERT_TRUE(dev->write(out, 4, written));
    EXPECT_EQ(written, 4u);
    // Only 1 of the 4 bytes is taken, yet write still returns true; a caller has to compare the
    // written count with the length it asked for.
    peer.accept = 1;
    ASSERT_TRUE(dev->write(out, 4, written));
    EXPECT_EQ(written, 1u) << "short write";
    // Four bytes from the first write, then the single byte accepted from the second.
    EXPECT_EQ(peer.got, (std::vector<std::uint8_t>{0x23, 0x01, 0x55, 0x0D, 0x23}));

    const std::uint8_t in[] = {1, 2, 3, 4, 5};
    port.push(in, 5);
    std::uint32_t waiting = 0;
    ASSERT_TRUE(dev->queueStatus(waiting));
    EXPECT_EQ(waiting, 5u);
    std::uint8_t buf[8] = {};
    std::uint32_t got = 0;
    // Takes the oldest three bytes and leaves 4 and 5 in the queue.
    ASSERT_TRUE(dev->read(buf, 3, got));
    EXPECT_EQ(got, 3u);
    ASSERT_TRUE(dev->read(buf + 3, 8, got));
    EXPECT_EQ(got, 2u) << "never waits for more than is queued";
    EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 5), std::vector<std::uint8_t>(in, in + 5));

    ASSERT_TRUE(dev->close());
    EXPECT_FALSE(port.isOpen());
    // peer is declared after port and destroyed before it, so it is detached first to leave no
    // dangling pointer in the port.
    port.setPeer(nullptr);
}

TEST_F(D2xxVirtual, UnplugKillsTheHandleAndAReplugWantsANewOpen) {
    d2xx::VirtualPort port("KELII", "K1");
    auto old = d2xx::openBySerialNumber("K1");
    ASSERT_NE(old, nullptr);
    const std::uint8_t b = 7;
    // Queued before the unplug, so that the empty queue after the replug shows the byte was
    // dropped.
    port.push(&b, 1);
    port.unplug();
    std::uint32_t n = 0;
    EXPECT_FALSE(old->queueStatus(n));
    std::uint32_t written = 0;
    EXPECT_FALSE(old->write(&b, 1, written));
    EXPECT_EQ(d2xx::openBySerialNumber("K1"), nullptr) << "not attached";

    port.plug();
    EXPECT_FALSE(old->queueStatus(n)) << "the old handle stays dead";
    auto fresh = d2xx::openBySerialNumber("K1");
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(fresh->queueStatus(n));
    EXPECT_EQ(n, 0u) << "what waited in the driver went with the device";
    // Closing succeeds on a dead handle too, but it must act only on its own former opening, not
    // on the port's current one.
    EXPECT_TRUE(old->close());
    EXPECT_TRUE(port.isOpen()) << "closing the dead handle leaves the new one open";
}

TEST_F(D2xxVirtual, AHandleOutlivingItsDeviceOnlyFails) {
    std::unique_ptr<d2xx::Device> dev;
    {
        // The port is destroyed at the end of this block while dev still refers to it.
        d2xx::VirtualPort port("KELII", "K1");
        dev = d2xx::openBySerialNumber("K1");
        ASSERT_NE(dev, nullptr);
    }
    std::uint32_t n = 0;
    EXPECT_FALSE(dev->queueStatus(n));
    EXPECT_TRUE(dev->close());
    std::uint32_t count = 0;
    ASSERT_TRUE(d2xx::countDevices(count));
    EXPECT_EQ(count, 0u);
}

TEST_F(D2xxVirtual, DriverQueueHoldsAtMost65536Bytes) {
    d2xx::VirtualPort port("KELII", "K1");
    const std::vector<std::uint8_t> lots(70000, 0x41);
    // push returns how many bytes fitted: of 70000, the last 4464 are refused.
    EXPECT_EQ(port.push(lots.data(), lots.size()), 65536u);
    EXPECT_EQ(port.waiting(), 65536u);
}
