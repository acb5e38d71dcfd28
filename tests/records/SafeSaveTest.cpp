/*
 * Checks that GuardarSeguro puts new content in place only when the writing callback returns true,
 * and that no temporary file stays beside the target in either case.
 */
#include "records/SafeSave.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

TEST(SafeSave, ReplacesTheTargetOnlyAfterAWholeWrite) {
    TempDir dir;
    dir.write("a.cfg", {1, 2, 3});
    const unsigned char nuevo[] = {9, 9};
    ASSERT_TRUE(GuardarSeguro(dir.file("a.cfg").c_str(), [&](std::FILE* f) { return EscribirBytes(f, nuevo, 2); }));
    EXPECT_EQ(dir.read("a.cfg"), (std::vector<unsigned char>{9, 9}));
    EXPECT_FALSE(dir.exists("a.cfg.tmp~"));
}

TEST(SafeSave, AFailedWriteLeavesThePreviousFileIntact) {
    TempDir dir;
    dir.write("a.cfg", {1, 2, 3});
    EXPECT_FALSE(GuardarSeguro(dir.file("a.cfg").c_str(), [](std::FILE* f) {
        // A byte goes out before the failure, so writing straight to the target would already have
        // spoiled it.
        std::fputc(7, f);
        return false;
    }));
    EXPECT_EQ(dir.read("a.cfg"), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_FALSE(dir.exists("a.cfg.tmp~"));
}

TEST(SafeSave, FailsWhenTheFolderDoesNotExist) {
    TempDir dir;
    // The callback reports success, so the false can only come from the missing folder.
    EXPECT_FALSE(GuardarSeguro(dir.file("no/such/a.cfg").c_str(), [](std::FILE*) { return true; }));
}
