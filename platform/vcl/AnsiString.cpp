/*
 * Converts one-byte Windows-1252 text to and from UTF-8 and does the 1-based editing and case
 * changes on it. FromUtf8 takes code points one at a time from NextCodePoint and finds the byte
 * for each through UnicodeToCp1252; ToUtf8 goes back through Cp1252ToUnicode and AppendUtf8. Both
 * directions read the same table, so a byte turned into a code point finds its way back to the
 * same byte. Trimming and case changes return new strings, while Insert and Delete change the
 * string in place.
 */
#include "platform/vcl/AnsiString.h"

#include <algorithm>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes (kept as the C1 control of the same value).
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The lead byte carries the length and the top bits, each further byte six bits: 0x20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; a malformed byte is taken as one Windows-1252 byte, so that text that
// was never UTF-8 survives the round trip.
char32_t NextCodePoint(std::string_view s, std::size_t& i, bool& raw) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    raw = false;
    // The leading one bits give the length: 0xE2 >> 4 is 14, so 3 bytes. A continuation byte at
    // the start gives 0.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    if (len == 1) {
        ++i;
        return b0;
    }
    // Must come before the loop, which reads up to s[i + len - 1].
    if (len == 0 || i + len > s.size()) {
        raw = true;
        ++i;
        return b0;
    }
    char32_t cp = b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Only the first byte is used up, so the byte that broke the sequence is decoded afresh on
        // the next call.
        if ((b & 0xC0) != 0x80) {
            raw = true;
            ++i;
            return b0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += len;
    return cp;
}

// Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
// blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

char32_t Cp1252ToUnicode(unsigned char c) {
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] != 0) return kHigh[c - 0x80];
    return c;
}

bool UnicodeToCp1252(char32_t cp, unsigned char& out) {
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
        out = static_cast<unsigned char>(cp);
        return true;
    }
    for (int k = 0; k < 32; ++k) {
        // U+0081 gives byte 0x81, an unassigned one, but U+0080 is refused because byte 0x80
        // stands for U+20AC.
        if (kHigh[k] == cp || (kHigh[k] == 0 && cp == char32_t(0x80 + k))) {
            out = static_cast<unsigned char>(0x80 + k);
            return true;
        }
    }
    return false;
}

AnsiString AnsiString::FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        bool raw = false;
        const char32_t cp = NextCodePoint(utf8, i, raw);
        unsigned char b = 0;
        // A raw byte skips the table: 0x93 taken as a code point would find no entry and turn into
        // '?'.
        if (raw)
            out += static_cast<char>(cp);
        else
            out += UnicodeToCp1252(cp, b) ? static_cast<char>(b) : '?';
    }
    return AnsiString(std::move(out));
}

std::string AnsiString::ToUtf8() const {
    std::string out;
    out.reserve(s_.size());
    for (char c : s_) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

AnsiString AnsiString::SubString(int index1, int count) const {
    if (index1 < 1) {
        // Positions before the first character use up the count: SubString(-1, 5) becomes index 1,
        // count 3.
        count += index1 - 1;
        index1 = 1;
    }
    if (count <= 0 || index1 > Length()) return {};
    return AnsiString(s_.substr(static_cast<std::size_t>(index1 - 1), static_cast<std::size_t>(count)));
}

int AnsiString::Pos(const AnsiString& sub) const {
    if (sub.s_.empty()) return 0;
    const auto p = s_.find(sub.s_);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

AnsiString& AnsiString::Insert(const AnsiString& s, int index1) {
    index1 = std::clamp(index1, 1, Length() + 1);
    s_.insert(static_cast<std::size_t>(index1 - 1), s.s_);
    return *this;
}

AnsiString& AnsiString::Delete(int index1, int count) {
    // Unlike SubString, a start below 1 removes nothing; a count past the end removes the rest.
    if (index1 >= 1 && index1 <= Length() && count > 0)
        s_.erase(static_cast<std::size_t>(index1 - 1), static_cast<std::size_t>(count));
    return *this;
}

AnsiString AnsiString::TrimLeft() const {
    std::size_t b = 0;
    while (b < s_.size() && IsBlank(s_[b])) ++b;
    return AnsiString(s_.substr(b));
}

AnsiString AnsiString::TrimRight() const {
    std::size_t e = s_.size();
    while (e > 0 && IsBlank(s_[e - 1])) --e;
    return AnsiString(s_.substr(0, e));
}

AnsiString AnsiString::Trim() const { return TrimLeft().TrimRight(); }

AnsiString AnsiString::UpperCase() const {
    std::string r = s_;
    for (char& c : r) {
        auto u = static_cast<unsigned char>(c);
        // 0xF7 is the division sign, and the capital of 0xFF does not lie 0x20 below it, so both
        // stay.
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = static_cast<char>(u - 0x20);
    }
    return AnsiString(std::move(r));
}

AnsiString AnsiString::LowerCase() const {
    std::string r = s_;
    for (char& c : r) {
        auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) c = static_cast<char>(u + 0x20);
    }
    return AnsiString(std::move(r));
}
