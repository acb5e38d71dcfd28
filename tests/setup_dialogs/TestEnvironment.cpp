// Every test of this folder sees simulated devices only; the device pauses are skipped unless a bench steps
// its boards through them.

#include "machine/Pausa.h"
#include "platform/d2xx/D2xx.h"

#include <gtest/gtest.h>

namespace {

class SetupDialogsTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        d2xx::setHardwareEnabled(false);
        setPausador([](unsigned) {});
    }
};

[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new SetupDialogsTestEnvironment);

} // namespace
