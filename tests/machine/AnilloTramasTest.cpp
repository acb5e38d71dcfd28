/*
 * Checks a byte ring that is also a frame scanner: raw bytes go in with Escribir, and ExtraerTrama
 * takes whole payloads out, dropping noise on the way. Frames are built by frame(), joined with
 * operator+ and read back by drain(), while moveTo() first brings both indices near the ring end
 * for the wrapping cases. The table test compares extracted payloads; the remaining tests look at
 * the indices, the output buffer and the capacity. Each case builds a new ring, since the expected
 * positions count from index 0.
 */
#include "machine/AnilloTramas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The length byte counts the payload alone, so a frame takes payload size + 3 bytes: five payload
// bytes give eight. Oversized payloads are not refused here, which lets a row build a frame of
// length 129.
Bytes frame(const Bytes& payload) {
    Bytes f{0x23, static_cast<std::uint8_t>(payload.size())};
    f.insert(f.end(), payload.begin(), payload.end());
    f.push_back(0x0D);
    return f;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each byte equals its position, so a lost or shifted byte shows up in the comparison.
Bytes counting(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i);
    return b;
}

// Every frame the ring gives now.
std::vector<Bytes> drain(TAnilloTramas& ring) {
    std::vector<Bytes> out;
    // 128 bytes is the longest payload the scanner accepts, so a smaller buffer would be overrun.
    std::uint8_t buf[128];
    std::uint8_t len = 0xEE;
    while (ring.ExtraerTrama(buf, len))
        out.emplace_back(buf, buf + len);
    return out;
}

// Moves both indices to `at` by feeding bytes that are never a frame start.
void moveTo(TAnilloTramas& ring, std::uint32_t at) {
    // `at` must stay below the ring size, because a write stores at most Tamano - 1 bytes. A
    // failed ASSERT leaves this helper but not the calling test.
    const Bytes filler(at, 'x');
    ASSERT_EQ(ring.Escribir(filler.data(), at), at);
    ASSERT_TRUE(drain(ring).empty());
    ASSERT_EQ(ring.getIdxLectura(), at);
}

} // namespace

TEST(FrameScanner, CutsFramesOutOfTheByteStream) {
    struct Row {
        const char* why;
        std::uint32_t start; // ring index the stream starts at
        Bytes stream;
        std::size_t cut;              // bytes arriving in a first read, the rest in a second; 0: all at once
        std::size_t framesAfterFirst; // frames out after the first read
        std::vector<Bytes> frames;
    };
    // Eight bytes on the wire: started at Tamano - 4 it splits four and four, and at Tamano - 7
    // its 0x0D alone lands on index 0.
    const Bytes f5 = frame({1, 2, 3, 4, 5});
    const Row rows[] = {
        {"noise before the start byte is skipped",
         0,
         Bytes{0x00, 0x0D, 0xFF, 'a'} + f5,
         0,
         0,
         {{1, 2, 3, 4, 5}}},
        {"an empty payload", 0, {0x23, 0x00, 0x0D}, 0, 0, {{}}},
        {"128 bytes is the longest payload taken", 0, frame(counting(128)), 0, 0, {counting(128)}},
        {"a length of 129 is noise; scanning resumes at the length byte",
         0,
         Bytes{0x23, 0x81} + frame(counting(129)) + f5,
         0,
         0,
         {{1, 2, 3, 4, 5}}},
        {"a noise length byte is itself looked at again",
         0,
         Bytes{0x23, 0xFF, 0x23, 0x01, 0x55, 0x0D},
         0,
         0,
         {{0x55}}},
        {"a wrong end byte drops the frame and may start the next",
         0,
         Bytes{0x23, 0x01, 0xAA, 0x23, 0x01, 0xBB, 0x0D},
         0,
         0,
         {{0xBB}}},
        {"a wrong end byte that is noise", 0, Bytes{0x23, 0x01, 0xAA, 0x0A} + f5, 0, 0, {{1, 2, 3, 4, 5}}},
        {"frames back to back", 0, f5 + frame({9}) + frame({}), 0, 0, {{1, 2, 3, 4, 5}, {9}, {}}},
        {"split after the start byte", 0, f5, 1, 0, {{1, 2, 3, 4, 5}}},
        {"split inside the payload", 0, f5, 4, 0, {{1, 2, 3, 4, 5}}},
        {"split before the end byte", 0, frame({7}) + f5, 4 + 7, 1, {{7}, {1, 2, 3, 4, 5}}},
        {"a frame wrapping the ring end", TAnilloTramas::Tamano - 4, f5, 0, 0, {{1, 2, 3, 4, 5}}},
        {"end byte alone past the ring end", TAnilloTramas::Tamano - 7, f5, 0, 0, {{1, 2, 3, 4, 5}}},
        {"noise up to the ring end, frame after it",
         TAnilloTramas::Tamano - 3,
         Bytes{'n', 'n', 'n'} + f5,
         0,
         0,
         {{1, 2, 3, 4, 5}}},
        {"split across the ring end", TAnilloTramas::Tamano - 3, f5, 5, 0, {{1, 2, 3, 4, 5}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        auto ring = std::make_unique<TAnilloTramas>();
        moveTo(*ring, r.start);
        // With no cut the first write takes the whole stream and the second writes zero bytes;
        // framesAfterFirst is then not checked.
        const std::size_t cut = r.cut ? r.cut : r.stream.size();
        ring->Escribir(r.stream.data(), static_cast<std::uint32_t>(cut));
        std::vector<Bytes> got = drain(*ring);
        if (r.cut) {
            EXPECT_EQ(got.size(), r.framesAfterFirst) << "an incomplete frame waits for its last byte";
        }
        ring->Escribir(r.stream.data() + cut, static_cast<std::uint32_t>(r.stream.size() - cut));
        for (Bytes& f : drain(*ring))
            got.push_back(f);
        EXPECT_EQ(got, r.frames);
        EXPECT_EQ(ring->Usados(), 0u) << "everything scanned is consumed";
    }
}

TEST(FrameScanner, KeepsAnIncompleteFrameFromItsStartByte) {
    auto ring = std::make_unique<TAnilloTramas>();
    // The length announces three payload bytes but one is present. The two 'z' are consumed,
    // leaving three bytes from index 2.
    const Bytes partial = Bytes{'z', 'z'} + Bytes{0x23, 0x03, 0x01};
    ring->Escribir(partial.data(), static_cast<std::uint32_t>(partial.size()));
    EXPECT_TRUE(drain(*ring).empty());
    EXPECT_EQ(ring->getIdxLectura(), 2u) << "the read index stands on the 0x23";
    EXPECT_EQ(ring->Usados(), 3u);
}

TEST(FrameScanner, LeavesPayloadBytesBeyondTheLengthAlone) {
    auto ring = std::make_unique<TAnilloTramas>();
    const Bytes f = frame({0x11, 0x22});
    ring->Escribir(f.data(), static_cast<std::uint32_t>(f.size()));
    std::uint8_t buf[128];
    std::fill(std::begin(buf), std::end(buf), 0xEE);
    std::uint8_t len = 0;
    ASSERT_TRUE(ring->ExtraerTrama(buf, len));
    EXPECT_EQ(len, 2);
    EXPECT_EQ(buf[0], 0x11);
    EXPECT_EQ(buf[1], 0x22);
    EXPECT_EQ(buf[2], 0xEE);
}

TEST(FrameRing, HoldsAtMostOneByteLessThanItsSize) {
    auto ring = std::make_unique<TAnilloTramas>();
    const Bytes lots(TAnilloTramas::Tamano + 10, 'q');
    EXPECT_EQ(ring->Escribir(lots.data(), static_cast<std::uint32_t>(lots.size())),
              TAnilloTramas::Tamano - 1);
    EXPECT_EQ(ring->Usados(), TAnilloTramas::Tamano - 1);
    // The free count includes the slot that is kept empty, so 1 means nothing more can be written.
    EXPECT_EQ(ring->Libres(), 1u);
    EXPECT_EQ(ring->Escribir(lots.data(), 1), 0u) << "full is never mistaken for empty";
}
