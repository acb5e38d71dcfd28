/*
 * Checks how a gauge keeps its progress inside its range and turns it into whole percents,
 * including ranges that are empty or span all of int.
 */
#include "platform/vcl/Gauges.h"

#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

TEST(CGauge, PercentDoneFollowsProgressWithinTheRange) {
    auto gauge = std::make_unique<TCGauge>(nullptr);
    gauge->setMaxValue(30000);
    struct Caso {
        int progreso, esperado;
        const char* porque;
    } casos[] = {
        {0, 0, "empty"},
        {14999, 49, "whole percents, truncated"},
        {15000, 50, "half"},
        {30000, 100, "full"},
        {45000, 100, "above the maximum is kept at the maximum"},
        {-5, 0, "below the minimum is kept at the minimum"},
    };
    for (const Caso& c : casos) {
        // The cases share one gauge. 14999 of 30000 is 49.99 percent and gives 49; the last case,
        // -5, leaves the progress at 0.
        gauge->setProgress(c.progreso);
        EXPECT_EQ(gauge->getPercentDone(), c.esperado) << c.porque;
    }
    EXPECT_EQ(gauge->getProgress(), 0);
}

TEST(CGauge, ANarrowerRangeDrawsProgressBackIntoIt) {
    auto gauge = std::make_unique<TCGauge>(nullptr);
    gauge->setMaxValue(1000);
    gauge->setProgress(800);
    gauge->setMaxValue(400);
    EXPECT_EQ(gauge->getProgress(), 400);
    EXPECT_EQ(gauge->getPercentDone(), 100);
    // Raising the minimum to 600 drags the maximum of 400 and the progress with it; an empty range
    // counts as 0 percent.
    gauge->setMinValue(600); // above the maximum: the range becomes empty
    EXPECT_EQ(gauge->getMaxValue(), 600);
    EXPECT_EQ(gauge->getProgress(), 600);
    EXPECT_EQ(gauge->getPercentDone(), 0);
}

TEST(CGauge, AWideRangeDoesNotOverflow) {
    auto gauge = std::make_unique<TCGauge>(nullptr);
    gauge->setMinValue(INT_MIN);
    gauge->setMaxValue(INT_MAX);
    gauge->setProgress(INT_MAX);
    EXPECT_EQ(gauge->getPercentDone(), 100);
    // The distance from INT_MIN to 0 is 2147483648, already too large for an int, out of a span of
    // 4294967295.
    gauge->setProgress(0);
    EXPECT_EQ(gauge->getPercentDone(), 50);
}

} // namespace
