/*
 * Exercises the sweep table of TConformEnsAmort in three ways: snapping rows to whole steps,
 * converting between frequency and peak velocity, and keeping row indexes within bounds. The tests
 * start from a value-initialized block, fill it through its fields or setters and read it back
 * through fields or getters. CantBarridos decides how far AjustarPasos and the limit getters go,
 * while the kEnsAmortVelocidadPico flag decides whether a stored number is a velocity or a
 * frequency.
 */
#include "records/ConformEnsAmort.h"

#include <gtest/gtest.h>

#include <numbers>

// The distance to the previous row is divided by the step, truncated toward zero and multiplied
// back. From 2.0 to 5.5 by 1.0 is 3.5 steps, kept as 3, giving 5.0. Going down from 5.0 to 2.5 is
// -2.5 steps, kept as -2, giving 3.0; flooring would overshoot to 2.0.
TEST(ConformEnsAmort, AjustarPasosPutsEachRowAWholeNumberOfStepsFromThePrevious) {
    struct Caso {
        const char* por;
        double anterior, valor, paso;
        double valorEsperado, pasoEsperado;
    };
    const Caso casos[] = {
        {"already on a step", 2.0, 5.0, 1.0, 5.0, 1.0},
        {"a part step is dropped", 2.0, 5.5, 1.0, 5.0, 1.0},
        {"less than one step: the step goes", 2.0, 2.4, 1.0, 2.4, 0.0},
        {"no step: left alone", 2.0, 5.5, 0.0, 5.5, 0.0},
        {"downward sweep truncates toward the previous row", 5.0, 2.5, 1.0, 3.0, 1.0},
        {"a hair under a whole step rounds onto it", 0.0, 2.99996, 1.0, 3.0, 1.0},
        {"a step given against the sweep direction", 2.0, 5.0, -1.0, 5.0, -1.0},
    };
    for (const Caso& c : casos) {
        TConformEnsAmort a{};
        a.CantBarridos = 2;
        // Row 0 has no predecessor, so it anchors the sweep and must come out unchanged.
        a.Barridos[0] = c.anterior;
        a.Barridos[1] = c.valor;
        a.Pasos[1] = c.paso;
        a.AjustarPasos();
        // The row is recomputed and may differ in the last bits. The step is either kept or set to
        // 0, so it is compared exactly.
        EXPECT_DOUBLE_EQ(a.Barridos[1], c.valorEsperado) << c.por;
        EXPECT_EQ(a.Pasos[1], c.pasoEsperado) << c.por;
        EXPECT_EQ(a.Barridos[0], c.anterior) << c.por;
    }
}

// Row 1 is 3.4 steps from 1.0 and drops to 2.5. Measured from there, 4.0 is exactly 3 steps away;
// measured from the original 2.7 it would be 2.6 steps and end at 3.7.
TEST(ConformEnsAmort, AjustarPasosChainsFromTheAdjustedRowAndStopsAtTheRowsInUse) {
    TConformEnsAmort a{};
    a.CantBarridos = 3;
    const double barridos[] = {1.0, 2.7, 4.0, 9.9};
    const double pasos[] = {0.0, 0.5, 0.5, 0.5};
    for (int i = 0; i < 4; ++i) {
        a.Barridos[i] = barridos[i];
        a.Pasos[i] = pasos[i];
    }
    a.AjustarPasos();
    EXPECT_DOUBLE_EQ(a.Barridos[1], 2.5);
    EXPECT_DOUBLE_EQ(a.Barridos[2], 4.0) << "three steps from the adjusted 2.5";
    EXPECT_EQ(a.Barridos[3], 9.9) << "row not in use";
}

// Peak velocity is pi * stroke * frequency, so 2 Hz with a stroke of 50 gives about 314.16. The
// inverse divides by the stroke, and a stroke of 0 must yield a frequency of 0 instead of a
// division by zero.
TEST(ConformEnsAmort, ConvertsBetweenFrequencyAndPeakVelocityWithTheStroke) {
    const double pi = std::numbers::pi;
    struct Caso {
        const char* por;
        std::uint32_t flags;
        double carreraBloque, carreraDada, valor;
        double frecBloque, frecDada, velocidad;
    };
    const Caso casos[] = {
        {"frequencies: the stroke is not used", 0, 0.0, 0.0, 2.0, 2.0, 2.0, 0.0},
        {"frequencies to velocity", 0, 50.0, 10.0, 2.0, 2.0, 2.0, pi * 50.0 * 2.0},
        {"velocities", kEnsAmortVelocidadPico, 50.0, 10.0, 100.0, 100.0 / (pi * 50.0), 100.0 / (pi * 10.0),
         100.0},
        {"velocities with a stroke of 0", kEnsAmortVelocidadPico, 0.0, 0.0, 100.0, 0.0, 0.0, 100.0},
    };
    for (const Caso& c : casos) {
        TConformEnsAmort a{};
        a.Flags = c.flags;
        a.Carrera = c.carreraBloque;
        a.setPreciclado(c.valor);
        // CantBarridos is not set here: steps and sweeps are reachable by table position, whether
        // or not the row is in use.
        a.setPaso(3, c.valor);
        a.setBarrido(9, c.valor);

        EXPECT_DOUBLE_EQ(a.getFrecPreciclado(), c.frecBloque) << c.por;
        EXPECT_DOUBLE_EQ(a.getFrecPrecicladoCarrera(c.carreraDada), c.frecDada) << c.por;
        EXPECT_DOUBLE_EQ(a.getVelPreciclado(), c.velocidad) << c.por;
        EXPECT_DOUBLE_EQ(a.getFrecPaso(3), c.frecBloque) << c.por;
        EXPECT_DOUBLE_EQ(a.getFrecPasoCarrera(3, c.carreraDada), c.frecDada) << c.por;
        EXPECT_DOUBLE_EQ(a.getVelPaso(3), c.velocidad) << c.por;
        EXPECT_DOUBLE_EQ(a.getFrecBarrido(9), c.frecBloque) << c.por;
        EXPECT_DOUBLE_EQ(a.getFrecBarridoCarrera(9, c.carreraDada), c.frecDada) << c.por;
        EXPECT_DOUBLE_EQ(a.getVelBarrido(9), c.velocidad) << c.por;
    }
}

// The table has ten rows and its columns are neighbours in memory, so an unchecked write lands in
// another column: step 10 would be sweep 0, and row -1 of the third limit would be row 9 of the
// second.
TEST(ConformEnsAmort, RowsOutsideTheTableAreNeitherReadNorWritten) {
    TConformEnsAmort a{};
    a.CantBarridos = 10;
    a.setPaso(10, 7.0);
    a.setBarrido(-1, 7.0);
    a.setLimite1(10, 7.0);
    a.setLimite3(-1, 7.0);
    EXPECT_EQ(a.Barridos[0], 0.0) << "the step array's neighbour";
    EXPECT_EQ(a.LimMinExp[0], 0.0) << "the next limit column";
    EXPECT_EQ(a.LimMinExp[9], 0.0) << "the previous limit column";
    EXPECT_EQ(a.getFrecPaso(10), 0.0);
    EXPECT_EQ(a.getVelBarrido(-1), 0.0);
    EXPECT_EQ(a.getLimite1(10), 0.0);
}

TEST(ConformEnsAmort, LimitColumnsReadZeroPastTheRowsInUse) {
    TConformEnsAmort a{};
    a.CantBarridos = 2;
    // The tens digit tells the column and the units digit the row, so 31 can only be the third
    // limit of row 1. Row 2 is written too, although only two rows are in use: the setters store
    // it and the getters hide it.
    for (int i = 0; i < 3; ++i) {
        a.setLimite1(i, 10.0 + i);
        a.setLimite2(i, 20.0 + i);
        a.setLimite3(i, 30.0 + i);
        a.setLimite4(i, 40.0 + i);
    }
    EXPECT_EQ(a.LimMaxExp[1], 11.0);
    EXPECT_EQ(a.LimMinExp[1], 21.0);
    EXPECT_EQ(a.LimMaxComp[1], 31.0);
    EXPECT_EQ(a.LimMinComp[1], 41.0);
    EXPECT_EQ(a.getLimite1(1), 11.0);
    EXPECT_EQ(a.getLimite2(1), 21.0);
    EXPECT_EQ(a.getLimite3(1), 31.0);
    EXPECT_EQ(a.getLimite4(1), 41.0);
    EXPECT_EQ(a.getLimite1(2), 0.0) << "stored, but the row is not in use";
    EXPECT_EQ(a.getLimite4(2), 0.0);
    EXPECT_EQ(a.LimMinComp[2], 42.0);
}
