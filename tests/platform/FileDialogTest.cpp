/*
 * Drives the save and open dialogs with scripted replies in place of a user. The replies are
 * queued before Execute and taken in order, one per call, and LastShown then tells what the dialog
 * displayed.
 */
#include "platform/vcl/FileDialog.h"

#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

using vcl::testing::WindowKind;

TEST(FileDialog, ResponderChoosesTheFileOrCancelsAndSeesTitleAndFilter) {
    TSaveDialog save(nullptr);
    save.setTitle("Save as");
    save.setFilter("Test files (*.kel)|*.kel");
    save.setDefaultExt("kel");
    save.setFileName("Default");

    // Two replies serve two Execute calls on the same object. The first picks a name without an
    // extension, so "Batch 7" comes back as "Batch 7.kel".
    vcl::testing::Script({vcl::testing::ChooseFile(WindowKind::SaveDialog, "/tmp/x/Batch 7"),
                          vcl::testing::CancelFile(WindowKind::SaveDialog)});
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.getFileName(), "/tmp/x/Batch 7.kel") << "the default extension is added";
    const vcl::testing::Shown shown = vcl::testing::LastShown();
    EXPECT_EQ(shown.kind, WindowKind::SaveDialog);
    EXPECT_EQ(shown.caption, "Save as");
    EXPECT_EQ(shown.filter, "Test files (*.kel)|*.kel");
    EXPECT_EQ(shown.fileName, "Default");

    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.getFileName(), "/tmp/x/Batch 7.kel") << "a cancel leaves the name";

    TOpenDialog open(nullptr);
    vcl::testing::Script(vcl::testing::ChooseFile(WindowKind::OpenDialog, "/tmp/y.kel"));
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.getFileName(), "/tmp/y.kel");
}
