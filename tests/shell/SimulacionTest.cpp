// The list of simulated devices read from the environment.

#include "shell/Simulacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Simulacion, CreatesTheDevicesItKnowsAndReturnsTheEntriesItDoesNot) {
    TSimulacion s;
    const std::vector<std::string> rechazadas =
        s.Crear("KELII:SIMA,,Pyrlo-Tc:SIMB,BROMI:SIMC,KEL-CR:,PYRLO:SERIE_DE_16_LETRA,KEL-CR:SIMD,PYRLO,"
                "BROMII:SIME,BROMIII:SIMF,BROMIII:SIMG");
    // Unknown model; no serial; a serial longer than FTDI's 15 characters; no colon at all.
    EXPECT_EQ(rechazadas,
              (std::vector<std::string>{"BROMI:SIMC", "KEL-CR:", "PYRLO:SERIE_DE_16_LETRA", "PYRLO"}));
    EXPECT_EQ(s.getCantDispositivos(), 6);
}

} // namespace
