// Every test of this folder sees simulated devices only and steps over the device pauses.

#include "machine/Pausa.h"
#include "platform/d2xx/D2xx.h"

#include <gtest/gtest.h>

namespace {

class ShellTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        d2xx::setHardwareEnabled(false);
        setPausador([](unsigned) {});
    }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new ShellTestEnvironment);

} // namespace
