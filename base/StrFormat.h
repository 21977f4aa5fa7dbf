#pragma once
// printf-style formatting that never depends on the process locale: the
// decimal point is always '.', so file lines and shown values read the same
// under every LC_NUMERIC (Qt sets the process locale from the environment).
//
// Supports %d %i %u %ld %lld %zu %x %X %c %s %f %F %e %E %g %G and %%, with the
// flags - + space 0 #, a width and a precision (also as *). Unknown
// conversions are copied through unchanged.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace kst {

struct FormatArg {
    enum class Kind { Int, UInt, Double, Text, Char } kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0.0;
    std::string_view s;

    FormatArg(char c) : kind(Kind::Char), i(static_cast<unsigned char>(c)) {}
    FormatArg(bool b) : kind(Kind::Int), i(b ? 1 : 0) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : kind(Kind::Int), i(v) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> &&
                                               !std::is_same_v<T, bool>,
                                           int> = 0>
    FormatArg(T v) : kind(Kind::UInt), u(v) {}
    FormatArg(float v) : kind(Kind::Double), d(v) {}
    FormatArg(double v) : kind(Kind::Double), d(v) {}
    FormatArg(const char* v) : kind(Kind::Text), s(v ? v : "(null)") {}
    FormatArg(std::string_view v) : kind(Kind::Text), s(v) {}
    FormatArg(const std::string& v) : kind(Kind::Text), s(v) {}
};

std::string StrFormatArgs(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string StrFormat(std::string_view format, const Args&... args) {
    return StrFormatArgs(format, {FormatArg(args)...});
}

// The number parse of the C library's atof and atoi, in the C locale: leading
// white space skipped, an optional sign, the longest number prefix; 0 when
// there is none.
double ParseAtof(std::string_view text);
int ParseAtoi(std::string_view text);

// Strict whole-token parses for file readers: true only when `text` (after
// leading and trailing blanks) is exactly one number.
bool ParseIntToken(std::string_view text, long long& out);
bool ParseDoubleToken(std::string_view text, double& out);

}  // namespace kst
