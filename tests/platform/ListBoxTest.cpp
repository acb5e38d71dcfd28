/*
 * Checks which items a list box highlights after clicks and calls, and that each item's integer
 * and highlight stay with it as others are added or removed. The fixture fills and shows the list,
 * Click turns an index into a mouse position, and Highlighted reports the integers of the
 * highlighted items. Integers are compared because indices shift when items come and go.
 */
#include "platform/vcl/ListBox.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list shown on its own, with "a" to "e" carrying 10 to 14.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.setMultiSelect(true);
        for (int i = 0; i < 5; ++i)
            list.AddItem(std::string(1, static_cast<char>('a' + i)).c_str(), 10 + i);
        vcl::testing::ShowAlone(&list, 120, 150);
    }

    void Click(int index, TShiftState shift = TShiftState()) {
        const TRect r = list.ItemRect(index);
        // An item without a rectangle could not be hit. The assertion leaves this helper only; the
        // test itself goes on.
        ASSERT_GT(r.Height(), 0);
        vcl::testing::MouseClick(&list, mbLeft, shift, r.Left + 5, (r.Top + r.Bottom) / 2);
    }

    std::vector<int> Highlighted() const {
        // Filled in list order, whatever the order of the clicks.
        std::vector<int> data;
        for (int i = 0; i < list.getCount(); ++i)
            if (list.getSelected(i)) data.push_back(list.getItemData(i));
        return data;
    }

    TListBox list{nullptr};
};

TEST_F(ListBoxTest, CtrlAndShiftClicksHighlightSeveralItems) {
    Click(1);
    Click(3, TShiftState() << ssCtrl);
    EXPECT_EQ(Highlighted(), (std::vector<int>{11, 13}));
    Click(4, TShiftState() << ssShift);
    EXPECT_EQ(Highlighted(), (std::vector<int>{11, 13, 14})) << "Shift extends from the last click";
    Click(0);
    EXPECT_EQ(Highlighted(), std::vector<int>{10}) << "a plain click highlights one";
    EXPECT_EQ(list.getSelCount(), 1);
    EXPECT_EQ(list.getItemIndex(), 0);
}

TEST_F(ListBoxTest, WithoutMultiSelectAClickReplacesTheHighlight) {
    list.setMultiSelect(false);
    Click(1);
    Click(3, TShiftState() << ssCtrl);
    EXPECT_EQ(Highlighted(), std::vector<int>{13});
    list.setSelected(2, true);
    EXPECT_EQ(Highlighted(), std::vector<int>{12});
}

TEST_F(ListBoxTest, ItemsKeepTheirIntegerAndHighlightWhileOthersComeAndGo) {
    list.setSelected(1, true);
    list.setSelected(3, true);
    // "a" goes, leaving b c d e, so index 1 is now "c". Adding "f" at the end and "g" in front
    // gives g b d e f, with b and d still highlighted.
    list.getItems()->Delete(0);
    list.getItems()->Delete(1); // "c"
    list.AddItem("f", 15);
    list.getItems()->Insert(0, "g");
    ASSERT_EQ(list.getCount(), 5);
    const std::vector<std::string> texts{"g", "b", "d", "e", "f"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.getItems()->getString(i).str(), texts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(list.getItemData(4), 15);
    EXPECT_EQ(list.getItemData(0), 0) << "an item added without one carries 0";
    EXPECT_EQ(Highlighted(), (std::vector<int>{11, 13}));

    // Index 0 no longer exists, and asking about it must give false or an empty rectangle, not an
    // exception.
    list.Clear();
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_EQ(list.getSelCount(), 0);
    EXPECT_FALSE(list.getSelected(0));
    EXPECT_EQ(list.ItemRect(0).Height(), 0);
    EXPECT_EQ(list.getItemIndex(), -1);
}

} // namespace
