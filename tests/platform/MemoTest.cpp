/*
 * Checks that a memo's text, its list of lines and what the user types stay in step. Text set from
 * code is split into lines and joined again with CR LF, typed text shows up in the lines, and
 * changes to the lines reach the editor. The last test puts the memo on a form with a default
 * button to see which of them gets Enter.
 */
#include "platform/vcl/Memo.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the line list itself instead of splitting getText, so the two views of the content can be
// compared independently.
std::vector<std::string> Lines(const TMemo& memo) {
    std::vector<std::string> lines;
    for (int i = 0; i < memo.getLines()->getCount(); ++i)
        lines.push_back(memo.getLines()->getString(i).str());
    return lines;
}

TEST(Memo, TextTakesEveryKindOfLineBreakAndGivesCrLfBetweenLines) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        const char* back;
    };
    // CR LF, LF and CR each count as one break. An empty text has no lines, while "a" with a break
    // after it has two. The accented literals are split because "a" is a hex digit and would be
    // taken into the escape before it.
    const Case cases[] = {
        {"", {}, ""},
        {"one", {"one"}, "one"},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd"},
        {"a\r\n", {"a", ""}, "a\r\n"}, // a break at the end starts an empty last line
        {"\xD1"
         "and\xFA",
         {"\xD1"
          "and\xFA"},
         "\xD1"
         "and\xFA"}, // Windows-1252 letters
    };
    for (const Case& c : cases) {
        TMemo memo(nullptr);
        memo.setText(c.text);
        EXPECT_EQ(Lines(memo), c.lines) << c.text;
        EXPECT_EQ(memo.getText().str(), c.back) << c.text;
    }
}

TEST(Memo, LinesFollowTheUsersTypingAndCodeChangesShow) {
    TMemo memo(nullptr);
    vcl::testing::ShowAlone(&memo, 200, 100);
    memo.SetFocus();
    vcl::testing::TypeText(&memo, "Acme");
    vcl::testing::PressKey(&memo, VK_RETURN);
    vcl::testing::TypeText(&memo, "Lote 7");
    EXPECT_EQ(Lines(memo), (std::vector<std::string>{"Acme", "Lote 7"}));
    EXPECT_EQ(memo.getText().str(), "Acme\r\nLote 7");

    memo.getLines()->Add("third");
    memo.getLines()->setString(0, "ACME");
    EXPECT_EQ(memo.getText().str(), "ACME\r\nLote 7\r\nthird");
    memo.getLines()->Clear();
    EXPECT_EQ(memo.getText().str(), "");
    // If the editor had kept its old text, this character would bring the earlier lines back.
    vcl::testing::TypeText(&memo, "x");
    EXPECT_EQ(Lines(memo), std::vector<std::string>{"x"}) << "the editor shows the cleared lines";
}

TEST(Memo, EnterBreaksTheLineInsteadOfPressingTheFormsDefaultButton) {
    // Owns the form, the memo and the button, and destroys them when the test ends.
    TComponent owner(nullptr);
    auto* form = new TForm(&owner);
    auto* memo = new TMemo(&owner);
    memo->setParent(form);
    auto* ok = new TButton(&owner);
    ok->setParent(form);
    ok->setTop(100);
    // Enter would normally press this button from another control, so the memo has to keep the key
    // for itself.
    ok->setDefault(true);
    int presses = 0;
    ok->OnClick = [&](TObject*) { ++presses; };
    form->Show();
    Application->ProcessMessages();
    memo->SetFocus();
    vcl::testing::TypeText(memo, "a");
    vcl::testing::PressKey(memo, VK_RETURN);
    vcl::testing::TypeText(memo, "b");
    EXPECT_EQ(memo->getText().str(), "a\r\nb");
    EXPECT_EQ(presses, 0);
}

} // namespace
