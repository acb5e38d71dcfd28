/*
 * Checks that AnsiString holds one Windows-1252 byte per character, converts to and from UTF-8
 * without loss, and counts positions from 1.
 */
#include "platform/vcl/AnsiString.h"

#include <gtest/gtest.h>

TEST(AnsiString, EveryWindows1252ByteSurvivesTheUtf8RoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const AnsiString s(all);
    EXPECT_EQ(AnsiString::FromUtf8(s.ToUtf8()).str(), all);
}

TEST(AnsiString, MapsTheWindows1252ExtrasToTheirUnicodeCharacters) {
    EXPECT_EQ(AnsiString("\x80").ToUtf8(), "\u20AC");
    EXPECT_EQ(AnsiString("\x93\x94").ToUtf8(), "\u201C\u201D");
    EXPECT_EQ(AnsiString("\xBA\xF1").ToUtf8(), "\u00BA\u00F1");
    EXPECT_EQ(AnsiString::FromUtf8("\u00BAC a\u00F1o").str(), "\xBA" "C a\xF1o");
    EXPECT_EQ(AnsiString::FromUtf8("\u4E2D").str(), "?") << "not in Windows-1252";
}

TEST(AnsiString, CountsPositionsFromOne) {
    const AnsiString s("Fuerza [kgf]");
    EXPECT_EQ(s.Pos("["), 8);
    EXPECT_EQ(s.Pos("x"), 0);
    EXPECT_EQ(s.SubString(1, 6), AnsiString("Fuerza"));
    // Position 9 is the k, and a count of 100 is cut to the four characters left. A start of 20,
    // past the 12 characters, gives an empty string.
    EXPECT_EQ(s.SubString(9, 100), AnsiString("kgf]"));
    EXPECT_EQ(s.SubString(20, 2), AnsiString(""));
    EXPECT_EQ(s[1], 'F');
    EXPECT_EQ(AnsiString("  a b \t").Trim(), AnsiString("a b"));
    EXPECT_EQ(AnsiString("a\xF1o").UpperCase(), AnsiString("A\xD1O"));
}
