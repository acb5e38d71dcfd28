#include "sim/MarchaSim.h"

#include <gtest/gtest.h>

TEST(MarchaSim, CountsWholeMillisecondsAndCarriesTheFraction) {
    TMarchaSim m;
    // 0.4 ms at a time: due at 1.2, 2.0, 2.4 (no), 2.8, ...
    std::int64_t total = 0;
    for (int i = 0; i < 10; ++i)
        total += m.Debidos(0.0004);
    EXPECT_EQ(total, 4) << "4 ms of 10 x 0.4 ms";

    // A thousand steps of exactly one millisecond lose none to rounding.
    TMarchaSim n;
    total = 0;
    for (int i = 0; i < 1000; ++i)
        total += n.Debidos(0.001);
    EXPECT_EQ(total, 1000);
    EXPECT_EQ(n.Debidos(2.5005), 2500);
    EXPECT_EQ(n.Debidos(0.0005), 1) << "the half millisecond left over completes one";
}

TEST(MarchaSim, NegativeTimeCountsAsNoneAndDelaysNothingAfter) {
    TMarchaSim m;
    EXPECT_EQ(m.Debidos(-1.0), 0);
    EXPECT_EQ(m.Debidos(0.003), 3);
}
