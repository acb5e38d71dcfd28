/*
 * Exercises the simulated serial link from both of its ends: a test acts as the board through
 * SimLink and as the program through the d2xx driver, which finds the link by the serial number
 * given to its constructor. The link therefore has to exist before Host opens that number. The
 * cases cover paced arrival, unframing of what the program writes, seeded noise and frames of
 * unusual length.
 */
#include "sim/SimLink.h"

#include "platform/d2xx/D2xx.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The program's side, straight on the driver: what the board's bytes look like when they arrive.
struct Host {
    std::unique_ptr<d2xx::Device> dev;
    explicit Host(const char* serial, std::uint32_t baud) : dev(d2xx::openBySerialNumber(serial)) {
        if (dev) dev->setBaudRate(baud);
    }
    std::uint32_t waiting() {
        std::uint32_t n = 0;
        dev->queueStatus(n);
        return n;
    }
    Bytes readAll() {
        Bytes b(waiting());
        std::uint32_t got = 0;
        dev->read(b.data(), static_cast<std::uint32_t>(b.size()), got);
        b.resize(got);
        return b;
    }
};

} // namespace

TEST(SimLink, PacedDeliveryKeepsToTenBitsAByteAtTheProgramsRate) {
    SimLink board("KELII", "K1");
    board.setDelivery(SimLink::Delivery::Paced);
    Host host("K1", 1041667);
    ASSERT_NE(host.dev, nullptr);
    board.sendFiller(1000);
    board.advance(0.001); // 104.17 byte times
    EXPECT_EQ(host.waiting(), 104u);
    board.advance(0.001);
    EXPECT_EQ(host.waiting(), 208u) << "fractions carry over";
    // At 1041667 baud and ten bits a byte a full second could carry about 104166 bytes, so the 792
    // still queued all arrive and the count stops at the 1000 sent.
    board.advance(1.0);
    EXPECT_EQ(host.waiting(), 1000u);
    EXPECT_EQ(board.undelivered(), 0u);
}

TEST(SimLink, UnframesWhatTheProgramWritesAsABoardReceiverWould) {
    SimLink board("KELII", "K1");
    Host host("K1", 1041667);
    ASSERT_NE(host.dev, nullptr);
    // A frame is 0x23, a length, the payload and 0x0D. The leading 'n' is skipped, and the 0x23
    // found where 0x0D was due opens a frame of length 0, which gives the payloads {0A, 0B} and
    // {}.
    const Bytes wire{'n',  0x23, 0x02, 0x0A, 0x0B, 0x0D,  // good
                     0x23, 0x01, 0x0C, 0x23, 0x00, 0x0D}; // wrong end byte, which starts an empty frame
    std::uint32_t written = 0;
    ASSERT_TRUE(host.dev->write(wire.data(), static_cast<std::uint32_t>(wire.size()), written));
    EXPECT_EQ(board.takePayloads(), (std::vector<Bytes>{{0x0A, 0x0B}, {}}));
    EXPECT_EQ(board.takeWritten(), wire);
}

TEST(SimLink, NoiseIsRepeatableFromItsSeed) {
    auto noisy = [](std::uint32_t seed) {
        SimLink board("KELII", "K1");
        Host host("K1", 115200);
        board.setNoise(0.5, seed);
        board.sendFrame(Bytes(100, 0x11));
        return host.readAll();
    };
    const Bytes a = noisy(7);
    EXPECT_EQ(a, noisy(7));
    EXPECT_NE(a, noisy(8));
    EXPECT_GT(a.size(), 103u + 20u) << "about half of the bytes got a noise byte before them";
}

TEST(SimLink, SendsFramesOfAnyLengthByteForTheReceiverToJudge) {
    SimLink board("KELII", "K1");
    Host host("K1", 115200);
    board.sendFrame(Bytes(129, 0x00));
    const Bytes got = host.readAll();
    // Start byte, length byte, 129 payload bytes and end byte make 132.
    ASSERT_EQ(got.size(), 132u);
    EXPECT_EQ(got[0], 0x23);
    EXPECT_EQ(got[1], 129);
    EXPECT_EQ(got.back(), 0x0D);
}
