// The Brom III driver through its machine, against simulated boards: what reaches a board is read back by
// the board's own decoding, never by the program's codec.

#include "machine/BromIII.h"

#include "machine/Maquina.h"
#include "tests/machine/BancoBrom.h"
#include "tests/machine/BancoKelII.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Boards whose frames carry numbers exact in binary: 0.25 mm per count, 0.5 kgf per count, offset 2 kgf.
TConfigPlacaBromIII PlacaExacta(std::uint16_t numero) {
    // Fields other than the three set here keep the defaults for this number, so tests that read a
    // channel gain of 1 rely on those defaults.
    TConfigPlacaBromIII c = TConfigPlacaBromIII::Defecto(numero);
    c.Escala = 0.25f;
    c.Ganancia = 0.5f;
    c.Offset = 2.0f;
    return c;
}

// A connected bench with nothing left over from connecting: orders are drained and pauses cleared,
// so a test that counts either one sees what it caused itself. The boards are configured before
// Conectar, so the machine starts on the exact calibration.
struct Banco : BancoBromIII {
    explicit Banco(int n = 1) : BancoBromIII(n) {
        for (int i = 0; i < n; ++i) {
            // Board i carries number i + 1, so the board at index 0 is addressed as device 1.
            placa(i).setConfig(PlacaExacta(static_cast<std::uint16_t>(i + 1)));
            placa(i).LocalizarCero();
        }
        // A constructor cannot use the ASSERT macros, because they return from the function. A
        // failed connection is therefore recorded and the test body still runs.
        EXPECT_TRUE(Conectar());
        // Reading the orders also empties the list, here and throughout the tests.
        for (int i = 0; i < n; ++i)
            Ordenes(i);
        pausas.clear();
    }
};

// The one command a step sent; fails the test when it sent none or more.
TOrdenBromIII Unica(std::vector<TOrdenBromIII> o) {
    // The check does not stop the test, so the empty case still needs a value to return. With
    // several orders the first one is returned and the failure stands.
    EXPECT_EQ(o.size(), 1u);
    return o.empty() ? TOrdenBromIII{} : o.front();
}

// Keeps the order of arrival, so tests compare sequences and not just sets of codes.
std::vector<std::uint16_t> Codigos(const std::vector<TOrdenBromIII>& o) {
    std::vector<std::uint16_t> c;
    for (const auto& x : o)
        c.push_back(x.Codigo);
    return c;
}

// If the read fails, the failure is recorded and the word is 0, which looks like every bit clear.
// A check that a bit is off would then pass, so the recorded failure is what counts.
std::uint32_t Palabra(TMaquina& m) {
    std::uint32_t w = 0;
    EXPECT_TRUE(m.getEstadoCtrl(&w));
    return w;
}

// Masks for the status word: 0x2, 0x400, 0x800 and 0x2000. Bit 0 has no name here; the start test
// compares it directly.
constexpr std::uint32_t Moviendo = 1u << 1;
constexpr std::uint32_t PideTabla = 1u << 10;
constexpr std::uint32_t TablaLista = 1u << 11;
constexpr std::uint32_t Subdesborde = 1u << 13;

// Net positions i x 0.25 mm: board counts 0, 1, 2 ... with no local zero.
std::vector<float> Rampa(int n) {
    // Rampa(500) ends at 499 x 0.25 = 124.75 mm, which is board count 499.
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = 0.25f * static_cast<float>(i);
    return v;
}

// What a board must hold after receiving Rampa(n): (0.25 x i) / 0.25 = i. This holds for the scale
// of PlacaExacta with no zero or sign set on the machine.
std::vector<std::int32_t> Cuentas(int n) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = i;
    return v;
}

} // namespace

TEST(BromIII, ConfigurationGroupsRoundTripThroughTheBoard) {
    // One setting is checked from both ends: fijar sends it, enPlaca looks at what the board
    // stored, and leer asks for it back. An error made the same way in encoding and decoding would
    // pass leer but not enPlaca.
    struct Grupo {
        const char* nombre;
        std::function<bool(TMaquina&)> fijar;
        std::function<void(const TConfigPlacaBromIII&)> enPlaca; // the board's own reading
        std::function<void(TMaquina&)> leer;                     // back through the getter
    };
    // The order of the groups matters, because they run on one board and later ones look for
    // values left by earlier ones. The analog word group expects FlagsDisp still 3, the channel 2
    // group expects the gain 0.75, and the channel 3 group expects FlagsFue 1.
    const Grupo grupos[] = {
        {"device word of the main board", [](TMaquina& m) { return m.setConfDisp(0, 3, 1); },
         [](const TConfigPlacaBromIII& c) {
             EXPECT_EQ(c.FlagsDisp, 3);
             EXPECT_EQ(c.FlagsDispAna, 0);
         },
         [](TMaquina& m) {
             std::uint16_t f = 0, n = 0;
             ASSERT_TRUE(m.getConfDisp(0, &f, &n));
             EXPECT_EQ(f, 3);
             EXPECT_EQ(n, 1);
         }},
        {"device word of the analog module", [](TMaquina& m) { return m.setConfDisp(10, 2, 10); },
         [](const TConfigPlacaBromIII& c) {
             EXPECT_EQ(c.FlagsDispAna, 2);
             // The 3 comes from the group before; writing the module's word must leave it alone.
             EXPECT_EQ(c.FlagsDisp, 3);
         },
         [](TMaquina& m) {
             std::uint16_t f = 0, n = 0;
             ASSERT_TRUE(m.getConfDisp(255, &f, &n));
             EXPECT_EQ(f, 2) << "255 reads the analog module's word";
             EXPECT_EQ(n, 10);
         }},
        {"force calibration, gain as its magnitude",
         [](TMaquina& m) { return m.setCalibFuerza(-0.75f, -1.5f); },
         [](const TConfigPlacaBromIII& c) {
             EXPECT_EQ(c.Ganancia, 0.75f);
             // The offset keeps its sign; the gain alone is sent as a magnitude.
             EXPECT_EQ(c.Offset, -1.5f);
         },
         [](TMaquina& m) {
             double g = 0, o = 0;
             ASSERT_TRUE(m.getCalibFuerza(&g, &o));
             EXPECT_EQ(g, 0.75);
             EXPECT_EQ(o, -1.5);
         }},
        {"force flags", [](TMaquina& m) { return m.setFlagsFue(1); },
         [](const TConfigPlacaBromIII& c) { EXPECT_EQ(c.FlagsFue, 1u); },
         [](TMaquina& m) {
             std::uint32_t f = 0;
             ASSERT_TRUE(m.getFlagsFue(&f));
             EXPECT_EQ(f, 1u);
         }},
        {"position scale", [](TMaquina& m) { return m.setCalibPosTrav(-0.125f); },
         [](const TConfigPlacaBromIII& c) { EXPECT_EQ(c.Escala, 0.125f); },
         [](TMaquina& m) {
             double e = 0;
             ASSERT_TRUE(m.getCalibPosTrav(&e));
             EXPECT_EQ(e, 0.125);
         }},
        {"position flags", [](TMaquina& m) { return m.setFlagsPos(6); },
         [](const TConfigPlacaBromIII& c) { EXPECT_EQ(c.FlagsPos, 6u); },
         [](TMaquina& m) {
             std::uint32_t f = 0;
             ASSERT_TRUE(m.getFlagsPos(&f));
             EXPECT_EQ(f, 6u);
         }},
        {"control flags", [](TMaquina& m) { return m.setFlagsCtrl(5); },
         [](const TConfigPlacaBromIII& c) { EXPECT_EQ(c.FlagsCtrl, 5u); },
         [](TMaquina& m) {
             std::uint32_t f = 0;
             ASSERT_TRUE(m.getFlagsCtrl(&f));
             EXPECT_EQ(f, 5u);
         }},
        {"position control", [](TMaquina& m) { return m.setCtrlPos(0.5f, 0.25f); },
         [](const TConfigPlacaBromIII& c) {
             EXPECT_EQ(c.TauPos, 0.5f);
             EXPECT_EQ(c.ErrorPos, 0.25f);
         },
         [](TMaquina& m) {
             float t = 0, e = 0;
             ASSERT_TRUE(m.getCtrlPos(&t, &e));
             EXPECT_EQ(t, 0.5f);
             EXPECT_EQ(e, 0.25f);
         }},
        {"force control", [](TMaquina& m) { return m.setCtrlFue(1, 2, 3, 4); },
         [](const TConfigPlacaBromIII& c) {
             EXPECT_EQ(c.TauFue, 1.0f);
             EXPECT_EQ(c.ErrorFue, 2.0f);
             EXPECT_EQ(c.CorrDeltaT, 3.0f);
             EXPECT_EQ(c.TauFiltro, 4.0f);
         },
         [](TMaquina& m) {
             float a = 0, b = 0, c = 0, d = 0;
             ASSERT_TRUE(m.getCtrlFue(&a, &b, &c, &d));
             // Gathering the four values in vectors checks their order too, since a swap of two
             // would show as a mismatch.
             EXPECT_EQ(std::vector<float>({a, b, c, d}), std::vector<float>({1, 2, 3, 4}));
         }},
        {"drive reference", [](TMaquina& m) { return m.setRefDrive(0.5f, 1.0f, 100.0f); },
         [](const TConfigPlacaBromIII& c) {
             EXPECT_EQ(c.PasoDrive, 0.5f);
             EXPECT_EQ(c.VelMin, 1.0f);
             EXPECT_EQ(c.VelMax, 100.0f);
         },
         [](TMaquina& m) {
             float p = 0, mn = 0, mx = 0;
             ASSERT_TRUE(m.getRefDrive(&p, &mn, &mx));
             EXPECT_EQ(std::vector<float>({p, mn, mx}), std::vector<float>({0.5f, 1.0f, 100.0f}));
         }},
        {"limits: the lower force goes out negated",
         [](TMaquina& m) { return m.setLimites(5, 450, 150, 900); },
         [](const TConfigPlacaBromIII& c) {
             EXPECT_EQ(c.PosMin, 5.0f);
             EXPECT_EQ(c.PosMax, 450.0f);
             // The caller gives 150, the board holds -150, and the getter turns it back to 150.
             // The upper force, 900, travels unchanged.
             EXPECT_EQ(c.FueRev, -150.0f);
             EXPECT_EQ(c.FueFor, 900.0f);
         },
         [](TMaquina& m) {
             float a = 0, b = 0, c = 0, d = 0;
             ASSERT_TRUE(m.getLimites(&a, &b, &c, &d));
             EXPECT_EQ(std::vector<float>({a, b, c, d}), std::vector<float>({5, 450, 150, 900}));
         }},
        {"analog channel 2 calibration, device 10",
         [](TMaquina& m) { return m.setCalibAna(10, 2, -1.5f, 3.0f); },
         [](const TConfigPlacaBromIII& c) {
             EXPECT_EQ(c.Canales[2].Ganancia, 1.5f);
             EXPECT_EQ(c.Canales[2].Offset, 3.0f);
             EXPECT_EQ(c.Ganancia, 0.75f) << "the main board's gain is left";
             EXPECT_EQ(c.Canales[1].Ganancia, 1.0f);
         },
         [](TMaquina& m) {
             float g = 0, o = 0;
             ASSERT_TRUE(m.getCalibAna(10, 2, &g, &o));
             EXPECT_EQ(g, 1.5f);
             EXPECT_EQ(o, 3.0f);
             // The channel reply must not land in the machine's force calibration, so the force
             // gain is read again after it. A null pointer is passed for the offset, which is not
             // wanted here.
             double fg = 0;
             ASSERT_TRUE(m.getCalibFuerza(&fg, nullptr));
             EXPECT_EQ(fg, 0.75);
         }},
        {"analog channel 3 flags", [](TMaquina& m) { return m.setFlagsAna(10, 3, 1); },
         [](const TConfigPlacaBromIII& c) {
             EXPECT_EQ(c.Canales[3].Flags, 1u);
             EXPECT_EQ(c.FlagsFue, 1u);
         },
         [](TMaquina& m) {
             std::uint32_t f = 0;
             ASSERT_TRUE(m.getFlagsAna(10, 3, &f));
             EXPECT_EQ(f, 1u);
         }},
    };
    // Shared by the whole loop, so settings accumulate from group to group.
    Banco b;
    for (const auto& g : grupos) {
        SCOPED_TRACE(g.nombre);
        b.pausas.clear();
        ASSERT_TRUE(g.fijar(b.maquina()));
        // Stops the test before pausas[0] is read from an empty list, and also proves that a
        // setter pauses once.
        ASSERT_EQ(b.pausas.size(), 1u);
        EXPECT_EQ(b.pausas[0].ms, 400u);
        EXPECT_TRUE(b.pausas[0].conBloqueo) << "setters hold the device lock through their pause";
        g.enPlaca(b.placa().getConfig());
        b.pausas.clear();
        // An ASSERT that fails inside leer returns from that lambda alone; the loop then goes on
        // with the checks below.
        g.leer(b.maquina());
        // The number of pauses is left open because leer may call more than one getter, as the
        // channel 2 group does. The first pause is the one examined.
        ASSERT_FALSE(b.pausas.empty());
        EXPECT_FALSE(b.pausas[0].conBloqueo) << "the request waits without the lock, so the reply comes in";
    }
}

TEST(BromIII, StoresReloadsAndLoadsDefaultsOnTheAddressedDevice) {
    Banco b;
    TMaquina& m = b.maquina();
    // Both setters change the working configuration and not the stored one, one on the main board
    // and one on module 10. That difference lets the store, reload and default steps below be told
    // apart.
    ASSERT_TRUE(m.setCtrlPos(0.5f, 0.25f));
    ASSERT_TRUE(m.setCalibAna(10, 0, 2.0f, 1.0f));
    b.pausas.clear();
    ASSERT_TRUE(m.GuardarConfigPlaca(0));
    ASSERT_EQ(b.pausas.size(), 1u);
    EXPECT_EQ(b.pausas[0].ms, 4000u);
    EXPECT_FALSE(b.pausas[0].conBloqueo);
    EXPECT_EQ(b.placa().getConfigGuardada().TauPos, 0.5f);
    EXPECT_EQ(b.placa().getConfigGuardada().Canales[0].Ganancia, 1.0f)
        << "device 0 stores the main board only";

    // Moves the working value away from the stored 0.5, so that the reload has something to undo.
    ASSERT_TRUE(m.setCtrlPos(2.0f, 2.0f));
    ASSERT_TRUE(m.RecargarConfigPlaca(0));
    EXPECT_EQ(b.placa().getConfig().TauPos, 0.5f);
    // Still the 2.0 set on the module at the start: reloading device 0 does not reach the module,
    // whose stored gain is 1.0.
    EXPECT_EQ(b.placa().getConfig().Canales[0].Ganancia, 2.0f);

    ASSERT_TRUE(m.CargarConfigDefecto(10));
    EXPECT_EQ(b.placa().getConfig().Canales[0].Ganancia, 1.0f) << "the module's defaults";
    EXPECT_EQ(b.placa().getConfig().TauPos, 0.5f) << "the main board untouched";
    // Two setters, the store, the third setter, the reload and the defaults, with one command for
    // each call and none in between.
    EXPECT_EQ(Codigos(b.Ordenes()),
              (std::vector<std::uint16_t>{0x1306, 0x1302, 0x130C, 0x1306, 0x130B, 0x130A}));
}

TEST(BromIII, MotionCommandsReachTheBoardInItsCounts) {
    Banco b;
    TMaquina& m = b.maquina();
    // These three settings stay in the machine: the first Unica below would fail if one of them
    // had sent a command. They serve to show where zero and sign enter the conversions.
    m.setCeroPosTrav(10.0);
    m.setSignoPosTrav(-1);
    m.setCeroFueTrav(3.0);

    ASSERT_TRUE(m.MoverVelocidad(1, -2.0, 50.0));
    TOrdenBromIII o = Unica(b.Ordenes());
    EXPECT_TRUE(o.Aceptada) << "device 1 is this board's number";
    EXPECT_EQ(o.Codigo, 0x1101);
    // The -2.0 gives the direction and its size is not sent. The position sign of -1 set above
    // does not turn this to +1.
    EXPECT_EQ(o.Direccion, -1);
    EXPECT_EQ(o.Periodo, 500000) << "10^8 x 0.25 mm / 50 mm/s";

    ASSERT_TRUE(m.MoverAPosicion(0, 90.0, 10.0));
    o = Unica(b.Ordenes());
    EXPECT_EQ(o.Objetivo, -320) << "gross -90 + 10 mm at 0.25 mm per count";
    // 10 mm/s is 40 counts per second, and 40 / 0.008 gives 5000 ticks per second. The other
    // per-tick values in this test follow from the same rate.
    EXPECT_FLOAT_EQ(o.PorTick, 0.008f);

    ASSERT_TRUE(m.MoverAFuerza(0, 50.0, 10.0, 25.0));
    o = Unica(b.Ordenes());
    EXPECT_EQ(o.Codigo, 0x1104);
    EXPECT_EQ(o.Objetivo, 102) << "(50 + 3 - 2) / 0.5";
    // The force rate of 10 kgf/s is 20 counts per second, so 20 / 5000 = 0.004 per tick.
    EXPECT_FLOAT_EQ(o.PorTick, 0.004f);
    // The last argument, 25 mm/s, goes out as a period: 10^8 x 0.25 / 25 = 1000000.
    EXPECT_EQ(o.Periodo, 1000000);

    ASSERT_TRUE(m.BuscarCero(0xFF, 5.0));
    o = Unica(b.Ordenes());
    EXPECT_EQ(o.Disp, 0xFF);
    // 5 mm/s is 20 counts per second, again 0.004 per tick. The address 0xFF passes through
    // unchanged.
    EXPECT_FLOAT_EQ(o.PorTick, 0.004f);

    ASSERT_TRUE(m.DetenerMovimiento(0));
    EXPECT_EQ(Unica(b.Ordenes()).Codigo, 0x1100);
    EXPECT_TRUE(b.pausas.empty()) << "motion commands have no pause";
}

TEST(BromIII, RefusesConversionsUntilAFrameHasArrived) {
    // The plain bench is used because Banco connects in its constructor, and the data frames have
    // to be switched off before that.
    BancoBromIII b;
    b.placa().setEnviarDatos(false);
    ASSERT_TRUE(b.Conectar());
    TMaquina& m = b.maquina();
    EXPECT_FALSE(m.MoverVelocidad(0, 1.0, 5.0));
    EXPECT_FALSE(m.MoverAPosicion(0, 1.0, 5.0));
    EXPECT_FALSE(m.MoverAFuerza(0, 1.0, 1.0, 5.0));
    EXPECT_FALSE(m.BuscarCero(0, 5.0));
    // Two ordinary values, so the refusal can come from nothing but the missing calibration.
    const float tabla[2] = {1.0f, 2.0f};
    EXPECT_FALSE(m.CargarTablaCurva(tabla, 2));
    EXPECT_TRUE(m.DetenerMovimiento(0)) << "stopping needs no calibration";
    // The refused calls must also have sent nothing; the stop is the single order on the board.
    EXPECT_EQ(Codigos(b.Ordenes()), (std::vector<std::uint16_t>{0x1100}));
}

TEST(BromIII, DownloadsA500ValueTableInStepsOf16ChunksThenTheEnd) {
    Banco b;
    // With the bench's own polling off, each download step happens where the test calls Sondear
    // and can be counted.
    b.sondear = false;
    TMaquina& m = b.maquina();
    const std::vector<float> tabla = Rampa(500);
    // Turns a step into chunk sizes, with 0 for an order that is not a data chunk. Sizes, order
    // and the closing command then compare as one vector.
    auto tramos = [](const std::vector<TOrdenBromIII>& o) {
        std::vector<std::size_t> t;
        for (const auto& x : o)
            t.push_back(x.Codigo == 0x1108 ? x.Valores.size() : 0);
        return t;
    };
    // Sixteen elements of 14, so one step carries 16 x 14 = 224 values.
    const std::vector<std::size_t> dieciseis(16, 14);

    // The first step goes out from this call itself, before Sondear has been called. Running the
    // bench then lets the board take the chunks and report whether it wants more.
    ASSERT_TRUE(m.CargarTablaCurva(tabla.data(), 500));
    b.Correr(0.01);
    EXPECT_EQ(tramos(b.Ordenes()), dieciseis) << "224 values at once";
    EXPECT_TRUE(Palabra(m) & PideTabla);

    m.Sondear();
    b.Correr(0.01);
    // 448 of the 500 values are now sent, which leaves 52 for the next step: three chunks of 14
    // and one of 10.
    EXPECT_EQ(tramos(b.Ordenes()), dieciseis);

    m.Sondear();
    b.Correr(0.01);
    EXPECT_EQ(tramos(b.Ordenes()), (std::vector<std::size_t>{14, 14, 14, 10, 0})) << "52 values and the end";
    EXPECT_EQ(b.placa().getTabla(), Cuentas(500));
    EXPECT_FALSE(Palabra(m) & PideTabla);
    EXPECT_TRUE(Palabra(m) & TablaLista);

    m.Sondear();
    // The board's frame now has the request bit clear, so a poll has no reason to send.
    EXPECT_TRUE(b.Ordenes().empty()) << "nothing once the board stops asking";
}

TEST(BromIII, ResendsTheEndWhileTheBoardStillAsks) {
    Banco b;
    b.sondear = false;
    TMaquina& m = b.maquina();
    const std::vector<float> tabla = Rampa(300);
    ASSERT_TRUE(m.CargarTablaCurva(tabla.data(), 300));
    b.Correr(0.01);
    // Discards the first 224 values, so that the list below begins with the second step.
    b.Ordenes();
    m.Sondear(); // the last 76 values and the end, which the board has not read yet
    m.Sondear(); // the newest frame still asks
    // The 76 values left make five chunks of 14 and one of 6, followed by the end. The second poll
    // adds just another end, because no values remain.
    EXPECT_EQ(Codigos(b.Ordenes()),
              (std::vector<std::uint16_t>{0x1108, 0x1108, 0x1108, 0x1108, 0x1108, 0x1108, 0x1109, 0x1109}));
    b.Correr(0.01);
    EXPECT_EQ(b.placa().getTabla(), Cuentas(300)) << "the repeated end adds nothing";
    EXPECT_TRUE(Palabra(m) & TablaLista);
}

TEST(BromIII, RetriesAFailedChunkInsteadOfSkippingIt) {
    Banco b;
    b.sondear = false;
    TMaquina& m = b.maquina();
    const std::vector<float> tabla = Rampa(500);
    ASSERT_TRUE(m.CargarTablaCurva(tabla.data(), 500));
    b.Correr(0.01);
    // The link accepts no bytes of the next write, so the first chunk of the second step fails.
    b.placa().Enlace().limitNextWrite(0); // the next chunk never reaches the board
    m.Sondear();
    b.Correr(0.01);
    EXPECT_EQ(b.placa().getTabla().size(), 224u) << "the step stopped at the failed chunk";
    // The remaining 276 values need two steps, 224 and then 52 with the end, so three polls leave
    // one to spare.
    for (int i = 0; i < 3; ++i) {
        m.Sondear();
        b.Correr(0.01);
    }
    // Skipping the failed chunk would leave out counts 224 to 237 and shift what follows, which a
    // check of the final size alone would not locate.
    EXPECT_EQ(b.placa().getTabla(), Cuentas(500)) << "no gap where the chunk failed";
    EXPECT_TRUE(Palabra(m) & TablaLista);
}

TEST(BromIII, SendsNoTableDataWhileTheBoardIsBusy) {
    Banco b;
    TMaquina& m = b.maquina();
    const std::vector<float> tabla = Rampa(20);
    ASSERT_TRUE(m.CargarTablaCurva(tabla.data(), 20));
    // Polling is on here. Twenty values fit in chunks of 14 and 6 plus the end, so the table is
    // complete well within this time.
    b.Correr(0.02);
    ASSERT_TRUE(Palabra(m) & TablaLista);
    b.Ordenes();
    // The board holds a finished table that has not been started. A second load is refused
    // outright and not queued, and the run below shows that polling does not send it later either.
    EXPECT_FALSE(m.CargarTablaCurva(tabla.data(), 20));
    b.Correr(0.1);
    EXPECT_TRUE(b.Ordenes().empty());
}

TEST(BromIII, RefusesATableThatCannotBeConverted) {
    Banco b;
    TMaquina& m = b.maquina();
    // The first value is good, so this also shows that one bad value rejects the table as a whole
    // and no part of it is sent.
    const float malos[2] = {1.0f, std::nanf("")};
    EXPECT_FALSE(m.CargarTablaCurva(malos, 2));
    EXPECT_FALSE(m.IniciarCurva(0)) << "no table is held";
    EXPECT_TRUE(b.Ordenes().empty());
}

TEST(BromIII, FollowsTheTableOnePointAMillisecondAfterTheStart) {
    Banco b;
    TMaquina& m = b.maquina();
    const std::vector<float> tabla = Rampa(300); // 0 .. 74.75 mm at 250 mm/s
    ASSERT_TRUE(m.CargarTablaCurva(tabla.data(), 300));
    b.Correr(0.2);
    // Kept because the start is acknowledged by a change in bit 0, not by a fixed value; it has to
    // be compared with the word from before.
    const std::uint32_t antes = Palabra(m);
    ASSERT_TRUE(antes & TablaLista);
    ASSERT_TRUE(m.IniciarCurva(0));
    b.Correr(0.1);
    EXPECT_TRUE(Palabra(m) & Moviendo);
    EXPECT_NE(Palabra(m) & 1u, antes & 1u) << "the start is acknowledged";
    // About 100 ms into the run at one point per millisecond; the margin of 2 covers the delay of
    // the start.
    EXPECT_NEAR(static_cast<double>(b.placa().getPuntoTabla()), 100.0, 2.0);
    // Brings the run to 310 ms, past the 300 points of the table.
    b.Correr(0.21);
    const std::uint32_t despues = Palabra(m);
    EXPECT_EQ(despues & (Moviendo | PideTabla | TablaLista), 0u) << "the end clears bits 1, 10 and 11";
    // Gives the position time to settle before it is read. The last point is 299 x 0.25 = 74.75
    // mm.
    b.Correr(0.2);
    double neta = 0;
    ASSERT_TRUE(m.getPosicion(&neta, nullptr));
    EXPECT_NEAR(neta, 74.75, 0.01) << "held at the last point";
}

TEST(BromIII, ReportsAnUnderrunInBit13) {
    Banco b;
    TMaquina& m = b.maquina();
    const std::vector<float> tabla = Rampa(300);
    ASSERT_TRUE(m.CargarTablaCurva(tabla.data(), 300));
    b.Correr(0.2);
    ASSERT_TRUE(m.IniciarCurva(0));
    // Around point 50 of 300, so when motion stops below it cannot be because the table ran out.
    b.Correr(0.05);
    b.placa().ProvocarSubdesborde();
    b.Correr(0.02);
    EXPECT_TRUE(Palabra(m) & Subdesborde);
    EXPECT_FALSE(Palabra(m) & Moviendo);
}

TEST(BromIII, OneStartToAllDevicesRunsEveryBoardOnTheBus) {
    Banco b(2);
    const std::vector<float> tabla = Rampa(100);
    // The tables are loaded through each board's own machine; the start below is what travels over
    // the bus.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(b.maquina(i).CargarTablaCurva(tabla.data(), 100));
    b.Correr(0.1);
    ASSERT_TRUE(b.maquina(0).IniciarCurva(0xFF));
    // 30 ms into a table of 100 points, so both boards should still be moving.
    b.Correr(0.03);
    EXPECT_TRUE(Palabra(b.maquina(0)) & Moviendo);
    EXPECT_TRUE(Palabra(b.maquina(1)) & Moviendo) << "relayed over the bus";
    EXPECT_EQ(b.placa(0).getPuntoTabla(), b.placa(1).getPuntoTabla()) << "in the same millisecond";
    // The load orders of machine 1 are in this list and are fine; the start code is what must be
    // absent.
    for (std::uint16_t codigo : Codigos(b.Ordenes(1)))
        EXPECT_NE(codigo, 0x1106) << "machine 1 sent no start of its own";
}

TEST(BromIII, AStartToDeviceZeroRunsOnlyThatBoard) {
    Banco b(2);
    const std::vector<float> tabla = Rampa(100);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(b.maquina(i).CargarTablaCurva(tabla.data(), 100));
    b.Correr(0.1);
    ASSERT_TRUE(b.maquina(0).IniciarCurva(0));
    b.Correr(0.03);
    EXPECT_TRUE(Palabra(b.maquina(0)) & Moviendo);
    EXPECT_FALSE(Palabra(b.maquina(1)) & Moviendo);
    // Board 1 was ready to run, so its standing still is due to the address and not to a missing
    // table.
    EXPECT_TRUE(Palabra(b.maquina(1)) & TablaLista);
}

TEST(BromIII, ChannelFramesFillTheFourRingsAndOthersAreDropped) {
    Banco b;
    TMaquina& m = b.maquina();
    ASSERT_TRUE(m.setCalibAna(10, 1, 2.0f, 0.5f));
    b.placa().setEntradaAnalogica(1, 3.0f);
    b.Correr(0.05);
    float v[4] = {};
    ASSERT_EQ(m.LeerUltimosValoresCanal(1, v, 4), 4);
    EXPECT_EQ(v[3], 6.5f) << "2 x 3 + 0.5 from the module";

    // Channel frames are stopped and the last ones taken in, so that the counts noted next can
    // change only through the frames made by hand below.
    b.placa().setEnviarCanales(false);
    b.Correr(0.01);
    int antes[4];
    // With a null destination the call is used for its count alone.
    for (int k = 0; k < 4; ++k)
        antes[k] = m.LeerUltimosValoresCanal(k, nullptr, 4096);
    TConfigMaq cfgAntes{}, cfgDespues{};
    ASSERT_TRUE(m.getConfigMaq(&cfgAntes));
    // Channel 4 of the module, in a channel frame and in a calibration reply.
    const std::uint16_t dir = 10 << 8 | 4;
    const float valor = 9.0f;
    for (std::uint16_t codigo : {0x1000, 0x1202}) {
        // The channel frame has 12 bytes and the calibration reply 16. The code is at byte 0, the
        // address at 2 and the value 9 at 8; the other bytes stay zero.
        Bytes f(codigo == 0x1000 ? 12 : 16, 0);
        std::memcpy(f.data(), &codigo, 2);
        std::memcpy(f.data() + 2, &dir, 2);
        std::memcpy(f.data() + 8, &valor, 4);
        b.placa().Enlace().sendFrame(f);
    }
    b.Correr(0.01);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(m.LeerUltimosValoresCanal(k, nullptr, 4096), antes[k]) << "channel 4 is stored nowhere";
    ASSERT_TRUE(m.getConfigMaq(&cfgDespues));
    for (int k = 0; k < 4; ++k) {
        // A calibration reply for channel 4 must not change the gain or offset of the four real
        // channels.
        EXPECT_EQ(cfgDespues.CanalesAna[k].GananciaAna, cfgAntes.CanalesAna[k].GananciaAna) << k;
        EXPECT_EQ(cfgDespues.CanalesAna[k].OffsetAna, cfgAntes.CanalesAna[k].OffsetAna) << k;
    }
}

// The machine's time-aligned readers on real Brom III frames: two boards on one bus stamp the same instants.
TEST(BromIII, AlignsTwoMachinesByBoardTimeAcrossTheWrapOfTheMicrosecondCount) {
    Banco b(2);
    b.bus.setTiempo(0xFFFFFFFFu - 9500u); // wraps after ten frames
    // Drops samples stamped before the clock was moved, so both readers begin on the new time.
    for (int i = 0; i < 2; ++i)
        b.maquina(i).ReiniciarLectores();
    b.Correr(0.02);
    TMaquina& m0 = b.maquina(0);
    TMaquina& m1 = b.maquina(1);
    TMuestraMaquina s0{}, s1{};
    int alineadas = 0;
    bool envuelto = false;
    std::uint32_t previo = 0;
    while (m0.LeerSiguienteMuestra(&s0)) {
        // The readers take signed time. The cast keeps the bits, so the starting stamp 0xFFFFFFFF
        // - 9500 becomes -9501 and the count passes through 0 without a jump.
        const auto t = static_cast<std::int32_t>(s0.TiempoPlaca);
        ASSERT_TRUE(m1.HayMuestraEnTiempo(t));
        ASSERT_TRUE(m1.LeerMuestraEnTiempo(&s1, t));
        EXPECT_EQ(s1.TiempoPlaca, s0.TiempoPlaca);
        // A stamp lower than the one before it marks the wrap.
        envuelto = envuelto || (alineadas > 0 && s0.TiempoPlaca < previo);
        previo = s0.TiempoPlaca;
        ++alineadas;
    }
    EXPECT_GE(alineadas, 19);
    EXPECT_TRUE(envuelto) << "the stamps crossed 2^32 us";

    b.placa(1).setEnviarDatos(false);
    b.Correr(0.01);
    // The loop above emptied this reader, so the sample seen here was taken after board 1 went
    // silent and has no counterpart on the other machine.
    ASSERT_TRUE(m0.VerSiguienteMuestra(&s0));
    EXPECT_FALSE(m1.HayMuestraEnTiempo(static_cast<std::int32_t>(s0.TiempoPlaca)))
        << "a machine that fell behind holds the step back";
}

namespace {

// What one operation did on one model: its result and the codes its board read.
struct Efecto {
    bool ok;
    std::vector<std::uint16_t> codigos;
    // Result and codes must both match, so a call that returns true but sends nothing differs from
    // one that sends.
    bool operator==(const Efecto&) const = default;
};

// The configuration block handed to hacer is used by setConfigMaq and IniciarCiclado; the other
// operations ignore it. The three effects are what each model is expected to show.
struct Operacion {
    const char* nombre;
    std::function<bool(TMaquina&, const TConfigMaq&)> hacer;
    Efecto kelII, bromII, bromIII;
};

// Lets the test library print an effect when a comparison fails. Codes appear in hexadecimal, so
// the 50 written in the table below shows as 0x32.
std::ostream& operator<<(std::ostream& os, const Efecto& e) {
    os << (e.ok ? "true [" : "false [") << std::hex;
    for (std::uint16_t c : e.codigos)
        os << " 0x" << c;
    return os << " ]";
}

// Each machine goes through this list in order, and the order is part of the test: IniciarCurva
// needs the table loaded by the entry before it.
std::vector<Operacion> Operaciones() {
    const std::vector<float> tabla = {1.0f, 2.0f, 3.0f};
    const Efecto no{false, {}};
    // Accepted without sending a command, as when a Brom II takes a curve table. This is different
    // from no, where the call returns false.
    const Efecto siNada{true, {}};
    auto si = [](std::initializer_list<std::uint16_t> c) { return Efecto{true, c}; };
    return {
        {"setConfigMaq", [](TMaquina& m, const TConfigMaq& c) { return m.setConfigMaq(c); }, si({2}), si({1}),
         no},
        {"CargarConfigDefecto", [](TMaquina& m, const TConfigMaq&) { return m.CargarConfigDefecto(0); },
         si({5}), no, si({0x130A})},
        {"RecargarConfigPlaca", [](TMaquina& m, const TConfigMaq&) { return m.RecargarConfigPlaca(0); },
         si({4}), si({4}), si({0x130B})},
        {"GuardarConfigPlaca", [](TMaquina& m, const TConfigMaq&) { return m.GuardarConfigPlaca(0); },
         si({3}), si({3}), si({0x130C})},
        {"setCarreraMin", [](TMaquina& m, const TConfigMaq&) { return m.setCarreraMin(5.0f); }, si({10}),
         siNada, siNada},
        {"getCalibFuerza", [](TMaquina& m, const TConfigMaq&) { return m.getCalibFuerza(nullptr, nullptr); },
         si({0x1312}), si({0x1312}), si({0x1312})},
        {"setCalibFuerza", [](TMaquina& m, const TConfigMaq&) { return m.setCalibFuerza(1.0f, 0.0f); },
         si({2}), si({1}), si({0x1302})},
        {"setFlagsFue", [](TMaquina& m, const TConfigMaq&) { return m.setFlagsFue(0); }, no, no,
         si({0x1304})},
        {"setCalibPosTrav", [](TMaquina& m, const TConfigMaq&) { return m.setCalibPosTrav(0.001f); }, si({2}),
         si({1}), si({0x1301})},
        {"setFlagsPos", [](TMaquina& m, const TConfigMaq&) { return m.setFlagsPos(2); }, no, no,
         si({0x1303})},
        {"setFlagsCtrl", [](TMaquina& m, const TConfigMaq&) { return m.setFlagsCtrl(0); }, no, no,
         si({0x1305})},
        {"setCtrlPos", [](TMaquina& m, const TConfigMaq&) { return m.setCtrlPos(0.01f, 0.01f); }, no, no,
         si({0x1306})},
        {"setCtrlFue", [](TMaquina& m, const TConfigMaq&) { return m.setCtrlFue(1, 1, 1, 1); }, no, no,
         si({0x1307})},
        {"setRefDrive", [](TMaquina& m, const TConfigMaq&) { return m.setRefDrive(0.5f, 1, 100); }, no, no,
         si({0x1308})},
        {"setLimites", [](TMaquina& m, const TConfigMaq&) { return m.setLimites(0, 450, 100, 100); }, no, no,
         si({0x1309})},
        {"setCalibPosAmort", [](TMaquina& m, const TConfigMaq&) { return m.setCalibPosAmort(0.001f); },
         si({2}), no, no},
        {"setFlagsAna", [](TMaquina& m, const TConfigMaq&) { return m.setFlagsAna(10, 0, 0); }, no, no,
         si({0x1304})},
        {"DetenerMovimiento", [](TMaquina& m, const TConfigMaq&) { return m.DetenerMovimiento(0); }, si({50}),
         si({50}), si({0x1100})},
        {"MoverVelocidad", [](TMaquina& m, const TConfigMaq&) { return m.MoverVelocidad(0, 1.0, 5.0); },
         si({52}), si({52}), si({0x1101})},
        {"BuscarCero", [](TMaquina& m, const TConfigMaq&) { return m.BuscarCero(0, 5.0); }, si({61}),
         si({61}), si({0x110A})},
        {"MoverAPosicion", [](TMaquina& m, const TConfigMaq&) { return m.MoverAPosicion(0, 1.0, 5.0); },
         si({53}), si({53}), si({0x1102})},
        {"MoverAFuerza", [](TMaquina& m, const TConfigMaq&) { return m.MoverAFuerza(0, 1.0, 1.0, 5.0); },
         si({55}), si({55}), si({0x1104})},
        {"DetenerCiclado", [](TMaquina& m, const TConfigMaq&) { return m.DetenerCiclado(); }, si({100}), no,
         no},
        {"IniciarCiclado",
         [](TMaquina& m, const TConfigMaq& c) {
             // The middle of the range reported by the machine itself, so the frequency is within
             // limits whatever they are.
             return m.IniciarCiclado((c.OrdenFrecMin + c.OrdenFrecMax) / 2);
         },
         si({101}), no, no},
        {"IrAReposo", [](TMaquina& m, const TConfigMaq&) { return m.IrAReposo(); }, si({105}), no, no},
        {"CargarTablaCurva",
         [tabla](TMaquina& m, const TConfigMaq&) { return m.CargarTablaCurva(tabla.data(), 3); }, siNada,
         siNada, si({0x1108, 0x1109})},
        {"IniciarCurva", [](TMaquina& m, const TConfigMaq&) { return m.IniciarCurva(0); }, siNada, siNada,
         si({0x1106})},
        // Last: on a Kel II or Brom II these forget the replies received and no reply follows.
        {"setConfDisp", [](TMaquina& m, const TConfigMaq&) { return m.setConfDisp(0, 0, 1); }, no, no,
         si({0x1300})},
        {"setCalibAna", [](TMaquina& m, const TConfigMaq&) { return m.setCalibAna(10, 0, 1, 0); }, no, no,
         si({0x1302})},
    };
}

// Exactly one of brom and kel must be set. The callable ordenes returns the codes read since its
// last call and clears them.
template <class Leer>
std::vector<Efecto> Aplicar(TMaquina& m, BancoBrom* brom, BancoKelII* kel, Leer ordenes) {
    // Read once before the first operation, so setConfigMaq sends back the configuration the
    // machine had on connecting.
    TConfigMaq bloque{};
    EXPECT_TRUE(m.getConfigMaq(&bloque));
    std::vector<Efecto> efectos;
    for (const auto& op : Operaciones()) {
        // Throws away what is pending, so that codes from the previous operation are not counted
        // against this one.
        ordenes();
        const bool ok = op.hacer(m, bloque);
        brom ? brom->Correr(0.05) : kel->Correr(0.05); // the board reads it and answers
        efectos.push_back({ok, ordenes()});
    }
    return efectos;
}

// Needs nothing from an order but its Codigo, so it serves both the Kel II and the Brom benches.
template <class Orden> std::vector<std::uint16_t> CodigosDe(const std::vector<Orden>& o) {
    std::vector<std::uint16_t> c;
    for (const auto& x : o)
        c.push_back(x.Codigo);
    return c;
}

} // namespace

TEST(MaquinaPorModelo, SendsOnlyWhatTheConnectedBoardTakes) {
    // Aplicar builds its own copy of the list; results and expectations match by position because
    // both come from the same function.
    const std::vector<Operacion> ops = Operaciones();
    std::vector<Efecto> kelII, bromII, bromIII, desconectada;
    {
        BancoKelII b;
        ASSERT_TRUE(b.Conectar());
        kelII = Aplicar(b.maquina, nullptr, &b, [&] { return CodigosDe(b.Ordenes()); });
    }
    {
        BancoBromII b;
        ASSERT_TRUE(b.Conectar());
        bromII = Aplicar(b.maquina, &b, nullptr, [&] { return CodigosDe(b.Ordenes()); });
    }
    {
        // This bench connects in its constructor, so there is no Conectar call here.
        Banco b;
        bromIII = Aplicar(b.maquina(), &b, nullptr, [&] { return CodigosDe(b.Ordenes()); });
    }
    {
        // Declared before the machine and so destroyed after it, which keeps the directory in
        // place for the machine's whole life.
        TempDir dir;
        TMaquina m(AnsiString(dir.file("")), 0);
        // There is no board to read codes from, so the empty list is put in by hand and the result
        // is what gets tested.
        for (const auto& op : ops)
            desconectada.push_back({op.hacer(m, TConfigMaq{}), {}});
    }
    for (std::size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE(ops[i].nombre);
        EXPECT_EQ(kelII[i], ops[i].kelII) << "Kel II";
        EXPECT_EQ(bromII[i], ops[i].bromII) << "Brom II";
        EXPECT_EQ(bromIII[i], ops[i].bromIII) << "Brom III";
        // This includes the calls that succeed silently on a connected board: setCarreraMin
        // returns true on a Brom III but must return false here.
        EXPECT_EQ(desconectada[i], (Efecto{false, {}})) << "not connected";
    }
}
