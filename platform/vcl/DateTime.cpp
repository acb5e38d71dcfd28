/*
 * Converts between calendar parts and a day count held as a double, formats such values as text
 * and supplies the current moment. Encoding and decoding both pass through a day number counted
 * from 0001-01-01 and shifted by kEpoch. The decoders first ask InCalendar and then call Split, so
 * date and time parts rest on the same rounding. Now(), Date() and Time() get their value from
 * vcl::Clock, whose frozen value and flag are shared between threads under gClockMutex.
 */
#include "platform/vcl/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace {

constexpr int kMsPerDay = 86400000;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
    long days = 0;
    const int y1 = y - 1;
    // Whole years before y, with a leap day for every 4th year, less the centuries, plus every
    // 400th. For 1900-01-01 y1 is 1899: 693135 + 474 - 18 + 4 = 693595, and less kEpoch (693593)
    // that is TDateTime 2.
    days = 365L * y1 + y1 / 4 - y1 / 100 + y1 / 400;
    for (int k = 1; k < m; ++k)
        days += DaysInMonth(y, k);
    return days + d - 1;
}

const long kEpoch = DaysFromCivil(1899, 12, 30);

// Guards gFixed and gFixedValue as a pair. It is not recursive, so code holding it must not call
// Clock::now().
std::mutex gClockMutex;
bool gFixed = false;
double gFixedValue = 0.0;

TDateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(now);
    std::tm lt{};
    localtime_r(&tt, &lt);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    TDateTime d, t;
    TryEncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, d);
    // A leap second arrives as tm_sec 60, which TryEncodeTime refuses, leaving t at midnight;
    // hence the cap at 59.
    TryEncodeTime(lt.tm_hour, lt.tm_min, std::min(lt.tm_sec, 59), static_cast<int>(ms), t);
    return d.Val + t.Val;
}

// Dates read from files may hold any bytes; outside 0001-01-01 .. 9999-12-31 (or NaN) they have no
// calendar date, and the conversion to whole milliseconds would overflow.
bool InCalendar(TDateTime t) {
    static const double kFirst = static_cast<double>(DaysFromCivil(1, 1, 1) - kEpoch);
    static const double kEnd = static_cast<double>(DaysFromCivil(10000, 1, 1) - kEpoch);
    // NaN fails both comparisons and so needs no test of its own. The upper end is exclusive,
    // which keeps the hours of 9999-12-31 inside.
    return t.Val >= kFirst && t.Val < kEnd;
}

// Whole milliseconds since the epoch, split as Delphi does for negative dates (the fraction counts forward).
void Split(TDateTime t, long& days, long& ms) {
    // Rounding before the split lets a value just short of midnight carry into the day as well:
    // 2.9999999999 becomes 259200000 ms, day 3 at 00:00. Truncation could lose a millisecond where
    // the binary fraction falls slightly low.
    const double total = std::round(t.Val * kMsPerDay);
    long long all = static_cast<long long>(total);
    long long d = all / kMsPerDay;
    long long r = all % kMsPerDay;
    // Division truncates toward zero, so -1.25 gives d = -1 and r = -21600000; with the sign
    // flipped that is 06:00 on 1899-12-29.
    if (t.Val < 0 && r != 0) r = -r; // fraction of a negative date is the time of day
    if (r < 0) r += kMsPerDay;
    days = static_cast<long>(d);
    ms = static_cast<long>(r);
}

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    out = static_cast<double>(DaysFromCivil(year, month, day) - kEpoch);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    out = ((hour * 3600.0 + min * 60.0 + sec) * 1000.0 + msec) / kMsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime t;
    if (!TryEncodeDate(year, month, day, t)) throw std::invalid_argument("invalid date");
    return t;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t)) throw std::invalid_argument("invalid time");
    return t;
}

void DecodeDate(TDateTime t, int& year, int& month, int& day) {
    if (!InCalendar(t)) {
        year = month = day = 0;
        return;
    }
    long days = 0, ms = 0;
    Split(t, days, ms);
    long n = days + kEpoch; // days since 0001-01-01
    // No year has more than 366 days, so this guess is never too late and the next loop walks it
    // up: n = 693595 starts at 1896 and ends at 1900.
    int y = static_cast<int>(n / 366) + 1;
    while (DaysFromCivil(y + 1, 1, 1) <= n)
        ++y;
    while (y > 1 && DaysFromCivil(y, 1, 1) > n)
        --y;
    n -= DaysFromCivil(y, 1, 1);
    int m = 1;
    // n is now the zero-based day of the year. In a common year 59 loses 31 and 28, leaving 0 in
    // month 3, March 1; in a leap year the 28 left after January is below 29 and stays as February
    // 29.
    while (m < 12 && n >= DaysInMonth(y, m))
        n -= DaysInMonth(y, m++);
    year = y;
    month = m;
    day = static_cast<int>(n) + 1;
}

void DecodeTime(TDateTime t, int& hour, int& min, int& sec, int& msec) {
    if (!InCalendar(t)) {
        hour = min = sec = msec = 0;
        return;
    }
    long days = 0, ms = 0;
    Split(t, days, ms);
    hour = static_cast<int>(ms / 3600000);
    min = static_cast<int>(ms / 60000 % 60);
    sec = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

TDateTime Now() {
    return vcl::Clock::now();
}
TDateTime Date() {
    return std::floor(Now().Val);
}
TDateTime Time() {
    const double v = Now().Val;
    return v - std::floor(v);
}

// Reads the format as runs of one letter, ignoring case, and lets the run's length choose the
// padding. A value outside the calendar prints zeros, such as 00/00/0000, because both decoders
// return 0. The letter m means the month even right after h; minutes are n.
AnsiString FormatDateTime(const AnsiString& format, TDateTime t) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(t, y, mo, d);
    DecodeTime(t, h, mi, s, ms);
    const std::string& f = format.str();
    std::string out;
    char buf[16];
    auto put = [&](int v, int width) {
        std::snprintf(buf, sizeof buf, "%0*d", width, v);
        out += buf;
    };
    std::size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        const char lc = static_cast<char>(c | 0x20);
        std::size_t run = 1;
        while (i + run < f.size() && (f[i + run] | 0x20) == lc)
            ++run;
        // Quoted text ends at the next quote of the same kind, so the run length plays no part.
        // Without a closing quote the rest of the format is copied.
        if (c == '"' || c == '\'') {
            const auto end = f.find(c, i + 1);
            out += f.substr(i + 1, (end == std::string::npos ? f.size() : end) - i - 1);
            i = end == std::string::npos ? f.size() : end + 1;
            continue;
        }
        switch (lc) {
        case 'd':
            put(d, run >= 2 ? 2 : 1);
            break;
        case 'm':
            put(mo, run >= 2 ? 2 : 1);
            break;
        case 'y':
            // Three or more letters give four digits; fewer give the last two, so 1905 prints as
            // 05.
            run >= 3 ? put(y, 4) : put(y % 100, 2);
            break;
        case 'h':
            put(h, run >= 2 ? 2 : 1);
            break;
        case 'n':
            put(mi, run >= 2 ? 2 : 1);
            break;
        case 's':
            put(s, run >= 2 ? 2 : 1);
            break;
        case 'z':
            put(ms, run >= 3 ? 3 : 1);
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return AnsiString(std::move(out));
}

AnsiString DateToStr(TDateTime t) {
    return FormatDateTime("dd/mm/yyyy", t);
}
AnsiString TimeToStr(TDateTime t) {
    return FormatDateTime("hh:nn:ss", t);
}

namespace vcl {

TDateTime Clock::now() {
    {
        // The lock ends with this block, so the system clock is read without holding it.
        std::lock_guard lock(gClockMutex);
        if (gFixed) return gFixedValue;
    }
    return SystemNow();
}

void Clock::set(TDateTime t) {
    std::lock_guard lock(gClockMutex);
    gFixed = true;
    gFixedValue = t.Val;
}

// If the system clock is in use, this freezes the present moment before adding the days; after
// set(2.25), step(0.5) leaves 2.75. It calls SystemNow() because now() would lock the mutex
// already held here.
void Clock::step(double days) {
    std::lock_guard lock(gClockMutex);
    if (!gFixed) {
        gFixed = true;
        gFixedValue = SystemNow().Val;
    }
    gFixedValue += days;
}

void Clock::useSystem() {
    std::lock_guard lock(gClockMutex);
    gFixed = false;
}

bool Clock::isFixed() {
    std::lock_guard lock(gClockMutex);
    return gFixed;
}

} // namespace vcl
