// Every test of this folder runs on simulated devices only and steps over the device pauses.

#include "machine/Pausa.h"
#include "platform/d2xx/D2xx.h"
#include "tests/machine/PausaContada.h"

#include <gtest/gtest.h>

namespace {

class MachineTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        d2xx::setHardwareEnabled(false);
        setPausador(&PausaContada::Pausar);
    }
};

[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new MachineTestEnvironment);

} // namespace
