/*
 * Checks how a short table of rows, each a value and a step, expands into an ordered list of
 * frequencies. A test writes its rows as Fila, Bloque copies them into a TConformEnsAmort,
 * Construir expands that block for a given stroke, and Frecuencias reads the result back. A
 * refused build is expected to leave a count of 0.
 */
#include "machine/BarridoMovCic.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

struct Fila {
    double valor;
    double paso;
};

// CantBarridos takes the full row count while at most 10 rows are copied, so a list of 11 yields a
// block that claims more rows than it stores.
TConformEnsAmort Bloque(const std::vector<Fila>& filas, std::uint32_t flags = 0) {
    TConformEnsAmort b;
    b.PorDefecto();
    b.Flags = flags;
    b.CantBarridos = static_cast<std::int32_t>(filas.size());
    for (std::size_t r = 0; r < filas.size() && r < 10; ++r) {
        b.Barridos[r] = filas[r].valor;
        b.Pasos[r] = filas[r].paso;
    }
    return b;
}

std::vector<double> Frecuencias(const TBarridoMovCic& s) {
    std::vector<double> f;
    for (int i = 0; i < s.getCantidad(); ++i)
        f.push_back(s.getFrecuencia(i));
    return f;
}

struct Caso {
    const char* razon;
    std::vector<Fila> filas;
    std::vector<double> esperadas;
};

// A row with a step continues from the previous row's value without adding that value again: 5
// followed by {10, 2} gives 7 and 9, since 11 would pass 10.
const Caso kCasos[] = {
    {"rows without a step add one frequency each", {{5, 0}, {10, 0}, {15, 0}}, {5, 10, 15}},
    {"a step that does not divide the span stops short of the row's value", {{5, 0}, {10, 2}}, {5, 7, 9}},
    {"a step that divides the span reaches the row's value", {{5, 0}, {9, 2}}, {5, 7, 9}},
    {"a span against the step adds nothing", {{10, 0}, {5, 2}}, {10}},
    {"a negative step walks downwards", {{10, 0}, {4, -3}}, {10, 7, 4}},
    {"row 0 has no step even when one is stored", {{3, 7}}, {3}},
    {"a step beyond the span adds nothing and the next row counts from that row's value",
     {{2, 0}, {3, 5}, {6, 1}},
     {2, 4, 5, 6}},
};

TEST(BarridoMovCic, BuildsTheFrequenciesOfTheSweepRowsInOrder) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.razon);
        TBarridoMovCic s;
        ASSERT_TRUE(s.Construir(Bloque(c.filas), 25.0));
        EXPECT_EQ(Frecuencias(s), c.esperadas);
    }
}

TEST(BarridoMovCic, ReadsPeakVelocitiesAsFrequenciesForTheMeasuredStroke) {
    TBarridoMovCic s;
    ASSERT_TRUE(s.Construir(Bloque({{100, 0}, {300, 100}}, kEnsAmortVelocidadPico), 20.0));
    // A sine of stroke S and frequency f peaks at pi x f x S, so f = v / (pi x S); 100 at stroke
    // 20 is about 1.59 Hz.
    const double k = 1.0 / (std::numbers::pi * 20.0);
    ASSERT_EQ(s.getCantidad(), 3);
    EXPECT_DOUBLE_EQ(s.getFrecuencia(0), 100 * k);
    EXPECT_NEAR(s.getFrecuencia(1), 200 * k, 1e-12);
    EXPECT_NEAR(s.getFrecuencia(2), 300 * k, 1e-12);
}

TEST(BarridoMovCic, AcceptsTenThousandFrequenciesAndRefusesOneMore) {
    TBarridoMovCic s;
    EXPECT_TRUE(s.Construir(Bloque({{1, 0}, {10000, 1}}), 25.0));
    EXPECT_EQ(s.getCantidad(), 10000);
    // The same object held 10000 frequencies just before, so the count of 0 shows that a refusal
    // drops the earlier list.
    EXPECT_FALSE(s.Construir(Bloque({{1, 0}, {10001, 1}}), 25.0));
    EXPECT_EQ(s.getCantidad(), 0);
}

// The tiny step would need 10^9 frequencies to cover a span of 1, and a stroke of 0 would be the
// divisor when velocities become frequencies.
TEST(BarridoMovCic, RefusesWhatWouldDivideOrLoopOnARecordReadFromAFile) {
    const struct {
        const char* razon;
        TConformEnsAmort bloque;
        double carrera;
    } casos[] = {
        {"no rows in use", Bloque({}), 25.0},
        {"more rows than the block holds",
         Bloque({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}}),
         25.0},
        {"a frequency of 0 Hz", Bloque({{5, 0}, {0, 0}}), 25.0},
        {"a negative frequency reached by the steps", Bloque({{1, 0}, {-1, -1}}), 25.0},
        {"a tiny step", Bloque({{1, 0}, {2, 1e-9}}), 25.0},
        {"peak velocities with no stroke measured", Bloque({{100, 0}}, kEnsAmortVelocidadPico), 0.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.razon);
        TBarridoMovCic s;
        EXPECT_FALSE(s.Construir(c.bloque, c.carrera));
        EXPECT_EQ(s.getCantidad(), 0);
    }
}

} // namespace
