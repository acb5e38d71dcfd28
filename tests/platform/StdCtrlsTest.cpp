#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vcl::testing::MouseClick;
using vcl::testing::PressKey;
using vcl::testing::TypeText;

namespace {

void ClickCentre(TControl* c) {
    MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
}

// On the box or circle of a check box or radio button.
void ClickIndicator(TControl* c) {
    MouseClick(c, mbLeft, TShiftState(), 7, c->getHeight() / 2);
}

} // namespace

TEST(Edit, OnChangeFiresForTextSetInCodeAndTyped) {
    TEdit edit(nullptr);
    std::vector<std::string> seen;
    edit.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &edit);
        seen.push_back(edit.getText().str());
    };
    edit.setText("12.5");
    TypeText(&edit, "0");
    EXPECT_EQ(seen, (std::vector<std::string>{"12.5", "12.50"}));
}

TEST(CheckBox, OnClickFiresWhenCheckedChangesInCodeOrByTheUser) {
    TPanel parent(nullptr);
    TCheckBox box(nullptr);
    box.setParent(&parent);
    vcl::testing::ShowAlone(&parent, 200, 50);
    std::vector<bool> clicks;
    box.OnClick = [&](TObject*) { clicks.push_back(box.getChecked()); };
    box.setChecked(true);
    box.setChecked(true); // no change, no click
    ClickIndicator(&box);
    EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
    box.setParent(nullptr);
}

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
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
    for (TRadioButton* r : {&a, &b, &c})
        r->setParent(nullptr);
}

TEST(ComboBox, OnChangeFiresOnlyOnTheUsersChoice) {
    TComboBox combo(nullptr);
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    combo.setStyle(csDropDownList);
    for (const char* s : {"0", "1", "2"})
        combo.getItems()->Add(s);
    combo.setItemIndex(2);
    combo.getItems()->Clear();
    for (const char* s : {"0", "1", "2"})
        combo.getItems()->Add(s);
    combo.setItemIndex(0);
    EXPECT_EQ(changes, 0) << "filling and setting in code";

    PressKey(&combo, VK_DOWN);
    EXPECT_EQ(combo.getItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.getText(), "1");
}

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
    ClickCentre(&button);
    TypeText(&edit, "x");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit.getText(), "");
    EXPECT_TRUE(button.getEnabled()) << "the children keep their own flag";

    TBitmap blocked, free;
    vcl::testing::Capture(&button, &blocked);
    group.setEnabled(true);
    vcl::testing::Capture(&button, &free);
    ASSERT_EQ(blocked.getWidth(), free.getWidth());
    TCanvas a(&blocked), b(&free);
    int differing = 0;
    for (int y = 0; y < free.getHeight(); ++y)
        for (int x = 0; x < free.getWidth(); ++x)
            differing += a.getPixel(x, y) != b.getPixel(x, y);
    EXPECT_EQ(differing, 0) << "drawn the same, blocked or not";

    ClickCentre(&button);
    TypeText(&edit, "x");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit.getText(), "x");
    button.setParent(nullptr);
    edit.setParent(nullptr);
}
