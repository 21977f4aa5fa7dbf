#pragma once
// Free texts of the cam files (descriptions) on one file line each.
//
// A cam's descriptions come from multi-line edit boxes, but the files keep
// one value per line. Line breaks are therefore written as "\n" and a
// backslash as "\\"; a tab is "\t", blanks at the end of a text are "\s"
// (the reader trims trailing white space), and a text that is exactly the
// empty-text placeholder "***" begins with "\*". Any other backslash is
// kept as it stands, so texts written before these escapes existed read
// back as they were.

#include <string>
#include <string_view>

namespace kst {

// One line (without line breaks, never the placeholder) for `text`.
std::string EncodeCamTextLine(std::string_view text);
// The text a line written by EncodeCamTextLine stands for.
std::string DecodeCamTextLine(std::string_view line);

}  // namespace kst
