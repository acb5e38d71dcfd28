/*
 * Checks that status bar panels are reached by index, keep their own text and width, and that the
 * bar aligns to the bottom by default.
 */
#include "platform/vcl/StatusBar.h"

#include <gtest/gtest.h>

TEST(StatusBar, PanelsKeepTextAndWidthByIndex) {
    TStatusBar bar(nullptr);
    for (int i = 0; i < 6; ++i)
        bar.getPanels()->Add()->setWidth(200);
    bar.getPanels()->getItem(5)->setText("Fuerza [kgf]: 12.5");
    EXPECT_EQ(bar.getPanels()->getCount(), 6);
    EXPECT_EQ(bar.getPanels()->getItem(5)->getIndex(), 5);
    EXPECT_EQ(bar.getPanels()->getItem(5)->getText(), "Fuerza [kgf]: 12.5");
    EXPECT_EQ(bar.getPanels()->getItem(0)->getWidth(), 200);
    // Six panels have indexes 0 to 5; one past the end gives null.
    EXPECT_EQ(bar.getPanels()->getItem(6), nullptr);
    EXPECT_EQ(bar.getAlign(), alBottom);
}
