/*
 * Checks TKelIICodec in both directions: configuration blocks and motion commands encoded into
 * board payloads, and board replies and data frames decoded into engineering values. Most tests
 * start from the one block built by Bloque, whose scales make the expected counts easy to work
 * out: 0.06808 kgf per force count and 0.25 mm per traverse count. Replies are decoded with the
 * scales already in the block, so that block must be filled before a reply means anything. Data
 * frames also depend on the previous sample, from which times and velocity are taken. Limits,
 * saturation, refused input and short frames have tests of their own.
 */
#include "machine/KelIICodec.h"

#include "tests/records/RecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

// A block as a configured Kel II machine holds it. F = 2 x 0.03404 kgf per count, 0.25 mm per count.
TConfigMaq Bloque() {
    // Starts from zeros, so a field not set below, such as CarreraMin, is 0 until a reply fills
    // it.
    TConfigMaq c{};
    c.GananciaFuerza = 2.0f;
    c.OffsetFuerza = 1.5f;
    c.EscalaPosTrav = 0.25f;
    c.EscalaPosAmort = 0.01f;
    c.FlagsFue = 0x1;
    c.FlagsPos = 0x2;
    c.FlagsCtrl = 0x6;
    c.CtrlPos_Tau = 0.01;
    c.CtrlPos_ErrorFinal = 0.5;
    c.CtrlFue_Tau = 0.02;
    c.CtrlFue_ErrorFinal = 3.0;
    c.CtrlFue_CorrDeltaT = 0.001;
    c.CtrlFue_TauFiltro = 0.005;
    c.VelMaxVari = 50.0;
    c.OrdenVelMax = 40.0;
    c.OrdenVelMin = 0.5;
    c.LimitPosMin = 10.0;
    c.LimitPosMax = 100.0;
    c.LimitFueRev = 500.0;
    c.LimitFueFor = 800.0;
    c.FlagsAmort = 0x1;
    c.PalabraAmort = 0x12345678;
    c.ErrorMaxConfigVari_Factor = 0.15;
    c.FrecMaxVari = 30.0;
    c.OrdenFrecMax = 25.0;
    c.OrdenFrecMin = 0.1;
    c.FrecPosic = 0.5;
    c.ErrorFrec = 0.05;
    c.CtrlFrec_Tau = 0.1;
    c.CtrlFrec_ErrorPorc = 0.02;
    return c;
}

// Copies only the Largo bytes in use, so the size of the result is the payload length and fields
// can be read by offset and type.
RecordBytes Bytes(const TPayloadPlaca& p) {
    RecordBytes b;
    for (std::size_t i = 0; i < p.Largo; ++i)
        b.put<std::uint8_t>(i, p.Bytes[i]);
    return b;
}

// Encodes a block that is expected to be valid. A refusal is reported as a failure, but the test
// goes on with whatever p holds.
TPayloadPlaca ConfigDe(const TConfigMaq& c) {
    TPayloadPlaca p{};
    EXPECT_TRUE(TKelIICodec::Config(p, c));
    return p;
}

// A reply as the board sends it: code, a zero word, then the parameters.
RecordBytes Respuesta(std::uint16_t codigo) {
    RecordBytes r;
    r.put<std::uint16_t>(0, codigo).put<std::uint16_t>(2, 0);
    return r;
}

// Returns the bit of the reply that was decoded, or 0 when nothing was taken or the reply has no
// bit. The block c is both input and output, since its scales convert the counts.
std::uint32_t Decodificar(const RecordBytes& r, TConfigMaq& c) {
    return TKelIICodec::DecodificarRespuesta(r.bytes().data(), r.size(), c);
}

} // namespace

TEST(KelIICodec, ConfigPayloadPutsEveryFieldAtItsOffset) {
    const RecordBytes b = Bytes(ConfigDe(Bloque()));
    ASSERT_EQ(b.size(), 124u);
    struct Entero {
        std::size_t offset;
        char tipo; // 'u' u16, 's' i16, 'i' i32
        std::int64_t esperado;
        const char* why;
    };
    // Times become ticks, lengths and forces become counts, and speeds become parts of 16384 at
    // the drive's maximum. The force error 3 / 0.06808 = 44.07 gives 44 without the offset,
    // because it is a difference and not a reading. Frequencies use about 42,949.67 steps per Hz,
    // so 25 Hz gives 1073741.8, rounded to 1073742.
    const Entero enteros[] = {
        {0, 'u', 2, "code"},
        {2, 'u', 0, "zero word"},
        {20, 'i', 0, "reserved word"},
        {24, 'i', 0, "reserved word"},
        {28, 'i', 1, "FlagsFue"},
        {32, 'i', 2, "FlagsPos"},
        {36, 'i', 6, "FlagsCtrl"},
        {40, 's', 11729, "(800 - 1.5) / 0.06808 rounded"},
        {42, 's', -7366, "(-500 - 1.5) / 0.06808 rounded"},
        {44, 'i', 400, "upper position limit 100 / 0.25"},
        {48, 'i', 40, "lower position limit 10 / 0.25"},
        {52, 'i', 50, "position tau 0.01 s in 0.2 ms ticks"},
        {56, 'i', 2, "position error 0.5 mm in counts"},
        {60, 'i', 100, "force tau"},
        {64, 'i', 44, "force error 3 / 0.06808 rounded"},
        {68, 'i', 5, "correction step"},
        {72, 'i', 25, "filter tau"},
        {80, 'i', 13107, "16384 / 50 x 40, rounded"},
        {84, 'i', 164, "16384 / 50 x 0.5 = 163.84, rounded"},
        {88, 'i', 1, "FlagsAmort"},
        {92, 'u', 0x5678, "low half of PalabraAmort"},
        {94, 'u', 15, "factor x 100"},
        {96, 'i', 2147, "0.05 Hz as phase step"},
        {100, 'i', 21475, "0.5 Hz as phase step, rounded up"},
        {104, 'i', 2500, "0.1 s in 40 us ticks"},
        {116, 'i', 1073742, "25 Hz"},
        {120, 'i', 4295, "0.1 Hz"},
    };
    for (const auto& e : enteros) {
        // Reads with the field's own width and sign before widening. The lower force limit -7366
        // would come out as 58170 if read as unsigned.
        const std::int64_t v = e.tipo == 'u'   ? std::int64_t{b.get<std::uint16_t>(e.offset)}
                               : e.tipo == 's' ? std::int64_t{b.get<std::int16_t>(e.offset)}
                                               : std::int64_t{b.get<std::int32_t>(e.offset)};
        EXPECT_EQ(v, e.esperado) << "offset " << e.offset << ": " << e.why;
    }
    struct Real {
        std::size_t offset;
        float esperado;
    };
    // The first four are gain, offset, shock scale and traverse scale as they stand in the block.
    // 409600 is 0.25 x 16384 x 5000 / 50, from the maximum speed, and 0.0127157 is 16384 divided
    // by the phase step of 30 Hz, about 1288490. Offset 108 carries CtrlFrec_ErrorPorc unchanged.
    const Real reales[] = {{4, 2.0f},       {8, 1.5f},    {12, 0.01f},        {16, 0.25f},
                           {76, 409600.0f}, {108, 0.02f}, {112, 0.012715657f}};
    for (const auto& r : reales)
        EXPECT_FLOAT_EQ(b.get<float>(r.offset), r.esperado) << "offset " << r.offset;
}

TEST(KelIICodec, PositionLimitsRoundTripWithEitherZeroEnd) {
    struct Row {
        std::uint32_t flagsPos;
        double min, max;
        std::int32_t primero, segundo;
        const char* why;
    };
    // Bit 2 of FlagsPos says which end the zero is at. With it set, limits 10 and 100 mm become
    // -40 and -400, the lower one first, so that the larger count still comes first.
    const Row rows[] = {
        {0x0, 10, 100, 400, 40, "zero at the lower end: upper bound first"},
        {0x4, 10, 100, -40, -400, "zero at the upper end: negated and exchanged"},
        {0x4, 0, 100, 0, -400, "a lower limit of 0 up there: only the second count is negative"},
        {0x0, 0, 100, 400, 0, "a lower limit of 0 at the lower end"},
    };
    for (const auto& r : rows) {
        TConfigMaq c = Bloque();
        c.FlagsPos = r.flagsPos;
        c.LimitPosMin = r.min;
        c.LimitPosMax = r.max;
        const RecordBytes b = Bytes(ConfigDe(c));
        EXPECT_EQ(b.get<std::int32_t>(44), r.primero) << r.why;
        EXPECT_EQ(b.get<std::int32_t>(48), r.segundo) << r.why;

        // The board answers with the same counts; reading them back must not swap the limits.
        RecordBytes resp = Respuesta(220);
        resp.put<std::uint32_t>(4, 6).put<std::int16_t>(8, 100).put<std::int16_t>(10, -100);
        resp.put<std::int32_t>(12, r.primero).put<std::int32_t>(16, r.segundo);
        // The flags have to be in the block before decoding, because they and not the signs of the
        // counts tell whether the limits were exchanged. In the third row the first count is 0 and
        // has no sign to go by.
        TConfigMaq leido = Bloque();
        leido.FlagsPos = r.flagsPos;
        EXPECT_EQ(Decodificar(resp, leido), TKelIICodec::BitLimites);
        EXPECT_DOUBLE_EQ(leido.LimitPosMin, r.min) << r.why;
        EXPECT_DOUBLE_EQ(leido.LimitPosMax, r.max) << r.why;
    }

    // With the zero at the lower end a negative count is no sign of an exchange: the limits come as sent, so
    // a block written back does not swap the board's limits.
    RecordBytes resp = Respuesta(220);
    // With bit 2 clear, -400 x 0.25 is read as an upper limit of 100: the sign is dropped and the
    // order kept.
    resp.put<std::int32_t>(12, -400).put<std::int32_t>(16, 40);
    TConfigMaq leido = Bloque();
    leido.FlagsPos = 0x1;
    Decodificar(resp, leido);
    EXPECT_DOUBLE_EQ(leido.LimitPosMax, 100.0);
    EXPECT_DOUBLE_EQ(leido.LimitPosMin, 10.0);
}

TEST(KelIICodec, ForceLimitsFollowTheGainsSignBothWays) {
    // With gain 2 the upper count is (800 - 1.5) / 0.06808 = 11729. With gain -2 both the limit
    // and the divisor change sign, but the offset does not: (-800 - 1.5) / -0.06808 = 11773. That
    // is why the counts differ between the two gains.
    for (const float g : {2.0f, -2.0f}) {
        TConfigMaq c = Bloque();
        c.GananciaFuerza = g;
        const RecordBytes b = Bytes(ConfigDe(c));
        // sigma = sign of the gain keeps the upper count positive either way.
        EXPECT_EQ(b.get<std::int16_t>(40), g > 0 ? 11729 : 11773) << g;
        EXPECT_EQ(b.get<std::int16_t>(42), g > 0 ? -7366 : -7322) << g;

        RecordBytes resp = Respuesta(220);
        resp.put<std::uint32_t>(4, 6).put<std::int16_t>(8, b.get<std::int16_t>(40));
        resp.put<std::int16_t>(10, b.get<std::int16_t>(42))
            .put<std::int32_t>(12, 400)
            .put<std::int32_t>(16, 40);
        // The copy carries the gain's sign, which decoding needs in order to undo the exchange of
        // signs made by encoding.
        TConfigMaq leido = c;
        Decodificar(resp, leido);
        // Rounding to a whole count loses at most half of 0.06808 kgf, about 0.034, which is
        // within the tolerance.
        EXPECT_NEAR(leido.LimitFueFor, 800.0, 0.05) << g;
        EXPECT_NEAR(leido.LimitFueRev, 500.0, 0.05) << g;
    }
}

TEST(KelIICodec, ControlTimesAreClampedToTheBoardsRange) {
    struct Row {
        // A pointer to member lets each row change one field of a fresh block, so no row depends
        // on another.
        double TConfigMaq::*campo;
        double valor;
        std::size_t offset;
        std::int32_t esperado;
        const char* why;
    };
    // Limits apply after conversion to ticks or counts: 0.001 s / 0.2 ms is 5 ticks, raised to 10,
    // and a correction step of 1 s is 5000 ticks, cut to 1023. The position limit stops at 2^30 -
    // 1 and not at the 32-bit range. It is found at offset 44 because Bloque leaves bit 2 of
    // FlagsPos clear, which puts the upper limit first.
    const Row rows[] = {
        {&TConfigMaq::CtrlPos_Tau, 0.001, 52, 10, "5 ticks raised to the minimum 10"},
        {&TConfigMaq::CtrlPos_Tau, 20.0, 52, 50000, "100,000 ticks cut to 50,000"},
        {&TConfigMaq::CtrlFue_Tau, 0.0, 60, 10, "minimum 10"},
        {&TConfigMaq::CtrlFue_CorrDeltaT, 1.0, 68, 1023, "at most 1,023"},
        {&TConfigMaq::CtrlFue_CorrDeltaT, 0.0, 68, 1, "at least 1"},
        {&TConfigMaq::CtrlFue_TauFiltro, 1e9, 72, 2147483647, "saturates at the i32 range"},
        {&TConfigMaq::CtrlFrec_Tau, 0.0, 104, 1, "at least 1"},
        {&TConfigMaq::OrdenVelMax, 1e12, 80, 2147483647, "saturates instead of wrapping"},
        {&TConfigMaq::LimitPosMax, -1e12, 44, -1073741823, "30-bit range"},
    };
    for (const auto& r : rows) {
        TConfigMaq c = Bloque();
        c.*r.campo = r.valor;
        EXPECT_EQ(Bytes(ConfigDe(c)).get<std::int32_t>(r.offset), r.esperado) << r.why;
    }
}

TEST(KelIICodec, RefusesACommandWhoseDivisorIsMissingOrWhoseValueIsNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using Armar = std::function<bool(TPayloadPlaca&, TConfigMaq&)>;
    struct Row {
        const char* why;
        Armar armar;
    };
    // Each lambda spoils one input through the comma operator and then returns the encoder's
    // result. The divisors are the force gain, the traverse scale and the drive's maximum speed
    // and frequency. NaN needs its own refusal because comparisons with it are false, so a plain
    // range clamp can let it through, and converting it to an integer is undefined in C++.
    const Row rows[] = {
        {"config, gain 0", [](auto& p, auto& c) { return c.GananciaFuerza = 0, TKelIICodec::Config(p, c); }},
        {"config, scale 0", [](auto& p, auto& c) { return c.EscalaPosTrav = 0, TKelIICodec::Config(p, c); }},
        {"config, drive speed 0",
         [](auto& p, auto& c) { return c.VelMaxVari = 0, TKelIICodec::Config(p, c); }},
        {"config, drive frequency 0",
         [](auto& p, auto& c) { return c.FrecMaxVari = 0, TKelIICodec::Config(p, c); }},
        {"config, NaN limit",
         [&](auto& p, auto& c) { return c.LimitPosMax = nan, TKelIICodec::Config(p, c); }},
        {"52, drive speed 0",
         [](auto& p, auto& c) { return c.VelMaxVari = 0, TKelIICodec::MoverVelocidad(p, 1, 10, c); }},
        {"52, NaN speed", [&](auto& p, auto& c) { return TKelIICodec::MoverVelocidad(p, 1, nan, c); }},
        {"52, negative speed", [](auto& p, auto& c) { return TKelIICodec::MoverVelocidad(p, 1, -1, c); }},
        {"53, scale 0",
         [](auto& p, auto& c) { return c.EscalaPosTrav = 0, TKelIICodec::MoverAPosicion(p, 5, 1, 1, c); }},
        {"53, NaN position", [&](auto& p, auto& c) { return TKelIICodec::MoverAPosicion(p, nan, 1, 1, c); }},
        {"53, negative limit", [](auto& p, auto& c) { return TKelIICodec::MoverAPosicion(p, 5, 1, -1, c); }},
        {"53, drive speed NaN",
         [&](auto& p, auto& c) { return c.VelMaxVari = nan, TKelIICodec::MoverAPosicion(p, 5, 1, 1, c); }},
        {"55, gain 0",
         [](auto& p, auto& c) { return c.GananciaFuerza = 0, TKelIICodec::MoverAFuerza(p, 5, 1, 1, c); }},
        {"55, NaN force", [&](auto& p, auto& c) { return TKelIICodec::MoverAFuerza(p, nan, 1, 1, c); }},
        {"55, negative rate", [](auto& p, auto& c) { return TKelIICodec::MoverAFuerza(p, 5, -1, 1, c); }},
        {"61, scale 0",
         [](auto& p, auto& c) { return c.EscalaPosTrav = 0, TKelIICodec::BuscarCero(p, 1, 1, c); }},
        {"61, negative speed", [](auto& p, auto& c) { return TKelIICodec::BuscarCero(p, -1, 1, c); }},
        {"101, NaN frequency", [&](auto& p, auto& c) { return TKelIICodec::Ciclado(p, 101, nan, c); }},
    };
    for (const auto& r : rows) {
        TPayloadPlaca p{};
        // Armar changes the block, so each row gets a new one; otherwise a zero gain from the
        // first row would make later rows fail for the wrong reason.
        TConfigMaq c = Bloque();
        EXPECT_FALSE(r.armar(p, c)) << r.why;
    }
}

TEST(KelIICodec, MotionTargetsSaturateAtTheBoardsRange) {
    const TConfigMaq c = Bloque();
    TPayloadPlaca p{};
    // 1e12 mm is 4e12 counts, beyond any 32-bit field, and the target stops at 2^30 - 1. Infinity
    // is limited in the same way, unlike NaN, which is refused.
    ASSERT_TRUE(TKelIICodec::MoverAPosicion(p, 1e12, 1, 1, c));
    EXPECT_EQ(Bytes(p).get<std::int32_t>(4), 1073741823);
    ASSERT_TRUE(TKelIICodec::MoverAPosicion(p, -std::numeric_limits<double>::infinity(), 1, 1, c));
    EXPECT_EQ(Bytes(p).get<std::int32_t>(4), -1073741823);
    // Force targets stop at the 16-bit range although the field is read as 32 bits. A rate of 0 is
    // accepted here, while a negative one is refused.
    ASSERT_TRUE(TKelIICodec::MoverAFuerza(p, 1e6, 0, 1, c));
    EXPECT_EQ(Bytes(p).get<std::int32_t>(4), 32767);
    ASSERT_TRUE(TKelIICodec::MoverAFuerza(p, -1e6, 0, 1, c));
    EXPECT_EQ(Bytes(p).get<std::int32_t>(4), -32768);
    TConfigMaq ancha = c;
    // Raises the block's 25 Hz maximum above the requested 1e8 Hz, so that the value seen is the
    // limit of the 32-bit field and not one set by the block.
    ancha.OrdenFrecMax = 1e9;
    ASSERT_TRUE(TKelIICodec::Ciclado(p, 101, 1e8, ancha));
    EXPECT_EQ(Bytes(p).get<std::int32_t>(4), 2147483647);
}

TEST(KelIICodec, RepliesFillTheirFieldsAndSetTheirBit) {
    // Each row writes the parameters of one reply from offset 4 on, then checks the fields it
    // should fill and the bit it should return.
    struct Row {
        std::uint16_t codigo;
        std::function<void(RecordBytes&)> params;
        std::function<void(const TConfigMaq&)> revisar;
        std::uint32_t bit;
    };
    const Row rows[] = {
        {200,
         [](RecordBytes& r) {
             // All four values differ from those in Bloque, so a field left unfilled or exchanged
             // with another shows up.
             r.put<float>(4, 3.0f).put<float>(8, -2.0f).put<float>(12, 0.02f).put<float>(16, 0.5f);
         },
         [](const TConfigMaq& c) {
             EXPECT_EQ(c.GananciaFuerza, 3.0f);
             EXPECT_EQ(c.OffsetFuerza, -2.0f);
             EXPECT_EQ(c.EscalaPosAmort, 0.02f);
             EXPECT_EQ(c.EscalaPosTrav, 0.5f);
         },
         0x001},
        {210, [](RecordBytes& r) { r.put<std::uint32_t>(4, 0xA1); },
         [](const TConfigMaq& c) { EXPECT_EQ(c.FlagsFue, 0xA1u); }, 0x002},
        {211, [](RecordBytes& r) { r.put<std::uint32_t>(4, 0xA2); },
         [](const TConfigMaq& c) { EXPECT_EQ(c.FlagsPos, 0xA2u); }, 0x004},
        {212, [](RecordBytes& r) { r.put<std::uint32_t>(4, 0xA3); },
         [](const TConfigMaq& c) { EXPECT_EQ(c.FlagsAmort, 0xA3u); }, 0x008},
        {221, [](RecordBytes& r) { r.put<std::int32_t>(4, 50).put<std::int32_t>(8, -3); },
         [](const TConfigMaq& c) {
             // 50 ticks of 0.2 ms are 0.01 s.
             EXPECT_DOUBLE_EQ(c.CtrlPos_Tau, 0.01);
             EXPECT_DOUBLE_EQ(c.CtrlPos_ErrorFinal, -0.75) << "abs(scale) x count, the count's sign kept";
         },
         0x020},
        {222,
         [](RecordBytes& r) {
             r.put<std::int32_t>(4, 100).put<std::int32_t>(8, 44).put<std::int32_t>(12, 5).put<std::int32_t>(
                 16, 25);
         },
         [](const TConfigMaq& c) {
             EXPECT_DOUBLE_EQ(c.CtrlFue_Tau, 0.02);
             // The count is multiplied by the gain of the block alone, without the 1.5 kgf offset,
             // matching how the error is encoded.
             EXPECT_NEAR(c.CtrlFue_ErrorFinal, 44 * 0.06808, 1e-9);
             EXPECT_DOUBLE_EQ(c.CtrlFue_CorrDeltaT, 0.001);
             EXPECT_DOUBLE_EQ(c.CtrlFue_TauFiltro, 0.005);
         },
         0x040},
        {223,
         [](RecordBytes& r) {
             r.put<float>(4, 409600.0f).put<std::int32_t>(8, 13107).put<std::int32_t>(12, 164);
         },
         [](const TConfigMaq& c) {
             EXPECT_DOUBLE_EQ(c.VelMaxVari, 50.0) << "0.25 x 16384 / 409600 x 5000";
             // Orders are read back against the maximum speed from this same reply. 13107 gives
             // 39.9994 and not 40, because encoding had rounded 13107.2, so the expected value is
             // written as the same fraction.
             EXPECT_NEAR(c.OrdenVelMax, 13107 * 50.0 / 16384, 1e-9);
             EXPECT_NEAR(c.OrdenVelMin, 164 * 50.0 / 16384, 1e-9);
         },
         0x080},
        {230,
         [](RecordBytes& r) {
             r.put<std::uint16_t>(4, 0xBEEF)
                 .put<std::uint16_t>(6, 15)
                 .put<std::int32_t>(8, 2147)
                 .put<std::int32_t>(12, 21475);
         },
         [](const TConfigMaq& c) {
             // The block held 0x12345678 before. The reply carries 16 bits and the high half ends
             // up cleared, not kept.
             EXPECT_EQ(c.PalabraAmort, 0xBEEFu);
             EXPECT_DOUBLE_EQ(c.ErrorMaxConfigVari_Factor, 0.15);
             // 2147 steps are 0.04999 Hz, since the phase step is a whole number; the tolerance
             // allows for that.
             EXPECT_NEAR(c.ErrorFrec, 0.05, 1e-4);
             EXPECT_NEAR(c.FrecPosic, 0.5, 1e-4);
         },
         0x200},
        {231, [](RecordBytes& r) { r.put<std::int32_t>(4, 2500).put<float>(8, 0.02f); },
         [](const TConfigMaq& c) {
             // This time counts in ticks of 40 us, not the 0.2 ms of the position and force loops:
             // 2500 ticks are 0.1 s.
             EXPECT_DOUBLE_EQ(c.CtrlFrec_Tau, 0.1);
             EXPECT_FLOAT_EQ(static_cast<float>(c.CtrlFrec_ErrorPorc), 0.02f);
         },
         0x400},
        {232,
         [](RecordBytes& r) {
             r.put<float>(4, 0.012715657f).put<std::int32_t>(8, 1073742).put<std::int32_t>(12, 4295);
         },
         [](const TConfigMaq& c) {
             // Inverts the encoding: 16384 / 0.012715657 is about 1288490 phase steps, which is 30
             // Hz.
             EXPECT_NEAR(c.FrecMaxVari, 30.0, 1e-5);
             EXPECT_NEAR(c.OrdenFrecMax, 25.0, 1e-4);
             EXPECT_NEAR(c.OrdenFrecMin, 0.1, 1e-4);
         },
         0x800},
        {20, [](RecordBytes& r) { r.put<float>(4, 2.5f); },
         [](const TConfigMaq& c) { EXPECT_EQ(c.CarreraMin, 2.5f); }, 0},
    };
    std::uint32_t todos = 0;
    for (const auto& r : rows) {
        RecordBytes resp = Respuesta(r.codigo);
        r.params(resp);
        // Every row decodes into a fresh block that already has its scales. Codes 221, 222 and 223
        // use them, so in an empty block their counts would turn into zeros.
        TConfigMaq c = Bloque();
        SCOPED_TRACE(r.codigo);
        EXPECT_EQ(Decodificar(resp, c), r.bit);
        r.revisar(c);
        todos |= r.bit;
    }
    // The rows combine to 0x0EEF, and 0x010 for code 220, tested on its own above, completes the
    // mask. Bit 0x100 is in none of them, and code 20 fills CarreraMin but returns 0.
    EXPECT_EQ(todos | 0x010, 0x0EFFu) << "with 220, the replies make the Kel II mask";
}

TEST(KelIICodec, ZeroDriveScalesReadBackAsZeroNotInfinity) {
    TConfigMaq c = Bloque();
    RecordBytes r223 = Respuesta(223);
    // The maximum speed is found by dividing by this value, so a zero has to be caught. The orders
    // are fractions of that maximum and become 0 with it, even with a count of 100.
    r223.put<float>(4, 0.0f).put<std::int32_t>(8, 100).put<std::int32_t>(12, 1);
    Decodificar(r223, c);
    EXPECT_EQ(c.VelMaxVari, 0.0);
    EXPECT_EQ(c.OrdenVelMax, 0.0);
    RecordBytes r232 = Respuesta(232);
    r232.put<float>(4, 0.0f).put<std::int32_t>(8, 0).put<std::int32_t>(12, 0);
    Decodificar(r232, c);
    EXPECT_EQ(c.FrecMaxVari, 0.0);
}

TEST(KelIICodec, ShortRepliesAndUnknownCodesLeaveTheBlock) {
    const TConfigMaq antes = Bloque();
    struct Row {
        std::uint16_t codigo;
        std::size_t largo;
    };
    // The first nine lengths are one byte less than the reply needs: code 200 has four floats
    // after the 4-byte head, 20 bytes in all, and is sent with 19. The last two rows have room
    // enough but a code that is not known.
    for (const Row r : {Row{200, 19}, Row{210, 7}, Row{220, 19}, Row{221, 11}, Row{222, 19}, Row{223, 15},
                        Row{230, 15}, Row{231, 11}, Row{232, 15}, Row{201, 20}, Row{0x1202, 16}}) {
        RecordBytes resp = Respuesta(r.codigo);
        // Fills the parameters with a value that Bloque does not hold, so that even a partly
        // decoded reply would change the block and fail the byte comparison.
        resp.fill(4, r.largo - 4, 0x7F);
        TConfigMaq c = antes;
        EXPECT_EQ(Decodificar(resp, c), 0u) << r.codigo;
        EXPECT_EQ(std::memcmp(&c, &antes, sizeof c), 0) << r.codigo;
    }
}

namespace {

// A data frame as the board lays it out.
RecordBytes Datos(std::uint32_t reloj, std::int16_t fuerza, std::uint16_t estadoPos, std::int32_t cuenta,
                  std::uint32_t latch, std::uint32_t ctrl, std::int32_t valor) {
    // The frame is 60 bytes and its code is 151. The same latch goes into the traverse and the
    // shock position, so both see the same time step. The shock count, cycling status, phase step
    // and stroke are fixed: -1200, 0x41, 429497 and 5000.
    RecordBytes f(60);
    f.put<std::uint16_t>(0, 151).put<std::uint32_t>(4, 0xDEADBEEF).put<std::uint32_t>(8, reloj);
    f.put<std::int16_t>(14, fuerza).put<std::uint16_t>(16, estadoPos).put<std::int32_t>(20, cuenta);
    f.put<std::uint32_t>(24, latch).put<std::uint32_t>(28, ctrl).put<std::int32_t>(32, valor);
    f.put<std::uint16_t>(36, 0).put<std::int32_t>(40, -1200).put<std::uint32_t>(44, latch);
    f.put<std::uint32_t>(48, 0x41).put<std::uint32_t>(52, 429497).put<std::uint32_t>(56, 5000);
    return f;
}

// Decodes with the scales of Bloque and expects success. A null previo stands for no earlier
// sample, and reiniciar asks for the time base to start again.
TMuestraMaquina Decodificada(const RecordBytes& f, const TMuestraMaquina* previo, bool reiniciar,
                             const TCalibLocal& cal) {
    TMuestraMaquina m{};
    EXPECT_TRUE(
        TKelIICodec::DecodificarDatos(f.bytes().data(), f.size(), m, previo, reiniciar, Bloque(), cal));
    return m;
}

} // namespace

TEST(KelIICodec, DataFrameAppliesTheBoardScalesAndTheLocalCalibration) {
    // Traverse position and force inverted, shock force not; zeros 2 mm, 10 kgf, 4 kgf.
    const TCalibLocal cal{0x3, 2.0f, 10.0f, 4.0f, 1.0f};
    const TMuestraMaquina m = Decodificada(Datos(1000, 1000, 0x1, 40, 500, 0, 8), nullptr, false, cal);
    // 1000 counts give 69.58 kgf. The net value takes off the local zero before the sign is
    // applied, so it is -(69.58 - 10) = -59.58; applying the sign first would give -79.58.
    const double gruesa = 1000 * 0.06808 + 1.5;
    EXPECT_EQ(m.Contador, 1000u);
    EXPECT_DOUBLE_EQ(m.Fuerza.Bruta, gruesa);
    EXPECT_DOUBLE_EQ(m.Fuerza.Neta, -(gruesa - 10.0));
    EXPECT_DOUBLE_EQ(m.FuerzaAmort.Bruta, gruesa);
    EXPECT_DOUBLE_EQ(m.FuerzaAmort.Neta, gruesa - 4.0) << "bit 2 clear: not inverted";
    EXPECT_EQ(m.PosTrav.Cuenta, 41) << "status bit 0 adds one";
    EXPECT_EQ(m.PosTrav.Estado, 0x1);
    // The raw values use the count as sent, 40, and the others the corrected 41: 10 and 10.25 mm.
    // With the 2 mm zero and the inverted sign they become -8 and -8.25.
    EXPECT_DOUBLE_EQ(m.PosTrav.BrutaCruda, 10.0);
    EXPECT_DOUBLE_EQ(m.PosTrav.Bruta, 10.25);
    EXPECT_DOUBLE_EQ(m.PosTrav.NetaCruda, -8.0);
    EXPECT_DOUBLE_EQ(m.PosTrav.Neta, -8.25);
    EXPECT_DOUBLE_EQ(m.Ctrl.Valor, 8 * 0.25 - 2.0) << "position control: zero without sign";
    // The scale is a float, and 0.01f widened to double is not 0.01, so the expected value goes
    // through the same conversion.
    EXPECT_DOUBLE_EQ(m.PosAmort.Bruta, -1200 * static_cast<double>(0.01f));
    EXPECT_DOUBLE_EQ(m.PosAmort.Neta, m.PosAmort.Bruta) << "no zero, no sign on the shock position";
    EXPECT_EQ(m.Ciclado.Estado, 0x41u);
    EXPECT_NEAR(m.Ciclado.Frecuencia, 10.0, 1e-4);
    EXPECT_DOUBLE_EQ(m.Ciclado.Carrera, 5000 * static_cast<double>(0.01f));

    // Bit 0x40 of the control word makes the value a force, so it takes the gain, the offset and
    // the force zero in place of the traverse scale and zero.
    const TMuestraMaquina f = Decodificada(Datos(1000, 0, 0, 0, 500, 0x40, 100), nullptr, false, cal);
    EXPECT_DOUBLE_EQ(f.Ctrl.Valor, 100 * 0.06808 + 1.5 - 10.0) << "force control: zero without sign";
}

TEST(KelIICodec, DataFrameTakesTimesAndVelocityFromThePreviousSample) {
    const TCalibLocal cal{0x1, 0.0f, 0.0f, 0.0f, 1.0f};
    TMuestraMaquina previo =
        Decodificada(Datos(0xFFFFFF00u, 0, 0, 100, 0xFFFFFF00u, 0, 0), nullptr, true, cal);
    // Gives the earlier sample values that no decoding here would produce, so that carrying them
    // on can be told from starting at 0.
    previo.Segundos = 3.0;
    previo.PosTrav.TiempoAcum = 7.0;
    previo.PosTrav.Velocidad = 42.0;
    struct Row {
        std::uint16_t estado;
        std::int32_t cuenta;
        std::uint32_t latch;
        double velocidad;
        const char* why;
    };
    // The step is 0x200 ticks of 10 ns, 5.12 us, across the wrap of the 32-bit latch. The count
    // moves from 100 to 140, 10 mm, so the velocity is 1953125 mm/s. With the latch unchanged
    // there is no step to divide by, and the earlier 42 is kept.
    const Row rows[] = {
        {0, 140, 0x100, 40 * 0.25 / (0x200 * 1e-8), "latch wraps: the unsigned difference is the step"},
        {0x2, 140, 0x100, 0.0, "status bit 1 forces 0"},
        {0, 140, 0xFFFFFF00u, 42.0, "no time step: the previous velocity"},
    };
    for (const auto& r : rows) {
        const TMuestraMaquina m =
            Decodificada(Datos(0x100, 0, r.estado, r.cuenta, r.latch, 0, 0), &previo, false, cal);
        EXPECT_DOUBLE_EQ(m.PosTrav.Velocidad, r.velocidad) << r.why;
        // Calibration bit 0 inverts the traverse, so the net velocity has the opposite sign; the
        // local zero plays no part in a velocity.
        EXPECT_DOUBLE_EQ(m.PosTrav.VelocidadNeta, -r.velocidad) << r.why;
        EXPECT_DOUBLE_EQ(m.PosTrav.TiempoAcum, 7.0 + m.PosTrav.DeltaT) << r.why;
        // The clock advances separately from the position latch, so this time grows even in the
        // row whose latch stands still.
        EXPECT_DOUBLE_EQ(m.Segundos, 3.0 + 0x200 * 1e-8) << "the clock's unsigned difference across its wrap";
    }
    // The earlier sample is still passed, with its 3 s, but the restart flag takes precedence.
    EXPECT_EQ(Decodificada(Datos(0x100, 0, 0, 0, 0, 0, 0), &previo, true, cal).Segundos, 0.0)
        << "a restarted time base";
}

TEST(KelIICodec, FirstSampleWithoutAPreviousOneStartsFromRest) {
    // The restart flag is off here, so the zeros come from the missing earlier sample alone.
    // Measured from 0, count 400 and latch 5000 would give a large false velocity.
    const TMuestraMaquina m =
        Decodificada(Datos(5000, 0, 0, 400, 5000, 0, 0), nullptr, false, TCalibLocal{0, 0, 0, 0, 1});
    EXPECT_EQ(m.Segundos, 0.0);
    for (const TBloquePosicion* b : {&m.PosTrav, &m.PosAmort}) {
        EXPECT_EQ(b->DeltaT, 0.0);
        EXPECT_EQ(b->Velocidad, 0.0);
        EXPECT_EQ(b->TiempoAcum, 0.0);
    }
}

TEST(KelIICodec, ShortOrForeignDataFramesAreRefused) {
    RecordBytes f = Datos(1, 2, 0, 3, 4, 0, 0);
    TMuestraMaquina m{};
    const TCalibLocal cal{};
    // First the right code with one byte too few, then the full 60 bytes with code 150 in place of
    // 151, so each condition is tested alone.
    EXPECT_FALSE(TKelIICodec::DecodificarDatos(f.bytes().data(), 59, m, nullptr, false, Bloque(), cal));
    f.put<std::uint16_t>(0, 150);
    EXPECT_FALSE(TKelIICodec::DecodificarDatos(f.bytes().data(), 60, m, nullptr, false, Bloque(), cal));
}
