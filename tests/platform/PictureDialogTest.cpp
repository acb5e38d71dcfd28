/*
 * Runs the picture dialog against scripted answers, one choice and one cancel, and checks the file
 * name, window kind and filter it reports.
 */
#include "platform/vcl/PictureDialog.h"

#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

using vcl::testing::WindowKind;

TEST(PictureDialog, ResponderAnswersItAsAPictureDialogWithItsFilter) {
    TOpenPictureDialog dialog(nullptr);
    dialog.setFilter("Bitmaps (*.bmp)|*.bmp");
    // Answers are used in order: the first Execute gets the file, the second the cancel.
    vcl::testing::Script({vcl::testing::ChooseFile(WindowKind::PictureDialog, "/tmp/logo.bmp"),
                          vcl::testing::CancelFile(WindowKind::PictureDialog)});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.getFileName(), "/tmp/logo.bmp");
    EXPECT_EQ(vcl::testing::LastShown().kind, WindowKind::PictureDialog);
    EXPECT_EQ(vcl::testing::LastShown().filter, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.getFileName(), "/tmp/logo.bmp") << "a cancel leaves the name";
}
