/*
 * Picks the distance between axis ticks, lists the values the ticks stand at and writes numbers as
 * text. ChooseStep starts from the smallest step that the pixel density and label size allow,
 * rounds it up to a readable one and tries again while the labels of that step need more room.
 * StepValues turns a step and a range into the multiples lying in it. FormatValue breaks a pattern
 * into its parts, prints the number with the most decimals wanted and then trims, pads and groups
 * the digits.
 */
#include "platform/tee/internal/Scale.h"

#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace tee::detail {

namespace {

constexpr double kSecond = 1.0 / 86400.0;
// Date-time steps from a second up to six months, in days.
constexpr double kDateTimeSteps[] = {1 * kSecond,
                                     2 * kSecond,
                                     5 * kSecond,
                                     10 * kSecond,
                                     15 * kSecond,
                                     30 * kSecond,
                                     60 * kSecond,
                                     120 * kSecond,
                                     300 * kSecond,
                                     600 * kSecond,
                                     900 * kSecond,
                                     1800 * kSecond,
                                     3600 * kSecond,
                                     7200 * kSecond,
                                     10800 * kSecond,
                                     21600 * kSecond,
                                     43200 * kSecond,
                                     1,
                                     2,
                                     7,
                                     15,
                                     30,
                                     61,
                                     91,
                                     182};
constexpr double kYear = 365;

} // namespace

double NiceStep(double step) {
    if (!(step > 0) || !std::isfinite(step)) return 1;
    double decade = std::pow(10.0, std::floor(std::log10(step)));
    for (;;) {
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade >= step * (1 - 1e-12)) return m * decade;
        // For 37 the decade is 10 and 50 is the first candidate large enough; for 70 none of 10,
        // 20 and 50 is, and the next decade gives 100.
        decade *= 10;
    }
}

double NiceDateTimeStep(double step) {
    if (!(step > 0) || !std::isfinite(step)) return kSecond;
    if (step < kSecond) return NiceStep(step / kSecond) * kSecond;
    // The table must stay in ascending order, as the first entry large enough is taken: 480
    // seconds gives 600.
    for (double s : kDateTimeSteps)
        if (s >= step * (1 - 1e-12)) return s;
    // Past the table the step is counted in years of 365 days: 400 days is about 1.1 years, which
    // becomes 2 years, or 730 days.
    return NiceStep(step / kYear) * kYear;
}

double ChooseStep(const StepRule& rule) {
    const double pxPerValue = rule.lengthPx / rule.span;
    // A grid line per 2 pixels at most.
    const double finest = 2 / pxPerValue;
    // With 2 pixels per value, a 40-pixel label and a separation of 10 percent, a step needs 44
    // pixels, or 22 values.
    auto needed = [&](double step) {
        if (rule.separation < 0 || !rule.labelSize) return finest;
        return std::max(finest, rule.labelSize(step) * (1 + rule.separation / 100) / pxPerValue);
    };
    auto fits = [&](double step) { return step >= needed(step) * (1 - 1e-9); };
    // No step below this can keep the labels apart.
    const double least =
        rule.separation < 0 ? finest
                            : std::max(finest, rule.smallestLabel * (1 + rule.separation / 100) / pxPerValue);
    if (rule.desired > 0) {
        double k = std::max(1.0, std::ceil(least / rule.desired * (1 - 1e-9)));
        // Labels of a larger step may be wider, so each multiple is measured again. A desired step
        // of 5 with 22 values needed starts at 25; k grows by at least one per try.
        for (int i = 0; i < 64 && !fits(rule.desired * k); ++i)
            k = std::max(k + 1, std::ceil(needed(rule.desired * k) / rule.desired * (1 - 1e-9)));
        return rule.desired * k;
    }
    auto nice = [&](double s) { return rule.dateTime ? NiceDateTimeStep(s) : NiceStep(s); };
    double step = nice(least);
    // Each try asks for slightly more than the present step, so that rounding up moves on to the
    // next readable one rather than returning the same.
    for (int i = 0; i < 64 && !fits(step); ++i)
        step = nice(std::max(needed(step), step * (1 + 1e-9)));
    return step;
}

std::vector<double> StepValues(double minimum, double maximum, double step, std::size_t limit) {
    std::vector<double> values;
    if (!(step > 0) || !std::isfinite(step) || !(maximum >= minimum) || !std::isfinite(minimum) ||
        !std::isfinite(maximum))
        return values;
    const double tolerance = step * 1e-9;
    // Multiples are counted from zero, not from the minimum: 3 to 21 by 5 gives 5, 10, 15, 20.
    // Multiplying afresh for each value keeps rounding errors from adding up.
    const double first = std::ceil((minimum - tolerance) / step);
    for (std::size_t i = 0; i < limit; ++i) {
        const double v = (first + static_cast<double>(i)) * step;
        if (v > maximum + tolerance) break;
        values.push_back(std::abs(v) < tolerance ? 0.0 : v);
    }
    return values;
}

namespace {

struct Pattern {
    std::string prefix, suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

bool IsDigitChar(char c) {
    return c == '0' || c == '#' || c == ',' || c == '.';
}

// The pattern #,##0.### yields one compulsory integer digit, grouping, no compulsory decimals and
// at most three. A pattern without digit characters becomes all prefix.
Pattern Parse(const std::string& p) {
    Pattern out;
    const auto begin = std::find_if(p.begin(), p.end(), IsDigitChar);
    auto end = p.end();
    while (end != begin && !IsDigitChar(*(end - 1)))
        --end;
    out.prefix.assign(p.begin(), begin);
    out.suffix.assign(end, p.end());
    bool fraction = false;
    for (auto it = begin; it != end; ++it) {
        const char c = *it;
        if (c == '.') {
            fraction = true;
        } else if (fraction) {
            if (c == '0') ++out.minDecimals, ++out.maxDecimals;
            if (c == '#') ++out.maxDecimals;
        } else {
            if (c == '0') ++out.minInteger;
            if (c == ',') out.grouping = true;
        }
    }
    out.maxDecimals = std::min(out.maxDecimals, 15);
    out.minDecimals = std::min(out.minDecimals, out.maxDecimals);
    return out;
}

} // namespace

AnsiString FormatValue(double value, const AnsiString& pattern) {
    const Pattern p = Parse(pattern.str());
    if (!std::isfinite(value)) return AnsiString(p.prefix + (std::isnan(value) ? "NAN" : "INF") + p.suffix);
    // Room for the integer digits, which can exceed 300 for a large double, plus sign, point, up
    // to 15 decimals and the closing null.
    std::vector<char> buf(static_cast<std::size_t>(std::max(0.0, std::log10(std::abs(value) + 1))) + 40);
    std::snprintf(buf.data(), buf.size(), "%.*f", p.maxDecimals, value);
    std::string digits = buf.data();
    bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    const auto point = digits.find('.');
    std::string integer = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0')
        fraction.pop_back();
    if (integer.find_first_not_of('0') == std::string::npos &&
        fraction.find_first_not_of('0') == std::string::npos)
        negative = false; // no "-0"
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (static_cast<int>(integer.size()) < p.minInteger)
        integer.insert(0, static_cast<std::size_t>(p.minInteger) - integer.size(), '0');
    // Working from the right keeps the positions still to come valid: 1234567 is split at 4, then
    // at 1.
    if (p.grouping)
        for (int at = static_cast<int>(integer.size()) - 3; at > 0; at -= 3)
            integer.insert(static_cast<std::size_t>(at), 1, FormatSettings.ThousandSeparator);
    std::string out = p.prefix + (negative ? "-" : "") + integer;
    if (!fraction.empty()) out += FormatSettings.DecimalSeparator + fraction;
    if (integer.empty() && fraction.empty()) out += '0';
    return AnsiString(out + p.suffix);
}

} // namespace tee::detail
