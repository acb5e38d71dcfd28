// Every test executable starts here: an offscreen application with the responder installed, so that any test
// may show message boxes and dialogs. A window without a scripted answer, or an answer left unused at the end
// of a test, fails that test.

#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

class ResponderListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        vcl::testing::ResetResponder();
        vcl::testing::ResetTerminated();
        vcl::testing::UseSteppedTimers(true);
    }
    // Runs before the result printer (end events go to listeners in reverse order), so the failure shows.
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (const std::size_t left = vcl::testing::PendingReplies(); left > 0)
            ADD_FAILURE() << left << " scripted answer(s) left unused: a window the test expected never came";
        vcl::testing::ResetResponder();
    }
};

} // namespace

// Sanitizer builds read the suppressions beside this file even when a test binary runs outside ctest:
// the toolkit's libraries keep allocations for the life of the process.
// Called while the sanitizer starts up, before the C runtime is ready: plain loops, no library calls.
extern "C" __attribute__((no_sanitize("address", "undefined"))) const char* __lsan_default_options() {
    static char options[1024];
    if (options[0] == '\0') {
        const char* parts[] = {"suppressions=", __FILE__, "lsan.supp:print_suppressions=0"};
        std::size_t n = 0;
        for (const char* c = parts[0]; *c; ++c)
            options[n++] = *c;
        std::size_t dirEnd = n;
        for (const char* c = parts[1]; *c && n < 700; ++c) {
            options[n++] = *c;
            if (*c == '/') dirEnd = n;
        }
        n = dirEnd;
        for (const char* c = parts[2]; *c; ++c)
            options[n++] = *c;
        options[n] = '\0';
    }
    return options;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vcl::testing::InitTestApplication(argc, argv);
    vcl::testing::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << "responder: " << what; });
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResponderListener);
    return RUN_ALL_TESTS();
}
