/*
 * Exercises a reader of blank-separated tokens on small files written to a temporary folder.
 * LeerToken returns true only for a token that fits the buffer and is followed by a separator, so
 * a false result can still leave text in the buffer. getCortado then tells a cut token from one
 * that ended with the file. The remaining tests cover the buffer bound, a missing file, and
 * closing and reopening.
 */
#include "records/TxtFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tokens = std::vector<std::pair<std::string, bool>>;

// The file name is fixed, so a folder holds one text at a time. Returns the full path, ready for
// Abrir.
std::string escribir(const TempDir& dir, const std::string& texto) {
    dir.write("curva.txt", std::vector<unsigned char>(texto.begin(), texto.end()));
    return dir.file("curva.txt");
}

// Reads calls tokens into a buffer of n characters, each with its result.
Tokens leer(TTxtFile& txt, int n, int calls) {
    Tokens out;
    std::vector<char> buffer(n);
    for (int i = 0; i < calls; ++i) {
        const bool ok = txt.LeerToken(buffer.data(), n);
        // The buffer is copied up to its zero, so n must be at least 1 and LeerToken must end the
        // string even when it returns false.
        out.emplace_back(buffer.data(), ok);
    }
    return out;
}

} // namespace

TEST(TxtFile, ReadsTokensInOrderAndReportsTheEnd) {
    struct Caso {
        const char* why;
        std::string texto;
        int n;
        Tokens esperado;
    };
    // With a buffer of 20, 19 of these 25 letters fit, A to S. The other six must be consumed, or
    // they would come back as the next token.
    const std::string largo25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    const Caso casos[] = {
        {"final line feed: every token true, then the end",
         "TS 3\n1.5\n2.5\n",
         20,
         {{"TS", true}, {"3", true}, {"1.5", true}, {"2.5", true}, {"", false}}},
        {"no blank after the last token: stored but false",
         "TS 3\n1.5\n2.5",
         20,
         {{"TS", true}, {"3", true}, {"1.5", true}, {"2.5", false}, {"", false}}},
        {"too long: cut to n - 1, rest consumed",
         largo25 + " next\n",
         20,
         {{largo25.substr(0, 19), false}, {"next", true}}},
        {"exactly n - 1 characters fit", largo25.substr(0, 19) + "\n", 20, {{largo25.substr(0, 19), true}}},
        {"tab, CR, VT, FF separate like spaces",
         "\t a\r\nb\vc\fd ",
         20,
         {{"a", true}, {"b", true}, {"c", true}, {"d", true}, {"", false}}},
        {"other control and high bytes belong to the token",
         "a\x01"
         "b\xE9 ",
         20,
         {{"a\x01"
           "b\xE9",
           true}}},
        {"empty file", "", 20, {{"", false}}},
        {"only blanks", " \n\t\r\n", 20, {{"", false}}},
        {"n = 1 stores only the zero", "ab cd ", 1, {{"", false}, {"", false}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        // Declared before the reader, so the reader is destroyed first and the folder with its
        // file after it.
        TempDir dir;
        TTxtFile txt;
        ASSERT_TRUE(txt.Abrir(escribir(dir, c.texto).c_str()));
        // The expected list also sets the number of calls, so a case that ends in an empty false
        // token reads once past the last one.
        EXPECT_EQ(leer(txt, c.n, static_cast<int>(c.esperado.size())), c.esperado);
    }
}

TEST(TxtFile, TellsACutTokenFromOneEndedByTheEndOfTheFile) {
    struct Caso {
        const char* why;
        std::string texto;
        // ok and cortado are never both true, but both are false for a token ended by the end of
        // the file and for no token at all.
        bool ok, cortado;
    };
    const Caso casos[] = {
        {"ended by a blank", "2.5\n", true, false},
        {"ended by the end of the file", "2.5", false, false},
        {"cut, then a blank", "12345678901234567890123 ", false, true},
        {"cut by the end of the file", "12345678901234567890123", false, true},
        {"no token at all", "  ", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        TTxtFile txt;
        ASSERT_TRUE(txt.Abrir(escribir(dir, c.texto).c_str()));
        char buffer[20];
        EXPECT_EQ(txt.LeerToken(buffer, 20), c.ok);
        EXPECT_EQ(txt.getCortado(), c.cortado);
    }
    TempDir dir;
    TTxtFile txt;
    // The first call cuts 23 digits to 19 and sets the mark; the second reads "1", which ends with
    // the file. Its result is false as well, so only a mark reset on each call tells them apart.
    ASSERT_TRUE(txt.Abrir(escribir(dir, "12345678901234567890123 1").c_str()));
    char buffer[20];
    txt.LeerToken(buffer, 20);
    txt.LeerToken(buffer, 20);
    EXPECT_FALSE(txt.getCortado()) << "every call tells of its own token";
}

TEST(TxtFile, NeverWritesPastTheGivenSize) {
    TempDir dir;
    TTxtFile txt;
    ASSERT_TRUE(txt.Abrir(escribir(dir, "0123456789 x ").c_str()));
    char area[8];
    // The marks show which bytes were written: a size of 4 allows three characters and the zero,
    // so the last four must survive.
    std::fill(std::begin(area), std::end(area), '#');
    EXPECT_FALSE(txt.LeerToken(area, 4));
    EXPECT_STREQ(area, "012");
    EXPECT_EQ(std::string(area + 4, 4), "####");
    EXPECT_FALSE(txt.LeerToken(area, 0));
    EXPECT_EQ(std::string(area + 4, 4), "####");
    EXPECT_EQ(area[0], '0') << "a size of zero leaves the buffer untouched";
}

TEST(TxtFile, MissingFileStaysClosedAndReadsNothing) {
    TempDir dir;
    TTxtFile txt;
    EXPECT_FALSE(txt.Abrir(dir.file("no-such.txt").c_str()));
    // -1 stands for no more data, which a closed reader reports from the start.
    EXPECT_EQ(txt.LeerCaracter(), -1);
    // Filled beforehand, so the empty string below proves that the failed call wrote the zero.
    char buffer[20] = "stale";
    EXPECT_FALSE(txt.LeerToken(buffer, 20));
    EXPECT_STREQ(buffer, "");
}

TEST(TxtFile, ClosingEndsTheDataAndReopeningStartsAgain) {
    TempDir dir;
    const std::string ruta = escribir(dir, "TS 0.01\n");
    TTxtFile txt;
    ASSERT_TRUE(txt.Abrir(ruta.c_str()));
    char buffer[20];
    ASSERT_TRUE(txt.LeerToken(buffer, 20));
    txt.Cerrar();
    EXPECT_FALSE(txt.LeerToken(buffer, 20));
    ASSERT_TRUE(txt.Abrir(ruta.c_str()));
    // No token is read between the two openings; the three reads below must begin at "TS" again,
    // though it was already read before closing.
    ASSERT_TRUE(txt.Abrir(ruta.c_str())) << "opening again while open starts over";
    EXPECT_EQ(leer(txt, 20, 3), (Tokens{{"TS", true}, {"0.01", true}, {"", false}}));
}
