#pragma once
// TDateTime: days since 1899-12-30 as a double; the fraction is the time of day. Now() reads a clock that
// tests can set or step.

#include "platform/vcl/AnsiString.h"

#include <cstdint>

struct TDateTime {
    double Val = 0.0;

    TDateTime() = default;
    TDateTime(double days) : Val(days) {}
    operator double() const { return Val; }
};

// Throws std::invalid_argument for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// Outside 0001-01-01 .. 9999-12-31, or NaN, every part is 0.
void DecodeDate(TDateTime t, int& year, int& month, int& day);
void DecodeTime(TDateTime t, int& hour, int& min, int& sec, int& msec);
// False instead of an exception.
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);

TDateTime Now();
TDateTime Date();
TDateTime Time();

// Format codes: d dd m mm yy yyyy h hh n nn s ss z zzz, '/' date separator, ':' time separator, text in
// double or single quotes copied as it stands; every other character is copied.
AnsiString FormatDateTime(const AnsiString& format, TDateTime t);
AnsiString DateToStr(TDateTime t); // dd/mm/yyyy
AnsiString TimeToStr(TDateTime t); // hh:nn:ss

namespace vcl {

// The clock behind Now(). By default the system clock in local time.
class Clock {
public:
    static TDateTime now();
    // From here on Now() returns t (plus whatever step() adds) until useSystem().
    static void set(TDateTime t);
    static void step(double days);
    static void useSystem();
    static bool isFixed();
};

} // namespace vcl
