// The simulated Kel II board as the program sees it through a connected machine: what sim/README.md says
// it does where the design leaves the board open, and a physical model that gives plausible data.

#include "sim/SimKelII.h"

#include "tests/machine/BancoKelII.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Takes all unread samples, oldest first, and thereby consumes them: a second call returns just
// what arrived in between. Tests that need a clean window call ReiniciarLectores first.
std::vector<TMuestraMaquina> Leidas(TMaquina& m) {
    std::vector<TMuestraMaquina> v;
    for (TMuestraMaquina s{}; m.LeerSiguienteMuestra(&s);)
        v.push_back(s);
    return v;
}

// Runs the board until the traverse's move is over (control word bit 1 clear after being set), at most s.
bool EsperarFinMovimiento(BancoKelII& b, double s) {
    // The moving bit must be seen set before a clear bit counts as the end, or a frame from before
    // the move started would end the wait at once.
    bool visto = false;
    // s counts board time, which passes in Correr, so the limit does not depend on how fast the
    // host runs.
    for (; s > 0; s -= 0.01) {
        b.Correr(0.01);
        for (const auto& m : Leidas(b.maquina)) {
            if (m.Ctrl.Palabra & TSimKelII::CtrlMoviendo)
                visto = true;
            else if (visto)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(SimKelII, SendsItsWholeConfigurationOnDtrAndAfterEachConfigurationCommand) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    EXPECT_TRUE(b.maquina.getConfigCompleta()) << "on DTR";
    TConfigMaq c{};
    ASSERT_TRUE(b.maquina.getConfigMaq(&c));
    struct Row {
        const char* why;
        std::function<bool()> op;
    };
    const Row rows[] = {
        {"2, whole configuration", [&] { return b.maquina.setConfigMaq(c); }},
        {"3, store", [&] { return b.maquina.GuardarConfigPlaca(0); }},
        {"4, reload", [&] { return b.maquina.RecargarConfigPlaca(0); }},
        {"5, defaults", [&] { return b.maquina.CargarConfigDefecto(0); }},
    };
    for (const auto& r : rows) {
        // The flag is already true from connecting, so the check after the command says something
        // only if this restart clears it.
        b.maquina.ReiniciarMuestras();
        ASSERT_TRUE(r.op()) << r.why;
        b.Correr(0.01);
        EXPECT_TRUE(b.maquina.getConfigCompleta()) << r.why;
    }
}

// The board keeps a working set and a stored set. The offset goes to 7 in the working set, is
// stored, falls back to 0 there with the defaults while the stored 7 stays, and returns to 7 with
// the reload.
TEST(SimKelII, StoresReloadsAndRestoresItsDefaults) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    TConfigMaq c{};
    ASSERT_TRUE(b.maquina.getConfigMaq(&c));
    c.OffsetFuerza = 7.0f;
    ASSERT_TRUE(b.maquina.setConfigMaq(c));
    EXPECT_EQ(b.placa.getConfigGuardada().Offset, 0.0f) << "not stored yet";
    ASSERT_TRUE(b.maquina.GuardarConfigPlaca(0));
    EXPECT_EQ(b.placa.getConfigGuardada().Offset, 7.0f);
    ASSERT_TRUE(b.maquina.CargarConfigDefecto(0));
    b.Correr(0.01);
    EXPECT_EQ(b.placa.getConfig().Offset, 0.0f);
    ASSERT_TRUE(b.maquina.RecargarConfigPlaca(0));
    b.Correr(0.01);
    // Reads the machine's own copy, which shows that the board sent the reloaded set and did not
    // just change it internally.
    ASSERT_TRUE(b.maquina.getConfigMaq(&c));
    EXPECT_EQ(c.OffsetFuerza, 7.0f) << "the stored set came back and was sent";
}

TEST(SimKelII, AcknowledgementPulsesForOneFrameAfterEachCyclingCommand) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    // The order matters: cycling is started before the commands for rest and stop are given.
    const std::function<bool()> ordenes[] = {
        [&] { return b.maquina.IniciarCiclado(2.0); }, [&] { return b.maquina.IniciarCicladoMedicion(3.0); },
        [&] { return b.maquina.IrAReposo(); }, [&] { return b.maquina.DetenerCiclado(); }};
    for (const auto& orden : ordenes) {
        // Lets the pulse of the previous command pass before the readers are reset, so that it is
        // not counted for this one.
        b.Correr(0.02);
        b.maquina.ReiniciarLectores();
        ASSERT_TRUE(orden());
        // At one frame per millisecond this is about 50 frames, of which exactly one may carry the
        // acknowledgement.
        b.Correr(0.05);
        int acks = 0;
        for (const auto& m : Leidas(b.maquina))
            acks += (m.Ciclado.Estado & TSimKelII::CicAck) ? 1 : 0;
        EXPECT_EQ(acks, 1);
    }
}

TEST(SimKelII, EveryAcceptedMoveShowsInItsFirstFramesAZeroLengthOneIncluded) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    b.Correr(0.01);
    double aqui = 0;
    ASSERT_TRUE(b.maquina.getPosicion(&aqui, nullptr));
    b.maquina.ReiniciarLectores();
    // The target is the present position, so there is no distance to travel. The moving bit must
    // still show, since code that waits for the bit to rise and fall would otherwise miss the
    // move.
    ASSERT_TRUE(b.maquina.MoverAPosicion(0, aqui, 10));
    b.Correr(0.02);
    const std::vector<TMuestraMaquina> s = Leidas(b.maquina);
    // Strictly more frames than the minimum are needed, because the frame right after them is also
    // looked at.
    ASSERT_GT(s.size(), static_cast<std::size_t>(TSimKelII::kFramesMovimientoMin));
    for (int i = 0; i < TSimKelII::kFramesMovimientoMin; ++i)
        EXPECT_TRUE(s[i].Ctrl.Palabra & TSimKelII::CtrlMoviendo) << i;
    EXPECT_FALSE(s[TSimKelII::kFramesMovimientoMin].Ctrl.Palabra & TSimKelII::CtrlMoviendo);
}

TEST(SimKelII, ClockWrapsAsA32BitCountOfTenNanoseconds) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    // Sets the clock 250000 counts before its largest value. At 10 ns each that is 2.5 ms, so the
    // wrap falls early in the 10 ms run below.
    b.placa.setReloj(0xFFFFFFFFu - 250000u);
    b.maquina.ReiniciarLectores();
    b.Correr(0.01);
    const std::vector<TMuestraMaquina> s = Leidas(b.maquina);
    ASSERT_GE(s.size(), 9u);
    EXPECT_LT(s.back().Contador, s.front().Contador) << "wrapped";
    // The raw counter drops at the wrap, but the seconds have to keep rising by one frame period
    // of 1 ms.
    for (std::size_t i = 1; i < s.size(); ++i)
        EXPECT_NEAR(s[i].Segundos - s[i - 1].Segundos, 0.001, 1e-12) << "seconds go on across the wrap";
}

TEST(SimKelII, DamperForceIsTheGasForcePlusDampingThatGrowsWithVelocity) {
    BancoKelII b;
    b.maquina.setSignoFueAmort(-1); // the board reads compression as negative
    ASSERT_TRUE(b.Conectar());
    ASSERT_TRUE(b.maquina.IniciarCiclado(2.0));
    // The ramp takes 0.1 s, so the speed is steady well before the readers are reset and one
    // second, two full turns, is measured.
    b.Correr(0.5); // the drive reaches 2 Hz at 20 Hz/s
    b.maquina.ReiniciarLectores();
    b.Correr(1.0);
    double compresion = 0, extension = 0, quieta = 0;
    int nc = 0, ne = 0, nq = 0;
    for (const auto& m : Leidas(b.maquina)) {
        EXPECT_NEAR(m.Ciclado.Frecuencia, 2.0, 1e-3);
        EXPECT_FALSE(m.Ciclado.Estado & TSimKelII::CicNoEstable);
        EXPECT_TRUE(m.Ciclado.Estado & TSimKelII::CicMoviendo);
        const double v = m.PosAmort.VelocidadNeta;
        // A 50 mm stroke at 2 Hz peaks near 25 * 2 * pi * 2 = 314 mm/s for a sine motion, so a
        // limit of 200 picks the fast middle of the stroke, and the band below 20 picks its ends.
        if (v < -200) compresion += m.FuerzaAmort.Neta, ++nc;
        if (v > 200) extension += m.FuerzaAmort.Neta, ++ne;
        if (std::fabs(v) < 20) quieta += m.FuerzaAmort.Neta, ++nq;
        EXPECT_NEAR(m.Ciclado.Carrera, 50.0, 1e-4);
    }
    // The product is zero if one of the three groups is empty, which would make an average below
    // divide by zero.
    ASSERT_GT(nc * ne * nq, 0);
    EXPECT_NEAR(quieta / nq, 20.0, 8.0) << "the gas force at the ends of the stroke";
    // The averages are over speeds above 200 mm/s, so damping of at least 0.4 per mm/s in
    // compression and 0.6 in extension must push them past 100 and -100.
    EXPECT_GT(compresion / nc, 20.0 + 0.4 * 200);
    EXPECT_LT(extension / ne, 20.0 - 0.6 * 200);
}

TEST(SimKelII, ShockGoesToRestAtTheLowestPointOfItsStroke) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    ASSERT_TRUE(b.maquina.IniciarCiclado(1.0));
    // Stops at a point inside a turn, so that the shock has to be positioned and is not already at
    // its lowest point.
    b.Correr(0.7);
    ASSERT_TRUE(b.maquina.IrAReposo());
    b.Correr(3.0); // one positioning turn at 0.5 Hz at most
    std::uint32_t estado = 0;
    ASSERT_TRUE(b.maquina.getEstadoCiclado(&estado));
    EXPECT_FALSE(estado & TSimKelII::CicMoviendo);
    TMuestraMaquina s{};
    ASSERT_EQ(b.maquina.LeerUltimasMuestras(&s, 1), 1);
    // The position is measured from the middle of the 50 mm stroke, so the lowest point is at -25.
    EXPECT_NEAR(s.PosAmort.NetaCruda, -25.0, 1e-3);
}

TEST(SimKelII, ZeroSearchStopsAtTheSwitchAndLocatesTheZero) {
    BancoKelII b; // the traverse starts at 250 mm, the zero switch trips at 20 mm and below
    ASSERT_TRUE(b.Conectar());
    std::uint32_t estado = 0;
    ASSERT_TRUE(b.maquina.getEstadoPos(&estado));
    EXPECT_FALSE(estado & TSimKelII::PosCeroLocalizado);
    // The way from 250 to 20 mm at 40 mm/s takes about 5.8 s, within the 10 s allowed below.
    ASSERT_TRUE(b.maquina.BuscarCero(0, 40));
    ASSERT_TRUE(EsperarFinMovimiento(b, 10.0));
    ASSERT_TRUE(b.maquina.getEstadoPos(&estado));
    EXPECT_TRUE(estado & TSimKelII::PosCeroLocalizado);
    std::uint32_t ctrl = 0;
    ASSERT_TRUE(b.maquina.getEstadoCtrl(&ctrl));
    EXPECT_TRUE(ctrl & TSimKelII::CtrlCero);
    // Starts outside the tolerance of the check, so a value that was never written could not pass.
    // The net position now counts from the switch, so it reads near 0 although the traverse stands
    // near 20 mm.
    double neta = 1;
    ASSERT_TRUE(b.maquina.getPosicion(&neta, nullptr));
    EXPECT_NEAR(neta, 0.0, 0.3) << "where the switch tripped, less the drive's coasting";
}

TEST(SimKelII, MoveToForceComesToRestOnTheSpring) {
    BancoKelII b;                  // spring contact at 100 mm, 5 kgf/mm, plus the damper's 20 kgf gas force
    b.maquina.setSignoFueTrav(-1); // the board reads compression as negative
    ASSERT_TRUE(b.Conectar());
    ASSERT_TRUE(b.maquina.MoverAFuerza(0, 100.0, 0.0, 40.0));
    ASSERT_TRUE(EsperarFinMovimiento(b, 15.0));
    double f = 0, pos = 0;
    ASSERT_TRUE(b.maquina.getFuerza(&f));
    ASSERT_TRUE(b.maquina.getPosicion(&pos, nullptr));
    EXPECT_NEAR(f, 100.0, 2.5);
    // Of the 100 kgf the damper's gas gives 20, so the spring carries 80, which at 5 kgf/mm is 16
    // mm below the contact at 100 mm.
    EXPECT_NEAR(pos, 84.0, 0.6) << "80 kgf from the spring";
}

TEST(SimKelII, ForceControlPressesTheSpringWhicheverWayTheForceCountRuns) {
    TModeloFisico::TParametros p; // spring contact at 100 mm, 5 kgf/mm
    p.PosInicial = 110.0;
    // Without the damper there is no gas force, so the spring alone sets the position: 50 kgf is
    // 10 mm below the contact, at 90 mm.
    p.AmortiguadorMontado = false;
    for (const std::uint32_t flags : {0u, 1u}) {
        SCOPED_TRACE(flags);
        BancoKelII b(p);
        TConfigPlacaKelII c = b.placa.getConfig();
        c.FlagsFue = flags;
        // The board sends its configuration when the machine connects, so the change has to be
        // made before that.
        b.placa.setConfig(c);
        ASSERT_TRUE(b.Conectar());
        // 50 kgf of compression is +50 on the board's axis, or -50 with the count reversed.
        ASSERT_TRUE(b.maquina.MoverAFuerza(0, flags ? -50.0 : 50.0, 0.0, 20.0));
        ASSERT_TRUE(EsperarFinMovimiento(b, 10.0));
        // Taken from the physical model and not from the machine's reading, so a wrong force sign
        // cannot hide: pressing the wrong way would move the traverse up, away from the spring.
        EXPECT_NEAR(b.placa.Fisica().getPosTrav(), 90.0, 0.3);
    }
}

TEST(SimKelII, AForceLimitStopsTheMoveThatPressesOnAndItsFrameSaysWhichWay) {
    TModeloFisico::TParametros p;
    p.PosInicial = 110.0;
    p.AmortiguadorMontado = false;
    BancoKelII b(p); // compression counts down by default
    TConfigPlacaKelII c = b.placa.getConfig();
    c.FuerzaMax = 2938; // +-100 kgf
    c.FuerzaMin = -2938;
    b.placa.setConfig(c);
    ASSERT_TRUE(b.Conectar());
    // Moves down from 110 mm. The limit of 100 kgf is 20 mm into the spring, so it is met near 80
    // mm after 1.5 s, inside the 3 s that the loop allows.
    ASSERT_TRUE(b.maquina.MoverVelocidad(0, -1, 20));
    std::uint32_t parada = 0;
    for (int i = 0; i < 300 && !parada; ++i) {
        b.Correr(0.01);
        for (const auto& m : Leidas(b.maquina))
            if (m.Ctrl.Palabra & TSimKelII::CtrlLimFueAbajo) parada = m.Ctrl.Palabra;
    }
    EXPECT_TRUE(parada & TSimKelII::CtrlBajando) << std::hex << parada;
    EXPECT_NEAR(b.placa.Fisica().getPosTrav(), 80.0, 0.3) << "at 100 kgf";
}

TEST(SimKelII, EndSwitchStopsAMoveAndShowsInTheControlWord) {
    BancoKelII b;
    ASSERT_TRUE(b.Conectar());
    // From 250 to 495 mm at 40 mm/s takes about 6.1 s, so the wait of 10 s covers it.
    ASSERT_TRUE(b.maquina.MoverVelocidad(0, 1, 40));
    ASSERT_TRUE(EsperarFinMovimiento(b, 10.0));
    std::uint32_t ctrl = 0;
    ASSERT_TRUE(b.maquina.getEstadoCtrl(&ctrl));
    EXPECT_TRUE(ctrl & TSimKelII::CtrlFinSuperior);
    double pos = 0;
    ASSERT_TRUE(b.maquina.getPosicion(&pos, nullptr));
    EXPECT_NEAR(pos, 495.0, 0.01);
}

TEST(SimKelII, FreeRunningClockGoesFasterThanRealTime) {
    TSimKelII placa("KELII-LIBRE");
    const std::uint32_t antes = placa.getReloj();
    placa.Arrancar(1000.0);
    // 1 s of board time is 1 ms of real time at this factor; wait for it with a bound, not a measurement.
    for (int i = 0; i < 2000 && placa.getReloj() - antes < 100000000u; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    placa.Parar();
    EXPECT_GE(placa.getReloj() - antes, 100000000u);
}
