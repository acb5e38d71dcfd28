/*
 * Checks the responder that answers message boxes during tests. Script queues replies, each box
 * takes the next one, and the boxes shown are recorded for later inspection. Failures that the
 * responder reports itself are expected here, so they are caught with EXPECT_NONFATAL_FAILURE.
 */
#include "platform/vcl/Testing.h"

#include "platform/vcl/Dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using vcl::testing::Answer;
using vcl::testing::Script;

namespace {
// Carries the box's result out of the statement inside EXPECT_NONFATAL_FAILURE, to be checked
// after it.
int gResult = 0;
}

TEST(Responder, FailsTheTestAndCancelsABoxThatHasNoScriptedAnswer) {
    EXPECT_NONFATAL_FAILURE(gResult = MessageBox("Delete all tests?", "Ventrix", MB_YESNO),
                            "no scripted answer for message box \"Delete all tests?\"");
    EXPECT_EQ(gResult, IDCANCEL);
    EXPECT_EQ(vcl::testing::UnscriptedWindows(), 1);
    EXPECT_FALSE(vcl::testing::LastShown().scripted);
}

TEST(Responder, FailsOnAnAnswerTheBoxHasNoButtonFor) {
    Script(Answer(IDYES));
    EXPECT_NONFATAL_FAILURE(gResult = MessageBox("Done", "Ventrix", MB_OK), "is not a button of the box");
    EXPECT_EQ(gResult, IDCANCEL);
}

TEST(Responder, AnswersBoxesInScriptedOrderAndRecordsEach) {
    Script({Answer(IDNO), Answer(IDYES), vcl::testing::CloseWindow()});
    EXPECT_EQ(MessageBox("first", "c", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox("second", "c", MB_YESNOCANCEL), IDYES);
    // Closing the window counts as Cancel on a box that has that button.
    EXPECT_EQ(MessageBox("third", "c", MB_YESNOCANCEL), IDCANCEL);
    const auto shown = vcl::testing::ShownWindows();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, AnsiString("first"));
    EXPECT_EQ(shown[2].text, AnsiString("third"));
    EXPECT_EQ(vcl::testing::PendingReplies(), 0u);
}

TEST(Responder, RunsTheActionInsideTheOpenBoxBeforeAnswering) {
    // The action opens a second box while the first is still open: both are answered, inner one first.
    vcl::testing::Reply outer = Answer(IDOK);
    int inner = 0;
    outer.act = [&] {
        // The outer box has already taken its reply, so this one goes to the inner box.
        Script(Answer(IDYES));
        inner = MessageBox("inner", "c", MB_YESNO);
    };
    Script(outer);
    EXPECT_EQ(MessageBox("outer", "c", MB_OKCANCEL), IDOK);
    EXPECT_EQ(inner, IDYES);
    const auto shown = vcl::testing::ShownWindows();
    ASSERT_EQ(shown.size(), 2u);
    // Boxes are recorded in the order they open, so the inner one comes second although it closes
    // first.
    EXPECT_EQ(shown[1].text, AnsiString("inner"));
}
