/*
 * Turns single lines of an engine file into checked values for the record readers. Each reader
 * takes a line from the text stream, parses the whole of it and throws CFileException on failure,
 * so a caller never gets a half-parsed value. One per-thread flag decides whether the older
 * no-value text is still accepted.
 */
#include "sim/SpecLines.h"

#include <algorithm>
#include <cmath>

#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "sim/PartTypeSpec.h"

namespace kst::spec_lines {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
thread_local bool t_bStrictNumbers = false;
}  // namespace

bool IsOlderNoValueLine(std::string_view line) {
    if (t_bStrictNumbers) return false;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    return TrimRight(line) == kNoValue;
}

// Saves the previous state so that nested guards work: an inner one ending leaves strictness on
// for the outer one.
CStrictNumberLines::CStrictNumberLines() : m_bWasStrict(t_bStrictNumbers) {
    t_bStrictNumbers = true;
}

CStrictNumberLines::~CStrictNumberLines() { t_bStrictNumbers = m_bWasStrict; }

std::string TrimRight(std::string_view s) {
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

std::string OneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

bool SplitTwo(std::string_view line, std::string_view& first, std::string_view& second) {
    // Has room for a third part so that a line of three ends with n at 3 and is refused below; a
    // fourth is refused before it is stored.
    std::string_view parts[3];
    int n = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (IsBlank(line[i]) || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::size_t j = i;
        while (j < line.size() && !IsBlank(line[j]) && line[j] != '\r') ++j;
        if (n == 3) return false;
        parts[n++] = line.substr(i, j - i);
        i = j;
    }
    if (n != 2) return false;
    first = parts[0];
    second = parts[1];
    return true;
}

long long ReadIntLine(CTextReader& file) {
    const std::string line = file.ReadLineOrThrow();
    long long n = 0;
    if (!ParseIntToken(line, n)) throw CFileException(FileError::Read);
    return n;
}

// The lead byte alone gives the length, so a sequence cut off at the end still counts as one; the
// bytes C3 A9 give 1.
std::size_t CountChars(std::string_view s) {
    // Steps over UTF-8 sequences exactly as the reader does.
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[pos]);
        std::size_t len = 1;
        if ((b0 & 0xE0) == 0xC0) len = 2;
        else if ((b0 & 0xF0) == 0xE0) len = 3;
        else if ((b0 & 0xF8) == 0xF0) len = 4;
        pos += len;
        ++count;
    }
    return count;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return IsBlank(c) || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string ReadVersionLine(CTextReader& file) {
    constexpr std::size_t kVersionLineLength = 255;
    std::string line = file.ReadLineOrThrow();
    // Cuts before trimming, so leading blanks use up part of the 255.
    if (line.size() > kVersionLineLength) line.resize(kVersionLineLength);
    return std::string(Trim(line));
}

int ReadIntInRange(CTextReader& file, long long nMin, long long nMax) {
    const long long n = ReadIntLine(file);
    if (n < nMin || n > nMax) throw CFileException(FileError::InvalidValue);
    return static_cast<int>(n);
}

float ReadFiniteReal(CTextReader& file) {
    double d = 0.0;
    if (!ParseDoubleToken(file.ReadLineOrThrow(), d)) throw CFileException(FileError::Read);
    const float f = static_cast<float>(d);
    // A number such as 1e39 parses as a double but exceeds a float, so it is reported as out of
    // range, not unreadable.
    if (!std::isfinite(f)) throw CFileException(FileError::InvalidValue);
    return f;
}

void ReadChoice(CPartTypeSpec& record, CTextReader& file) {
    record.Read(file);
    if (record.GetText().empty()) record.ClearValue();
}

void SkipNumbersLine(CTextReader& file, int nCount) {
    const std::string line = file.ReadLineOrThrow();
    std::string_view rest = line;
    for (int i = 0; i < nCount; ++i) {
        rest = Trim(rest);
        // Without a further blank the search gives npos, and min turns that into the rest of the
        // line. An end of 0 means the numbers ran out early.
        const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
        double d = 0.0;
        if (end == 0 || !ParseDoubleToken(rest.substr(0, end), d))
            throw CFileException(FileError::Read);
        rest.remove_prefix(end);
    }
    if (!Trim(rest).empty()) throw CFileException(FileError::Read);
}

}  // namespace kst::spec_lines
