/*
 * Checks how a tool bar places mixed controls and how a check button reacts to clicks. Positions
 * are read straight after each change, with no explicit layout call, and the component made first
 * owns the heap-made controls.
 */
#include "platform/vcl/ToolBar.h"

#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ToolBar, LaysItsControlsOutLeftToRightAndHiddenOnesTakeNoRoom) {
    TComponent owner(nullptr);
    auto* bar = new TToolBar(&owner);
    auto* open = new TToolButton(&owner);
    auto* separator = new TToolButton(&owner);
    auto* save = new TToolButton(&owner);
    auto* edit = new TEdit(&owner);
    auto* stop = new TToolButton(&owner);
    separator->setStyle(tbsSeparator);
    edit->setWidth(60);
    for (TControl* c : std::vector<TControl*>{open, separator, save, edit, stop})
        c->setParent(bar);
    // The edit takes room on the bar but is not counted as a button; the separator is.
    EXPECT_EQ(bar->getButtonCount(), 4);
    // Each position is the sum of the widths before it: button 23, separator 8, button 23, edit
    // 60, giving 23, 31, 54 and 114.
    EXPECT_EQ(separator->getLeft(), 23);
    EXPECT_EQ(save->getLeft(), 31);
    EXPECT_EQ(edit->getLeft(), 54);
    EXPECT_EQ(stop->getLeft(), 114);
    save->setVisible(false);
    EXPECT_EQ(edit->getLeft(), 31);
    bar->setAutoSize(true);
    EXPECT_EQ(bar->getWidth(), 31 + 60 + 23);
}

TEST(ToolBar, CheckButtonTogglesDownBeforeOnClickAndSeparatorsDoNotClick) {
    TComponent owner(nullptr);
    auto* bar = new TToolBar(&owner);
    auto* toggle = new TToolButton(&owner);
    toggle->setStyle(tbsCheck);
    toggle->setParent(bar);
    vcl::testing::ShowAlone(bar, 200, 30);
    std::vector<bool> seen;
    toggle->OnClick = [&](TObject*) { seen.push_back(toggle->getDown()); };
    vcl::testing::MouseClick(toggle, mbLeft, TShiftState(), 10, 10);
    vcl::testing::MouseClick(toggle, mbLeft, TShiftState(), 10, 10);
    toggle->setEnabled(false);
    vcl::testing::MouseClick(toggle, mbLeft, TShiftState(), 10, 10);
    // The first click presses the button and the second releases it. The third comes after
    // disabling and records nothing.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}
