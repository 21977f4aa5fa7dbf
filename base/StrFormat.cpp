/*
 * Expands printf-style format strings and reads numbers out of text through std::to_chars and
 * std::from_chars, so the decimal point stays '.' whatever the process locale. StrFormatArgs walks
 * the format once, gathers flags, width and precision into a Spec and passes numbers to
 * FormatInteger or FormatDouble, which build sign and digits and leave the filling to Pad. The
 * floating-point parsers share one routine that reports how many characters it used: the lenient
 * parse drops that count, the strict one compares it with the token's length. Nothing is kept
 * between calls.
 */
#include "base/StrFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kst {
namespace {

// One parsed conversion. A width of 0 sets no minimum, while a precision of -1 means none was
// given, which differs from an explicit 0: "%f" prints six decimals, "%.0f" none.
struct Spec {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    int width = 0;
    int precision = -1;
    char conv = 0;
};

// Fills the body up to the width; a longer body is returned whole, since a width never cuts. The
// left flag is tested first and so beats the zero flag, as in C.
std::string Pad(std::string body, const Spec& spec, bool numeric) {
    if (static_cast<int>(body.size()) >= spec.width) return body;
    const size_t fill = static_cast<size_t>(spec.width) - body.size();
    if (spec.left) return body + std::string(fill, ' ');
    if (spec.zero && numeric) {
        // Zeros go between the sign or 0x prefix and the digits: "-42" at width 6 becomes
        // "-00042", and "0x1f" at width 8 becomes "0x00001f".
        size_t signLen = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' '));
        if (body.size() > signLen + 1 && body[signLen] == '0' &&
            (body[signLen + 1] == 'x' || body[signLen + 1] == 'X'))
            signLen += 2;
        return body.substr(0, signLen) + std::string(fill, '0') + body.substr(signLen);
    }
    return std::string(fill, ' ') + body;
}

// The plus flag is tested before the space flag and wins when both are given.
std::string SignPrefix(bool negative, const Spec& spec) {
    if (negative) return "-";
    if (spec.plus) return "+";
    if (spec.space) return " ";
    return "";
}

// Magnitude and sign come separately, so the full unsigned 64-bit range and the lowest signed
// value take the same path.
std::string FormatInteger(unsigned long long magnitude, bool negative, const Spec& spec) {
    char buf[72];
    int base = (spec.conv == 'x' || spec.conv == 'X') ? 16 : 10;
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, base);
    std::string digits(buf, res.ptr);
    if (spec.conv == 'X') std::transform(digits.begin(), digits.end(), digits.begin(), ::toupper);
    if (spec.precision >= 0) {
        // As in C, zero with precision 0 has no digits. Otherwise the precision is a minimum digit
        // count: "%.5d" of -42 gives "-00042".
        if (spec.precision == 0 && magnitude == 0) digits.clear();
        if (static_cast<int>(digits.size()) < spec.precision)
            digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
    }
    std::string prefix = base == 10 ? SignPrefix(negative, spec) : "";
    if (base == 16 && spec.alt && magnitude != 0) prefix = spec.conv == 'X' ? "0X" : "0x";
    Spec padSpec = spec;
    // A given precision turns zero filling off, so "%08.3d" of 5 gives five blanks and "005".
    if (spec.precision >= 0) padSpec.zero = false;
    return Pad(prefix + digits, padSpec, true);
}

std::string FormatDouble(double value, const Spec& spec) {
    // signbit also catches negative zero, which a comparison with 0 would miss: "%.1f" of -0.0
    // prints "-0.0". The digits are made from the magnitude, so the sign comes from SignPrefix
    // alone.
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const bool upper = spec.conv == 'F' || spec.conv == 'E' || spec.conv == 'G';
    std::string body;
    if (std::isnan(value)) {
        body = upper ? "NAN" : "nan";
    } else if (std::isinf(value)) {
        body = upper ? "INF" : "inf";
    } else {
        const int precision = spec.precision < 0 ? 6 : spec.precision;
        std::chars_format fmt = std::chars_format::fixed;
        if (spec.conv == 'e' || spec.conv == 'E') fmt = std::chars_format::scientific;
        if (spec.conv == 'g' || spec.conv == 'G') fmt = std::chars_format::general;
        char buf[512];
        int p = precision;
        // %g counts significant digits, and C reads a precision of 0 there as 1.
        if (fmt == std::chars_format::general && p == 0) p = 1;
        auto res = std::to_chars(buf, buf + sizeof buf, magnitude, fmt, p);
        // to_chars reports an error when the text does not fit the buffer, as fixed notation with
        // several hundred decimals may not; a '?' then stands for the digits.
        if (res.ec != std::errc()) {
            body = "?";
        } else {
            body.assign(buf, res.ptr);
        }
        // With '#', the point stays even without decimals: "%#.0f" of 3 gives "3.".
        if (spec.alt && fmt == std::chars_format::fixed && precision == 0) body += '.';
        if (upper) std::transform(body.begin(), body.end(), body.begin(), ::toupper);
    }
    Spec padSpec = spec;
    // Infinity and NaN are filled with blanks even under the zero flag, as they have no digits to
    // extend.
    if (!std::isfinite(value)) padSpec.zero = false;
    return Pad(SignPrefix(negative, spec) + body, padSpec, true);
}

}  // namespace

std::string StrFormatArgs(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    auto next = args.begin();
    // Hands out the arguments in order, or nullptr when they run out. '*' fields and conversions
    // share this cursor, so "%*d" takes the width first and then the number.
    auto take = [&]() -> const FormatArg* { return next == args.end() ? nullptr : &*next++; };

    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        const size_t start = i;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Spec spec;
        ++i;
        for (; i < format.size(); ++i) {
            const char f = format[i];
            if (f == '-') spec.left = true;
            else if (f == '+') spec.plus = true;
            else if (f == ' ') spec.space = true;
            else if (f == '0') spec.zero = true;
            else if (f == '#') spec.alt = true;
            else break;
        }
        if (i < format.size() && format[i] == '*') {
            const FormatArg* a = take();
            spec.width = a ? static_cast<int>(a->kind == FormatArg::Kind::UInt ? a->u : a->i) : 0;
            // A negative width argument means left alignment in the C convention: -6 becomes width
            // 6 with the left flag set.
            if (spec.width < 0) {
                spec.left = true;
                spec.width = -spec.width;
            }
            ++i;
        } else {
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                spec.width = spec.width * 10 + (format[i++] - '0');
        }
        if (i < format.size() && format[i] == '.') {
            ++i;
            // A point with no digits after it means precision 0, not the default.
            spec.precision = 0;
            if (i < format.size() && format[i] == '*') {
                const FormatArg* a = take();
                spec.precision =
                    a ? static_cast<int>(a->kind == FormatArg::Kind::UInt ? a->u : a->i) : 0;
                // A negative precision argument counts as none given, so the conversion falls back
                // to its default.
                if (spec.precision < 0) spec.precision = -1;
                ++i;
            } else {
                while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                    spec.precision = spec.precision * 10 + (format[i++] - '0');
            }
        }
        // Length letters are skipped unread, because each FormatArg already records its own type.
        while (i < format.size() &&
               (format[i] == 'l' || format[i] == 'h' || format[i] == 'z' || format[i] == 'j'))
            ++i;
        // The format ended inside a conversion: the text from its '%' is copied as it stands, so
        // "50%" prints unchanged.
        if (i >= format.size()) {
            out.append(format.substr(start));
            break;
        }
        spec.conv = format[i];
        const FormatArg* a = nullptr;
        // Decides whether the conversion takes an argument. An unknown letter takes none and is
        // copied from its '%' on, so later conversions still meet their own arguments; `continue`
        // here goes on with the outer loop.
        switch (spec.conv) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'c':
            case 's':
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G': a = take(); break;
            default: out.append(format.substr(start, i - start + 1)); continue;
        }
        if (!a) continue;  // missing argument: nothing printed
        switch (spec.conv) {
            case 'c': {
                const char ch = static_cast<char>(a->kind == FormatArg::Kind::UInt ? a->u : a->i);
                out += Pad(std::string(1, ch), spec, false);
                break;
            }
            case 's': {
                // An argument that is not text prints as an empty, padded field. The precision is
                // an upper limit in bytes: "%.3s" of "abcdef" gives "abc".
                std::string_view sv = a->kind == FormatArg::Kind::Text ? a->s : std::string_view();
                if (spec.precision >= 0 && static_cast<int>(sv.size()) > spec.precision)
                    sv = sv.substr(0, static_cast<size_t>(spec.precision));
                out += Pad(std::string(sv), spec, false);
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G': {
                double d = a->d;
                // Integer arguments keep their value in another member than `d`, so they are
                // converted before a floating-point conversion can print them.
                if (a->kind == FormatArg::Kind::Int) d = static_cast<double>(a->i);
                if (a->kind == FormatArg::Kind::UInt) d = static_cast<double>(a->u);
                out += FormatDouble(d, spec);
                break;
            }
            default: {
                long long v = a->i;
                if (a->kind == FormatArg::Kind::UInt) v = static_cast<long long>(a->u);
                if (a->kind == FormatArg::Kind::Double) v = static_cast<long long>(a->d);
                if (spec.conv == 'd' || spec.conv == 'i') {
                    const bool negative = v < 0;
                    // Negating in unsigned arithmetic avoids signed overflow for the lowest long
                    // long, whose magnitude 9223372036854775808 has no signed counterpart.
                    const unsigned long long mag = negative
                                                       ? 0ULL - static_cast<unsigned long long>(v)
                                                       : static_cast<unsigned long long>(v);
                    out += FormatInteger(mag, negative, spec);
                } else {
                    // Unsigned arguments print with all 64 bits. Others are reduced to unsigned
                    // int, so an int of -1 gives "ffffffff" under %x.
                    unsigned long long u =
                        a->kind == FormatArg::Kind::UInt ? a->u : static_cast<unsigned int>(v);
                    out += FormatInteger(u, false, spec);
                }
                break;
            }
        }
    }
    return out;
}

namespace {

// The white space of the C locale, compared directly so that the process locale has no say.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Parses the longest floating-point prefix after optional white space and sign.
// Returns the characters consumed (0 when there is no number).
size_t ParseDoublePrefix(std::string_view text, double& out) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    size_t signPos = i;
    // The sign is taken here because from_chars does not accept a leading '+'.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double v = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto res = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars leaves the value untouched when it is out of range, so the result is chosen from
    // the consumed text: "1e999" gives infinity and "1e-999" zero.
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow gives infinity, underflow zero, as strtod does.
        double probe = 0.0;
        std::string tmp(first, res.ptr);
        const bool tiny =
            tmp.find_first_of("eE") != std::string::npos && tmp.find("e-") != std::string::npos;
        probe = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        out = negative ? -probe : probe;
        return static_cast<size_t>(res.ptr - text.data());
    }
    if (res.ec != std::errc() || res.ptr == first) {
        (void)signPos;
        out = 0.0;
        return 0;
    }
    out = negative ? -v : v;
    // Counted from the start of `text`, skipped blanks and sign included, so a caller can compare
    // it with the text's full length.
    return static_cast<size_t>(res.ptr - text.data());
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// The count is ignored, so "12.5mm" gives 12.5, and text without a number gives the 0 that the
// routine stores.
double ParseAtof(std::string_view text) {
    double v = 0.0;
    ParseDoublePrefix(text, v);
    return v;
}

int ParseAtoi(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > 4294967296LL) break;  // saturate like the C library's long conversion
    }
    if (negative) v = -v;
    // Stopping the loop early keeps `v` far from overflow, and this clamp brings it into int
    // range: "3000000000" gives 2147483647.
    v = std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(v);
}

bool ParseIntToken(std::string_view text, long long& out) {
    text = Trim(text);
    // from_chars takes a '-' but no '+', so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Success needs the whole token consumed. `out` may be set even on false: "12a" stores 12
    // before the trailing letter fails the test.
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

bool ParseDoubleToken(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) return false;
    // The token passes when the number reaches its last character. An overflowing number still
    // counts as consumed, so "1e999" succeeds with infinity.
    const size_t used = ParseDoublePrefix(text, out);
    return used == text.size() && used > 0;
}

}  // namespace kst
