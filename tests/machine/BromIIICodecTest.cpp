// The Brom III payloads from byte arrays: commands read back at their offsets, replies, channel and data
// frames built here byte by byte.

#include "machine/BromIIICodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The result depends on T alone: the same four bytes at offset 12 are a period as std::int32_t and
// a rate as float, so the caller must know the command's layout.
template <class T> T En(const TPayloadPlaca& p, std::size_t o) {
    T v;
    std::memcpy(&v, p.Bytes + o, sizeof v);
    return v;
}

// Overwrites in place and never extends the vector; the frame has to be built at full size first.
template <class T> void Poner(Bytes& b, std::size_t o, T v) {
    std::memcpy(b.data() + o, &v, sizeof v);
}

// A board frame: code, address, board time, then the parameters from byte 8.
Bytes Trama(std::uint16_t codigo, int disp, int canal, std::size_t params) {
    // The address word holds the device in its high byte and the channel in its low byte: device
    // 10, channel 2 is 0x0A02. The fixed time 123456 is nonzero so that a test can tell whether it
    // was read or wrongly left in a command.
    Bytes b(8 + params, 0);
    Poner<std::uint16_t>(b, 0, codigo);
    Poner<std::uint16_t>(b, 2, static_cast<std::uint16_t>(disp << 8 | canal));
    Poner<std::uint32_t>(b, 4, 123456);
    return b;
}

// Four bytes per value after the 8-byte header, so the length follows from the list: four values
// make 24 bytes, and dropping one gives a frame that is too short.
Bytes Reales(std::uint16_t codigo, int disp, int canal, std::initializer_list<float> v) {
    Bytes b = Trama(codigo, disp, canal, 4 * v.size());
    std::size_t o = 8;
    for (float f : v)
        Poner(b, o, f), o += 4;
    return b;
}

// Exact in binary: 0.25 mm per count, 0.5 kgf per count, offset 2 kgf.
constexpr TBromIIICodec::TCalibTrama Calib{0.25, 0.5, 2.0};
constexpr std::int32_t PeriodoMax = std::numeric_limits<std::int32_t>::max();

// memset clears padding too, so that whole blocks can be compared byte by byte.
TConfigMaq Vacio() {
    TConfigMaq c;
    std::memset(&c, 0, sizeof c);
    return c;
}

} // namespace

TEST(BromIIICodec, MotionCommandsConvertWithTheFramesCalibration) {
    struct Caso {
        const char* why;
        std::function<bool(TPayloadPlaca&)> armar;
        std::uint16_t codigo, direccion;
        std::uint8_t largo;
        std::int32_t i8;
        // Holds either kind of field: a double represents each 32-bit period exactly, and rates
        // are narrowed to float when compared.
        double x12; // i32 period (0x1101) or f32 per tick
        std::int32_t i16;
    };
    // No local zero enters here: 100 mm / 0.25 = 400 counts. Rates are counts per 0.2 ms, so 10
    // mm/s is 40 counts/s x 0.0002 = 0.008, and 10 kgf/s at 0.5 kgf per count is 0.004. Device 3
    // is sent as 0x0300 and 0xFF as 0xFF00. A target of 1e6 kgf would be 1999996 counts, so it
    // stops at 32767.
    const Caso casos[] = {
        {"0x1101: 10^8 x 0.25 / 50 mm/s per count, to device 3",
         [](TPayloadPlaca& p) { return TBromIIICodec::MoverVelocidad(p, 3, -1.0, 50.0, Calib); }, 0x1101,
         0x0300, 16, -1, 500000, 0},
        {"0x1101: speed 0 is the slowest period",
         [](TPayloadPlaca& p) { return TBromIIICodec::MoverVelocidad(p, 0, 1.0, 0.0, Calib); }, 0x1101, 0, 16,
         1, PeriodoMax, 0},
        {"0x1102: 100 mm at 10 mm/s",
         [](TPayloadPlaca& p) { return TBromIIICodec::MoverAPosicion(p, 0, 100.0, 10.0, Calib); }, 0x1102, 0,
         16, 400, 0.008, 0},
        {"0x1102: the target saturates at the 30-bit range",
         [](TPayloadPlaca& p) { return TBromIIICodec::MoverAPosicion(p, 0xFF, -1e12, 10.0, Calib); }, 0x1102,
         0xFF00, 16, -1073741823, 0.008, 0},
        {"0x1104: (52 - 2) / 0.5 counts, no address",
         [](TPayloadPlaca& p) { return TBromIIICodec::MoverAFuerza(p, 52.0, 10.0, 25.0, Calib); }, 0x1104, 0,
         20, 100, 0.004, 1000000},
        {"0x1104: a force beyond 16 bits sends the range's end",
         [](TPayloadPlaca& p) { return TBromIIICodec::MoverAFuerza(p, 1e6, 10.0, 0.0, Calib); }, 0x1104, 0,
         20, 32767, 0.004, PeriodoMax},
        {"0x1104: and below it",
         [](TPayloadPlaca& p) { return TBromIIICodec::MoverAFuerza(p, -1e6, 10.0, 25.0, Calib); }, 0x1104, 0,
         20, -32768, 0.004, 1000000},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.why);
        TPayloadPlaca p;
        ASSERT_TRUE(k.armar(p));
        EXPECT_EQ(p.Largo, k.largo);
        EXPECT_EQ(En<std::uint16_t>(p, 0), k.codigo);
        EXPECT_EQ(En<std::uint16_t>(p, 2), k.direccion);
        // Bytes 4 to 7 hold the board time in received frames; a command must leave them 0.
        EXPECT_EQ(En<std::uint32_t>(p, 4), 0u);
        EXPECT_EQ(En<std::int32_t>(p, 8), k.i8);
        // 0x1101 carries an integer period at byte 12 where the other motion commands of the table
        // carry a float rate, so reading it with the wrong type would compare meaningless bits.
        if (k.codigo == 0x1101) {
            EXPECT_EQ(En<std::int32_t>(p, 12), static_cast<std::int32_t>(k.x12));
        } else {
            EXPECT_FLOAT_EQ(En<float>(p, 12), static_cast<float>(k.x12));
        }
        // Only the 20-byte force command reaches byte 16; in the 16-byte ones that offset lies
        // past the payload and its content means nothing.
        if (k.largo == 20) {
            EXPECT_EQ(En<std::int32_t>(p, 16), k.i16);
        }
    }
    TPayloadPlaca p;
    // 5 mm/s is 20 counts/s, x 0.0002 = 0.004, and device 10 goes in the high address byte. There
    // is no limit period, so the payload ends at byte 12.
    ASSERT_TRUE(TBromIIICodec::BuscarCero(p, 10, 5.0, Calib));
    EXPECT_EQ(p.Largo, 12);
    EXPECT_EQ(En<std::uint16_t>(p, 2), 0x0A00);
    EXPECT_FLOAT_EQ(En<float>(p, 8), 0.004f);
}

TEST(BromIIICodec, RefusesMotionUntilAFrameGaveItsCalibration) {
    // Scale and gain are divisors, and 0 in them means no calibration is known yet. The second set
    // has a scale but no gain, so it separates the force conversion from the position ones.
    const TBromIIICodec::TCalibTrama ninguna{0.0, 0.0, 0.0};
    const TBromIIICodec::TCalibTrama sinGanancia{0.25, 0.0, 0.0};
    const float tabla[1] = {1.0f};
    TPayloadPlaca p;
    EXPECT_FALSE(TBromIIICodec::MoverVelocidad(p, 0, 1.0, 5.0, ninguna));
    EXPECT_FALSE(TBromIIICodec::MoverAPosicion(p, 0, 1.0, 5.0, ninguna));
    EXPECT_FALSE(TBromIIICodec::MoverAFuerza(p, 1.0, 1.0, 5.0, ninguna));
    EXPECT_FALSE(TBromIIICodec::MoverAFuerza(p, 1.0, 1.0, 5.0, sinGanancia));
    EXPECT_FALSE(TBromIIICodec::BuscarCero(p, 0, 5.0, ninguna));
    EXPECT_FALSE(TBromIIICodec::TramoTabla(p, tabla, 1, ninguna));
    // From here on the calibration is valid, so each refusal comes from the negative argument
    // alone.
    EXPECT_FALSE(TBromIIICodec::MoverVelocidad(p, 0, 1.0, -5.0, Calib)) << "negative speed";
    EXPECT_FALSE(TBromIIICodec::MoverAPosicion(p, 0, 1.0, -5.0, Calib));
    EXPECT_FALSE(TBromIIICodec::MoverAFuerza(p, 1.0, -1.0, 5.0, Calib)) << "negative rate";
    EXPECT_FALSE(TBromIIICodec::MoverAFuerza(p, 1.0, 1.0, -5.0, Calib)) << "negative limit speed";
    EXPECT_FALSE(TBromIIICodec::BuscarCero(p, 0, -5.0, Calib));
}

TEST(BromIIICodec, TableChunksRoundHalvesAwayFromZero) {
    // At 0.25 mm per count: -0.5, +0.5, +0.4 and -0.4 counts, then far beyond the 30-bit range.
    const float v[] = {-0.125f, 0.125f, 0.1f, -0.1f, 1e12f, -1e12f};
    TPayloadPlaca p;
    ASSERT_TRUE(TBromIIICodec::TramoTabla(p, v, 6, Calib));
    EXPECT_EQ(p.Largo, 8 + 4 * 6);
    EXPECT_EQ(En<std::uint16_t>(p, 0), 0x1108);
    const std::int32_t esperado[] = {-1, 1, 0, 0, 1073741823, -1073741823};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(En<std::int32_t>(p, 8 + 4 * i), esperado[i]) << i;

    // 14 points fill 8 + 14 x 4 = 64 bytes and a 15th would need 68. The array has 15 entries so
    // that the refused call still names real data, and an empty chunk is refused as well.
    const float quince[15] = {};
    EXPECT_TRUE(TBromIIICodec::TramoTabla(p, quince, 14, Calib));
    EXPECT_EQ(p.Largo, 64);
    EXPECT_FALSE(TBromIIICodec::TramoTabla(p, quince, 15, Calib)) << "at most 14 a chunk";
    EXPECT_FALSE(TBromIIICodec::TramoTabla(p, quince, 0, Calib));
}

TEST(BromIIICodec, SetCommandsAndHeadersHaveTheBoardsLayouts) {
    auto reales = [](std::uint16_t c, int d, int k, std::initializer_list<float> v) {
        return Reales(c, d, k, v);
    };
    // Flags travel as one unsigned 32-bit word, which Reales cannot build because it writes
    // floats.
    auto palabra = [](std::uint16_t c, int d, int k, std::uint32_t w) {
        Bytes b = Trama(c, d, k, 4);
        Poner(b, 8, w);
        return b;
    };
    struct Caso {
        std::function<void(TPayloadPlaca&)> armar;
        Bytes esperado;
    };
    // 0x1300 packs two 16-bit values into the four bytes at 8 and 10, so it needs its own frame.
    Bytes disp = Trama(0x1300, 10, 0, 4);
    Poner<std::uint16_t>(disp, 8, 3), Poner<std::uint16_t>(disp, 10, 7);
    // The expected bytes come from the same builders as the board's frames, since both directions
    // share the 8-byte header. The lower force limit is sent with its sign, -150.
    const Caso casos[] = {
        {[](TPayloadPlaca& p) { TBromIIICodec::SetConfDisp(p, 10, 3, 7); }, disp},
        {[](TPayloadPlaca& p) { TBromIIICodec::SetCalibPos(p, 0.25f); }, reales(0x1301, 0, 0, {0.25f})},
        {[](TPayloadPlaca& p) { TBromIIICodec::SetCalibFuerza(p, 10, 2, 1.5f, -3.0f); },
         reales(0x1302, 10, 2, {1.5f, -3.0f})},
        {[](TPayloadPlaca& p) { TBromIIICodec::SetFlagsPos(p, 6); }, palabra(0x1303, 0, 0, 6)},
        {[](TPayloadPlaca& p) { TBromIIICodec::SetFlagsFue(p, 10, 3, 1); }, palabra(0x1304, 10, 3, 1)},
        {[](TPayloadPlaca& p) { TBromIIICodec::SetFlagsCtrl(p, 7); }, palabra(0x1305, 0, 0, 7)},
        {[](TPayloadPlaca& p) { TBromIIICodec::SetCtrlPos(p, 0.5f, 0.25f); },
         reales(0x1306, 0, 0, {0.5f, 0.25f})},
        {[](TPayloadPlaca& p) { TBromIIICodec::SetCtrlFue(p, 1, 2, 3, 4); },
         reales(0x1307, 0, 0, {1, 2, 3, 4})},
        {[](TPayloadPlaca& p) { TBromIIICodec::SetRefDrive(p, 1, 2, 3); }, reales(0x1308, 0, 0, {1, 2, 3})},
        {[](TPayloadPlaca& p) { TBromIIICodec::SetLimites(p, 1, 2, -150, 4); },
         reales(0x1309, 0, 0, {1, 2, -150, 4})},
        {[](TPayloadPlaca& p) { TBromIIICodec::Simple(p, 0x130C, 10); }, Trama(0x130C, 10, 0, 0)},
        {[](TPayloadPlaca& p) { TBromIIICodec::Simple(p, 0x1106, 0xFF); }, Trama(0x1106, 0xFF, 0, 0)},
    };
    for (const auto& k : casos) {
        TPayloadPlaca p;
        k.armar(p);
        Bytes esperado = k.esperado;
        Poner<std::uint32_t>(esperado, 4, 0); // commands carry no time
        // Comparing whole vectors cut at Largo checks the length too: a missing or extra trailing
        // byte fails even when all the fields agree.
        EXPECT_EQ(Bytes(p.Bytes, p.Bytes + p.Largo), esperado) << std::hex << En<std::uint16_t>(p, 0);
    }
}

TEST(BromIIICodec, RepliesGoToTheMainBoardOrTheAnalogModuleByDevice) {
    // One block serves the whole test, so each reply lands on what the earlier ones stored, and a
    // write to the wrong place shows in a field expected to be still 0.
    TConfigMaq c = Vacio();
    // Device 10 is the analog module: the channel in the low address byte picks the entry of
    // CanalesAna, and a handled reply returns its own code.
    Bytes r = Reales(0x1202, 10, 2, {1.5f, -3.0f});
    EXPECT_EQ(TBromIIICodec::DecodificarRespuesta(r.data(), r.size(), c), 0x1202);
    EXPECT_EQ(c.CanalesAna[2].GananciaAna, 1.5f);
    EXPECT_EQ(c.CanalesAna[2].OffsetAna, -3.0f);
    EXPECT_EQ(c.GananciaFuerza, 0.0f) << "the main board's gain is left";

    // Channel 3 is a valid analog index, so the gain of CanalesAna[3] staying 0 proves that the
    // device decides and not the channel.
    r = Reales(0x1202, 1, 3, {2.5f, 0.5f});
    EXPECT_EQ(TBromIIICodec::DecodificarRespuesta(r.data(), r.size(), c), 0x1202);
    EXPECT_EQ(c.GananciaFuerza, 2.5f) << "any other device is the main board, whatever the channel";
    EXPECT_EQ(c.CanalesAna[3].GananciaAna, 0.0f);

    // The identity reply is split by device in the same way; the number is the second 16-bit
    // value, at byte 10.
    Bytes d = Trama(0x1200, 10, 0, 4);
    Poner<std::uint16_t>(d, 8, 1), Poner<std::uint16_t>(d, 10, 10);
    ASSERT_EQ(TBromIIICodec::DecodificarRespuesta(d.data(), d.size(), c), 0x1200);
    EXPECT_EQ(c.DispAna.Numero, 10);
    EXPECT_EQ(c.Disp.Numero, 0);

    r = Reales(0x1208, 1, 0, {5, 450, -150, 900});
    ASSERT_EQ(TBromIIICodec::DecodificarRespuesta(r.data(), r.size(), c), 0x1208);
    EXPECT_EQ(c.LimitFueRev, 150.0) << "the lower force limit comes back a magnitude";
    EXPECT_EQ(c.LimitPosMax, 450.0);

    // This reply mixes an integer and a float: flags at byte 8, scale at byte 12.
    Bytes f = Trama(0x1201, 1, 0, 8);
    Poner<std::uint32_t>(f, 8, 6), Poner(f, 12, 0.25f);
    ASSERT_EQ(TBromIIICodec::DecodificarRespuesta(f.data(), f.size(), c), 0x1201);
    EXPECT_EQ(c.FlagsPos, 6u);
    EXPECT_EQ(c.EscalaPosTrav, 0.25f);
}

TEST(BromIIICodec, DropsRepliesItCannotPlace) {
    struct Caso {
        Bytes trama;
        const char* why;
    };
    // The channel indexes an array of four, so 4 is the first value past its end and must be
    // refused before anything is stored. The last frame starts with the bytes of code 0x1202 in
    // little-endian order but stops within the address.
    const Caso casos[] = {
        {Reales(0x1202, 10, 4, {1, 2}), "analog channel 4 does not exist"},
        {Reales(0x1203, 10, 255, {1}), "nor does channel 255"},
        {Reales(0x1204, 10, 0, {1}), "the analog module has no control flags"},
        {Reales(0x1206, 1, 0, {1, 2, 3}), "force control one value short"},
        {Reales(0x1209, 1, 0, {1}), "no such reply"},
        {Bytes{0x02, 0x12, 0x00}, "shorter than a header"},
    };
    for (const auto& k : casos) {
        TConfigMaq c = Vacio();
        const TConfigMaq antes = c;
        // 0 stands for a reply that was not used, and none of the accepted codes is 0. The block
        // must also stay as it was, since a partly stored reply would leave mixed settings.
        EXPECT_EQ(TBromIIICodec::DecodificarRespuesta(k.trama.data(), k.trama.size(), c), 0) << k.why;
        EXPECT_EQ(0, std::memcmp(&c, &antes, sizeof c)) << k.why;
    }
}

TEST(BromIIICodec, ChannelFramesComeOnlyFromTheAnalogModulesFourChannels) {
    Bytes f = Trama(0x1000, 10, 3, 4);
    Poner(f, 8, 12.5f);
    // -1 is no valid channel, so the check for 3 cannot pass unless the decoder wrote it.
    int canal = -1;
    std::uint32_t tiempo = 0, bits = 0;
    ASSERT_TRUE(TBromIIICodec::DecodificarCanal(f.data(), f.size(), canal, tiempo, bits));
    EXPECT_EQ(canal, 3);
    EXPECT_EQ(tiempo, 123456u);
    float v;
    // The decoder hands over the raw 32 bits and leaves their reading as a float to its caller;
    // with no arithmetic between, the exact comparison with 12.5 holds.
    std::memcpy(&v, &bits, sizeof v);
    EXPECT_EQ(v, 12.5f) << "the 32 bits as they came";

    // 12 is the full length, 8 + 4, so these two are refused for the address alone: channel 4 is
    // one past the last, and device 1 is not the analog module.
    EXPECT_FALSE(TBromIIICodec::DecodificarCanal(Trama(0x1000, 10, 4, 4).data(), 12, canal, tiempo, bits));
    EXPECT_FALSE(TBromIIICodec::DecodificarCanal(Trama(0x1000, 1, 0, 4).data(), 12, canal, tiempo, bits));
    EXPECT_FALSE(TBromIIICodec::DecodificarCanal(f.data(), 11, canal, tiempo, bits)) << "short";
}

namespace {

// Data frame 0x1010: time at 4, force count at 10, gain 12, offset 16, status 20, count 24, latch 28,
// scale 32, control word 36, control value 40.
Bytes Datos(int disp, std::uint32_t us, std::int16_t fuerza, std::int32_t cuenta, std::uint32_t latch,
            std::uint32_t ctrl, std::int32_t valor) {
    // The header and 36 parameter bytes make 44. Trama has already put its fixed time at byte 4,
    // so the frame's own time must be written after it.
    Bytes b = Trama(0x1010, disp, 0, 36);
    Poner(b, 4, us), Poner(b, 10, fuerza), Poner(b, 12, 0.5f), Poner(b, 16, 2.0f);
    Poner<std::uint16_t>(b, 20, 0x34), Poner(b, 24, cuenta), Poner(b, 28, latch), Poner(b, 32, 0.25f);
    Poner(b, 36, ctrl), Poner(b, 40, valor);
    return b;
}

} // namespace

TEST(BromIIICodec, DataFrameCarriesItsOwnCalibrationAndTakesTheLocalSigns) {
    // Both signs are set and, unlike on the Brom II, they must turn the net values. The zero comes
    // off before the sign: -(52 - 3) = -49 kgf and -(110 - 10) = -100 mm.
    const TCalibLocal cal{TCalibLocal::SignoPosTrav | TCalibLocal::SignoFueTrav, 10.0f, 3.0f, 0.0f, 1.0f};
    TMuestraMaquina previo{}, m{};
    Bytes f = Datos(1, 1000, 100, 400, 100000, 0, 80);
    ASSERT_TRUE(TBromIIICodec::DecodificarDatos(f.data(), f.size(), previo, nullptr, cal));
    // Device 0xFF is accepted just like device 1. Between the frames the count moves 40, or 10 mm,
    // and the latch 100000 ticks of 10 ns, or 1 ms: 10000 mm/s, negative once the sign is applied.
    f = Datos(0xFF, 2000, 100, 440, 200000, TBloqueCtrl::CtrlFuerza, 60);
    ASSERT_TRUE(TBromIIICodec::DecodificarDatos(f.data(), f.size(), m, &previo, cal));

    EXPECT_EQ(m.TiempoPlaca, 2000u);
    EXPECT_EQ(m.Fuerza.Ganancia, 0.5f);
    EXPECT_EQ(m.Fuerza.Offset, 2.0f);
    EXPECT_EQ(m.PosTrav.Escala, 0.25f);
    EXPECT_EQ(m.PosTrav.Estado, 0x34);
    EXPECT_DOUBLE_EQ(m.Fuerza.Bruta, 100 * 0.5 + 2.0);
    EXPECT_DOUBLE_EQ(m.Fuerza.Neta, -(52.0 - 3.0));
    EXPECT_DOUBLE_EQ(m.PosTrav.Neta, -(440 * 0.25 - 10.0));
    EXPECT_DOUBLE_EQ(m.PosTrav.VelocidadNeta, -(40 * 0.25 / 1e-3));
    // Value 60 is read as force, 30 + 2 - 3 = 29, and value 80 in the first frame as position, 20
    // - 10 = 10; the control word picks which, and both then change sign.
    EXPECT_DOUBLE_EQ(m.Ctrl.Valor, -(60 * 0.5 + 2.0 - 3.0)) << "force control";
    EXPECT_DOUBLE_EQ(previo.Ctrl.Valor, -(80 * 0.25 - 10.0)) << "position control";
    EXPECT_EQ(m.Contador, 0u) << "the 10 ns counter is not this board's";
}

TEST(BromIIICodec, DataFrameIsRefusedFromTheAnalogModuleOrShort) {
    TMuestraMaquina m{};
    // The frame is complete at 44 bytes, so its device, 10, is the reason for the refusal; the
    // next one has a valid device and is passed one byte short.
    Bytes f = Datos(10, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(TBromIIICodec::DecodificarDatos(f.data(), f.size(), m, nullptr, TCalibLocal{}));
    f = Datos(1, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(TBromIIICodec::DecodificarDatos(f.data(), 43, m, nullptr, TCalibLocal{}));
}
