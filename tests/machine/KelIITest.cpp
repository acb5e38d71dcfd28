// The Kel II driver through its machine, against the simulated board: what reaches the board is read back
// by the board's own decoding, never by the program's codec.

#include "machine/KelII.h"

#include "machine/Maquina.h"
#include "tests/machine/BancoKelII.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A board whose numbers come out exact in binary: 2 x 0.03404 kgf per count, 0.25 mm per count, a drive of
// 50 mm/s full scale, 25 mm/s maximum velocity command.
TConfigPlacaKelII PlacaExacta() {
    // Starting from the defaults means fields not set here keep the board's usual values; the
    // tests' expected counts depend on the five that are set.
    TConfigPlacaKelII c = TConfigPlacaKelII::Defecto();
    c.Ganancia = 2.0f;
    c.Offset = 1.5f;
    c.EscalaTrav = 0.25f;
    // The scale is 16384 / (v x 0.0002 s / 0.25 mm), so 409600 corresponds to v = 50 mm/s. It
    // depends on EscalaTrav: changing one without the other moves the full-scale speed and every
    // expected drive count.
    c.EscalaVel = 409600.0f;
    // Half of the 16384 full scale, hence 25 mm/s with the 50 mm/s drive.
    c.OrdenVelMax = 8192;
    return c;
}

// The configuration has to be on the board before Conectar, because connecting is what makes the
// machine read it. The checks are EXPECT because the fatal ASSERT macros cannot be used in a
// constructor.
struct Banco : BancoKelII {
    explicit Banco(const TConfigPlacaKelII& c = PlacaExacta()) {
        placa.setConfig(c);
        EXPECT_TRUE(Conectar());
        EXPECT_TRUE(maquina.getConfigCompleta());
        // Drains the commands that connecting produced, so that the next Ordenes() returns just
        // what the test itself caused; the pauses are cleared for the same reason.
        Ordenes();
        pausas.clear();
    }
};

// The one command a step sent; fails the test when it sent none or more.
TOrdenKelII Unica(std::vector<TOrdenKelII> o) {
    // A non-fatal check, since ASSERT needs a function returning void. Execution therefore goes on
    // after a failure, and the default order returned for an empty list keeps front() from being
    // called on an empty vector.
    EXPECT_EQ(o.size(), 1u);
    return o.empty() ? TOrdenKelII{} : o.front();
}

} // namespace

// Each variant writes a block, compares the raw counts the board stored, then lets the board
// answer and compares the block read back in engineering units. Checking both directions catches a
// pair of conversion errors that would cancel out in a round trip alone.
TEST(KelII, ConfigurationRoundTripsThroughTheBoardFieldByField) {
    struct Variante {
        std::uint32_t flagsPos;
        float ganancia;
        std::int32_t lim1, lim2;
        std::int16_t fueMax, fueMin;
        const char* why;
    };
    // Limits of 100 and 10 mm give 400 and 40 counts, or -40 and -400 when the zero is at the
    // upper end. Force limits are (400 - 1.5) / 0.06808 = 5853 and (-250 - 1.5) / 0.06808 = -3694.
    // With negative gain the offset changes sign in the sum: 401.5 / 0.06808 = 5897 and -248.5 /
    // 0.06808 = -3650.
    const Variante variantes[] = {
        {0x2, 2.0f, 400, 40, 5853, -3694, "zero at the lower end"},
        {0x6, 2.0f, -40, -400, 5853, -3694, "zero at the upper end: limits negated and exchanged"},
        {0x2, -2.0f, 400, 40, 5897, -3650, "negative gain: force limits through sigma"},
    };
    for (const auto& v : variantes) {
        SCOPED_TRACE(v.why);
        Banco b;
        TConfigMaq c{};
        // Reading the block first fills the fields not assigned below, such as the force offset
        // and the position scales, with the board's own values. The expected force counts rely on
        // that offset of 1.5.
        ASSERT_TRUE(b.maquina.getConfigMaq(&c));
        c.GananciaFuerza = v.ganancia;
        c.FlagsPos = v.flagsPos;
        c.FlagsFue = 1;
        c.FlagsCtrl = 5;
        c.FlagsAmort = 1;
        c.LimitPosMin = 10;
        c.LimitPosMax = 100;
        c.LimitFueFor = 400;
        // Given as a positive magnitude; it reaches the board as the negative FuerzaMin.
        c.LimitFueRev = 250;
        c.CtrlPos_Tau = 0.02;
        c.CtrlPos_ErrorFinal = 0.5;
        c.CtrlFue_Tau = 0.03;
        c.CtrlFue_ErrorFinal = 2.0;
        c.CtrlFue_CorrDeltaT = 0.002;
        c.CtrlFue_TauFiltro = 0.01;
        c.VelMaxVari = 40;
        c.OrdenVelMax = 30;
        c.OrdenVelMin = 0.5;
        c.PalabraAmort = 0x1234;
        c.ErrorMaxConfigVari_Factor = 0.2;
        c.FrecMaxVari = 20;
        c.OrdenFrecMax = 15;
        c.OrdenFrecMin = 0.2;
        c.FrecPosic = 1.0;
        c.ErrorFrec = 0.1;
        c.CtrlFrec_Tau = 0.2;
        c.CtrlFrec_ErrorPorc = 0.05;
        ASSERT_TRUE(b.maquina.setConfigMaq(c));
        EXPECT_FALSE(b.maquina.getConfigCompleta()) << "the old replies no longer count";

        const TConfigPlacaKelII p = b.placa.getConfig();
        EXPECT_EQ(p.Ganancia, v.ganancia);
        EXPECT_EQ(p.FlagsPos, v.flagsPos);
        EXPECT_EQ(p.LimPos1, v.lim1);
        EXPECT_EQ(p.LimPos2, v.lim2);
        EXPECT_EQ(p.FuerzaMax, v.fueMax);
        EXPECT_EQ(p.FuerzaMin, v.fueMin);
        // Position and force times are counted in 0.0002 s ticks: 0.02 s gives 100 here, and 0.03,
        // 0.002 and 0.01 s give 150, 10 and 50 below. The final position error is in travel
        // counts, 0.5 / 0.25 = 2.
        EXPECT_EQ(p.TauPos, 100);
        EXPECT_EQ(p.ErrorPos, 2);
        EXPECT_EQ(p.TauFue, 150);
        EXPECT_EQ(p.CorrDeltaT, 10);
        EXPECT_EQ(p.TauFiltro, 50);
        // The new VelMaxVari of 40 mm/s replaces the bench's 50, giving 16384 / 0.032 = 512000.
        EXPECT_FLOAT_EQ(p.EscalaVel, 16384.0f / (40 * 0.0002f / 0.25f));
        EXPECT_EQ(p.OrdenVelMax, 12288);
        // 0.5 / 40 x 16384 = 204.8 is rounded to 205 here, whereas the speed in a motion command
        // is truncated.
        EXPECT_EQ(p.OrdenVelMin, 205);
        EXPECT_EQ(p.PalabraAmort, 0x1234);
        EXPECT_EQ(p.FactorError, 20);
        // Frequency times use a shorter tick of 4e-5 s: 0.2 / 4e-5 = 5000.
        EXPECT_EQ(p.TauFrec, 5000);

        // The board's replies are still waiting until they are pumped; without this step the block
        // would stay incomplete and the next read would fail.
        b.Bombear();
        TConfigMaq leido{};
        ASSERT_TRUE(b.maquina.getConfigMaq(&leido)) << "the board answered command 2 with every reply";
        struct Campo {
            double TConfigMaq::*campo;
            double tolerancia;
            const char* nombre;
        };
        // Tolerances follow the resolution of each stored value. A force count is 0.06808 kgf, so
        // a limit rounded to the nearest count is off by at most 0.034, inside 0.04. Values that
        // fall on whole counts, such as 10 mm = 40 counts, come back almost exactly.
        const Campo campos[] = {
            {&TConfigMaq::LimitPosMin, 1e-9, "LimitPosMin"},
            {&TConfigMaq::LimitPosMax, 1e-9, "LimitPosMax"},
            {&TConfigMaq::LimitFueFor, 0.04, "LimitFueFor"},
            {&TConfigMaq::LimitFueRev, 0.04, "LimitFueRev"},
            {&TConfigMaq::CtrlPos_Tau, 1e-9, "CtrlPos_Tau"},
            {&TConfigMaq::CtrlPos_ErrorFinal, 1e-9, "CtrlPos_ErrorFinal"},
            {&TConfigMaq::CtrlFue_Tau, 1e-9, "CtrlFue_Tau"},
            {&TConfigMaq::CtrlFue_ErrorFinal, 0.07, "CtrlFue_ErrorFinal"},
            {&TConfigMaq::CtrlFue_CorrDeltaT, 1e-9, "CtrlFue_CorrDeltaT"},
            {&TConfigMaq::CtrlFue_TauFiltro, 1e-9, "CtrlFue_TauFiltro"},
            {&TConfigMaq::VelMaxVari, 1e-4, "VelMaxVari"},
            {&TConfigMaq::OrdenVelMax, 1e-3, "OrdenVelMax"},
            {&TConfigMaq::OrdenVelMin, 3e-3, "OrdenVelMin"},
            {&TConfigMaq::ErrorMaxConfigVari_Factor, 1e-9, "ErrorMaxConfigVari_Factor"},
            {&TConfigMaq::FrecMaxVari, 1e-4, "FrecMaxVari"},
            {&TConfigMaq::OrdenFrecMax, 1e-4, "OrdenFrecMax"},
            {&TConfigMaq::OrdenFrecMin, 1e-4, "OrdenFrecMin"},
            {&TConfigMaq::FrecPosic, 1e-4, "FrecPosic"},
            {&TConfigMaq::ErrorFrec, 1e-4, "ErrorFrec"},
            {&TConfigMaq::CtrlFrec_Tau, 1e-9, "CtrlFrec_Tau"},
            {&TConfigMaq::CtrlFrec_ErrorPorc, 1e-7, "CtrlFrec_ErrorPorc"},
        };
        for (const auto& k : campos)
            EXPECT_NEAR(leido.*k.campo, c.*k.campo, k.tolerancia) << k.nombre;
        // Gain, offset and scales are compared for equality because they travel as they are,
        // without passing through a count.
        EXPECT_EQ(leido.GananciaFuerza, c.GananciaFuerza);
        EXPECT_EQ(leido.OffsetFuerza, c.OffsetFuerza);
        EXPECT_EQ(leido.EscalaPosTrav, c.EscalaPosTrav);
        EXPECT_EQ(leido.EscalaPosAmort, c.EscalaPosAmort);
        EXPECT_EQ(leido.FlagsFue, 1u);
        EXPECT_EQ(leido.FlagsPos, v.flagsPos);
        EXPECT_EQ(leido.FlagsCtrl, 5u);
        EXPECT_EQ(leido.FlagsAmort, 1u);
        EXPECT_EQ(leido.PalabraAmort, 0x1234u);
    }
}

TEST(KelII, ABlockReadAndWrittenBackKeepsTheBoardsUpperLimitFirstWithTheZeroAtTheLowerEnd) {
    // A lower limit below the zero gives a negative second count; with the zero at the lower end that is
    // no sign of exchanged limits.
    TConfigPlacaKelII p = PlacaExacta();
    // Flags 0x2 put the zero at the lower end, the case in which the first count is the upper
    // limit: 400 x 0.25 = 100 mm.
    p.FlagsPos = 0x2;
    p.LimPos1 = 400;
    p.LimPos2 = -40;
    Banco b(p);
    TConfigMaq c{};
    ASSERT_TRUE(b.maquina.getConfigMaq(&c));
    EXPECT_DOUBLE_EQ(c.LimitPosMax, 100.0);
    EXPECT_DOUBLE_EQ(c.LimitPosMin, 10.0);
    ASSERT_TRUE(b.maquina.setConfigMaq(c));
    // Were the negative second count taken as a sign of exchanged limits, the write would not put
    // 400 back in the first place.
    EXPECT_EQ(b.placa.getConfig().LimPos1, 400);
}

// All rows share one bench, so the signs and zeros set at the start apply to every target, and
// each row must drain its own command before the next one runs.
TEST(KelII, EveryMotionCommandReachesTheBoardInItsOwnUnits) {
    Banco b;
    // Net values go out gross: position sign inverted with a 2 mm zero, force inverted with a 10 kgf zero.
    b.maquina.setSignoPosTrav(-1);
    b.maquina.setCeroPosTrav(2.0);
    b.maquina.setSignoFueTrav(-1);
    b.maquina.setCeroFueTrav(10.0);
    TMaquina& m = b.maquina;
    struct Row {
        const char* why;
        std::function<bool()> op;
        std::function<void(const TOrdenKelII&)> revisar;
    };
    const Row rows[] = {
        {"stop traverse", [&] { return m.DetenerMovimiento(0); },
         [](const TOrdenKelII& o) { EXPECT_EQ(o.Codigo, 50); }},
        {"velocity up", [&] { return m.MoverVelocidad(0, 0.3, 10); },
         [](const TOrdenKelII& o) {
             EXPECT_EQ(o.Codigo, 52);
             // Only the sign of the direction argument counts: 0.3 does not scale the speed, and
             // neither does -7 in the next row. There 100 mm/s is held to 95 % of full scale, 0.95
             // x 16384 = 15564.8, truncated to 15564.
             EXPECT_EQ(o.Velocidad, 3276) << "16384 / 50 x 10, truncated";
         }},
        {"velocity down, beyond 95 %", [&] { return m.MoverVelocidad(0, -7, 100); },
         [](const TOrdenKelII& o) { EXPECT_EQ(o.Velocidad, -15564); }},
        {"to position", [&] { return m.MoverAPosicion(0, 5, 2); },
         [](const TOrdenKelII& o) {
             EXPECT_EQ(o.Codigo, 53);
             EXPECT_EQ(o.Objetivo, -12) << "gross -5 + 2 = -3 mm at 0.25 mm per count";
             // The ramp is in counts per 0.0002 s tick: 2 mm/s x 0.0002 / 0.25 = 0.0016.
             EXPECT_FLOAT_EQ(o.PorTick, 0.0016f);
             EXPECT_EQ(o.LimiteDrive, 8192) << "the block's maximum velocity command";
         }},
        {"to force", [&] { return m.MoverAFuerza(0, 100, 50, 30); },
         [](const TOrdenKelII& o) {
             EXPECT_EQ(o.Codigo, 55);
             EXPECT_EQ(o.Objetivo, -1344) << "gross -100 + 10 = -90 kgf";
             // The same per-tick conversion with the force count: 50 kgf/s x 0.0002 / 0.06808. The
             // target above it also takes off the offset, (-90 - 1.5) / 0.06808 = -1344.
             EXPECT_FLOAT_EQ(o.PorTick, 0.14688602f);
             // 30 / 50 x 16384 = 9830.4, truncated. It exceeds the block's 8192, so the caller's
             // speed is not cut down to the block's maximum velocity command.
             EXPECT_EQ(o.LimiteDrive, 9830) << "the caller's limit speed";
         }},
        {"zero search", [&] { return m.BuscarCero(0, 5); },
         [](const TOrdenKelII& o) {
             EXPECT_EQ(o.Codigo, 61);
             EXPECT_FLOAT_EQ(o.PorTick, 0.004f);
             EXPECT_EQ(o.LimiteDrive, 8192);
         }},
        {"cycling", [&] { return m.IniciarCiclado(10); },
         [](const TOrdenKelII& o) {
             EXPECT_EQ(o.Codigo, 101);
             EXPECT_EQ(o.PasoFase, 429496) << "10 x 4e-5 x 2^30 truncated";
         }},
        {"cycling for measuring", [&] { return m.IniciarCicladoMedicion(10); },
         [](const TOrdenKelII& o) {
             EXPECT_EQ(o.Codigo, 102);
             EXPECT_EQ(o.PasoFase, 429496);
         }},
        {"to rest", [&] { return m.IrAReposo(); }, [](const TOrdenKelII& o) { EXPECT_EQ(o.Codigo, 105); }},
        {"stop cycling", [&] { return m.DetenerCiclado(); },
         [](const TOrdenKelII& o) { EXPECT_EQ(o.Codigo, 100); }},
        {"minimum stroke", [&] { return m.setCarreraMin(2.5f); },
         [](const TOrdenKelII& o) {
             EXPECT_EQ(o.Codigo, 10);
             EXPECT_EQ(o.CarreraMin, 2.5f);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_TRUE(r.op());
        // Taking the command inside the loop both checks that exactly one was sent and leaves the
        // list empty for the next row.
        const TOrdenKelII o = Unica(b.Ordenes());
        EXPECT_TRUE(o.Aceptada) << "the board took it";
        r.revisar(o);
    }
}

// The conversion outwards is gross = sign x net + zero, and the one for samples is net = (gross -
// zero) x sign. Since the sign is +1 or -1 it is its own inverse, so the two undo each other only
// if the order is kept: net 5 with sign -1 and zero 2 gives -3, not -7.
TEST(KelII, NetTargetsGoOutAsTheInverseOfTheSampleCalibration) {
    struct Row {
        int signo;
        double cero;
        double neto;
        std::int32_t cuentaPos; // gross / 0.25
        const char* why;
    };
    const Row rows[] = {
        {+1, 0.0, 5.0, 20, "plain"},
        {+1, 2.0, 5.0, 28, "zero added"},
        {-1, 2.0, 5.0, -12, "sign first, then the zero"},
        {-1, 0.0, -5.0, 20, "negative net, inverted"},
    };
    for (const auto& r : rows) {
        Banco b;
        b.maquina.setSignoPosTrav(r.signo);
        b.maquina.setCeroPosTrav(r.cero);
        b.maquina.setSignoFueTrav(r.signo);
        b.maquina.setCeroFueTrav(r.cero);
        ASSERT_TRUE(b.maquina.MoverAPosicion(0, r.neto, 1));
        EXPECT_EQ(Unica(b.Ordenes()).Objetivo, r.cuentaPos) << r.why;
        // A force rate of 0 is accepted; only negative rates are refused. The same net and zero
        // serve here as kgf, so the third row gives (-3 - 1.5) / 0.06808 = -66 counts.
        ASSERT_TRUE(b.maquina.MoverAFuerza(0, r.neto, 0, 1));
        const double bruta = r.signo * r.neto + r.cero;
        EXPECT_EQ(Unica(b.Ordenes()).Objetivo, static_cast<std::int32_t>((bruta - 1.5) / (2 * 0.03404)))
            << r.why;

        // Samples read back with the same calibration, whatever the board does.
        b.Correr(0.01);
        TMuestraMaquina s{};
        // The axis is moving, so the value itself is not predictable; what is checked is the
        // relation between the gross and net values of one sample.
        ASSERT_EQ(b.maquina.LeerUltimasMuestras(&s, 1), 1);
        EXPECT_DOUBLE_EQ(s.PosTrav.NetaCruda, (s.PosTrav.BrutaCruda - r.cero) * r.signo) << r.why;
        EXPECT_DOUBLE_EQ(s.Fuerza.Neta, (s.Fuerza.Bruta - r.cero) * r.signo) << r.why;
    }
}

// A refusal has two halves: the call returns false and the board receives nothing. Checking the
// empty list after each row also stops a stray command from being blamed on the following one.
TEST(KelII, CommandsTheBoardWouldRefuseAreNotSent) {
    Banco b;
    TMaquina& m = b.maquina;
    struct Row {
        const char* why;
        std::function<bool()> op;
    };
    // 42949.67296 is 4e-5 x 2^30, the phase step per hertz, so the limits are steps 4295 (about
    // 0.1 Hz) and 1073742 (about 25 Hz). nextafter moves by a single double, which tests that the
    // limits are applied without any margin.
    const Row rows[] = {
        {"velocity with direction 0", [&] { return m.MoverVelocidad(0, 0, 10); }},
        {"negative velocity", [&] { return m.MoverVelocidad(0, 1, -1); }},
        {"negative positioning speed", [&] { return m.MoverAPosicion(0, 1, -1); }},
        {"negative force rate", [&] { return m.MoverAFuerza(0, 1, -1, 1); }},
        {"negative limit speed", [&] { return m.MoverAFuerza(0, 1, 1, -1); }},
        {"negative zero-search speed", [&] { return m.BuscarCero(0, -1); }},
        {"frequency just below the minimum",
         [&] { return m.IniciarCiclado(std::nextafter(4295 / 42949.67296, 0.0)); }},
        {"frequency just above the maximum",
         [&] { return m.IniciarCicladoMedicion(std::nextafter(1073742 / 42949.67296, 99.0)); }},
        {"analog flags: no such command", [&] { return m.setFlagsAna(10, 0, 1); }},
        {"limits: no such command", [&] { return m.setLimites(1, 2, 3, 4); }},
        {"device word: no such command", [&] { return m.setConfDisp(0, 1, 2); }},
    };
    for (const auto& r : rows) {
        EXPECT_FALSE(r.op()) << r.why;
        EXPECT_TRUE(b.Ordenes().empty()) << r.why;
    }
    EXPECT_TRUE(m.CargarTablaCurva(nullptr, 0)) << "a curve table is the Brom III's: true, nothing sent";
    EXPECT_TRUE(b.Ordenes().empty());
    // The limits themselves are valid, so both comparisons have to be inclusive.
    EXPECT_TRUE(m.IniciarCiclado(4295 / 42949.67296)) << "exactly the minimum";
    EXPECT_TRUE(m.IniciarCiclado(1073742 / 42949.67296)) << "exactly the maximum";
}

// Every row gets a fresh bench, which is why op receives the machine as a parameter instead of
// capturing it. Rows that rewrite the block must pause with the lock held; storing and the two
// requests pause without it.
TEST(KelII, ConfigurationSettersHoldTheDeviceLockThroughTheirPause) {
    struct Row {
        const char* why;
        std::function<bool(TMaquina&)> op;
        std::vector<std::uint16_t> codigos;
        unsigned pausa;
        bool conBloqueo;
    };
    // The three calibration setters send the same code 2 as a whole-block write, with the same 400
    // ms pause. The store waits ten times longer. The last row passes null for both outputs, and
    // the call must still send its request and succeed.
    const Row rows[] = {
        {"whole block",
         [](TMaquina& m) {
             TConfigMaq c{};
             return m.getConfigMaq(&c) && m.setConfigMaq(c);
         },
         {2},
         400,
         true},
        {"force calibration rewrite",
         [](TMaquina& m) { return m.setCalibFuerza(-3.0f, 1.0f); },
         {2},
         400,
         true},
        {"traverse scale rewrite", [](TMaquina& m) { return m.setCalibPosTrav(0.5f); }, {2}, 400, true},
        {"shock scale rewrite", [](TMaquina& m) { return m.setCalibPosAmort(0.02f); }, {2}, 400, true},
        {"store", [](TMaquina& m) { return m.GuardarConfigPlaca(0); }, {3}, 4000, false},
        {"minimum stroke request", [](TMaquina& m) { return m.PedirCarreraMin(); }, {30}, 400, false},
        {"force calibration readback",
         [](TMaquina& m) { return m.getCalibFuerza(nullptr, nullptr); },
         {0x1312},
         400,
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        Banco b;
        EXPECT_TRUE(r.op(b.maquina));
        std::vector<std::uint16_t> codigos;
        for (const auto& o : b.Ordenes())
            codigos.push_back(o.Codigo);
        EXPECT_EQ(codigos, r.codigos);
        // Fatal on purpose: the lines below index the first pause.
        ASSERT_EQ(b.pausas.size(), 1u);
        EXPECT_EQ(b.pausas[0].ms, r.pausa);
        EXPECT_EQ(b.pausas[0].conBloqueo, r.conBloqueo);
    }
}

// A calibration setter rewrites the entire block, so the fields it was not asked to change are
// checked as well: a block built from anything but the last replies would overwrite them.
TEST(KelII, CalibrationRewriteSendsTheBlockWithOnlyTheCalibrationChanged) {
    Banco b;
    TConfigMaq antes{};
    ASSERT_TRUE(b.maquina.getConfigMaq(&antes));
    ASSERT_TRUE(b.maquina.setCalibFuerza(-3.0f, -0.5f));
    const TConfigPlacaKelII p = b.placa.getConfig();
    EXPECT_EQ(p.Ganancia, 3.0f) << "the absolute value";
    EXPECT_EQ(p.Offset, -0.5f) << "the offset keeps its sign";
    EXPECT_EQ(p.EscalaTrav, PlacaExacta().EscalaTrav);
    EXPECT_EQ(p.OrdenVelMax, PlacaExacta().OrdenVelMax);
    TConfigMaq despues{};
    EXPECT_FALSE(b.maquina.getConfigMaq(&despues)) << "incomplete until the board replied again";
    // Delivers the board's answers, which make the block complete again with the new calibration.
    b.Bombear();
    ASSERT_TRUE(b.maquina.getConfigMaq(&despues));
    EXPECT_EQ(despues.GananciaFuerza, 3.0f);
    EXPECT_EQ(antes.GananciaFuerza, 2.0f) << "the machine's own block was left to the replies";
}

TEST(KelII, DataFramesFillTheRingOneAMillisecond) {
    Banco b;
    // Discards the readers' position from connecting, so the samples counted below come from the
    // run that follows and their time starts at zero.
    b.maquina.ReiniciarLectores();
    b.Correr(0.1);
    std::vector<TMuestraMaquina> s;
    for (TMuestraMaquina m{}; b.maquina.LeerSiguienteMuestra(&m);)
        s.push_back(m);
    // 0.1 s at one frame a millisecond is about 100 samples; one fewer is accepted for the frame
    // at the edge of the run. Being fatal, it also guards s[0].
    ASSERT_GE(s.size(), 99u);
    EXPECT_EQ(s[0].Segundos, 0.0) << "the time base restarts with the readers";
    for (std::size_t i = 1; i < s.size(); ++i) {
        EXPECT_NEAR(s[i].Segundos - s[i - 1].Segundos, 0.001, 1e-12);
        // The counter advances 100000 per millisecond, that is 10 ns a count, and must agree with
        // the step in seconds.
        EXPECT_EQ(s[i].Contador - s[i - 1].Contador, 100000u);
    }
}

TEST(KelII, FirstSampleAfterTheRingIsEmptiedHasNoPreviousOne) {
    // The plain bench is used here, so the board keeps its own default configuration and the
    // connection's commands are not drained; this test looks only at samples.
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    b.maquina.MoverVelocidad(0, 1, 20);
    // Half a second of movement fills the ring with samples that have non-zero positions and
    // times, and brings the axis to its speed before the ring is emptied.
    b.Correr(0.5);
    // The entry the next frame goes to still holds a sample from an earlier session... or zeros: either
    // would give a time step, a velocity and an accumulated time that do not belong to this frame.
    b.maquina.ReiniciarMuestras();
    b.Correr(0.01);
    TMuestraMaquina s{};
    ASSERT_TRUE(b.maquina.LeerSiguienteMuestra(&s));
    // Time, step, velocity and accumulated time must all be zero although the axis is moving at 20
    // mm/s, since each of them needs a previous sample.
    EXPECT_EQ(s.Segundos, 0.0);
    EXPECT_EQ(s.PosTrav.DeltaT, 0.0);
    EXPECT_EQ(s.PosTrav.Velocidad, 0.0);
    EXPECT_EQ(s.PosTrav.TiempoAcum, 0.0);
    ASSERT_TRUE(b.maquina.LeerSiguienteMuestra(&s));
    EXPECT_NEAR(s.PosTrav.DeltaT, 0.001, 1e-12);
    // The tolerance of 1 mm/s leaves room for a velocity derived from positions that come in whole
    // counts.
    EXPECT_NEAR(s.PosTrav.Velocidad, 20.0, 1.0) << "from the second sample on";
}
