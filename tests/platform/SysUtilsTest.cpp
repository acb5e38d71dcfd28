/*
 * Pins down the text that number conversions write and accept, in both directions. Tests whose
 * result depends on the decimal separator first set one for their own scope, so the machine's
 * settings don't matter. The formatting cases sit in tables with a reason that is printed on
 * failure. Rejected input is tried through both kinds of parser: the Try form must return false
 * and leave the variable alone, the other must throw EConvertError.
 */
#include "platform/vcl/SysUtils.h"

#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

#include <cmath>

using vcl::testing::ScopedDecimalSeparator;

TEST(FloatToStrF, GeneralFormatKeepsSignificantDigitsAndSwitchesToScientificAtTheBounds) {
    ScopedDecimalSeparator point('.');
    struct Case {
        double value;
        // Here precision counts significant digits, and digits is the least width of the exponent:
        // 0 writes E5 and 2 writes E05. Rounding comes before the choice of form: 99999.5 at five
        // digits becomes 100000, which has six integer digits and so turns into 1E5.
        int precision, digits;
        const char* text;
        const char* why;
    } cases[] = {
        {0.0, 5, 0, "0", "zero"},
        {-0.0, 5, 0, "0", "negative zero has no sign"},
        {12345, 5, 0, "12345", "five integer digits stay fixed"},
        {123456, 5, 0, "1.2346E5", "six integer digits go scientific, rounded"},
        {99999.5, 5, 0, "1E5", "rounding carries into a sixth digit"},
        {99999.4, 5, 0, "99999", "rounding down stays fixed"},
        {1.23456, 5, 0, "1.2346", "fraction rounded to five digits"},
        {-2.5, 5, 0, "-2.5", "trailing zeros dropped, sign kept"},
        {0.00001, 5, 0, "0.00001", "0.00001 itself is still fixed"},
        {0.0000099, 5, 0, "9.9E-6", "below 0.00001 goes scientific"},
        {0.000123456, 5, 0, "0.00012346", "leading zeros do not count as significant"},
        {0.125, 2, 0, "0.13", "a decimal half rounds away from zero"},
        {2.5, 1, 0, "3", "a half rounds up, not to even"},
        {-2.5, 1, 0, "-3", "a negative half rounds away from zero"},
        {123456, 5, 2, "1.2346E05", "digits is the least exponent width"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, ffGeneral, c.precision, c.digits), AnsiString(c.text)) << c.why;
}

TEST(FloatToStrF, FixedNumberAndExponentFormats) {
    ScopedDecimalSeparator point('.');
    struct Case {
        double value;
        TFloatFormat format;
        // The meaning of digits depends on the format: decimals for ffFixed and ffNumber, exponent
        // width for ffExponent. Precision is applied first, so 1.23456 at three digits becomes
        // 1.23 and is then padded to 1.2300.
        int precision, digits;
        const char* text;
        const char* why;
    } cases[] = {
        {3.14159, ffFixed, 15, 2, "3.14", "two decimals"},
        {0.6, ffFixed, 15, 0, "1", "no decimals rounds to a whole"},
        {-0.004, ffFixed, 15, 2, "0.00", "rounded to zero loses its sign"},
        {1.23456, ffFixed, 3, 4, "1.2300", "precision rounds first, decimals pad"},
        {123456, ffFixed, 5, 2, "1.2346E5", "more integer digits than precision"},
        {1234567.891, ffNumber, 15, 2, "1,234,567.89", "thousand separators"},
        {-999.5, ffNumber, 15, 0, "-1,000", "carry adds a group"},
        {1234.5, ffExponent, 4, 2, "1.235E+03", "exponent with sign and width"},
        {0.0, ffExponent, 4, 2, "0.000E+00", "zero in exponent form"},
        {-0.000123, ffExponent, 3, 0, "-1.23E-4", "negative exponent"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), AnsiString(c.text)) << c.why;
    // Values that are not finite have a fixed upper-case text, whatever precision and digits ask
    // for.
    EXPECT_EQ(FloatToStrF(NAN, ffGeneral, 5, 0), AnsiString("NAN"));
    EXPECT_EQ(FloatToStrF(-INFINITY, ffFixed, 5, 2), AnsiString("-INF"));
}

TEST(FloatToStr, UsesFifteenDigitsSoBinaryNoiseDisappears) {
    ScopedDecimalSeparator point('.');
    // The sum is stored as roughly 0.30000000000000004. The stray digit lies beyond the fifteenth,
    // so rounding to fifteen removes it.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), AnsiString("0.3"));
    EXPECT_EQ(FloatToStr(123.456), AnsiString("123.456"));
    // 1e15 has sixteen integer digits, one more than the precision, so it is written in scientific
    // form.
    EXPECT_EQ(FloatToStr(1e15), AnsiString("1E15"));
    EXPECT_EQ(FloatToStr(1.5e-7), AnsiString("1.5E-7"));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign applies.
    EXPECT_EQ(IntToStr(-2147483647 - 1), AnsiString("-2147483648"));
}

TEST(FloatToStrF, WritesTheUsersDecimalSeparator) {
    ScopedDecimalSeparator comma(',');
    EXPECT_EQ(FloatToStrF(1.5, ffGeneral, 5, 0), AnsiString("1,5"));
    EXPECT_EQ(FloatToStrF(123456, ffGeneral, 5, 0), AnsiString("1,2346E5"));
    // The thousand separator gives way as well: with a comma for decimals, the groups are parted
    // by dots.
    EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2), AnsiString("1.234.567,89"));
}

TEST(StrToFloat, AcceptsOnlyWholeFiniteNumbersWithTheUsersSeparator) {
    ScopedDecimalSeparator point('.');
    struct Good {
        const char* text;
        double value;
    } good[] = {{"1.5", 1.5}, {"  -2.5e3 ", -2500}, {"+.5", 0.5}, {"5.", 5}, {"1E-3", 0.001}, {"0", 0}};
    for (const auto& g : good) {
        // None of the good values is -1, so a match proves that the call wrote the result.
        double v = -1;
        EXPECT_TRUE(TryStrToFloat(g.text, v)) << g.text;
        EXPECT_DOUBLE_EQ(v, g.value) << g.text;
        EXPECT_DOUBLE_EQ(StrToFloat(g.text), g.value) << g.text;
    }
    // The list includes forms that the C library's strtod accepts, such as "NaN", "INF" and
    // "0x10". "1e400" is well formed but beyond the range of a double, and "1,5" uses a separator
    // that is not the current one.
    for (const char* bad : {"", "  ", "abc", "1.5x", "1,5", "1e", "e5", ".", "-", "NaN", "INF", "-inf",
                            "1e400", "0x10", "1 5", "1.5.2"}) {
        double v = 7;
        EXPECT_FALSE(TryStrToFloat(bad, v)) << "'" << bad << "'";
        EXPECT_EQ(v, 7) << "value untouched for '" << bad << "'";
        EXPECT_THROW(StrToFloat(bad), EConvertError) << "'" << bad << "'";
    }
}

TEST(StrToFloat, ReadsACommaWhenThatIsTheUsersSeparator) {
    ScopedDecimalSeparator comma(',');
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    double v = 0;
    // The dot is no fallback: with a comma set, "1.5" is refused and not read as 1.5 or 15.
    EXPECT_FALSE(TryStrToFloat("1.5", v));
}

TEST(StrToInt, AcceptsDecimalIntegersInRangeOnly) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(" -7 "), -7);
    EXPECT_EQ(StrToInt("+3"), 3);
    // 2147483648 is one above the largest int, so it must be refused and not wrap round to a
    // negative number.
    for (const char* bad : {"", "4.2", "12a", "2147483648", "0x1F", "+-3", "- 3"}) {
        int v = 9;
        EXPECT_FALSE(TryStrToInt(bad, v)) << "'" << bad << "'";
        EXPECT_EQ(v, 9);
        EXPECT_THROW(StrToInt(bad), EConvertError) << "'" << bad << "'";
    }
}

TEST(Format, FormatsLikePrintfWithStringsAndTheUsersSeparator) {
    ScopedDecimalSeparator comma(',');
    const AnsiString name = "Frecuencia \xBA";
    // The byte 0xBA lies outside ASCII and must pass through unchanged. In the expected text the
    // space after it matters, because a hex escape takes in all hex digits that follow.
    EXPECT_EQ(Format("%s (%s)...", name, "Hz"), AnsiString("Frecuencia \xBA (Hz)..."));
    EXPECT_EQ(Format("%s %d...", "Machine", 3), AnsiString("Machine 3..."));
    // "ab" is padded on the right to six characters, 3.14159 becomes "3,14" with one blank to fill
    // five, and 1LL << 40 needs %lld because it does not fit 32 bits.
    EXPECT_EQ(Format("[%-6s|%5.2f|%x|%lld|%%]", "ab", 3.14159, 255, 1LL << 40),
              AnsiString("[ab    | 3,14|ff|1099511627776|%]"));
    // The star takes its width from the arguments, so 4 is the width and 7 the number.
    EXPECT_EQ(Format("%*d", 4, 7), AnsiString("   7"));
    EXPECT_EQ(Format("%n!", 1), AnsiString("%n!")) << "%n writes memory: copied as text";
}
