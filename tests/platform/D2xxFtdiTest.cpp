/*
 * Checks that listing and opening USB devices fail quietly when the device does not exist, and
 * that a text of extra ids is parsed into pairs.
 */
#include "platform/d2xx/FtdiBackend.h"

#include <gtest/gtest.h>

using d2xx::FtdiBackend;
using d2xx::UsbId;

TEST(FtdiBackend, ListingRunsWithoutUsbAndWithoutDevices) {
    // No USB in a container, or no device on the desk: the listing finds nothing and does not fail.
    FtdiBackend b;
    const std::uint32_t n = b.refresh();
    std::string s;
    // Indices run from 0 to n - 1, so n itself is the first invalid one, even when n is 0.
    EXPECT_FALSE(b.description(n, s)) << "index beyond the listing";
    EXPECT_FALSE(b.serialNumber(n, s));
    EXPECT_EQ(b.refresh(), n) << "a second listing finds the same";
    EXPECT_EQ(FtdiBackend::open("VENTRIX-NO-SUCH-SERIAL"), nullptr);
}

TEST(FtdiBackend, ReadsExtraUsbIdsFromTheirText) {
    struct Row {
        const char* text;
        std::vector<UsbId> ids;
        const char* why;
    };
    // Both halves are hexadecimal with at most four digits, so 12345 is refused; a bad entry gives
    // no id and raises no error.
    const Row rows[] = {
        {"0403:6001", {{0x0403, 0x6001}}, "one pair"},
        {"0403:6001,1b3d:0106", {{0x0403, 0x6001}, {0x1b3d, 0x0106}}, "comma separated"},
        {" 0403:6014  ABCD:ef01 ", {{0x0403, 0x6014}, {0xABCD, 0xEF01}}, "blank separated, either case"},
        {"0403-6001,zz:01,12345:1,0403:", {}, "malformed entries are skipped"},
        {"0:0", {}, "all-zero is libftdi's own list, not an id"},
        {"", {}, "empty"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FtdiBackend::parseIds(r.text), r.ids) << r.why;
}
