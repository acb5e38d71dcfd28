/*
 * Checks the layout, selection and OnClick of a radio group. Unidades records the item index seen
 * by each OnClick, so the tests compare the whole sequence of notifications as well as the final
 * index, and a missing or extra click shows up.
 */
#include "platform/vcl/RadioGroup.h"

#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 200 x 100 group of "kgf", "gr", "cm", "mm" in two columns: 92 x 37 cells from (8, 18), the
// buttons its controls in item order.
struct Unidades {
    Unidades() : group(nullptr) {
        for (const char* s : {"kgf", "gr", "cm", "mm"})
            group.getItems()->Add(s);
        group.setColumns(2);
        vcl::testing::ShowAlone(&group, 200, 100);
        group.OnClick = [this](TObject*) { clicks.push_back(group.getItemIndex()); };
    }
    // On the circle of the button in that cell.
    void Click(int column, int row) {
        // Four items in two columns give two rows, so column 1, row 0 is item 2. The position
        // checks that follow confirm that control really sits in that cell.
        TControl* b = group.getControl(column * 2 + row);
        ASSERT_EQ(b->getLeft(), 8 + column * 92);
        ASSERT_EQ(b->getTop(), 18 + row * 37);
        vcl::testing::MouseClick(b, mbLeft, TShiftState(), 7, b->getHeight() / 2);
    }
    TRadioGroup group;
    std::vector<int> clicks;
};

TEST(RadioGroup, ItemsFillTheFirstColumnFirstAndAClickChecksOneAndClicksOnce) {
    Unidades u;
    EXPECT_EQ(u.group.getItemIndex(), -1);
    u.Click(1, 0);
    EXPECT_EQ(u.group.getItemIndex(), 2) << "cm heads the second column";
    u.Click(0, 1);
    EXPECT_EQ(u.group.getItemIndex(), 1);
    u.Click(0, 1); // the checked one again: no change
    u.Click(1, 1);
    EXPECT_EQ(u.group.getItemIndex(), 3);
    EXPECT_EQ(u.clicks, (std::vector<int>{2, 1, 3}));
}

TEST(RadioGroup, ItemIndexSetInCodeClicksAndAnIndexOutsideTheItemsChecksNone) {
    Unidades u;
    u.group.setItemIndex(3);
    u.group.setItemIndex(3);
    // Index 4 is one past the last item, so the selection drops to -1 and that change clicks too,
    // while the repeated 3 before it does not.
    u.group.setItemIndex(4);
    EXPECT_EQ(u.group.getItemIndex(), -1);
    u.group.setItemIndex(0);
    // Changing the items clears the selection without a click: the recorded list ends at 0.
    u.group.getItems()->Add("in");
    EXPECT_EQ(u.group.getItemIndex(), -1) << "new items, none checked";
    EXPECT_EQ(u.clicks, (std::vector<int>{3, -1, 0}));
}

TEST(RadioGroup, DisabledTakesNoClick) {
    Unidades u;
    u.group.setItemIndex(0);
    u.group.setEnabled(false);
    // The click goes to a button inside the group, so disabling the group must also block its
    // children.
    u.Click(1, 0);
    EXPECT_EQ(u.group.getItemIndex(), 0);
    u.group.setEnabled(true);
    u.Click(1, 0);
    EXPECT_EQ(u.group.getItemIndex(), 2);
}

} // namespace
