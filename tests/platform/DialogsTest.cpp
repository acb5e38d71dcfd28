/*
 * Answers message boxes from a script and checks both the button returned and the record of what
 * was shown. The reply has to be scripted before the call, because the call returns only once the
 * box is answered. LastShown then gives the latest box, and ShownWindows gives several in the
 * order they appeared.
 */
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

using vcl::testing::Answer;
using vcl::testing::CloseWindow;
using vcl::testing::Script;

TEST(MessageBox, ReturnsTheButtonPressedAndShowsButtonsAndIcon) {
    struct Case {
        int flags;
        int answer;
        int buttons, icon;
        const char* why;
    } cases[] = {
        {MB_OK, IDOK, MB_OK, 0, "plain message"},
        {MB_YESNO, IDYES, MB_YESNO, 0, "question, yes"},
        {MB_YESNO, IDNO, MB_YESNO, 0, "question, no"},
        {MB_YESNOCANCEL, IDCANCEL, MB_YESNOCANCEL, 0, "three-way question, cancel button"},
        {MB_YESNOCANCEL, IDNO, MB_YESNOCANCEL, 0, "three-way question, no"},
        {MB_OKCANCEL | MB_ICONWARNING, IDOK, MB_OKCANCEL, MB_ICONWARNING, "warning confirmed"},
        {MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL, MB_OKCANCEL, MB_ICONQUESTION, "question declined"},
        {MB_OK | MB_ICONERROR, IDOK, MB_OK, MB_ICONERROR, "error"},
    };
    for (const auto& c : cases) {
        Script(Answer(c.answer));
        EXPECT_EQ(MessageBox("text", "caption", c.flags), c.answer) << c.why;
        const auto shown = vcl::testing::LastShown();
        // The record splits the flags: MB_OKCANCEL | MB_ICONWARNING comes back as MB_OKCANCEL in
        // buttons and MB_ICONWARNING in icon.
        EXPECT_EQ(shown.buttons, c.buttons) << c.why;
        EXPECT_EQ(shown.icon, c.icon) << c.why;
        EXPECT_EQ(shown.result, c.answer) << c.why;
    }
}

TEST(MessageBox, ClosingWithTheWindowButtonGivesCancelWhateverTheButtons) {
    // MB_OK and MB_YESNO have no cancel button but still give IDCANCEL, so a caller that tests
    // only for IDNO would miss a closed box.
    for (int flags : {MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL}) {
        Script(CloseWindow());
        EXPECT_EQ(MessageBox("Exit application?", "Ventrix", flags), IDCANCEL) << "flags " << flags;
    }
}

TEST(MessageBox, ShowsTextAndCaptionExactlyBlanksAndAccentsIncluded) {
    // Windows-1252: 0xBF is the inverted question mark, 0xF3 an o with acute accent.
    const AnsiString text = "          \xBFSalir de la aplicaci\xF3n? <b>&amp;</b>          ";
    Script(Answer(IDNO));
    EXPECT_EQ(MessageBox(text, "Zudero \xBA", MB_YESNO), IDNO);
    // Markup, entities and the padding blanks must come back untouched, neither interpreted nor
    // trimmed.
    EXPECT_EQ(vcl::testing::LastShown().text, text);
    EXPECT_EQ(vcl::testing::LastShown().caption, AnsiString("Zudero \xBA"));
}

TEST(ShowMessage, IsAPlainOkBoxCaptionedWithTheApplicationTitle) {
    const AnsiString before = Application->getTitle();
    Application->setTitle("Zudero zez Urizodi");
    Script(Answer(IDOK));
    ShowMessage("          No file selected          ");
    // The title belongs to the whole application, so it is put back as soon as the box has closed.
    Application->setTitle(before);
    const auto shown = vcl::testing::LastShown();
    EXPECT_EQ(shown.text, AnsiString("          No file selected          "));
    EXPECT_EQ(shown.caption, AnsiString("Zudero zez Urizodi"));
    EXPECT_EQ(shown.buttons, MB_OK);
    EXPECT_EQ(shown.icon, 0);
}

TEST(MessageBox, WithoutAWindowTakesTheScriptedButtonAtOnceAndRecordsTheBox) {
    // Its destructor switches the mode off even when the ASSERT below leaves the test early.
    struct Apagar {
        ~Apagar() { vcl::testing::AnswerBoxesWithoutWindow(false); }
    } apagar;
    vcl::testing::AnswerBoxesWithoutWindow(true);
    bool actuo = false;
    vcl::testing::Reply conAccion = Answer(IDNO);
    conAccion.act = [&] { actuo = true; };
    // One reply per box, in this order; the close stands for the window button and gives IDCANCEL.
    Script({conAccion, CloseWindow(), Answer(IDOK)});
    EXPECT_EQ(MessageBox("Exit?", "Ventrix", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_FALSE(actuo) << "no window, so no loop for the reply's action";
    EXPECT_EQ(MessageBox("Exit?", "Ventrix", MB_YESNOCANCEL), IDCANCEL);
    ShowMessage("          Unknown file          ");
    const auto shown = vcl::testing::ShownWindows();
    // An ASSERT, because the lines below index up to shown[2].
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].icon, MB_ICONQUESTION);
    EXPECT_EQ(shown[0].result, IDNO);
    EXPECT_EQ(shown[1].result, IDCANCEL);
    EXPECT_EQ(shown[2].text, AnsiString("          Unknown file          "));
    EXPECT_EQ(shown[2].result, IDOK);
}
