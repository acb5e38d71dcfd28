/*
 * Runs a TMaquina against a simulated Kel II bench and checks its calibration file, its copy of
 * the board's configuration block, its motion flags and its command curves. Most tests connect a
 * BancoKelII, call the machine, then look at what came out: Ordenes hands over the commands sent
 * since it was last called, and pausas holds the waits the machine asked for. Both pile up between
 * steps, so a test empties them before the step it measures. Replies can also be fed by hand
 * through the simulated link, which is how a test controls when the block becomes complete. The
 * file tests need no board, just a temporary directory.
 */
#include "machine/Maquina.h"

#include "records/Senales.h"
#include "tests/machine/BancoKelII.h"
#include "tests/records/RecordBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A reply of the Kel II board, as it would send it, for the replies a test feeds by hand.
std::vector<std::uint8_t> Respuesta(std::uint16_t codigo, std::size_t parametros) {
    // The reply code goes in bytes 0 and 1, a zero word in bytes 2 and 3, and the parameters start
    // at byte 4.
    RecordBytes r;
    r.put<std::uint16_t>(0, codigo).put<std::uint16_t>(2, 0);
    // Codes 200, 223 and 232 get nonzero parameters; any other code is sent with parameters of all
    // zeros.
    switch (codigo) {
    case 200:
        r.put<float>(4, 1.0f).put<float>(8, 0.0f).put<float>(12, 0.001f).put<float>(16, 0.001f);
        break;
    case 223:
        r.put<float>(4, 1638.4f).put<std::int32_t>(8, 13107).put<std::int32_t>(12, 3);
        break;
    case 232:
        r.put<float>(4, 0.0127f).put<std::int32_t>(8, 1073742).put<std::int32_t>(12, 4295);
        break;
    default:
        break;
    }
    // Pads with zeros up to the 4 header bytes plus parametros: code 224 with 12 parameter bytes
    // holds 4 bytes here and gets 12 more, 16 in all. The subtraction is unsigned, so parametros
    // must be no smaller than what the switch wrote, or the length would wrap to a huge value.
    r.fill(r.size(), 4 + parametros - r.size(), 0);
    return {r.bytes().begin(), r.bytes().end()};
}

} // namespace

// Fixes the layout byte by byte, because files already saved can be read back only while the
// offsets stay put.
TEST(Maquina, MachineFileIsTheConnectionRecordThenTheLocalCalibration) {
    TempDir dir;
    // The machine index counts from 0 and the file name from 1, so index 3 gives Maquina4.cfg.
    TMaquina m(AnsiString(dir.file("")), 3);
    EXPECT_EQ(m.getNombreArchivo(), AnsiString(dir.file("Maquina4.cfg")));
    TParamConexion p{};
    p.Modo = 2;
    p.Baudios = 1041667;
    p.setNumSerie("ABC123");
    p.setDescripcion("KELII");
    m.setParamConexion(p);
    m.setSignoFueAmort(-1);
    // The zeros and the minimum stroke are stored as 32-bit floats. These values are exact in
    // binary, so the comparisons below can ask for equality.
    m.setCeroPosTrav(1.25);
    m.setCeroFueTrav(-2.5);
    m.setCeroFueAmort(3.0);
    m.setTrackCarreraMin(0.75);
    ASSERT_TRUE(m.GuardarCfg());

    const std::vector<unsigned char> f = dir.read("Maquina4.cfg");
    // 96 bytes of connection record, 4 of sign flags and four floats of 4 bytes: 96 + 4 + 16 =
    // 116.
    ASSERT_EQ(f.size(), 116u);
    RecordBytes b;
    b.append(f);
    EXPECT_EQ(b.get<std::uint32_t>(0), 2u);
    EXPECT_EQ(b.get<std::uint32_t>(4), 1041667u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data() + 16), 6), "ABC123");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data() + 32), 5), "KELII");
    // A set bit means a negative sign. Only the damper force sign was made negative, which gives
    // bit 2, value 0x4.
    EXPECT_EQ(b.get<std::uint32_t>(96), 0x4u);
    EXPECT_EQ(b.get<float>(100), 1.25f);
    EXPECT_EQ(b.get<float>(104), -2.5f);
    EXPECT_EQ(b.get<float>(108), 3.0f);
    EXPECT_EQ(b.get<float>(112), 0.75f);
}

// Loading is all or nothing: a file one byte short is treated like no file, and both the
// connection and the calibration go back to their defaults.
TEST(Maquina, ShortOrMissingMachineFileRestoresTheDefaults) {
    struct Row {
        long bytes; // -1: no file
        bool ok;
        const char* why;
    };
    const Row rows[] = {
        {-1, false, "missing"},    {0, false, "empty"},  {96, false, "no local calibration"},
        {115, false, "one short"}, {116, true, "exact"}, {200, true, "longer: its first 116 bytes"},
    };
    for (const auto& r : rows) {
        TempDir dir;
        if (r.bytes >= 0) {
            RecordBytes f(static_cast<std::size_t>(r.bytes));
            // Only files that can hold the whole record get real values, each different from its
            // default, so a successful load cannot be mistaken for a reset.
            if (r.bytes >= 116) {
                f.put<std::uint32_t>(0, 1).put<std::uint32_t>(4, 115200).putText(8, "COM3");
                f.put<std::uint32_t>(96, 0x3).put<float>(100, 4.5f).put<float>(112, 2.0f);
            }
            // The surplus bytes are nonzero, so that reading past byte 116 has a chance to show.
            if (r.bytes > 116) f.fill(116, static_cast<std::size_t>(r.bytes) - 116, 0xEE);
            dir.write("Maquina1.cfg", f.bytes());
        }
        TMaquina m(AnsiString(dir.file("")), 0);
        // Put in place before loading so that a failed load must actively reset it: the 0.0
        // expected below would not appear if the old value were just left alone.
        m.setCeroPosTrav(9.0);
        EXPECT_EQ(m.CargarCfg(), r.ok) << r.why;
        const TParamConexion p = m.getParamConexion();
        if (r.ok) {
            EXPECT_EQ(p.Modo, 1u) << r.why;
            EXPECT_EQ(p.getPuerto(), AnsiString("COM3")) << r.why;
            // The flags word 0x3 has bits 0 and 1 set, which makes both traverse signs negative.
            EXPECT_EQ(m.getSignoPosTrav(), -1) << r.why;
            EXPECT_EQ(m.getSignoFueTrav(), -1) << r.why;
            EXPECT_EQ(m.getCeroPosTrav(), 4.5) << r.why;
            EXPECT_EQ(m.getTrackCarreraMin(), 2.0) << r.why;
        } else {
            EXPECT_EQ(p.Modo, 2u) << r.why;
            EXPECT_EQ(p.Baudios, 1041667u) << r.why;
            EXPECT_TRUE(p.getNumSerie().IsEmpty()) << r.why;
            EXPECT_EQ(m.getSignoPosTrav(), 1) << r.why;
            EXPECT_EQ(m.getCeroPosTrav(), 0.0) << r.why;
            EXPECT_EQ(m.getTrackCarreraMin(), 1.0) << r.why;
        }
    }
}

TEST(Maquina, SignSettersTakeZeroAsPositive) {
    TempDir dir;
    TMaquina m(AnsiString(dir.file("")), 0);
    using Get = int (TMaquina::*)();
    using Set = void (TMaquina::*)(int);
    // Pointers to members let one loop put the three getter and setter pairs through the same
    // sequence.
    const std::pair<Get, Set> signos[] = {{&TMaquina::getSignoPosTrav, &TMaquina::setSignoPosTrav},
                                          {&TMaquina::getSignoFueTrav, &TMaquina::setSignoFueTrav},
                                          {&TMaquina::getSignoFueAmort, &TMaquina::setSignoFueAmort}};
    for (const auto& [get, set] : signos) {
        (m.*set)(-5);
        // The size of the argument is dropped: -5 is kept as -1. Starting from a negative sign
        // also makes the next check prove that 0 really changes it.
        EXPECT_EQ((m.*get)(), -1);
        (m.*set)(0);
        EXPECT_EQ((m.*get)(), 1);
        (m.*set)(-1);
        (m.*set)(3);
        EXPECT_EQ((m.*get)(), 1);
    }
}

// Feeds the replies one at a time and checks that the block stays incomplete until the last one,
// 232, has been handled.
TEST(Maquina, BlockIsCompleteOnlyOnceEveryReplyOfTheMaskArrived) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    ASSERT_TRUE(b.maquina.getConfigCompleta());
    // Forgets which replies have arrived, so the block counts as incomplete although the link
    // stays open.
    b.maquina.ReiniciarMuestras();
    EXPECT_FALSE(b.maquina.getConfigCompleta());
    // Throws away the commands sent while connecting, so the emptiness check below concerns the
    // refused setter alone.
    b.Ordenes();
    EXPECT_FALSE(b.maquina.setCalibPosTrav(0.5f)) << "a rewrite needs the whole block";
    EXPECT_TRUE(b.Ordenes().empty());

    struct Row {
        std::uint16_t codigo;
        std::size_t parametros;
    };
    // Each row is a reply code with its parameter length in bytes, without the 4-byte header.
    const Row todas[] = {{200, 16}, {210, 4},  {211, 4},  {212, 4}, {220, 16}, {221, 8},
                         {222, 16}, {223, 12}, {230, 12}, {231, 8}, {232, 12}};
    // The checks come before the reply is fed, so each round tests the state left by the earlier
    // ones. A null output is no obstacle here, since the getters must already refuse for lack of a
    // complete block.
    for (const auto& r : todas) {
        EXPECT_FALSE(b.maquina.getConfigCompleta()) << "before " << r.codigo;
        EXPECT_FALSE(b.maquina.getCalibFuerza(nullptr, nullptr)) << "before " << r.codigo;
        EXPECT_FALSE(b.maquina.getErrorFrec(nullptr)) << "before " << r.codigo;
        // A Brom II reply adds a bit that is not in the Kel II mask: the board must not count it.
        b.placa.Enlace().sendFrame(Respuesta(224, 12));
        b.placa.Enlace().sendFrame(Respuesta(r.codigo, r.parametros));
        b.Bombear();
    }
    EXPECT_TRUE(b.maquina.getConfigCompleta());
    TConfigMaq c{};
    EXPECT_TRUE(b.maquina.getConfigMaq(&c));
    // Matches the 1.0f that Respuesta puts at byte 4 of reply 200.
    EXPECT_EQ(c.GananciaFuerza, 1.0f);
}

// A setter that does send makes the stored block stale until the board is read again. One that
// sends nothing must not, or the machine would wait for replies that nobody asked for.
TEST(Maquina, ASetterThatSendsNothingKeepsTheBlockComplete) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    ASSERT_TRUE(b.maquina.getConfigCompleta());
    b.Ordenes();
    // Device and analog settings exist only on the Brom III: a Kel II is sent nothing, so its block stays
    // valid.
    EXPECT_FALSE(b.maquina.setConfDisp(0, 1, 2));
    EXPECT_FALSE(b.maquina.setCalibAna(10, 0, 2.0f, 0.0f));
    EXPECT_TRUE(b.Ordenes().empty());
    EXPECT_TRUE(b.maquina.getConfigCompleta());
}

TEST(Maquina, AnUnconnectedMachineAnswersFalseAndNeverPauses) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    ASSERT_TRUE(b.maquina.Desconectar());
    // Clears the waits noted while connecting and disconnecting, so that the final check sees
    // those of the operations below alone.
    b.pausas.clear();
    TMaquina& m = b.maquina;
    float f = 0;
    double d = 0;
    std::uint32_t w = 0;
    std::uint16_t h = 0;
    TConfigMaq c{};
    std::unique_ptr<float[]> curva;
    const float pos[] = {0, 1};
    // Each operation is reduced to a bool so one loop can check them all. GenerarCurvaComando
    // returns a point count, or -1 when it refuses, hence the comparison with 0.
    const std::function<bool()> ops[] = {
        [&] { return m.getConfigCompleta(); },
        [&] { return m.getConfigMaq(&c); },
        [&] { return m.setConfigMaq(c); },
        [&] { return m.CargarConfigDefecto(0); },
        [&] { return m.RecargarConfigPlaca(0); },
        [&] { return m.GuardarConfigPlaca(0); },
        [&] { return m.getCarreraMin(&f); },
        [&] { return m.setCarreraMin(1); },
        [&] { return m.PedirCarreraMin(); },
        [&] { return m.getConfDisp(0, &h, &h); },
        [&] { return m.getCalibFuerza(&d, &d); },
        [&] { return m.getFlagsFue(&w); },
        [&] { return m.getCalibPosTrav(&d); },
        [&] { return m.getFlagsPos(&w); },
        [&] { return m.getFlagsCtrl(&w); },
        [&] { return m.getCtrlPos(&f, &f); },
        [&] { return m.getCtrlFue(&f, &f, &f, &f); },
        [&] { return m.getRefDrive(&f, &f, &f); },
        [&] { return m.getLimites(&f, &f, &f, &f); },
        [&] { return m.getCalibAna(10, 0, &f, &f); },
        [&] { return m.getFlagsAna(10, 0, &w); },
        [&] { return m.getCalibPosAmort(&d); },
        [&] { return m.getFrecPosic(&d); },
        [&] { return m.setCalibFuerza(1, 0); },
        [&] { return m.setCalibPosTrav(1); },
        [&] { return m.setCalibPosAmort(1); },
        [&] { return m.setFlagsPos(1); },
        [&] { return m.getTravPosAbsEnab(); },
        [&] { return m.getCompHaciaAbajo(); },
        [&] { return m.DetenerMovimiento(0); },
        [&] { return m.MoverVelocidad(0, 1, 1); },
        [&] { return m.BuscarCero(0, 1); },
        [&] { return m.MoverAPosicion(0, 1, 1); },
        [&] { return m.MoverAFuerza(0, 1, 1, 1); },
        [&] { return m.DetenerCiclado(); },
        [&] { return m.IniciarCiclado(1); },
        [&] { return m.IniciarCicladoMedicion(1); },
        [&] { return m.IrAReposo(); },
        [&] { return m.CargarTablaCurva(pos, 2); },
        [&] { return m.IniciarCurva(0); },
        [&] { return m.GenerarCurvaComando(curva, pos, 2, 0.01, 1) >= 0; },
    };
    for (std::size_t i = 0; i < std::size(ops); ++i)
        EXPECT_FALSE(ops[i]()) << "operation " << i;
    EXPECT_TRUE(b.pausas.empty());
    // The motion flags are the exception: they can be read without a connection, and the refused
    // motion requests above must have left them at 0.
    EXPECT_TRUE(m.getFlagsMovimiento(&w));
    EXPECT_EQ(w, 0u) << "the flags change only on a connected machine";
}

// The flags record what was asked of the machine, so a request that returns false can still change
// them.
TEST(Maquina, MotionFlagsFollowTheRequestsNotTheBoard) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    TMaquina& m = b.maquina;
    struct Row {
        const char* why;
        std::function<bool()> op;
        bool enviado;
        std::uint32_t flags;
    };
    // The rows share one machine, so each expected value builds on the row before. Bit 0 is set by
    // the traverse move and cleared by its stop; bit 1 is set by cycling and cleared by its stop:
    // 0x1, then 0x3, 0x2 after the traverse stops, 0x0 after cycling stops. Going to rest sets bit
    // 1 again and starting a curve adds bit 0, giving 0x3. Reordering the rows changes the
    // expected values.
    const Row rows[] = {
        {"velocity", [&] { return m.MoverVelocidad(0, 1, 5); }, true, 0x1},
        {"cycling below the minimum frequency: refused, flag set all the same",
         [&] { return m.IniciarCiclado(0.0); }, false, 0x3},
        {"stop traverse", [&] { return m.DetenerMovimiento(0); }, true, 0x2},
        {"direction 0 leaves the flags", [&] { return m.MoverVelocidad(0, 0, 5); }, false, 0x2},
        {"stop cycling", [&] { return m.DetenerCiclado(); }, true, 0x0},
        {"to rest", [&] { return m.IrAReposo(); }, true, 0x2},
        {"curve start: nothing to send on this board", [&] { return m.IniciarCurva(0); }, true, 0x3},
        {"negative speed: refused, flag set", [&] { return m.MoverVelocidad(0, 1, -1); }, false, 0x3},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.op(), r.enviado) << r.why;
        std::uint32_t w = 0;
        ASSERT_TRUE(m.getFlagsMovimiento(&w));
        EXPECT_EQ(w, r.flags) << r.why;
    }
    EXPECT_FALSE(m.getFlagsMovimiento(nullptr));
}

// A getter sends its request, waits, and then answers from the stored block. It therefore succeeds
// here even though the board rejects the request, because the block was already complete.
TEST(Maquina, GroupGettersSendTheBromIIIRequestWhateverTheBoard) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    TConfigMaq c{};
    // Kept as the reference for the limits compared at the end.
    ASSERT_TRUE(b.maquina.getConfigMaq(&c));
    b.Ordenes();
    TMaquina& m = b.maquina;
    float f[4] = {};
    double d[2] = {};
    std::uint32_t w = 0;
    std::uint16_t h[2] = {};
    struct Row {
        const char* why;
        std::function<bool()> op;
        std::uint16_t codigo;
        std::uint16_t direccion;
    };
    // The address has the device in its high byte and the channel in its low byte: device 10,
    // channel 2 is 10 * 256 + 2 = 0x0A02. The position and force groups that belong to no device
    // use 0.
    const Row rows[] = {
        {"device word", [&] { return m.getConfDisp(10, &h[0], &h[1]); }, 0x1310, 0x0A00},
        {"traverse scale", [&] { return m.getCalibPosTrav(&d[0]); }, 0x1311, 0},
        {"position flags", [&] { return m.getFlagsPos(&w); }, 0x1311, 0},
        {"force calibration", [&] { return m.getCalibFuerza(&d[0], &d[1]); }, 0x1312, 0},
        {"analog channel 2", [&] { return m.getCalibAna(10, 2, &f[0], &f[1]); }, 0x1312, 0x0A02},
        {"force flags", [&] { return m.getFlagsFue(&w); }, 0x1313, 0},
        {"analog flags 3", [&] { return m.getFlagsAna(10, 3, &w); }, 0x1313, 0x0A03},
        {"control flags", [&] { return m.getFlagsCtrl(&w); }, 0x1314, 0},
        {"position control", [&] { return m.getCtrlPos(&f[0], &f[1]); }, 0x1315, 0},
        {"force control", [&] { return m.getCtrlFue(&f[0], &f[1], &f[2], &f[3]); }, 0x1316, 0},
        {"drive reference", [&] { return m.getRefDrive(&f[0], &f[1], &f[2]); }, 0x1317, 0},
        {"limits", [&] { return m.getLimites(&f[0], &f[1], &f[2], &f[3]); }, 0x1318, 0},
    };
    for (const auto& r : rows) {
        b.pausas.clear();
        EXPECT_TRUE(r.op()) << r.why;
        const std::vector<TOrdenKelII> o = b.Ordenes();
        ASSERT_EQ(o.size(), 1u) << r.why;
        EXPECT_EQ(o[0].Codigo, r.codigo) << r.why;
        EXPECT_FALSE(o[0].Aceptada) << "a Kel II board does not know it: " << r.why;
        ASSERT_EQ(o[0].Payload.size(), 8u) << r.why;
        // The address is sent low byte first: bytes 0x02 and 0x0A make 0x0A02.
        EXPECT_EQ(o[0].Payload[2] | o[0].Payload[3] << 8, r.direccion) << r.why;
        ASSERT_EQ(b.pausas.size(), 1u);
        // One wait of 400 ms per request, the time a board is given to answer before the block is
        // read.
        EXPECT_EQ(b.pausas[0].ms, 400u);
    }
    // Valid channels are 0 to 3, so 4 is the first one refused.
    EXPECT_FALSE(m.getCalibAna(10, 4, &f[0], &f[1])) << "only four analog channels";
    EXPECT_TRUE(b.Ordenes().empty()) << "refused before the request";
    ASSERT_TRUE(m.getLimites(&f[0], &f[1], &f[2], &f[3]));
    // The getter delivers floats, so the block's values are narrowed in the same way before asking
    // for equality.
    EXPECT_EQ(f[0], static_cast<float>(c.LimitPosMin));
    EXPECT_EQ(f[1], static_cast<float>(c.LimitPosMax));
    EXPECT_EQ(f[2], static_cast<float>(c.LimitFueRev));
    EXPECT_EQ(f[3], static_cast<float>(c.LimitFueFor));
}

// The minimum stroke does not belong to the block, so it can be read while the block is
// incomplete, but it needs a fresh reply on each call.
TEST(Maquina, MinimumStrokeIsAskedForAndReadWithoutTheReadbackRule) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    ASSERT_TRUE(b.maquina.setCarreraMin(3.5f));
    b.Correr(0.01);
    b.maquina.ReiniciarMuestras(); // the block counts as incomplete now
    float carrera = 0;
    // The board answers request 30 with reply 20 while the request waits.
    ASSERT_TRUE(b.maquina.getCarreraMin(&carrera));
    EXPECT_EQ(carrera, 3.5f);

    // A board that leaves the request unanswered gives no value, not the one received before.
    b.placa.setResponderCarreraMin(false);
    EXPECT_FALSE(b.maquina.getCarreraMin(&carrera));
    b.placa.setResponderCarreraMin(true);
    // Answers are switched on again first, so the failed write of 0 bytes is the only thing left
    // that can make this call fail.
    b.placa.Enlace().limitNextWrite(0);
    EXPECT_FALSE(b.maquina.getCarreraMin(&carrera)) << "the request did not go out";
}

namespace {

// A connected bench that remembers the time constant the board reported. It uses EXPECT because
// the ASSERT macros return from the function, which a constructor does not allow.
struct BancoCurva : BancoKelII {
    BancoCurva() {
        EXPECT_TRUE(Conectar());
        TConfigMaq c{};
        EXPECT_TRUE(maquina.getConfigMaq(&c));
        tauBloque = c.CtrlPos_Tau;
    }
    double tauBloque = 0;
};

} // namespace

TEST(Maquina, CommandCurveWithoutAnAnswerIsTheResampledCurve) {
    BancoCurva b;
    // With a time constant of 0 the compensation would vanish by itself and the test would prove
    // nothing.
    ASSERT_GT(b.tauBloque, 0.0);
    const float pos[] = {0.0f, 1.0f, 3.0f};
    std::unique_ptr<float[]> curva;
    // The 1 ms grid of the series helpers: 20 or 21 points, as the steps add up.
    const std::int32_t n = RemuestrearUniforme(nullptr, 0, pos, 0.001, 3, 0.01);
    // Called with no output buffer, the helper just counts the points, so the test follows its
    // rounding instead of assuming 20 or 21.
    ASSERT_GE(n, 20);
    ASSERT_EQ(b.maquina.GenerarCurvaComando(curva, pos, 3, 0.01, 2.0), n);
    ASSERT_TRUE(curva);
    // The input points are 10 ms apart, so the first stretch climbs 1 mm in 10 steps of 0.1, and
    // the second 2 mm in 10 steps of 0.2. Point 10 belongs to both and is checked twice, at 1.0.
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(curva[i], 0.1f * i, 1e-5) << i;
    for (int i = 10; i < n; ++i)
        EXPECT_NEAR(curva[i], 1.0f + 0.2f * (i - 10), 1e-5) << i;
    TConfigMaq c{};
    ASSERT_TRUE(b.maquina.getConfigMaq(&c));
    EXPECT_EQ(c.CtrlPos_Tau, b.tauBloque) << "the machine's block keeps the board's time constant";
}

// The reply is queued before the call but not yet handled, so the machine can meet it only during
// the wait that follows its own request.
TEST(Maquina, CommandCurveCompensatesWithTheTimeConstantThatArrivedInThePause) {
    BancoCurva b;
    // A position-control reply of 0.01 s that comes in while the request waits.
    RecordBytes r;
    r.put<std::uint16_t>(0, 221).put<std::uint16_t>(2, 0).put<std::int32_t>(4, 50).put<std::int32_t>(8, 10);
    // The second integer, 10, is the time constant in milliseconds, which gives the 0.01 s used
    // below.
    b.placa.Enlace().sendFrame(r.bytes().data(), r.size());
    const float pos[] = {0.0f, 1.0f};
    std::unique_ptr<float[]> curva;
    const std::int32_t n = RemuestrearUniforme(nullptr, 0, pos, 0.001, 2, 0.01);
    ASSERT_GE(n, 10);
    ASSERT_EQ(b.maquina.GenerarCurvaComando(curva, pos, 2, 0.01, 2.0), n);
    // The same curve without compensation, as the base for the comparison.
    std::vector<float> plana(static_cast<std::size_t>(n));
    RemuestrearUniforme(plana.data(), n, pos, 0.001, 2, 0.01);
    // Derivative 100 mm/s x 0.01 s x 2 on every point but the first and the last.
    EXPECT_NEAR(curva[0], plana[0], 1e-5);
    for (int i = 1; i < n - 1; ++i)
        EXPECT_NEAR(curva[i], plana[i] + 2.0f, 1e-4) << i;
    // The end points get no compensation, so the command starts and finishes on the requested
    // positions.
    EXPECT_EQ(curva[n - 1], plana[n - 1]);
}

TEST(Maquina, CommandCurveRefusesWhatItCannotResample) {
    BancoCurva b;
    b.pausas.clear();
    const float pos[] = {0.0f, 1.0f};
    // Starts with an array in place, so that the check below can tell an emptied output from one
    // that was empty all along.
    std::unique_ptr<float[]> curva(new float[1]);
    EXPECT_EQ(b.maquina.GenerarCurvaComando(curva, nullptr, 2, 0.01, 1), -1);
    EXPECT_FALSE(curva) << "the output is emptied";
    EXPECT_EQ(b.maquina.GenerarCurvaComando(curva, pos, 0, 0.01, 1), -1);
    EXPECT_EQ(b.maquina.GenerarCurvaComando(curva, pos, 2, 0.0, 1), -1);
    // From here the arguments are valid and the incomplete block is the one reason left to refuse.
    b.maquina.ReiniciarMuestras();
    EXPECT_EQ(b.maquina.GenerarCurvaComando(curva, pos, 2, 0.01, 1), -1) << "incomplete block";
    EXPECT_TRUE(b.pausas.empty()) << "refused before any request";
}
