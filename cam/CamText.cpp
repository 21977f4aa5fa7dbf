#include "cam/CamText.h"

namespace kst {

namespace {
constexpr std::string_view kPlaceholder = "***";
}  // namespace

std::string EncodeCamTextLine(std::string_view text) {
    // Blanks at the end would be trimmed by the reader: escape that run.
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;

    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // CR LF and a lone CR are both one line break.
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;
            out += "\\n";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == ' ' && i >= end) {
            out += "\\s";
        } else {
            out += c;
        }
    }
    // The placeholder itself gets the escape in front.
    if (out == kPlaceholder) return "\\" + std::string(kPlaceholder);
    return out;
}

std::string DecodeCamTextLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != '\\' || i + 1 >= line.size()) {
            out += c;
            continue;
        }
        switch (line[i + 1]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 's': out += ' '; break;
            case '\\': out += '\\'; break;
            case '*': out += '*'; break;
            default: out += c; continue;  // not one of ours: keep the backslash
        }
        ++i;
    }
    return out;
}

}  // namespace kst
