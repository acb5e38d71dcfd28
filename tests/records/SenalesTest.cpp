/*
 * Exercises the numeric routines for sampled signals: interpolation, resampling, differentiation,
 * offset and derivative compensation. Most cases use tiny inputs whose results can be worked out
 * by hand, with steps that are exact in binary where equality is tested. Output buffers are often
 * prefilled with a marker, so a write past the end or during a refused call shows up. The
 * resamplers return the full grid size, or -1 on refusal, while the other routines return a bool.
 */
#include "records/Senales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
// No expected output equals this value, so finding it means the element was not written.
constexpr float kSinTocar = -999.0f;
}

TEST(InterpolarLineal, FollowsTheLineInsideAndOutsideItsPoints) {
    struct Caso {
        double x, y1, y0, x1, x0, esperado;
        const char* porque;
    };
    // Point 1 comes before point 0 in the arguments. For x = 4 the line gives 10 + (4 - 1) x 20 /
    // 1 = 70.
    const Caso casos[] = {
        {1.5, 30, 10, 2, 1, 20, "midpoint"},
        {1.0, 30, 10, 2, 1, 10, "at x0"},
        {2.0, 30, 10, 2, 1, 30, "at x1"},
        {4.0, 30, 10, 2, 1, 70, "extrapolated past x1"},
        {0.0, 30, 10, 2, 1, -10, "extrapolated before x0"},
        {0.5, 0, 4, 0, 1, 2, "x1 below x0"},
    };
    for (const Caso& c : casos) {
        double y = 0.0;
        ASSERT_TRUE(InterpolarLineal(&y, c.x, c.y1, c.y0, c.x1, c.x0)) << c.porque;
        EXPECT_DOUBLE_EQ(y, c.esperado) << c.porque;
    }
}

TEST(InterpolarLineal, RefusesANullOutputOrAZeroWideInterval) {
    double y = 5.0;
    // x1 equals x0, which would divide by zero. The call must fail and leave y as it was.
    EXPECT_FALSE(InterpolarLineal(&y, 1.0, 2.0, 1.0, 3.0, 3.0));
    EXPECT_EQ(y, 5.0);
    EXPECT_FALSE(InterpolarLineal(nullptr, 1.0, 2.0, 1.0, 3.0, 2.0));
}

TEST(Remuestrear, FillsTheGridUpToTheLastTimeAndCountsPointsThatDoNotFit) {
    const float entrada[] = {0.0f, 1.0f, 3.0f};
    const double tiempos[] = {0.0, 0.25, 0.5};
    const std::vector<float> esperado = {0.0f, 0.5f, 1.0f, 2.0f, 3.0f}; // t = 0, 0.125, ..., 0.5

    // A null output with capacity 0 only counts, which lets a caller size its buffer first.
    EXPECT_EQ(Remuestrear(nullptr, 0, entrada, 0.125, tiempos, 3), 5) << "sizing call";

    std::vector<float> todo(6, kSinTocar);
    ASSERT_EQ(Remuestrear(todo.data(), 6, entrada, 0.125, tiempos, 3), 5);
    EXPECT_EQ(std::vector<float>(todo.begin(), todo.begin() + 5), esperado);
    EXPECT_EQ(todo[5], kSinTocar);

    std::vector<float> corto(3, kSinTocar);
    // The buffer has three elements but the call is told two, so the third acts as a guard. The
    // result is still 5, the size of the grid and not the number written; a result above the
    // capacity means the output was cut short.
    ASSERT_EQ(Remuestrear(corto.data(), 2, entrada, 0.125, tiempos, 3), 5);
    EXPECT_EQ(corto, (std::vector<float>{0.0f, 0.5f, kSinTocar})) << "never past the capacity";
}

TEST(Remuestrear, StartsAtTheFirstTimeAndStepsByAddition) {
    const float entrada[] = {10.0f, 20.0f};
    const double tiempos[] = {2.0, 3.0};
    std::vector<float> salida(8, kSinTocar);
    // The next point, 3.2, lies past the last time, so the grid stops at 2.9 and the input's end
    // value 20 does not appear.
    ASSERT_EQ(Remuestrear(salida.data(), 8, entrada, 0.3, tiempos, 2), 4); // 2.0, 2.3, 2.6, 2.9
    EXPECT_FLOAT_EQ(salida[0], 10.0f);
    EXPECT_FLOAT_EQ(salida[1], 13.0f);
    EXPECT_FLOAT_EQ(salida[3], 19.0f);
    EXPECT_EQ(salida[4], kSinTocar);
}

TEST(Remuestrear, HasNoGridForFewerThanTwoInputsAndRefusesSteps) {
    const float entrada[] = {1.0f, 2.0f, 3.0f};
    const double tiempos[] = {0.0, 1.0, 2.0};
    std::vector<float> salida(4, kSinTocar);
    // Too few inputs give an empty grid, 0, which is distinct from the -1 of a refused step.
    EXPECT_EQ(Remuestrear(salida.data(), 4, entrada, 0.5, tiempos, 1), 0);
    EXPECT_EQ(Remuestrear(salida.data(), 4, entrada, 0.5, tiempos, 0), 0);

    // A step that does not advance would never end; a grid beyond 32 bits cannot be counted.
    for (double paso : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN(), 1e-10}) {
        // NaN fails every ordered comparison, so a plain test for paso <= 0 would let it through.
        // With 1e-10 the span of 2.0 needs about 2 x 10^10 points, beyond the 2^31 - 1 of a signed
        // 32-bit count.
        EXPECT_EQ(Remuestrear(salida.data(), 4, entrada, paso, tiempos, 3), -1) << paso;
    }
    EXPECT_EQ(salida, std::vector<float>(4, kSinTocar));
}

TEST(RemuestrearUniforme, MatchesRemuestrearOnTimesAtTheInputStep) {
    const float entrada[] = {0.0f, 1.0f, 3.0f};
    std::vector<float> salida(5, kSinTocar);
    // Input i is taken to lie at i x 0.25, the same times as the explicit array in the Remuestrear
    // test, so the results must agree.
    ASSERT_EQ(RemuestrearUniforme(salida.data(), 5, entrada, 0.125, 3, 0.25), 5);
    EXPECT_EQ(salida, (std::vector<float>{0.0f, 0.5f, 1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(RemuestrearUniforme(nullptr, 0, entrada, 0.125, 3, 0.25), 5);

    // A command curve on the 1 ms grid. The grid times are sums of 0.001, and the 300th sum lands just past
    // 3 x 0.1, so the end point is not produced.
    std::vector<float> curva(400, kSinTocar);
    const float tabla[] = {0.0f, 5.0f, 5.0f, 0.0f};
    // Four inputs make three intervals of 100 steps. Index 50 is halfway up the first, 150 is on
    // the plateau and 250 is halfway down the last. Size buffers from the returned count, as
    // rounding decides whether the end point is included.
    ASSERT_EQ(RemuestrearUniforme(curva.data(), 400, tabla, 0.001, 4, 0.1), 300);
    EXPECT_NEAR(curva[50], 2.5f, 1e-4);
    EXPECT_NEAR(curva[150], 5.0f, 1e-4);
    EXPECT_NEAR(curva[250], 2.5f, 1e-4);
    EXPECT_EQ(curva[300], kSinTocar);
}

TEST(RemuestrearUniforme, RefusesAnInputStepThatDoesNotAdvance) {
    const float entrada[] = {1.0f, 2.0f};
    // The output step is valid here, so the refusal comes from the input step alone, even on a
    // sizing call.
    for (double pasoEntrada : {0.0, -1.0})
        EXPECT_EQ(RemuestrearUniforme(nullptr, 0, entrada, 0.1, 2, pasoEntrada), -1);
}

TEST(Derivar, GivesBackwardDifferencesAfterAZero) {
    const float entrada[] = {1.0f, 2.0f, 4.0f, 3.0f};
    std::vector<float> salida(5, kSinTocar);
    // Each later value is (current - previous) / dt, for example (4 - 2) / 0.5 = 4. The first has
    // no predecessor and is set to 0.
    ASSERT_TRUE(Derivar(salida.data(), entrada, 4, 0.5));
    EXPECT_EQ(salida, (std::vector<float>{0.0f, 2.0f, 4.0f, -2.0f, kSinTocar}));

    std::vector<float> mismo(entrada, entrada + 4);
    // In place, the previous input must be saved before it is overwritten. Otherwise the second
    // result would be (2 - 0) / 0.5 = 4 instead of 2.
    ASSERT_TRUE(Derivar(mismo.data(), mismo.data(), 4, 0.5));
    EXPECT_EQ(mismo, (std::vector<float>{0.0f, 2.0f, 4.0f, -2.0f})) << "in place";
}

TEST(Derivar, WritesNothingForAnEmptySeriesOrNullArrays) {
    float f = kSinTocar;
    // An empty series counts as success, unlike a null array, which is refused.
    EXPECT_TRUE(Derivar(&f, &f, 0, 1.0));
    EXPECT_EQ(f, kSinTocar) << "an empty series has no first value to zero";
    EXPECT_FALSE(Derivar(nullptr, &f, 1, 1.0));
    EXPECT_FALSE(Derivar(&f, nullptr, 1, 1.0));
    EXPECT_EQ(f, kSinTocar);
}

TEST(SumarOffset, AddsInPlaceOrIntoAnotherArray) {
    std::vector<float> v = {1.0f, -2.0f, 0.5f};
    std::vector<float> otro(3);
    ASSERT_TRUE(SumarOffset(otro.data(), v.data(), 3, 1.5f));
    EXPECT_EQ(otro, (std::vector<float>{2.5f, -0.5f, 2.0f}));
    ASSERT_TRUE(SumarOffset(v.data(), v.data(), 3, 1.5f));
    EXPECT_EQ(v, otro);
    EXPECT_FALSE(SumarOffset(nullptr, v.data(), 3, 1.0f));
    EXPECT_FALSE(SumarOffset(v.data(), nullptr, 3, 1.0f));
    // The refused calls must leave the array they were given unchanged.
    EXPECT_EQ(v, otro);
}

TEST(CompensarDerivada, AdvancesTheCurveByFactorTimesTauTimesVelocityButNotItsEnds) {
    const float entrada[] = {0.0f, 1.0f, 3.0f, 6.0f, 6.0f};
    // d = 0, 2, 4, 6, 0 at dt 0.5; a * b = 0.5 * 0.2 = 0.1
    const std::vector<float> esperado = {0.0f, 1.2f, 3.4f, 6.6f, 6.0f};
    std::vector<float> salida(5);
    // Each inner value gains 0.1 x d, so 3 becomes 3 + 0.1 x 4 = 3.4.
    ASSERT_TRUE(CompensarDerivada(salida.data(), entrada, 5, 0.5, 0.2, 0.5));
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(salida[i], esperado[i]) << i;

    // The curve above ends flat, with d = 0, so it cannot show whether the last value is
    // compensated. This ramp has d = 1 at its end, where compensation would give 4 instead of 3.
    const float rampa[] = {0.0f, 1.0f, 2.0f, 3.0f};
    ASSERT_TRUE(CompensarDerivada(salida.data(), rampa, 4, 1.0, 1.0, 1.0));
    EXPECT_EQ(salida[0], 0.0f);
    EXPECT_EQ(salida[3], 3.0f) << "the last value is never compensated";

    std::vector<float> mismo(entrada, entrada + 5);
    // Differences must come from the original inputs. Using the compensated 1.2 as predecessor
    // would turn the third value into 3.36 instead of 3.4.
    ASSERT_TRUE(CompensarDerivada(mismo.data(), mismo.data(), 5, 0.5, 0.2, 0.5));
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(mismo[i], esperado[i]) << "in place, " << i;
}

TEST(CompensarDerivada, WritesNothingForAnEmptySeriesOrNullArrays) {
    float f = kSinTocar;
    const float uno = 4.0f;
    EXPECT_TRUE(CompensarDerivada(&f, &uno, 0, 1.0, 1.0, 0.001));
    EXPECT_EQ(f, kSinTocar) << "n = 0 has no last value to copy";
    // A single value is also the last one, so it is copied as it stands.
    EXPECT_TRUE(CompensarDerivada(&f, &uno, 1, 1.0, 1.0, 0.001));
    EXPECT_EQ(f, 4.0f);
    EXPECT_FALSE(CompensarDerivada(nullptr, &uno, 1, 1.0, 1.0, 0.001));
    EXPECT_FALSE(CompensarDerivada(&f, nullptr, 1, 1.0, 1.0, 0.001));
}
