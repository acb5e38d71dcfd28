/*
 * Converts numbers to and from text with the separators in FormatSettings, and offers a
 * printf-style formatter that uses the same decimal separator. Output goes through Decimal:
 * ToDecimal() extracts the digits, RoundTo() shortens them, and General, Exponent or Fixed lays
 * them out. Input takes the opposite way: the text is trimmed, checked and rewritten in C form
 * before the library parses it. The Try functions report bad text by returning false, while
 * StrToFloat and StrToInt throw EConvertError.
 */
#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

// Read afresh on each conversion, so a change affects both the writing and the reading of numbers
// from the next call on.
TFormatSettings FormatSettings;

namespace {

// A finite value as decimal digits: value = 0.d1d2d3... x 10^exponent; no digits for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The 18 significant digits the value holds, before any rounding to the caller's precision.
Decimal ToDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    // Minus zero still carries its sign here; RoundTo() drops it because there are no digits.
    if (value == 0) return d;
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    const std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    // Skips the point at position 1. For 1234.5 the text is 1.23450000000000000e+03, which gives
    // the digits 12345 followed by zeros and, as the point moves before the first digit, exponent
    // 3 + 1 = 4.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero; keep may be 0 or less.
void RoundTo(Decimal& d, int keep) {
    if (static_cast<int>(d.digits.size()) <= keep) {
    } else if (keep < 0) {
        // The first dropped place lies above the leading digit, so the value rounds to zero:
        // 0.0004 to two decimals has exponent -3 and keep -1.
        d.digits.clear();
    } else {
        const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
        d.digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
                d.digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++d.digits[static_cast<std::size_t>(i)];
            } else {
                // The carry ran past the first digit. 9.96 kept to two digits goes from 996 to 99,
                // then 00, then 100 with the exponent raised from 1 to 2, which is 10. With keep 0
                // the same path turns 0.6 into 1.
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // A value rounded to zero has no sign: -0.001 with two decimals prints as 0.00.
    if (d.digits.empty()) d.negative = false;
}

std::string ExponentText(int exponent, bool plusSign, int minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return (exponent < 0 ? "-" : plusSign ? "+" : "") + digits;
}

std::string Scientific(const Decimal& d, int minExpDigits) {
    std::string s = d.digits.substr(0, 1);
    if (d.digits.size() > 1) s += FormatSettings.DecimalSeparator + d.digits.substr(1);
    // One less than the stored exponent, because the first digit now stands before the point.
    return s + 'E' + ExponentText(d.exponent - 1, false, minExpDigits);
}

// Integer and fraction parts of a rounded decimal; the fraction padded to at least minDecimals.
std::string Positional(const Decimal& d, int minDecimals, bool thousands) {
    std::string whole, frac;
    // The exponent says how many digits precede the point. Digits 12345 with exponent 4 give
    // 1234.5, digit 1 with exponent 3 is filled up to 100, and digit 5 with exponent -1 gives
    // 0.05.
    if (d.exponent <= 0) {
        whole = "0";
        frac = std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
    } else {
        whole = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.exponent));
        whole.append(static_cast<std::size_t>(d.exponent) - whole.size(), '0');
        if (static_cast<int>(d.digits.size()) > d.exponent) frac = d.digits.substr(d.exponent);
    }
    // A value rounded to zero keeps its old exponent, whose zeros are not wanted: 0.00001 with two
    // decimals would otherwise print as 0.0000.
    if (d.digits.empty()) frac.clear();
    if (static_cast<int>(frac.size()) < minDecimals) frac.append(minDecimals - frac.size(), '0');
    // Works from the right so that earlier insertions do not shift later positions; stopping at 0
    // avoids a leading separator, as in 123.
    if (thousands)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(static_cast<std::size_t>(i), 1, FormatSettings.ThousandSeparator);
    return frac.empty() ? whole : whole + FormatSettings.DecimalSeparator + frac;
}

// Appended rather than prefixed: GCC's -Wrestrict misreads a "-" + temporary.
std::string WithSign(bool negative, const std::string& digits) {
    std::string s = negative ? "-" : "";
    s += digits;
    return s;
}

std::string General(Decimal d, int precision, int minExpDigits) {
    RoundTo(d, precision);
    if (d.digits.empty()) return "0";
    // At precision 15, 123456789012345 (exponent 15) stays positional and 1e15 (exponent 16)
    // becomes 1E15. At the small end, 0.00001 stays positional and 0.000001 becomes 1E-6.
    const bool scientific = d.exponent > precision || d.exponent < -4;
    return WithSign(d.negative, scientific ? Scientific(d, minExpDigits) : Positional(d, 0, false));
}

std::string Exponent(Decimal d, int precision, int minExpDigits) {
    RoundTo(d, precision);
    const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
    std::string mantissa = d.digits.empty() ? "0" : d.digits;
    // Pads with the zeros RoundTo() stripped, since this format shows all its digits: 1234.5 at
    // precision 6 with two exponent digits is 1.23450E+03.
    mantissa.resize(static_cast<std::size_t>(precision), '0');
    std::string s = mantissa.substr(0, 1);
    if (precision > 1) s += FormatSettings.DecimalSeparator + mantissa.substr(1);
    return (d.negative ? "-" : "") + s + 'E' + ExponentText(exponent, true, minExpDigits);
}

std::string Fixed(const Decimal& full, int precision, int decimals, bool thousands) {
    Decimal d = full;
    RoundTo(d, precision);
    // The integer part needs more digits than the precision allows, possibly only after a carry:
    // 999.9 at precision 3 rounds to 1000 and comes out as 1E3.
    if (d.exponent > precision) return General(full, precision, 0);
    // Starts again from the full digits, because rounding twice can go wrong: 0.1449 at precision
    // 3 becomes 0.145 and then 0.15, where two decimals should give 0.14.
    d = full;
    // Exponent plus decimals counts the digits down to the last decimal: 1234.5678 with two
    // decimals keeps 4 + 2 = 6 and gives 1234.57.
    RoundTo(d, std::min(precision, full.exponent + decimals));
    return WithSign(d.negative, Positional(d, decimals, thousands));
}

std::string Trimmed(const AnsiString& text) {
    const std::string& s = text.str();
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The C form of a number typed with the user's separator, or empty when the text is not one.
std::string CanonicalFloat(const std::string& s) {
    // Accepts an optional sign, digits with at most one separator, and an optional exponent. ".5"
    // and "5." pass when the separator is a point; ".", "1e", thousands separators, "inf" and
    // hexadecimal forms do not.
    std::string out;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    int mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i]))
        out += s[i++], ++mantissaDigits;
    if (i < s.size() && s[i] == FormatSettings.DecimalSeparator) {
        out += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            out += s[i++], ++mantissaDigits;
    }
    if (mantissaDigits == 0) return {};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
        int expDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            out += s[i++], ++expDigits;
        if (expDigits == 0) return {};
    }
    return i == s.size() ? out : std::string{};
}

locale_t CLocale() {
    // Made once and kept. With it, parsing expects a point as decimal mark whatever locale the
    // process has set.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

AnsiString IntToStr(int value) {
    return AnsiString(std::to_string(value));
}
AnsiString IntToStr(long long value) {
    return AnsiString(std::to_string(value));
}

AnsiString FloatToStr(double value) {
    // A double preserves 15 significant decimal digits, so 0.1 prints as 0.1 without the noise of
    // further digits.
    return FloatToStrF(value, ffGeneral, 15, 0);
}

AnsiString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    // Must come before ToDecimal(), which relies on the digits and exponent that only finite
    // values have.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Decimal holds 18 digits, so a higher precision would have nothing to show.
    precision = std::clamp(precision, 1, 18);
    const Decimal d = ToDecimal(value);
    switch (format) {
    case ffExponent:
        return AnsiString(Exponent(d, precision, std::clamp(digits, 0, 4)));
    case ffFixed:
        return AnsiString(Fixed(d, precision, std::clamp(digits, 0, 18), false));
    case ffNumber:
        return AnsiString(Fixed(d, precision, std::clamp(digits, 0, 18), true));
    case ffGeneral:
    default:
        return AnsiString(General(d, precision, std::clamp(digits, 0, 4)));
    }
}

bool TryStrToFloat(const AnsiString& text, double& value) {
    const std::string canonical = CanonicalFloat(Trimmed(text));
    if (canonical.empty()) return false;
    const double v = strtod_l(canonical.c_str(), nullptr, CLocale());
    // Overflow, as in 1e999, yields infinity and is refused; value is written only on success.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(const AnsiString& text) {
    double v = 0;
    if (!TryStrToFloat(text, v)) throw EConvertError("'" + text + "' is not a valid floating point value");
    return v;
}

bool TryStrToInt(const AnsiString& text, int& value) {
    std::string s = Trimmed(text);
    const bool plus = !s.empty() && s[0] == '+';
    // from_chars takes a minus but no plus, so the plus is removed here; the test below then
    // refuses "+-5".
    if (plus) s.erase(0, 1);
    if (s.empty() || !(IsDigit(s[0]) || (!plus && s[0] == '-' && s.size() > 1 && IsDigit(s[1]))))
        return false;
    int v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // Refuses both values beyond int, such as 2147483648, and trailing characters, such as "12x".
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    value = v;
    return true;
}

int StrToInt(const AnsiString& text) {
    int v = 0;
    if (!TryStrToInt(text, v)) throw EConvertError("'" + text + "' is not a valid integer value");
    return v;
}

namespace vcl::detail {

namespace {

template <class T> std::string Print(const std::string& directive, T value) {
    // The first call only measures; the buffer gets one more byte for the terminator, which is cut
    // off again.
    const int need = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (need <= 0) return {};
    std::string s(static_cast<std::size_t>(need) + 1, '\0');
    std::snprintf(s.data(), s.size(), directive.c_str(), value);
    s.resize(static_cast<std::size_t>(need));
    return s;
}

bool IsWide(const std::string& length) {
    // Arguments with z, j or t are read as long, which fits where long is as wide as size_t, as on
    // 64-bit Linux.
    return length == "l" || length == "z" || length == "j" || length == "t";
}

// One conversion of a printf format, printed on its own so that floating-point output gets our separator.
std::string Conversion(const std::string& directive, char conv, const std::string& length, va_list& args) {
    // The list comes by reference so that each va_arg here also advances it for FormatList().
    switch (conv) {
    case 'd':
    case 'i':
        if (length == "ll") return Print(directive, va_arg(args, long long));
        if (IsWide(length)) return Print(directive, va_arg(args, long));
        return Print(directive, va_arg(args, int));
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (length == "ll") return Print(directive, va_arg(args, unsigned long long));
        if (IsWide(length)) return Print(directive, va_arg(args, unsigned long));
        return Print(directive, va_arg(args, unsigned));
    case 'c':
        return Print(directive, va_arg(args, int));
    case 'p':
        return Print(directive, va_arg(args, void*));
    case 's':
        return Print(directive, va_arg(args, const char*));
    default: {
        std::string s = length == "L" ? Print(directive, va_arg(args, long double))
                                      : Print(directive, va_arg(args, double));
        // snprintf writes the decimal mark of the process locale, so that mark is looked up and
        // replaced.
        const char* point = localeconv()->decimal_point;
        if (const std::size_t at = s.find(point); at != std::string::npos)
            s.replace(at, std::strlen(point), 1, FormatSettings.DecimalSeparator);
        return s;
    }
    }
}

} // namespace

AnsiString FormatList(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out;
    for (const char* p = format; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        // %[flags][width][.precision][length]conversion; '*' widths are read as int and written into the
        // directive.
        std::string directive = "%";
        const char* q = p + 1;
        while (*q && std::strchr("-+ #0", *q))
            directive += *q++;
        // The first pass reads the width and the second the precision, if a point follows. A '*'
        // takes its int before the value itself is read, in the order the caller passed them:
        // "%-8.*f" with 3 becomes "%-8.3f".
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (*q != '.') break;
                directive += *q++;
            }
            if (*q == '*') {
                directive += std::to_string(va_arg(args, int));
                ++q;
            } else {
                while (IsDigit(*q))
                    directive += *q++;
            }
        }
        std::string length;
        while (*q && std::strchr("hlLzjt", *q))
            length += *q++;
        const char conv = *q;
        if (conv == '\0' || !std::strchr("diouxXcspfFeEgGaA", conv)) {
            // Unknown or unsafe conversions ("%n") are copied as text.
            out.append(p, q + (conv ? 1 : 0));
            // Does not step past the terminator when the format ends inside a directive.
            p = q + (conv ? 1 : 0);
            continue;
        }
        const bool integer = std::strchr("diouxX", conv) != nullptr;
        const bool floating = std::strchr("fFeEgGaA", conv) != nullptr;
        // The length is rebuilt to match the type Conversion() reads, so "%zu" is printed as
        // "%lu".
        directive += length == "ll" && integer   ? "ll"
                     : length == "L" && floating ? "L"
                     : IsWide(length) && integer ? "l"
                                                 : "";
        directive += conv;
        out += Conversion(directive, conv, length, args);
        p = q + 1;
    }
    va_end(args);
    return AnsiString(out);
}

} // namespace vcl::detail
