#pragma once
// Exceptions of the layer and the number formatting the program shows to the user.

#include "platform/vcl/AnsiString.h"

#include <exception>
#include <string>
#include <type_traits>

// Base of the layer's exceptions; Message is what the default display shows.
class Exception : public std::exception {
public:
    explicit Exception(const AnsiString& message) : Message(message) {}
    const char* what() const noexcept override { return Message.c_str(); }

    AnsiString Message;
};

// A text that is not a number of the asked kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Separators the user's locale gives for numbers shown and typed; read from the system when the application
// starts (tests set them through vcl::testing). Files never use these: they keep their own formats.
struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
};
extern TFormatSettings FormatSettings;

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

AnsiString IntToStr(int value);
AnsiString IntToStr(long long value);
// General format with 15 significant digits.
AnsiString FloatToStr(double value);
// ffGeneral: at most precision significant digits, trailing zeros dropped, scientific ("1.2346E5", "1E-5")
// when the decimal exponent is at least precision or the value is below 0.00001; digits is the least number
// of exponent digits. ffExponent: "d.dddE+xx" with precision digits and at least digits exponent digits.
// ffFixed and ffNumber (with thousand separators): digits decimals after rounding to precision significant
// digits; a value with more integer digits than precision goes to the general format. Halves round away from
// zero on the decimal digits.
AnsiString FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Parse blanks, sign, digits, the user's decimal separator and an exponent; anything else, trailing text
// included, and values that are not finite are refused (EConvertError from the Str* forms).
double StrToFloat(const AnsiString& text);
bool TryStrToFloat(const AnsiString& text, double& value);
int StrToInt(const AnsiString& text);
bool TryStrToInt(const AnsiString& text, int& value);

namespace vcl::detail {
AnsiString FormatList(const char* format, ...);
inline const char* FormatArg(const AnsiString& s) {
    return s.c_str();
}
inline const char* FormatArg(const std::string& s) {
    return s.c_str();
}
template <class T> T FormatArg(T value) {
    static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_enum_v<T>,
                  "Format takes numbers, pointers and strings");
    return value;
}
} // namespace vcl::detail

// printf-style formatting ("%s", "%d", "%5.2f", ...). Strings may be passed as AnsiString; floating-point
// conversions write the user's decimal separator; "%n" is refused.
template <class... Args> AnsiString Format(const char* format, const Args&... args) {
    return vcl::detail::FormatList(format, vcl::detail::FormatArg(args)...);
}
