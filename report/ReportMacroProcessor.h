#pragma once
// A text filter that copies a report template to a report, replacing every
// macro name by the text it stands for. A name starts at an underscore met
// outside a name and collects every following underscore, capital letter
// and digit; any other character ends it and is copied after the name's
// expansion. A name the resolver does not know is copied unchanged, so a
// misspelt macro shows in the report as it was typed.
//
// The filter works on bytes: UTF-8 text outside names passes through as it
// stands.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace kst {

class CReportMacroProcessor {
public:
    virtual ~CReportMacroProcessor() = default;

    // Copies `input` to `output` with the macros expanded. False after a
    // failure, whose message (123, 125 to 128) has been shown; the files it
    // opened are closed. The output is written through a temporary file
    // beside it (CSafeFileWriter): a failure leaves what stood at `output`
    // as it was, and what is not a regular file there is refused (126).
    // Both paths must be non-empty (programming error).
    bool ProcessFile(const std::filesystem::path& input, const std::filesystem::path& output);

    // The same on open streams; false when writing failed (the caller shows 127).
    bool ProcessStream(std::istream& in, std::ostream& out);

protected:
    // Sets `text` for a known name and returns true; false for a name it
    // does not know. The filter itself knows none (programming error).
    virtual bool ResolveMacro(const std::string& name, std::string& text);
};

// True for the characters a macro name is made of.
constexpr bool IsMacroNameChar(char c) {
    return c == '_' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace kst
