// The physical model under the simulated boards: the spring the traverse presses or, attached, pulls.

#include "sim/ModeloFisico.h"

#include <gtest/gtest.h>

namespace {

// With the damper removed and the noise at 0, the force comes from the spring alone and can be
// worked out by hand.
TModeloFisico::TParametros Resorte() {
    TModeloFisico::TParametros p; // contact at 100 mm, 5 kgf/mm
    p.AmortiguadorMontado = false;
    p.Ruido = 0.0;
    return p;
}

TEST(ModeloFisico, AFreeSpringOnlyPushesAndAnAttachedOneAlsoPullsWithTheSameStiffness) {
    // At 90 mm the spring is pressed 10 mm, 10 x 5 = 50 kgf. At 110 mm a free one has lost contact
    // and gives 0, an attached one is stretched 10 mm and gives -50.
    const struct {
        bool sujeto;
        double pos, fuerza;
    } casos[] = {{false, 90.0, 50.0}, {false, 110.0, 0.0}, {true, 90.0, 50.0}, {true, 110.0, -50.0}};
    for (const auto& c : casos) {
        TModeloFisico::TParametros p = Resorte();
        p.ResorteSujeto = c.sujeto;
        TModeloFisico m(p);
        m.setPosTrav(c.pos);
        EXPECT_DOUBLE_EQ(m.getFuerzaSinRuido(), c.fuerza) << c.sujeto << " at " << c.pos;
    }
}

TEST(ModeloFisico, ASpringPressedPastItsBreakingForceKeepsItsFractionForGood) {
    TModeloFisico::TParametros p = Resorte();
    p.PosInicial = 90.0;
    p.FuerzaRotura = 100.0;
    p.FraccionRotura = 0.2;
    TModeloFisico m(p);
    m.setVelocidadTrav(-10.0);
    // 100 kgf needs 20 mm of travel, so the break falls at 80 mm. Each step moves 0.01 mm; the 50
    // mm bound ends the loop if the spring never breaks.
    while (!m.getResorteRoto() && m.getPosTrav() > 50.0)
        m.Paso(0.001);
    ASSERT_TRUE(m.getResorteRoto());
    EXPECT_NEAR(m.getPosTrav(), 80.0, 0.05) << "at 100 kgf";
    EXPECT_NEAR(m.getFuerzaSinRuido(), 20.0, 0.3);
    m.setVelocidadTrav(0.0);
    m.setPosTrav(95.0);
    m.Paso(0.001);
    EXPECT_NEAR(m.getFuerzaSinRuido(), 0.2 * 25.0, 1e-9) << "still broken when unloaded";
}

} // namespace
