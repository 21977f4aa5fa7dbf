#pragma once
// Line helpers shared by the record kinds' file readers and writers.

#include <cstddef>
#include <string>
#include <string_view>

namespace kst {

class CPartTypeSpec;
class CTextReader;

namespace spec_lines {

// The text the no-value records show, and write in place of an empty text
// or path.
inline constexpr std::string_view kNoValue = "***";

// Whether `line` is "***" where a number stands: files of older builds
// wrote it for an integer or part-type record without value, and it reads
// back as that. Refused (false) while a CStrictNumberLines lives.
bool IsOlderNoValueLine(std::string_view line);

// While one lives on this thread, the record readers take only what every
// reader of the format takes: "***" where a number stands is refused with
// 45. Checks that a file written here opens in any reader of the format.
class CStrictNumberLines {
public:
    CStrictNumberLines();
    ~CStrictNumberLines();
    CStrictNumberLines(const CStrictNumberLines&) = delete;
    CStrictNumberLines& operator=(const CStrictNumberLines&) = delete;

private:
    bool m_bWasStrict;
};

// `s` without trailing blanks, tabs and carriage returns.
std::string TrimRight(std::string_view s);
// `s` with line breaks replaced by blanks, so it stays on one file line.
std::string OneLine(std::string_view s);
// Splits a line at runs of blanks and tabs.
bool SplitTwo(std::string_view line, std::string_view& first, std::string_view& second);
// The next line as one whole number; CFileException(45) when it is missing
// or not a number.
long long ReadIntLine(CTextReader& file);
// The number of characters CTextReader::ReadChars counts in `s`.
std::size_t CountChars(std::string_view s);

// `s` without leading and trailing blanks, tabs, carriage returns, form
// and vertical feeds.
std::string_view Trim(std::string_view s);
// The version line that opens an engine file: at most the first 255
// characters are taken, trimmed. CFileException(45) when it is missing.
std::string ReadVersionLine(CTextReader& file);
// The next line as one whole number in [nMin, nMax]: 45 when it is missing
// or not a number, 47 when it lies outside.
int ReadIntInRange(CTextReader& file, long long nMin, long long nMax);
// The next line as one real number: 45 when it is missing or not a number,
// 47 when it does not fit a finite float.
float ReadFiniteReal(CTextReader& file);
// A choice record (a part type). Older files wrote a choice never made as
// the no-name line and a number; a made choice always has a name, so a
// nameless one reads back unset.
void ReadChoice(CPartTypeSpec& record, CTextReader& file);
// A line of exactly `nCount` numbers (a result line "rpm power torque"),
// read and discarded: 45 when it is missing or holds anything else.
void SkipNumbersLine(CTextReader& file, int nCount);

}  // namespace spec_lines
}  // namespace kst
