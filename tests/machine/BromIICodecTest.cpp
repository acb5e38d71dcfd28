// The Brom II payloads from byte arrays: commands read back at their offsets, replies and data frames built
// here byte by byte.

#include "machine/BromIICodec.h"

#include "machine/KelIICodec.h"
#include "machine/ModuloExterno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies through memcpy because a byte array gives no alignment for T. The caller's T sets how
// many bytes are read, so it must match the width of the field at that offset.
template <class T> T En(const TPayloadPlaca& p, std::size_t o) {
    T v;
    std::memcpy(&v, p.Bytes + o, sizeof v);
    return v;
}

// T follows from the argument when not given, so a plain integer literal writes four bytes; 16-bit
// fields need the explicit type or a 16-bit argument. The buffer must already reach o + sizeof(T),
// as nothing here grows it.
template <class T> void Poner(Bytes& b, std::size_t o, T v) {
    std::memcpy(b.data() + o, &v, sizeof v);
}

// Numbers that are exact in binary: 0.25 mm per count, gain 2, offset 1.5 kgf.
TConfigMaq Bloque() {
    TConfigMaq c{};
    c.GananciaFuerza = 2.0f;
    c.OffsetFuerza = 1.5f;
    c.EscalaPosTrav = 0.25f;
    c.EscalaPosAmort = 0.5f;
    return c;
}

// The position zero is 10 and the force zero 3, which is where the +10 and +3 (or -10 and -3 on
// the way back) in the expected values come from. Tests pass sign bits to see whether a conversion
// uses them.
TCalibLocal Calib(std::uint32_t signos = 0) {
    return TCalibLocal{signos, 10.0f, 3.0f, 0.0f, 1.0f};
}

// The slowest speed a signed 32-bit period can express: 2147483647 ticks of 10 ns, about 21 s per
// count. It stands in for a speed of 0, whose period would be infinite.
constexpr std::int32_t PeriodoMax = std::numeric_limits<std::int32_t>::max();

} // namespace

TEST(BromIICodec, MotionCommandsGiveSpeedsAsPeriodsPerCount) {
    const TConfigMaq c = Bloque();
    // Both signs are set on purpose: the expected targets keep the sign of the request, so an
    // encoder that applied either bit would fail here.
    const TCalibLocal cal = Calib(TCalibLocal::SignoPosTrav | TCalibLocal::SignoFueTrav);
    struct Caso {
        const char* why;
        std::function<bool(TPayloadPlaca&)> armar;
        std::uint16_t codigo;
        std::uint8_t largo;
        std::int32_t i4;  // parameter at byte 4
        double f8;        // float at byte 8 (52: the i32 period there)
        std::int32_t i12; // parameter at byte 12, where there is one
    };
    // Position targets are (90 + 10) / 0.25 = 400 counts, and rates are counts per 0.2 ms: 10 mm/s
    // is 40 counts/s, x 0.0002 = 0.008. The limit speed becomes a period, 10^8 x 0.25 / 25 =
    // 1000000. One force count is 2 x 0.03404 = 0.06808 kgf, so 101.5 kgf is 1490.9 counts, cut to
    // 1490.
    const Caso casos[] = {
        {"52: 10^8 x 0.25 / 50 mm/s, direction kept",
         [&](TPayloadPlaca& p) { return TBromIICodec::MoverVelocidad(p, -1.0, 50.0, c); }, 52, 12, -1, 500000,
         0},
        {"52: speed 0 is the slowest period",
         [&](TPayloadPlaca& p) { return TBromIICodec::MoverVelocidad(p, 1.0, 0.0, c); }, 52, 12, 1,
         PeriodoMax, 0},
        {"53: the zero is added, the sign bit is not used",
         [&](TPayloadPlaca& p) { return TBromIICodec::MoverAPosicion(p, 90.0, 10.0, 25.0, c, cal); }, 53, 16,
         400, 0.008, 1000000},
        {"53: a limit speed of 0 gives the slowest period",
         [&](TPayloadPlaca& p) { return TBromIICodec::MoverAPosicion(p, 90.0, 10.0, 0.0, c, cal); }, 53, 16,
         400, 0.008, PeriodoMax},
        {"53: a target beyond the 30-bit range saturates",
         [&](TPayloadPlaca& p) { return TBromIICodec::MoverAPosicion(p, 1e12, 10.0, 25.0, c, cal); }, 53, 16,
         1073741823, 0.008, 1000000},
        {"55: (100 + 3 - 1.5) / (2 x 0.03404) truncated, no sign",
         [&](TPayloadPlaca& p) { return TBromIICodec::MoverAFuerza(p, 100.0, 50.0, 25.0, c, cal); }, 55, 16,
         1490, 50 * 0.0002 / 0.06808, 1000000},
        {"55: beyond the 16-bit range",
         [&](TPayloadPlaca& p) { return TBromIICodec::MoverAFuerza(p, -1e6, 50.0, 25.0, c, cal); }, 55, 16,
         -32768, 50 * 0.0002 / 0.06808, 1000000},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.why);
        TPayloadPlaca p;
        ASSERT_TRUE(k.armar(p));
        EXPECT_EQ(p.Largo, k.largo);
        EXPECT_EQ(En<std::uint16_t>(p, 0), k.codigo);
        EXPECT_EQ(En<std::uint16_t>(p, 2), 0);
        EXPECT_EQ(En<std::int32_t>(p, 4), k.i4);
        // Command 52 has its integer period at byte 8 and ends there, so byte 12 is not checked
        // for it. The table keeps that period in a double, which holds any 32-bit integer exactly.
        if (k.codigo == 52) {
            EXPECT_EQ(En<std::int32_t>(p, 8), static_cast<std::int32_t>(k.f8));
        } else {
            EXPECT_FLOAT_EQ(En<float>(p, 8), static_cast<float>(k.f8));
            EXPECT_EQ(En<std::int32_t>(p, 12), k.i12);
        }
    }
}

TEST(BromIICodec, ZeroSearchSendsPeriodZeroForALimitOfZero) {
    const TConfigMaq c = Bloque();
    TPayloadPlaca p;
    ASSERT_TRUE(TBromIICodec::BuscarCero(p, 5.0, 25.0, c));
    EXPECT_EQ(p.Largo, 12);
    EXPECT_EQ(En<std::uint16_t>(p, 0), 61);
    // 5 mm/s is 20 counts/s, x 0.0002 = 0.004 counts per 0.2 ms.
    EXPECT_FLOAT_EQ(En<float>(p, 4), 0.004f);
    EXPECT_EQ(En<std::int32_t>(p, 8), 1000000);
    // The payload is reused, so byte 8 still holds 1000000 from the first command unless the
    // encoder writes the 0 itself.
    ASSERT_TRUE(TBromIICodec::BuscarCero(p, 5.0, 0.0, c));
    EXPECT_EQ(En<std::int32_t>(p, 8), 0) << "unlike commands 53 and 55";
}

TEST(BromIICodec, RefusesCommandsItCannotConvert) {
    const TConfigMaq c = Bloque();
    // The position scale and the force gain are divisors in the conversions, so a configuration
    // with either at 0 cannot give counts. Each copy clears one of them, which ties each refusal
    // to its cause.
    TConfigMaq sinEscala = c;
    sinEscala.EscalaPosTrav = 0.0f;
    TConfigMaq sinGanancia = c;
    sinGanancia.GananciaFuerza = 0.0f;
    const TCalibLocal cal = Calib();
    // NaN compares false with everything, so a plain range test such as x < 0 does not catch it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TPayloadPlaca p;
    EXPECT_FALSE(TBromIICodec::MoverVelocidad(p, 1.0, -1.0, c)) << "negative speed";
    EXPECT_FALSE(TBromIICodec::MoverVelocidad(p, 1.0, 5.0, sinEscala)) << "no scale: no period";
    EXPECT_FALSE(TBromIICodec::MoverAPosicion(p, 1.0, 5.0, -1.0, c, cal)) << "negative limit speed";
    EXPECT_FALSE(TBromIICodec::MoverAPosicion(p, nan, 5.0, 5.0, c, cal)) << "no target";
    EXPECT_FALSE(TBromIICodec::MoverAPosicion(p, 1.0, 5.0, 5.0, sinEscala, cal));
    EXPECT_FALSE(TBromIICodec::MoverAFuerza(p, 1.0, -1.0, 5.0, c, cal)) << "negative rate";
    EXPECT_FALSE(TBromIICodec::MoverAFuerza(p, 1.0, 1.0, 5.0, sinGanancia, cal));
    EXPECT_FALSE(TBromIICodec::BuscarCero(p, -1.0, 5.0, c));
    // The configuration needs the scale too, because its last three fields are a step in counts
    // and two periods per count.
    EXPECT_FALSE(TBromIICodec::Config(p, sinEscala));
}

TEST(BromIICodec, ConfigurationIsTheKelIIBlockUpToByte75ThenPeriods) {
    TConfigMaq c = Bloque();
    c.FlagsFue = 1;
    c.FlagsPos = 0x6;
    c.FlagsCtrl = 0x3;
    c.LimitPosMin = 10;
    c.LimitPosMax = 100;
    c.LimitFueRev = 200;
    c.LimitFueFor = 300;
    c.CtrlPos_Tau = 0.01;
    c.CtrlPos_ErrorFinal = 0.5;
    c.CtrlFue_Tau = 0.02;
    c.CtrlFue_ErrorFinal = 2;
    c.CtrlFue_CorrDeltaT = 0.001;
    c.CtrlFue_TauFiltro = 0.05;
    c.PasoOrdenDrive = 0.5;
    c.OrdenVelMax = 25;
    c.OrdenVelMin = 0.3;
    // What a Brom II block never holds: the drive full scale and the shock-actuator fields stay 0.
    TPayloadPlaca p;
    ASSERT_TRUE(TBromIICodec::Config(p, c));
    EXPECT_EQ(p.Largo, 88);
    EXPECT_EQ(En<std::uint16_t>(p, 0), 1);
    EXPECT_EQ(En<std::uint16_t>(p, 2), 0);

    // The two fields are set in the Kel II copy alone, so the comparison below would fail if bytes
    // 4 to 75 depended on them.
    TConfigMaq kel = c;
    kel.VelMaxVari = 50;
    kel.FrecMaxVari = 100;
    TPayloadPlaca k;
    ASSERT_TRUE(TKelIICodec::Config(k, kel));
    // Starts at byte 4 to leave the header out; 72 bytes from there end at byte 75, just before
    // the Brom II's own three 4-byte fields that fill the payload to 88.
    EXPECT_EQ(0, std::memcmp(p.Bytes + 4, k.Bytes + 4, 72))
        << "bytes 4 .. 75 as the Kel II encoder gives them";

    EXPECT_FLOAT_EQ(En<float>(p, 76), 2.0f) << "0.5 mm / 0.25 mm per count";
    EXPECT_EQ(En<std::int32_t>(p, 80), 1000000) << "10^8 x 0.25 / 25";
    EXPECT_EQ(En<std::int32_t>(p, 84), 83333333) << "10^8 x 0.25 / 0.3, rounded";
    c.OrdenVelMin = 0;
    ASSERT_TRUE(TBromIICodec::Config(p, c));
    EXPECT_EQ(En<std::int32_t>(p, 84), PeriodoMax) << "a minimum of 0 is the slowest period";
}

TEST(BromIICodec, RepliesFillTheBlockAndTheModelsMask) {
    // Parameters follow a 4-byte header, so the frame length is 4 + params: 20 bytes for reply 200
    // and 16 for reply 224.
    auto respuesta = [](std::uint16_t codigo, std::size_t params) {
        Bytes b(4 + params, 0);
        Poner<std::uint16_t>(b, 0, codigo);
        return b;
    };
    TConfigMaq c{};
    // Gathers the bit each reply returns. The last check wants exactly the model's mask, so both a
    // missing bit and an extra one fail.
    std::uint32_t bits = 0;
    // Reply 200 goes first because it stores the position scale with which replies 220 and 224
    // turn counts into mm; the limit of 400000 counts becomes 400 mm at 0.001 mm per count.
    Bytes r = respuesta(200, 16);
    Poner(r, 4, 2.0f), Poner(r, 8, 1.5f), Poner(r, 12, 0.5f), Poner(r, 16, 0.001f);
    bits |= TBromIICodec::DecodificarRespuesta(r.data(), r.size(), c);
    EXPECT_FLOAT_EQ(c.EscalaPosTrav, 0.001f);

    for (std::uint16_t codigo : {210, 211}) {
        r = respuesta(codigo, 4);
        Poner<std::uint32_t>(r, 4, 5);
        bits |= TBromIICodec::DecodificarRespuesta(r.data(), r.size(), c);
    }
    EXPECT_EQ(c.FlagsFue, 5u);
    EXPECT_EQ(c.FlagsPos, 5u);
    r = respuesta(220, 16);
    Poner<std::int32_t>(r, 12, 400000), Poner<std::int32_t>(r, 16, 40000);
    bits |= TBromIICodec::DecodificarRespuesta(r.data(), r.size(), c);
    EXPECT_DOUBLE_EQ(c.LimitPosMax, 0.001f * 400000.0);
    // The temporary vector lives until the end of the full expression, so its data pointer stays
    // valid during the call. Its length has to be written out: 4 + 8 = 12 here and 4 + 16 = 20
    // below.
    bits |= TBromIICodec::DecodificarRespuesta(respuesta(221, 8).data(), 12, c);
    bits |= TBromIICodec::DecodificarRespuesta(respuesta(222, 16).data(), 20, c);

    r = respuesta(224, 12);
    // The step is given in counts, 3 x 0.001 = 0.003 mm, while the two speeds are periods: 10^8 x
    // 0.001 / 100000 = 1 mm/s.
    Poner(r, 4, 3.0f), Poner<std::int32_t>(r, 8, 100000), Poner<std::int32_t>(r, 12, 0);
    bits |= TBromIICodec::DecodificarRespuesta(r.data(), r.size(), c);
    EXPECT_NEAR(c.OrdenVelMax, 1.0, 1e-6) << "0.001 mm per count every 100,000 x 10 ns";
    EXPECT_NEAR(c.PasoOrdenDrive, 0.003, 1e-9);
    EXPECT_EQ(c.OrdenVelMin, 0.0) << "a period of 0 reads as no speed";

    EXPECT_EQ(bits, MascarasConfigMaquina[4]);
}

TEST(BromIICodec, IgnoresTheKelIIsOtherRepliesAndShortOnes) {
    struct Caso {
        std::uint16_t codigo;
        std::size_t largo;
        const char* why;
    };
    const Caso casos[] = {
        {20, 8, "minimum stroke: a Kel II reply"},
        {212, 8, "shock flags"},
        {223, 16, "Kel II drive reference"},
        {230, 16, "shock frequencies"},
        {231, 12, "frequency control"},
        {232, 16, "drive frequency"},
        {224, 15, "drive reference one byte short"},
        {200, 19, "calibration one byte short"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.why);
        // Filling with 0x11 makes every parameter nonzero, so a reply stored by mistake would show
        // up against the zeroed block.
        Bytes b(k.largo, 0x11);
        Poner<std::uint16_t>(b, 0, k.codigo);
        TConfigMaq c, vacio;
        // memset clears padding as well as fields, which the bytewise comparison below needs.
        std::memset(&c, 0, sizeof c);
        std::memset(&vacio, 0, sizeof vacio);
        EXPECT_EQ(TBromIICodec::DecodificarRespuesta(b.data(), b.size(), c), 0u);
        EXPECT_EQ(0, std::memcmp(&c, &vacio, sizeof c)) << "the block is untouched";
    }
}

namespace {

// Frame 150 as the board sends it: clock at 8, force at 14, status at 16, count at 20, latch at 24, control
// word at 28, control value at 32.
Bytes Datos(std::uint32_t reloj, std::int16_t fuerza, std::uint16_t estado, std::int32_t cuenta,
            std::uint32_t latch, std::uint32_t ctrl, std::int32_t valor) {
    // The widths of the arguments keep the fields apart: the 16-bit force fills bytes 14 and 15,
    // just short of the status at 16. Bytes not written stay 0.
    Bytes b(36, 0);
    Poner<std::uint16_t>(b, 0, 150);
    Poner(b, 8, reloj), Poner(b, 14, fuerza), Poner(b, 16, estado), Poner(b, 20, cuenta), Poner(b, 24, latch);
    Poner(b, 28, ctrl), Poner(b, 32, valor);
    return b;
}

} // namespace

TEST(BromIICodec, DataFrameAppliesTheZerosButNeverTheSigns) {
    const TConfigMaq c = Bloque();
    const TCalibLocal cal = Calib(TCalibLocal::SignoPosTrav | TCalibLocal::SignoFueTrav);
    TMuestraMaquina previo{}, m{};
    // This frame has no predecessor and only fills previo; the next one takes its time and
    // velocity from the differences to it. The clock goes from 0xFFFFFF00 to 0x100, which in
    // unsigned arithmetic is 512 ticks of 10 ns.
    Bytes f = Datos(0xFFFFFF00u, 100, 0, 400, 1000, 0, 360);
    ASSERT_TRUE(TBromIICodec::DecodificarDatos(f.data(), f.size(), previo, nullptr, false, c, cal));
    // The count moves 40, or 10 mm, while the latch advances 100000 ticks, or 1 ms, which gives
    // 10000 mm/s. Velocity uses the latch time and not the frame clock, whose 512 ticks would give
    // another value.
    f = Datos(0x00000100u, 100, 0, 440, 1000 + 100000, TBloqueCtrl::CtrlFuerza, 50);
    ASSERT_TRUE(TBromIICodec::DecodificarDatos(f.data(), f.size(), m, &previo, false, c, cal));

    EXPECT_DOUBLE_EQ(m.Segundos, 512e-8) << "the clock difference across its wrap";
    EXPECT_DOUBLE_EQ(m.Fuerza.Bruta, 100 * 2 * 0.03404 + 1.5);
    EXPECT_DOUBLE_EQ(m.Fuerza.Neta, m.Fuerza.Bruta - 3.0);
    EXPECT_DOUBLE_EQ(m.PosTrav.Neta, 440 * 0.25 - 10.0);
    EXPECT_DOUBLE_EQ(m.PosTrav.VelocidadNeta, 40 * 0.25 / 1e-3);
    // The control word chooses the conversion of the control value: force gain, offset and zero
    // here, position scale and zero for previo, where 360 counts are 80 mm.
    EXPECT_DOUBLE_EQ(m.Ctrl.Valor, 50 * 2 * 0.03404 + 1.5 - 3.0) << "force control, no sign";
    EXPECT_DOUBLE_EQ(previo.Ctrl.Valor, 360 * 0.25 - 10.0) << "position control, no sign";

    // The same frame and predecessor again, with just the restart flag changed, so the 0 comes
    // from the flag.
    ASSERT_TRUE(TBromIICodec::DecodificarDatos(f.data(), f.size(), m, &previo, true, c, cal));
    EXPECT_EQ(m.Segundos, 0.0) << "the time base restarts";
}

TEST(BromIICodec, DataFrameKeepsTheNetVelocityWhenNoTimePassed) {
    const TConfigMaq c = Bloque();
    TMuestraMaquina previo{}, m{};
    previo.PosTrav.Velocidad = previo.PosTrav.VelocidadNeta = 7.0;
    previo.PosTrav.Cuenta = 400;
    previo.PosTrav.TiempoLatch = 1000;
    // The count moved 80 but the latch is still 1000, so there is no time to divide by and the
    // previous 7 is kept.
    Bytes f = Datos(0, 0, 0, 480, 1000, 0, 0);
    ASSERT_TRUE(TBromIICodec::DecodificarDatos(f.data(), f.size(), m, &previo, false, c, Calib()));
    EXPECT_EQ(m.PosTrav.VelocidadNeta, 7.0);
    // Now the latch advances 1000 ticks and a velocity could be worked out, yet the status bit
    // must win and force 0.
    f = Datos(0, 0, TBloquePosicion::EstadoVelCero, 480, 2000, 0, 0);
    ASSERT_TRUE(TBromIICodec::DecodificarDatos(f.data(), f.size(), m, &previo, false, c, Calib()));
    EXPECT_EQ(m.PosTrav.VelocidadNeta, 0.0) << "status bit 1";
}

TEST(BromIICodec, DataFrameRefusesShortOnesAndOtherCodes) {
    TMuestraMaquina m{};
    Bytes f = Datos(0, 0, 0, 0, 0, 0, 0);
    // The buffer holds all 36 bytes; only the length passed in is one short.
    EXPECT_FALSE(TBromIICodec::DecodificarDatos(f.data(), 35, m, nullptr, false, Bloque(), Calib()));
    // Only the code changes and the length is right again, so this refusal rests on the code.
    Poner<std::uint16_t>(f, 0, 151);
    EXPECT_FALSE(TBromIICodec::DecodificarDatos(f.data(), f.size(), m, nullptr, false, Bloque(), Calib()));
}
