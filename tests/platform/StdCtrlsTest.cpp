/*
 * Drives the standard controls the way a program and a user would, then checks their events, state
 * and drawn pixels. Most controls are locals with a null owner, put under a panel, form or group
 * box and fed synthetic mouse and key input. Handlers write to local counters or vectors captured
 * by reference, and the expectations read these once the input is done. Where control and
 * container are both locals, the control is taken off its parent before the scope ends. Drawing is
 * checked by capturing a control into a bitmap and reading its pixels.
 */
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using vcl::testing::MouseClick;
using vcl::testing::PressKey;
using vcl::testing::TypeText;

namespace {

// Coordinates are relative to the control itself, so half its width and height is the middle
// wherever it stands in its parent.
void ClickCentre(TControl* c) {
    MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
}

// On the box or circle of a check box or radio button.
void ClickIndicator(TControl* c) {
    // The 7 is counted from the control's left edge and does not grow with its width, so this fits
    // only controls whose indicator sits at the left.
    MouseClick(c, mbLeft, TShiftState(), 7, c->getHeight() / 2);
}

} // namespace

// One event is expected for each of the two changes. The typed "0" lands behind the text set in
// code, which turns "12.5" into "12.50". The edit has no parent and is not shown, so both ways of
// changing it must work on a bare control.
TEST(Edit, OnChangeFiresForTextSetInCodeAndTyped) {
    TEdit edit(nullptr);
    std::vector<std::string> seen;
    // The text is read inside the handler, so the recorded strings also prove that the new text is
    // in place before OnChange runs.
    edit.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &edit);
        seen.push_back(edit.getText().str());
    };
    edit.setText("12.5");
    TypeText(&edit, "0");
    EXPECT_EQ(seen, (std::vector<std::string>{"12.5", "12.50"}));
}

// Three of the actions could raise OnClick but only two change the state, so two values are
// recorded. Each is read inside the handler and is therefore the state after the change.
TEST(CheckBox, OnClickFiresWhenCheckedChangesInCodeOrByTheUser) {
    TPanel parent(nullptr);
    TCheckBox box(nullptr);
    box.setParent(&parent);
    vcl::testing::ShowAlone(&parent, 200, 50);
    std::vector<bool> clicks;
    box.OnClick = [&](TObject*) { clicks.push_back(box.getChecked()); };
    box.setChecked(true);
    box.setChecked(true); // no change, no click
    // The box is ticked at this point, so the user's click clears it and the second recorded value
    // is false.
    ClickIndicator(&box);
    EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
    box.setParent(nullptr);
}

// Fixes the order within one click: the state flips, OnClick runs, then OnMouseUp. A handler for
// OnMouseUp can therefore rely on getChecked() giving the new state.
TEST(CheckBox, OnMouseUpSeesTheStateTheClickGaveIt) {
    TPanel parent(nullptr);
    TCheckBox box(nullptr);
    box.setParent(&parent);
    vcl::testing::ShowAlone(&parent, 200, 50);
    std::vector<std::string> events;
    box.OnClick = [&](TObject*) { events.push_back("click"); };
    // The text is chosen when the button comes up. If the state flipped only afterwards, the first
    // click would record "up clear" instead of "up ticked".
    box.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        events.push_back(box.getChecked() ? "up ticked" : "up clear");
    };
    ClickIndicator(&box);
    ClickIndicator(&box);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "up ticked", "click", "up clear"}));
    box.setParent(nullptr);
}

// The three buttons form one group because they share a parent. Checking one clears the one
// checked before, but the cleared button gets no OnClick, so a program hears only about the button
// that was chosen.
TEST(RadioButton, CheckingOneUnchecksItsSiblingsAndClicksOnlyIt) {
    TPanel parent(nullptr);
    TRadioButton a(nullptr), b(nullptr), c(nullptr);
    for (TRadioButton* r : {&a, &b, &c})
        r->setParent(&parent);
    vcl::testing::ShowAlone(&parent, 200, 100);
    b.setTop(30);
    c.setTop(60);
    int clicksA = 0, clicksB = 0;
    a.OnClick = [&](TObject*) { ++clicksA; };
    b.OnClick = [&](TObject*) { ++clicksB; };
    a.setChecked(true);
    b.setChecked(true);
    EXPECT_FALSE(a.getChecked());
    EXPECT_TRUE(b.getChecked());
    ClickIndicator(&b); // already checked: stays so
    EXPECT_TRUE(b.getChecked());
    ClickIndicator(&c);
    EXPECT_TRUE(c.getChecked()) << "the user's click checks";
    EXPECT_FALSE(b.getChecked());
    // Button a counts its own setChecked and nothing when b takes over. Button b counts its
    // setChecked, but neither the click while it was already checked nor the loss of the check to
    // c.
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
    for (TRadioButton* r : {&a, &b, &c})
        r->setParent(nullptr);
}

// A program can fill a list and preselect an entry without setting off its own OnChange code. The
// handler is attached first, so an event from any of the set-up steps would show in the count.
TEST(ComboBox, OnChangeFiresOnlyOnTheUsersChoice) {
    TComboBox combo(nullptr);
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    combo.setStyle(csDropDownList);
    for (const char* s : {"0", "1", "2"})
        combo.getItems()->Add(s);
    combo.setItemIndex(2);
    // Emptying the list while item 2 is selected takes the selection away, and this too must stay
    // silent.
    combo.getItems()->Clear();
    for (const char* s : {"0", "1", "2"})
        combo.getItems()->Add(s);
    combo.setItemIndex(0);
    EXPECT_EQ(changes, 0) << "filling and setting in code";

    // The selection stands at index 0, so Down moves it to index 1, whose text is "1". Index and
    // text are both checked, as they have to move together.
    PressKey(&combo, VK_DOWN);
    EXPECT_EQ(combo.getItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.getText(), "1");
}

// The handler is in place before setText, so the final count of 1 covers the assignment and the
// Enter key together. The style is left at its default, and "beta" matches the second item.
TEST(ComboBox, EnterInAnEditableBoxCountsAsOneChoice) {
    TComboBox combo(nullptr);
    combo.getItems()->Add("alpha");
    combo.getItems()->Add("beta");
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    combo.setText("beta");
    PressKey(&combo, VK_RETURN);
    EXPECT_EQ(changes, 1);
}

TEST(ComboBox, OnDropDownRunsBeforeTheListOpensByMouseKeyboardOrTestAndNeverWhenItTakesNoInput) {
    TPanel parent(nullptr);
    vcl::testing::ShowAlone(&parent, 200, 60);
    int drops = 0;
    // Each call builds a fresh, empty combo box, opens it in the way passed as how and takes it
    // off the panel again, so no list or selection carries over from one way of opening to the
    // next. Only drops runs on across the calls.
    const auto open = [&](const std::function<void(TComboBox&)>& how, bool enabled = true) {
        TComboBox combo(nullptr);
        combo.setStyle(csDropDownList);
        combo.setParent(&parent);
        combo.setEnabled(enabled);
        // The handler changes the items and the selection while the list is on its way to opening,
        // so the control must read its items after OnDropDown and not before.
        combo.OnDropDown = [&](TObject* sender) {
            EXPECT_EQ(sender, &combo);
            ++drops;
            combo.getItems()->Clear(); // refilled as it opens
            for (const char* s : {"COM1", "COM2"})
                combo.getItems()->Add(s);
            combo.setItemIndex(0);
        };
        const int before = drops;
        how(combo);
        // The combo starts empty, so two items mean that the handler ran and finished, and none
        // means that it did not run. Comparing with the count taken before lets one check serve
        // the enabled and the disabled cases.
        EXPECT_EQ(combo.getItems()->getCount(), drops > before ? 2 : 0);
        combo.setParent(nullptr); // its list goes with it
    };
    open([](TComboBox& c) { vcl::testing::DropDown(&c); });
    EXPECT_EQ(drops, 1) << "the test's call";
    open([](TComboBox& c) { ClickCentre(&c); });
    EXPECT_EQ(drops, 2) << "a click";
    // Function key codes are consecutive, so VK_F1 + 3 is the code of F4.
    open([](TComboBox& c) { PressKey(&c, VK_F1 + 3); });
    EXPECT_EQ(drops, 3) << "F4";
    open([](TComboBox& c) { PressKey(&c, VK_DOWN, TShiftState() << ssAlt); });
    EXPECT_EQ(drops, 4) << "Alt+Down";
    open([](TComboBox& c) { vcl::testing::DropDown(&c); }, false);
    EXPECT_EQ(drops, 4) << "disabled";
    // From here the combo's own flag is true again and only its parent is disabled. The count
    // staying at 4 shows that the container's state is looked at too.
    parent.setEnabled(false);
    open([](TComboBox& c) { vcl::testing::DropDown(&c); });
    EXPECT_EQ(drops, 4) << "in a disabled container";
}

// A disabled group box stops mouse and keys from reaching its children, yet they go on reporting
// themselves enabled and look the same. Code that asks a child's getEnabled() therefore can't tell
// from it whether the user can reach the child.
TEST(GroupBox, DisabledBlocksInputWithoutGreyingOrDisablingItsControls) {
    TGroupBox group(nullptr);
    TButton button(nullptr);
    TEdit edit(nullptr);
    button.setParent(&group);
    edit.setParent(&group);
    edit.setTop(40);
    vcl::testing::ShowAlone(&group, 200, 100);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };

    group.setEnabled(false);
    // The input is aimed at the children themselves, whose own flags are still true, so only the
    // group's flag can hold it back.
    ClickCentre(&button);
    TypeText(&edit, "x");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit.getText(), "");
    EXPECT_TRUE(button.getEnabled()) << "the children keep their own flag";

    // The first picture has to be taken while the group is still disabled and the second after it
    // is enabled. Nothing else changes in between, so a differing pixel could only come from the
    // group's state.
    TBitmap blocked, free;
    vcl::testing::Capture(&button, &blocked);
    group.setEnabled(true);
    vcl::testing::Capture(&button, &free);
    ASSERT_EQ(blocked.getWidth(), free.getWidth());
    TCanvas a(&blocked), b(&free);
    int differing = 0;
    // Each comparison adds 0 or 1, which gives one failure with the number of differing pixels
    // instead of one failure per pixel.
    for (int y = 0; y < free.getHeight(); ++y)
        for (int x = 0; x < free.getWidth(); ++x)
            differing += a.getPixel(x, y) != b.getPixel(x, y);
    EXPECT_EQ(differing, 0) << "drawn the same, blocked or not";

    // The same input as before now gets through, which shows that the group's flag was what
    // stopped it and not a badly aimed click.
    ClickCentre(&button);
    TypeText(&edit, "x");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit.getText(), "x");
    button.setParent(nullptr);
    edit.setParent(nullptr);
}

namespace {

// Where the static text's blue pixels lie: the leftmost and rightmost column, how many there are and the
// longest run in one row (an underline runs under the whole text).
struct InkOfText {
    // A left and right of -1 mean that no blue pixel was found. Otherwise both are columns counted
    // from the control's left edge, and both belong to the ink.
    int left = -1, right = -1, count = 0, longestRow = 0;
};

// Captures the control and scans it row by row. A caller should check that count is above zero
// before relying on the columns, as the tests do with their first measurement.
InkOfText BlueInk(TControl* control) {
    TBitmap picture;
    vcl::testing::Capture(control, &picture);
    TCanvas canvas(&picture);
    InkOfText ink;
    for (int y = 0; y < picture.getHeight(); ++y) {
        // Counts the blue pixels of this row and does not start again at a gap between letters.
        int row = 0;
        for (int x = 0; x < picture.getWidth(); ++x) {
            const int c = canvas.getPixel(x, y);
            // A TColor holds red in its lowest byte and blue in its third. Pure blue, 0xFF0000,
            // gives blue 255 and red 0 and passes. White fails on its red of 255 and black on its
            // blue of 0. The limits leave room for softened letter edges that are still mostly
            // blue.
            const int red = c & 0xFF, blue = (c >> 16) & 0xFF;
            if (blue < 160 || red > 100) continue;
            ++ink.count, ++row;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
        }
        ink.longestRow = std::max(ink.longestRow, row);
    }
    return ink;
}

} // namespace

TEST(StaticText, AlignsItsTextAndDrawsItInTheFontsColourAndStyle) {
    TPanel parent(nullptr);
    TStaticText text(nullptr);
    text.setParent(&parent);
    vcl::testing::ShowAlone(&parent, 300, 40);
    // With automatic sizing the control could shrink to its text, and the alignment would have no
    // spare room to move it in. The fixed width of 300 also gives the expected positions: near 0,
    // near 300 and around 150.
    text.setAutoSize(false);
    text.SetBounds(0, 0, 300, 24);
    text.setCaption("www.example.com");
    text.getFont()->setColor(clBlue);

    text.setAlignment(taLeftJustify);
    const InkOfText left = BlueInk(&text);
    ASSERT_GT(left.count, 0) << "drawn in the font's colour";
    EXPECT_LT(left.left, 10);
    text.setAlignment(taRightJustify);
    EXPECT_GT(BlueInk(&text).right, 290);
    text.setAlignment(taCenter);
    const InkOfText centred = BlueInk(&text);
    EXPECT_NEAR((centred.left + centred.right) / 2, 150, 3);
    // Comparing the ink's width with that of the left-aligned text catches a caption that was cut
    // off or stretched, which the check of the middle alone could miss.
    EXPECT_NEAR(centred.right - centred.left, left.right - left.left, 2) << "the same text, moved";

    text.getFont()->setStyle(TFontStyles() << fsBold);
    EXPECT_GT(BlueInk(&text).count, centred.count) << "bold";
    // This assigns a whole new set, so bold goes off again and only the underline is left.
    text.getFont()->setStyle(TFontStyles() << fsUnderline);
    const InkOfText underlined = BlueInk(&text);
    // For ink from column 100 to 200 this asks for at least 90 blue pixels in one row. The next
    // check shows that the plain text stays below half its width in each row, so letters alone
    // can't pass for an underline.
    EXPECT_GE(underlined.longestRow, (underlined.right - underlined.left) * 9 / 10) << "a line under it all";
    EXPECT_LT(centred.longestRow, (centred.right - centred.left) / 2);
    text.setParent(nullptr);
}

TEST(Label, WithoutAutoSizeAlignsItsTextAndDrawsItInTheFontsColour) {
    TPanel parent(nullptr);
    TLabel label(nullptr);
    label.setParent(&parent);
    vcl::testing::ShowAlone(&parent, 300, 40);
    label.setAutoSize(false);
    label.SetBounds(0, 0, 300, 24);
    label.setCaption("Disconnected");
    label.getFont()->setColor(clBlue);
    label.setAlignment(taCenter);
    const InkOfText centred = BlueInk(&label);
    ASSERT_GT(centred.count, 0) << "drawn in the font's colour";
    EXPECT_NEAR((centred.left + centred.right) / 2, 150, 3);
    label.setAlignment(taRightJustify);
    EXPECT_GT(BlueInk(&label).right, 290);
    label.setAlignment(taLeftJustify);
    EXPECT_LT(BlueInk(&label).left, 10);
    // This comes last because BlueInk can't see red text: clRed has a red byte of 255, over the
    // limit of 100, so a correct repaint counts 0.
    label.getFont()->setColor(clRed);
    EXPECT_EQ(BlueInk(&label).count, 0) << "the new colour replaces the old";
    label.setParent(nullptr);
}

TEST(StaticText, AClickRunsOnClick) {
    TPanel parent(nullptr);
    TStaticText text(nullptr);
    text.setParent(&parent);
    vcl::testing::ShowAlone(&parent, 200, 40);
    text.setCaption("click");
    int clicks = 0;
    text.OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, &text);
        ++clicks;
    };
    ClickCentre(&text);
    EXPECT_EQ(clicks, 1);
    text.setParent(nullptr);
}

// Each shape is checked twice, once as the property's stored value and once as the cursor the
// toolkit reports for the control. Storing it without passing it on would satisfy only the first
// check.
TEST(Control, TheCursorShapeReachesTheToolkit) {
    TPanel parent(nullptr), panel(nullptr);
    panel.setParent(&parent);
    for (TCursor cursor :
         {crHandPoint, crCross, crArrow, crIBeam, crSizeNS, crSizeWE, crHourGlass, crDefault}) {
        panel.setCursor(cursor);
        EXPECT_EQ(panel.getCursor(), cursor);
        EXPECT_EQ(vcl::testing::ShownCursor(&panel), cursor) << cursor;
    }
    panel.setCursor(-999);
    EXPECT_EQ(vcl::testing::ShownCursor(&panel), crArrow) << "an unknown shape";
    panel.setParent(nullptr);
}

TEST(Control, AMouseMoveWithAButtonHeldArrivesWithTheKeysAndButtons) {
    TPanel parent(nullptr), panel(nullptr);
    panel.setParent(&parent);
    panel.SetBounds(0, 0, 100, 50);
    vcl::testing::ShowAlone(&parent, 200, 100);
    std::vector<std::string> moves;
    panel.OnMouseMove = [&](TObject* sender, TShiftState shift, int x, int y) {
        EXPECT_EQ(sender, &panel);
        // The names are added in a fixed order, so the expected text does not depend on the order
        // in which the set was filled.
        moves.push_back(std::to_string(x) + "," + std::to_string(y) +
                        (shift.Contains(ssShift) ? " shift" : "") + (shift.Contains(ssLeft) ? " left" : "") +
                        (shift.Contains(ssRight) ? " right" : ""));
    };
    vcl::testing::MouseMove(&panel, TShiftState() << ssShift << ssLeft, 30, 40);
    vcl::testing::MouseMove(&panel, TShiftState() << ssRight, 5, 6);
    EXPECT_EQ(moves, (std::vector<std::string>{"30,40 shift left", "5,6 right"}));
    panel.setParent(nullptr);
}

TEST(Control, EditsAndMemosStartInTheWindowColourAndTakeTheButtonFaceWhenSet) {
    TPanel parent(nullptr);
    TEdit edit(nullptr), readOnly(nullptr);
    TMemo memo(nullptr);
    // The list type is spelled out because the pointers have different types, from which a plain
    // braced list could not deduce a common one.
    for (TControl* c : std::initializer_list<TControl*>{&edit, &readOnly, &memo})
        c->setParent(&parent);
    readOnly.setTop(30);
    memo.SetBounds(0, 60, 100, 40);
    vcl::testing::ShowAlone(&parent, 200, 110);
    EXPECT_EQ(edit.getColor(), clWindow);
    EXPECT_EQ(memo.getColor(), clWindow);
    EXPECT_EQ(parent.getColor(), clBtnFace);
    readOnly.setColor(clBtnFace);
    memo.setColor(clBtnFace);

    TBitmap picture;
    vcl::testing::Capture(&parent, &picture);
    TCanvas canvas(&picture);
    // The points follow from the layout: y 10 lies in the first edit, y 40 is 10 below the top of
    // the read-only edit, and y 80 lies in the memo, which spans 60 to 100. At x 150 the point is
    // past the memo's right edge at 100.
    const TColor window = static_cast<TColor>(canvas.getPixel(60, 10));
    const TColor face = static_cast<TColor>(canvas.getPixel(150, 50)); // the panel beside the controls
    EXPECT_NE(window, face) << "an edit is drawn apart from the face around it";
    EXPECT_EQ(canvas.getPixel(60, 40), face) << "the read-only edit";
    EXPECT_EQ(canvas.getPixel(60, 80), face) << "the memo";
    for (TControl* c : std::initializer_list<TControl*>{&edit, &readOnly, &memo})
        c->setParent(nullptr);
}

TEST(Control, TabStepsOverAControlThatIsNoTabStop) {
    TForm form(nullptr);
    TEdit first(nullptr), skipped(nullptr), last(nullptr);
    int top = 0;
    for (TEdit* e : {&first, &skipped, &last}) {
        e->setParent(&form);
        // The edits land at 30, 60 and 90, in the same order in which they were added.
        e->setTop(top += 30);
    }
    EXPECT_TRUE(skipped.getTabStop());
    skipped.setTabStop(false);
    EXPECT_FALSE(skipped.getTabStop());
    form.Show();
    // Lets the form finish showing before the focus is set, since showing a window can itself move
    // the focus.
    Application->ProcessMessages();
    first.SetFocus();
    PressKey(&first, VK_TAB);
    EXPECT_TRUE(last.Focused());
    skipped.setTabStop(true);
    first.SetFocus();
    PressKey(&first, VK_TAB);
    EXPECT_TRUE(skipped.Focused()) << "a tab stop again";
    for (TEdit* e : {&first, &skipped, &last})
        e->setParent(nullptr);
}

// The charting library adds its boxes to a group box at run time, each owned by the group: they keep the
// order they were made in, as controls and for Tab, also when laid out bottom to top.
TEST(GroupBox, CheckBoxesMadeAtRunTimeKeepTheirOrder) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    // The form owns the group and the group owns the boxes, so nothing is deleted or taken off its
    // parent here.
    auto* group = new TGroupBox(&form);
    group->setParent(&form);
    group->SetBounds(0, 0, 280, 260);
    std::vector<TCheckBox*> boxes;
    for (int i = 0; i < 5; ++i) {
        auto* box = new TCheckBox(group);
        box->setParent(group);
        // Box 0 lies at 200 and box 4 at 40, so the order on screen is the reverse of the order of
        // creation. Tab following the positions would fail the checks below.
        box->SetBounds(8, 200 - 40 * i, 200, 17);
        box->setCaption(AnsiString("Box ") + IntToStr(i));
        boxes.push_back(box);
    }
    ASSERT_EQ(group->getControlCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(group->getControl(i), boxes[i]) << i;
    form.Show();
    boxes[0]->SetFocus();
    for (int i = 1; i < 5; ++i) {
        // The key goes to the form, not to the focused box, and has to move the focus on from
        // wherever it is: from box 0 to 1, and so on up to 4.
        PressKey(&form, VK_TAB);
        EXPECT_TRUE(boxes[i]->Focused()) << i;
    }
}
