/*
 * Tests what the global Application does with exceptions that escape a handler, and that its main
 * loop runs until it is terminated. The first test puts back the title it changes. The second
 * cannot undo Terminate, so it skips itself when that has already happened.
 */
#include "platform/vcl/Forms.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Application, ShowsAnExceptionEscapingAHandlerAndGoesOn) {
    struct Case {
        void (*thrower)();
        const char* text;
    } cases[] = {
        {[] { throw Exception("          Invalid typed values          "); },
         "          Invalid typed values          "},
        {[] { throw EConvertError("'x' is not a valid floating point value"); },
         "'x' is not a valid floating point value"},
        {[] { throw std::runtime_error("device gone"); }, "device gone"},
        {[] { throw 42; }, "Unknown exception"},
    };
    const AnsiString before = Application->getTitle();
    Application->setTitle("Ventrix");
    for (const auto& c : cases) {
        // Queued before Dispatch, because the message box opens and is answered inside that call.
        vcl::testing::Script(vcl::testing::Answer(IDOK));
        bool after = false;
        vcl::Dispatch(c.thrower);
        // Reached only if Dispatch caught the exception instead of letting it through.
        after = true;
        EXPECT_TRUE(after);
        const auto shown = vcl::testing::LastShown();
        EXPECT_EQ(shown.text, AnsiString(c.text));
        EXPECT_EQ(shown.caption, AnsiString("Ventrix"));
        EXPECT_EQ(shown.icon, MB_ICONERROR);
    }
    Application->setTitle(before);
}

TEST(Application, RunServesEventsUntilTerminate) {
    if (Application->getTerminated())
        GTEST_SKIP() << "the application was terminated for good by an earlier run";
    vcl::testing::UseSteppedTimers(false);
    TTimer timer(nullptr);
    timer.setInterval(1);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        // Terminates from within the loop at the third tick; the count staying at 3 shows that no
        // further tick was served before Run returned.
        if (++ticks == 3) Application->Terminate();
    };
    Application->Run();
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(Application->getTerminated());
}
