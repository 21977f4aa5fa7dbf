#pragma once
// Line helpers shared by the record kinds' file readers and writers.

#include <cstddef>
#include <string>
#include <string_view>

namespace kst {

class CTextReader;

namespace spec_lines {

// The text the no-value records write in place of a number.
inline constexpr std::string_view kNoValue = "***";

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

}  // namespace spec_lines
}  // namespace kst
