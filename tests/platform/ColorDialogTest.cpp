/*
 * Checks that the colour dialog offers its preset colour and takes over a new one only when it is
 * accepted.
 */
#include "platform/vcl/ColorDialog.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

using vcl::testing::WindowKind;

TEST(ColorDialog, ResponderSeesTheStartingColourAndGivesTheChosenOneOrCancels) {
    TColorDialog dialog(nullptr);
    dialog.setColor(static_cast<TColor>(0x123456));
    // Replies are used in order: the first Execute chooses, the second cancels.
    vcl::testing::Script({vcl::testing::ChooseColor(0x00A0B0), vcl::testing::CancelColor()});

    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.getColor(), 0x00A0B0);
    EXPECT_EQ(vcl::testing::LastShown().kind, WindowKind::ColorDialog);
    // The record keeps the colour shown at opening, not the chosen one.
    EXPECT_EQ(vcl::testing::LastShown().color, 0x123456);

    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.getColor(), 0x00A0B0) << "a cancel leaves the colour";
    EXPECT_EQ(vcl::testing::LastShown().result, IDCANCEL);
}
