/*
 * Pins down the date value: the whole part counts days from 30/12/1899 and the fraction is the
 * time of day. Covers encoding, decoding, formatting, values outside the calendar and a clock that
 * tests can set.
 */
#include "platform/vcl/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DateTime, CountsDaysFromTheEndOf1899) {
    struct Case {
        int y, m, d;
        double days;
        const char* why;
    } cases[] = {
        {1899, 12, 30, 0, "the epoch"},
        {1900, 1, 1, 2, "no phantom 29 February 1900"},
        {2000, 2, 29, 36585, "leap year divisible by 400"},
        {2026, 12, 18, 46374, "a date of our time"},
        {1899, 12, 29, -1, "before the epoch"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(EncodeDate(c.y, c.m, c.d).Val, c.days) << c.why;
        int y, m, d;
        // Before the epoch the fraction still counts forward as the time of day: -1.75 is 29/12/1899 18:00.
        DecodeDate(c.days < 0 ? c.days - 0.75 : c.days + 0.75, y, m, d);
        // Folds the date into one number, so 18/12/2026 becomes 20261218 and a single comparison
        // covers all three parts.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.why;
    }
    TDateTime t;
    EXPECT_FALSE(TryEncodeDate(2025, 2, 29, t));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, t));
}

TEST(DateTime, FormatsDatesAndTimesAsTheFilesShowThem) {
    const TDateTime t = EncodeDate(2026, 3, 7) + EncodeTime(9, 5, 3, 250);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", t), AnsiString("07/03/2026"));
    // Minutes are nn, because mm is the month; a single letter drops the leading zero.
    EXPECT_EQ(FormatDateTime("hh:nn", t), AnsiString("09:05"));
    EXPECT_EQ(FormatDateTime("d/m/yy h:n:s.zzz", t), AnsiString("7/3/26 9:5:3.250"));
    EXPECT_EQ(FormatDateTime("\"at\" hh", t), AnsiString("at 09"));
}

TEST(DateTime, ValueWithoutACalendarDateDecodesAndFormatsAsZeros) {
    // Any bytes may stand where a file keeps a date.
    const double fuera[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -693594.0, 2958466.0};
    for (double v : fuera) {
        // Starts at -1 so that an output left unwritten makes the combined value below non-zero.
        int y = -1, m = -1, d = -1, h = -1, n = -1, s = -1, ms = -1;
        DecodeDate(v, y, m, d);
        DecodeTime(v, h, n, s, ms);
        EXPECT_EQ(y | m | d | h | n | s | ms, 0) << v;
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", v), AnsiString("00/00/0000 00:00")) << v;
    }
    int y, m, d;
    DecodeDate(-693593.0, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 10101) << "first day of the calendar";
    DecodeDate(2958465.5, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 99991231) << "last day of the calendar";
}

TEST(DateTime, NowFollowsASetAndSteppedClock) {
    vcl::Clock::set(EncodeDate(2026, 1, 1));
    EXPECT_DOUBLE_EQ(Now().Val, EncodeDate(2026, 1, 1).Val);
    // Half a day from midnight, hence 12 o'clock below.
    vcl::Clock::step(0.5);
    int h, n, s, ms;
    DecodeTime(Now(), h, n, s, ms);
    EXPECT_EQ(h, 12);
    // The clock is shared, so a set time would carry over into later tests.
    vcl::Clock::useSystem();
    EXPECT_GT(Now().Val, EncodeDate(2026, 1, 1).Val);
}
