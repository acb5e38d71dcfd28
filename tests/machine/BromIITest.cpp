// The Brom II driver through its machine, against the simulated board: what reaches the board is read back
// by the board's own decoding, never by the program's codec.

#include "machine/BromII.h"

#include "machine/Maquina.h"
#include "tests/machine/BancoBrom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A board whose numbers come out exact in binary: 2 x 0.03404 kgf per count, offset 1.5 kgf, 0.25 mm per
// count, drive velocities of 25 mm/s (10^6 x 10 ns per count) down to 0.3 mm/s.
TConfigPlacaBromII PlacaExacta() {
    // The values are chosen so that conversions can be checked by hand: travel counts are 0.25 mm,
    // so LimPos1 = 400 is 100 mm, and 400 kgf is (400 - 1.5) / 0.06808 = 5853.4, held as 5853.
    // Changing one of them shifts the expected numbers in the tests below.
    TConfigPlacaBromII c = TConfigPlacaBromII::Defecto();
    c.Ganancia = 2.0f;
    c.Offset = 1.5f;
    c.EscalaAmort = 0.5f;
    c.EscalaTrav = 0.25f;
    c.FlagsFue = 1;
    c.FlagsPos = 0x2;
    c.FlagsCtrl = 0x6;
    c.FuerzaMax = 5853;  // 400 kgf
    c.FuerzaMin = -3694; // 250 kgf
    c.LimPos1 = 400;     // 100 mm
    c.LimPos2 = 40;      // 10 mm
    c.TauPos = 50;
    c.ErrorPos = 2;
    c.TauFue = 100;
    c.ErrorFue = 29;
    c.CorrDeltaT = 5;
    c.TauFiltro = 250;
    c.PasoDrive = 2.0f;
    c.PeriodoVelMax = 1000000;
    c.PeriodoVelMin = 83333333;
    return c;
}

struct Banco : BancoBromII {
    // The board gets its block before Conectar, so the configuration read while connecting is this
    // one. The checks are EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // constructor. The last two statements throw away what connecting left behind, so a test sees
    // just its own orders and pauses.
    Banco() {
        placa.setConfig(PlacaExacta());
        placa.LocalizarCero();
        EXPECT_TRUE(Conectar());
        EXPECT_TRUE(maquina.getConfigCompleta());
        Ordenes();
        pausas.clear();
    }
};

// Calling front() on an empty vector is undefined, so a missing order yields a zeroed one: the
// count check has already failed by then and the test can go on. ASSERT is not possible here
// because the function returns a value.
TOrdenBromII Unica(std::vector<TOrdenBromII> o) {
    EXPECT_EQ(o.size(), 1u);
    return o.empty() ? TOrdenBromII{} : o.front();
}

constexpr double F = 2 * 0.03404; // kgf per force count at gain 2

} // namespace

TEST(BromII, ConfigurationRoundTripsThroughTheBoardFieldByField) {
    Banco b;
    TConfigMaq c{};
    ASSERT_TRUE(b.maquina.getConfigMaq(&c));
    EXPECT_EQ(c.GananciaFuerza, 2.0f);
    EXPECT_EQ(c.OffsetFuerza, 1.5f);
    EXPECT_EQ(c.EscalaPosTrav, 0.25f);
    EXPECT_EQ(c.EscalaPosAmort, 0.5f);
    EXPECT_EQ(c.FlagsFue, 1u);
    EXPECT_EQ(c.FlagsCtrl, 0x6u);
    EXPECT_NEAR(c.LimitFueFor, F * 5853 + 1.5, 1e-9);
    // The reverse limit is signed on the board and a magnitude in TConfigMaq: -3694 x 0.06808 +
    // 1.5 = -249.99 is read as 249.99.
    EXPECT_NEAR(c.LimitFueRev, std::abs(F * -3694 + 1.5), 1e-9);
    EXPECT_DOUBLE_EQ(c.LimitPosMax, 100.0);
    EXPECT_DOUBLE_EQ(c.LimitPosMin, 10.0);
    // Time constants are counted in ticks of 0.2 ms: 50 x 0.0002 = 0.01 s, and below 250 x 0.0002
    // = 0.05 s.
    EXPECT_DOUBLE_EQ(c.CtrlPos_Tau, 0.01);
    EXPECT_DOUBLE_EQ(c.CtrlPos_ErrorFinal, 0.5);
    EXPECT_DOUBLE_EQ(c.CtrlFue_TauFiltro, 0.05);
    EXPECT_DOUBLE_EQ(c.PasoOrdenDrive, 0.5);
    // Velocity is 10^8 x mm per count / period, here 10^8 x 0.25 / 10^6 = 25. The minimum needs a
    // wider tolerance because its period was cut to a whole number.
    EXPECT_NEAR(c.OrdenVelMax, 25.0, 1e-9);
    EXPECT_NEAR(c.OrdenVelMin, 0.3, 1e-8);

    c.LimitPosMax = 200;
    c.LimitFueRev = 100;
    c.CtrlPos_Tau = 0.02;
    c.PasoOrdenDrive = 0.25;
    c.OrdenVelMax = 50;
    c.FlagsPos = 0x6; // zero at the upper end: the position limits go negated and exchanged
    ASSERT_TRUE(b.maquina.setConfigMaq(c));
    ASSERT_EQ(b.pausas.size(), 1u);
    EXPECT_EQ(b.pausas[0].ms, 400u);
    EXPECT_TRUE(b.pausas[0].conBloqueo);
    const TConfigPlacaBromII p = b.placa.getConfig();
    // 10 / 0.25 = 40 and 200 / 0.25 = 800, both negated. The exchange keeps LimPos1 the greater of
    // the two, as 400 and 40 were before.
    EXPECT_EQ(p.LimPos1, -40);
    EXPECT_EQ(p.LimPos2, -800);
    EXPECT_EQ(p.FuerzaMin, -1491) << "(-100 - 1.5) / (2 x 0.03404), rounded";
    EXPECT_EQ(p.TauPos, 100);
    EXPECT_EQ(p.PasoDrive, 1.0f);
    EXPECT_EQ(p.PeriodoVelMax, 500000) << "10^8 x 0.25 / 50";
    EXPECT_EQ(p.PeriodoVelMin, 83333333);
    EXPECT_EQ(p.Ganancia, 2.0f);

    EXPECT_FALSE(b.maquina.getConfigCompleta()) << "until the board has answered again";
    b.Correr(0.02);
    TConfigMaq leido{};
    ASSERT_TRUE(b.maquina.getConfigMaq(&leido));
    EXPECT_DOUBLE_EQ(leido.LimitPosMax, 200.0);
    EXPECT_DOUBLE_EQ(leido.LimitPosMin, 10.0);
    // The limit went out as a whole number of counts, so it can come back up to half a count away:
    // -1491 gives 100.007.
    EXPECT_NEAR(leido.LimitFueRev, 100.0, F / 2);
    EXPECT_DOUBLE_EQ(leido.CtrlPos_Tau, 0.02);
    EXPECT_DOUBLE_EQ(leido.PasoOrdenDrive, 0.25);
    EXPECT_NEAR(leido.OrdenVelMax, 50.0, 1e-9);
    EXPECT_EQ(leido.FlagsPos, 0x6u);
}

TEST(BromII, RewritesTheBlockForACalibrationOnlyWhenItIsComplete) {
    Banco b;
    ASSERT_TRUE(b.maquina.setCalibFuerza(-3.0f, 0.5f));
    TConfigPlacaBromII p = b.placa.getConfig();
    EXPECT_EQ(p.Ganancia, 3.0f) << "the gain's magnitude";
    EXPECT_EQ(p.Offset, 0.5f);
    EXPECT_EQ(p.EscalaTrav, 0.25f) << "the rest of the block as it was";
    EXPECT_EQ(p.LimPos1, 400);
    b.Ordenes();

    // Writing one scale sends the whole block, so it needs a complete copy of the rest. After the
    // previous write that copy is pending again, and the call must refuse without sending an
    // order.
    EXPECT_FALSE(b.maquina.setCalibPosTrav(0.5f)) << "the block is incomplete until the replies";
    EXPECT_TRUE(b.Ordenes().empty());
    b.Correr(0.02);
    ASSERT_TRUE(b.maquina.setCalibPosTrav(0.5f));
    EXPECT_EQ(b.placa.getConfig().EscalaTrav, 0.5f);
    EXPECT_EQ(b.placa.getConfig().Ganancia, 3.0f);
}

TEST(BromII, MotionCommandsAddTheZeroAndNeverTheSign) {
    Banco b;
    TMaquina& m = b.maquina;
    m.setSignoPosTrav(-1);
    m.setSignoFueTrav(-1);
    m.setCeroPosTrav(10.0);
    m.setCeroFueTrav(3.0);

    ASSERT_TRUE(m.MoverAPosicion(0, 90.0, 10.0));
    TOrdenBromII o = Unica(b.Ordenes());
    EXPECT_EQ(o.Codigo, 53);
    EXPECT_EQ(o.Objetivo, 400) << "(90 + 10) / 0.25";
    EXPECT_FLOAT_EQ(o.PorTick, 0.008f);
    EXPECT_EQ(o.Periodo, 1000000) << "the maximum velocity command as limit";

    ASSERT_TRUE(m.MoverAFuerza(0, 100.0, 50.0, 25.0));
    o = Unica(b.Ordenes());
    // The quotient is 1490.89 and the order carries 1490: a target drops its fraction, while the
    // force limits of the configuration are rounded.
    EXPECT_EQ(o.Objetivo, 1490) << "(100 + 3 - 1.5) / (2 x 0.03404)";
    // The rate is counts per 0.2 ms tick: 50 kgf/s x 0.0002 / F. For travel, 10 mm/s gives 10 x
    // 0.0002 / 0.25 = 0.008.
    EXPECT_FLOAT_EQ(o.PorTick, static_cast<float>(50 * 0.0002 / F));
    EXPECT_EQ(o.Periodo, 1000000);

    ASSERT_TRUE(m.MoverVelocidad(0, -1.0, 50.0));
    o = Unica(b.Ordenes());
    EXPECT_EQ(o.Direccion, -1);
    EXPECT_EQ(o.Periodo, 500000);

    ASSERT_TRUE(m.BuscarCero(0, 5.0));
    o = Unica(b.Ordenes());
    EXPECT_EQ(o.Codigo, 61);
    EXPECT_FLOAT_EQ(o.PorTick, 0.004f);
    EXPECT_EQ(o.Periodo, 1000000);

    ASSERT_TRUE(m.DetenerMovimiento(0));
    EXPECT_EQ(Unica(b.Ordenes()).Codigo, 50);
    for (const auto& x : b.Ordenes())
        EXPECT_TRUE(x.Aceptada);
    EXPECT_TRUE(b.pausas.empty());
}

TEST(BromII, SamplesTakeTheZeroButNotTheSign) {
    Banco b;
    TMaquina& m = b.maquina;
    m.setSignoPosTrav(-1);
    m.setSignoFueTrav(-1);
    m.setCeroPosTrav(10.0);
    m.setCeroFueTrav(3.0);
    // Lets the simulated board run for 20 ms so that samples taken with these zeros are there to
    // read.
    b.Correr(0.02);
    double neta = 0, bruta = 0, fuerza = 0;
    ASSERT_TRUE(m.getPosicion(&neta, &bruta));
    EXPECT_DOUBLE_EQ(bruta, b.placa.getCuentaTrav() * 0.25);
    EXPECT_DOUBLE_EQ(neta, bruta - 10.0);
    ASSERT_TRUE(m.getFuerza(&fuerza));
    double brutas[1] = {};
    // Asks for gross forces alone, passing null for the net ones, so that the net value of
    // getFuerza can be checked against the same sample.
    ASSERT_EQ(m.LeerUltimasFuerzas(nullptr, brutas, 1), 1);
    EXPECT_DOUBLE_EQ(fuerza, brutas[0] - 3.0);
}

TEST(BromII, StoresAndReloadsTheBoardsConfiguration) {
    Banco b;
    TConfigMaq c{};
    ASSERT_TRUE(b.maquina.getConfigMaq(&c));
    ASSERT_TRUE(b.maquina.GuardarConfigPlaca(0));
    ASSERT_EQ(b.pausas.size(), 1u);
    EXPECT_EQ(b.pausas[0].ms, 4000u);
    EXPECT_FALSE(b.pausas[0].conBloqueo);

    TConfigMaq otro = c;
    // Changed after the save, so the stored set still holds 50 ticks while the active one goes to
    // 0.5 / 0.0002 = 2500. A reload that did nothing would leave 2500.
    otro.CtrlPos_Tau = 0.5;
    ASSERT_TRUE(b.maquina.setConfigMaq(otro));
    EXPECT_EQ(b.placa.getConfig().TauPos, 2500);
    ASSERT_TRUE(b.maquina.RecargarConfigPlaca(0));
    b.Correr(0.02);
    EXPECT_EQ(b.placa.getConfig().TauPos, 50) << "the stored set";
    TConfigMaq leido{};
    ASSERT_TRUE(b.maquina.getConfigMaq(&leido));
    EXPECT_DOUBLE_EQ(leido.CtrlPos_Tau, 0.01);
}
