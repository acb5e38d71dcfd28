// The post-rig action's checks of one machine's sample; the action itself runs end to end in
// tests/shell/EnsayoPostRigTest.cpp.

#include "machine/ThreadPostRig.h"

#include <gtest/gtest.h>

namespace {

using T = TThreadPostRig;

// Chequeo takes two status words and returns a reason, so every row is a plain call with no
// machine or thread. Several rows set bits for two reasons at once; the expected one fixes the
// order. With kCtrlFinArriba and an enabled kCtrlLimFueArriba both set while moving up, the answer
// is mfLimitePosTrav, not mfFuerzaMaxima.
TEST(ThreadPostRig, ChecksTheZeroThenThePositionLimitsThenTheForceLimits) {
    // Both bits are needed to get past the zero check: kPosAbsEnab alone gives
    // mfCeroTravDesconocido, while a word of 0 skips the check altogether.
    constexpr std::uint16_t conCero = T::kPosAbsEnab | T::kPosCeroLocalizado;
    // kPosCeroArriba tells which end is the zero end, and that matters in the rows that also set
    // kCtrlFinCeroLibre: that end then stops counting as a limit and the opposite one still does.
    constexpr std::uint16_t ceroArriba = conCero | T::kPosCeroArriba;
    const struct {
        const char* porque;
        std::uint32_t ctrl;
        std::uint16_t estadoPos;
        // mfDesconocido is the result for "nothing found", so rows expecting it assert that the
        // action may go on.
        TMotivoFin motivo;
    } casos[] = {
        {"absolute positioning with the zero located", T::kCtrlMoviendo, conCero, mfDesconocido},
        {"the zero not located", 0, T::kPosAbsEnab, mfCeroTravDesconocido},
        {"no absolute positioning: the zero does not count", 0, 0, mfDesconocido},
        {"the zero comes first", T::kCtrlBajando | T::kCtrlFinAbajo, T::kPosAbsEnab, mfCeroTravDesconocido},
        {"down at the lower end switch", T::kCtrlBajando | T::kCtrlFinAbajo, conCero, mfLimitePosTrav},
        {"down at the lower position limit", T::kCtrlBajando | T::kCtrlLimPosAbajo, conCero, mfLimitePosTrav},
        {"up at a lower limit is none", T::kCtrlSubiendo | T::kCtrlLimPosAbajo, conCero, mfDesconocido},
        {"bit 14, the zero below: the lower end is the zero end",
         T::kCtrlBajando | T::kCtrlFinAbajo | T::kCtrlFinCeroLibre, conCero, mfDesconocido},
        {"bit 14, the zero above: the lower end still counts",
         T::kCtrlBajando | T::kCtrlFinAbajo | T::kCtrlFinCeroLibre, ceroArriba, mfLimitePosTrav},
        {"up at the upper position limit", T::kCtrlSubiendo | T::kCtrlLimPosArriba, conCero, mfLimitePosTrav},
        {"bit 14, the zero above: the upper end is the zero end",
         T::kCtrlSubiendo | T::kCtrlFinArriba | T::kCtrlFinCeroLibre, ceroArriba, mfDesconocido},
        {"bit 14, the zero below: the upper end still counts",
         T::kCtrlSubiendo | T::kCtrlFinArriba | T::kCtrlFinCeroLibre, conCero, mfLimitePosTrav},
        {"moving down, the upward limits are not looked at",
         T::kCtrlBajando | T::kCtrlSubiendo | T::kCtrlFinArriba | T::kCtrlLimFueArriba | T::kCtrlLimFueEnab,
         conCero, mfDesconocido},
        {"the force limit down, enabled", T::kCtrlBajando | T::kCtrlLimFueAbajo | T::kCtrlLimFueEnab, conCero,
         mfFuerzaMaxima},
        {"the force limit up, enabled", T::kCtrlSubiendo | T::kCtrlLimFueArriba | T::kCtrlLimFueEnab, conCero,
         mfFuerzaMaxima},
        {"the force limit not enabled", T::kCtrlBajando | T::kCtrlLimFueAbajo, conCero, mfDesconocido},
        {"the force limit of the other way", T::kCtrlBajando | T::kCtrlLimFueArriba | T::kCtrlLimFueEnab,
         conCero, mfDesconocido},
        {"a position limit before a force limit",
         T::kCtrlSubiendo | T::kCtrlFinArriba | T::kCtrlLimFueArriba | T::kCtrlLimFueEnab, conCero,
         mfLimitePosTrav},
    };
    for (const auto& c : casos) {
        // EXPECT_EQ carries on after a failure, so the trace is what tells which row failed.
        SCOPED_TRACE(c.porque);
        EXPECT_EQ(T::Chequeo(c.ctrl, c.estadoPos), c.motivo);
    }
}

} // namespace
