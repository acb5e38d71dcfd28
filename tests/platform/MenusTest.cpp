/*
 * Checks menus without a user: shortcuts are passed to the main menu directly, items are added and
 * deleted in the tree, and right clicks on a panel are simulated. Counters and logs filled by the
 * handlers show what ran and in which order. The items belong both to an owner component and to a
 * parent item, and deletion has to keep the two in step.
 */
#include "platform/vcl/Menus.h"

#include "platform/vcl/Panel.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Menu, ShortcutsReachEnabledItemsAtAnyDepthAlsoWhenHidden) {
    TComponent owner(nullptr);
    TMainMenu menu(&owner);
    auto* window = new TMenuItem(&owner);
    auto* sub = new TMenuItem(&owner);
    auto* cascade = new TMenuItem(&owner);
    menu.getItems()->Add(window);
    window->Add(sub);
    sub->Add(cascade);
    cascade->setShortCut(ShortCut('C', TShiftState() << ssCtrl << ssAlt));
    cascade->setVisible(false);
    int runs = 0;
    cascade->OnClick = [&](TObject*) { ++runs; };

    // IsShortCut also runs the item it finds. Of the three calls, only this one matches an enabled
    // item, hence one run in the end.
    EXPECT_TRUE(menu.IsShortCut({'C', TShiftState() << ssCtrl << ssAlt}));
    EXPECT_FALSE(menu.IsShortCut({'C', TShiftState() << ssCtrl})) << "other modifiers";
    cascade->setEnabled(false);
    EXPECT_FALSE(menu.IsShortCut({'C', TShiftState() << ssCtrl << ssAlt}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ShortCutToText(cascade->getShortCut()), "Ctrl+Alt+C");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_UP, TShiftState() << ssAlt)), "Alt+Up");
}

TEST(Menu, DeletingAnItemTakesItsSubItemsAndLeavesItsParent) {
    TComponent owner(nullptr);
    TPopupMenu menu(&owner);
    auto* a = new TMenuItem(&owner);
    auto* b = new TMenuItem(&owner);
    auto* child = new TMenuItem(&owner);
    menu.getItems()->Add(a);
    // Goes in front, so a moves from index 0 to 1.
    menu.getItems()->Insert(0, b);
    a->Add(child);
    EXPECT_EQ(menu.getItems()->IndexOf(a), 1);
    EXPECT_EQ(owner.getComponentCount(), 4); // the menu and its three items
    // Takes child along, so the owner is left with the menu and b.
    delete a;
    EXPECT_EQ(menu.getItems()->getCount(), 1);
    EXPECT_EQ(owner.getComponentCount(), 2) << "the sub-item went with it";
}

TEST(PopupMenu, RightClickOpensTheControlsMenuAfterOnPopupUnlessOnContextPopupHandlesIt) {
    TComponent owner(nullptr);
    auto* panel = new TPanel(&owner);
    auto* menu = new TPopupMenu(&owner);
    menu->getItems()->Add(new TMenuItem(&owner));
    panel->setPopupMenu(menu);
    vcl::testing::ShowAlone(panel, 200, 100);
    // The count of popups is shared by the tests, so it starts again from zero.
    vcl::testing::ResetPopups();
    std::vector<std::string> log;
    menu->OnPopup = [&](TObject*) { log.push_back("popup"); };
    // Captured by reference, so the test can change the handler's answer between clicks.
    bool handle = false;
    panel->OnContextPopup = [&](TObject*, TPoint p, bool& handled) {
        log.push_back("context " + std::to_string(p.X) + "," + std::to_string(p.Y));
        handled = handle;
    };

    vcl::testing::MouseClick(panel, mbRight, TShiftState(), 30, 40);
    EXPECT_EQ(vcl::testing::LastPopup(), menu);
    // The handler gets the point relative to the panel, while the menu keeps it in screen
    // coordinates.
    EXPECT_EQ(menu->getPopupPoint(), panel->ClientToScreen(TPoint(30, 40)));
    handle = true;
    vcl::testing::MouseClick(panel, mbRight, TShiftState(), 5, 5);
    // With AutoPopup off, the third click still reaches OnContextPopup but neither fires OnPopup
    // nor opens the menu.
    menu->setAutoPopup(false);
    handle = false;
    vcl::testing::MouseClick(panel, mbRight, TShiftState(), 5, 5);
    EXPECT_EQ(vcl::testing::PopupCount(), 1);
    // The first click logs both events; the second is handled and the third has AutoPopup off, so
    // each of those logs the context event alone.
    EXPECT_EQ(log, (std::vector<std::string>{"context 30,40", "popup", "context 5,5", "context 5,5"}));
}
