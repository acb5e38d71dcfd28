#pragma once
// 8-bit text in Windows-1252, as the program's files and text tables hold it. Conversion to Unicode happens
// only at the Qt boundary and at the file system (ToUtf8 / FromUtf8).

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* s) : s_(s ? s : "") {}
    AnsiString(const char* s, std::size_t len) : s_(s, len) {}
    AnsiString(std::string s) : s_(std::move(s)) {}
    AnsiString(std::string_view s) : s_(s) {}
    explicit AnsiString(char c) : s_(1, c) {}

    // Decodes UTF-8 (source files, Qt, file names); characters outside Windows-1252 become '?'.
    static AnsiString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    const char* c_str() const { return s_.c_str(); }
    const char* data() const { return s_.data(); }
    const std::string& str() const { return s_; }
    int Length() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    void SetLength(int n) { s_.resize(n < 0 ? 0 : static_cast<std::size_t>(n)); }

    // 1-based, as the design's string arithmetic counts.
    char operator[](int index1) const { return s_.at(static_cast<std::size_t>(index1 - 1)); }
    char& operator[](int index1) { return s_.at(static_cast<std::size_t>(index1 - 1)); }
    // Characters from index1 (1-based), at most count of them; out of range gives what is left (or empty).
    AnsiString SubString(int index1, int count) const;
    // 1-based position of sub, 0 when absent.
    int Pos(const AnsiString& sub) const;
    AnsiString& Insert(const AnsiString& s, int index1);
    AnsiString& Delete(int index1, int count);

    AnsiString Trim() const;
    AnsiString TrimLeft() const;
    AnsiString TrimRight() const;
    // ASCII and the Latin-1 letters of Windows-1252.
    AnsiString UpperCase() const;
    AnsiString LowerCase() const;

    AnsiString& operator+=(const AnsiString& o) { s_ += o.s_; return *this; }
    AnsiString& operator+=(const char* o) { s_ += o; return *this; }
    AnsiString& operator+=(char c) { s_ += c; return *this; }
    friend AnsiString operator+(AnsiString a, const AnsiString& b) { return a += b; }
    friend AnsiString operator+(AnsiString a, const char* b) { return a += b; }
    friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString(a) += b; }

    friend bool operator==(const AnsiString& a, const AnsiString& b) = default;
    friend auto operator<=>(const AnsiString& a, const AnsiString& b) = default;
    friend bool operator==(const AnsiString& a, const char* b) { return a.s_ == b; }

private:
    std::string s_;
};

// Windows-1252 byte <-> Unicode code point, the table behind the conversions above.
char32_t Cp1252ToUnicode(unsigned char c);
// Returns false for a code point Windows-1252 cannot hold.
bool UnicodeToCp1252(char32_t cp, unsigned char& out);
