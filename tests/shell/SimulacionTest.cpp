// The list of simulated devices read from the environment.

#include "shell/Simulacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Simulacion, CreatesTheDevicesItKnowsAndReturnsTheEntriesItDoesNot) {
    TSimulacion s;
    const std::vector<std::string> rechazadas =
        s.Crear("KELII:SIMA,,Pyrlo-Tc:SIMB,BROMII:SIMC,KEL-CR:,PYRLO:SERIE_DE_16_LETRA,KEL-CR:SIMD,PYRLO");
    // Unknown model; no serial; a serial longer than FTDI's 15 characters; no colon at all.
    EXPECT_EQ(rechazadas,
              (std::vector<std::string>{"BROMII:SIMC", "KEL-CR:", "PYRLO:SERIE_DE_16_LETRA", "PYRLO"}));
    EXPECT_EQ(s.getCantDispositivos(), 3);
}

} // namespace
