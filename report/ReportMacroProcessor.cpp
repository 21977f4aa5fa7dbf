#include "report/ReportMacroProcessor.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "base/Assert.h"
#include "base/ErrCode.h"

namespace kst {

bool CReportMacroProcessor::ResolveMacro(const std::string&, std::string&) {
    AssertionFailure(__FILE__, __LINE__);
}

bool CReportMacroProcessor::ProcessStream(std::istream& in, std::ostream& out) {
    std::string name;
    name.reserve(80);
    std::string text;
    bool bInName = false;
    const auto flushName = [&] {
        if (ResolveMacro(name, text)) {
            out << text;
        } else {
            out << name;
        }
        name.clear();
        bInName = false;
    };
    char c = 0;
    while (out && in.get(c)) {
        if (bInName) {
            if (IsMacroNameChar(c)) {
                name += c;
                continue;
            }
            flushName();
        } else if (c == '_') {
            bInName = true;
            name = c;
            continue;
        }
        out.put(c);
    }
    // A name still being collected when the input ends is expanded too.
    if (bInName && out) flushName();
    return static_cast<bool>(out);
}

bool CReportMacroProcessor::ProcessFile(const std::filesystem::path& input,
                                        const std::filesystem::path& output) {
    KST_ASSERT(!input.empty() && !output.empty());
    std::ifstream in(input, std::ios::binary);
    if (!in.is_open()) {
        ShowErrorMessage(123);
        return false;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        ShowErrorMessage(126);
        return false;
    }
    const bool bWritten = ProcessStream(in, out);
    // A read that stopped before the end is a failure of the input file.
    const bool bReadWhole = in.eof() && !in.bad();
    in.close();
    if (!bWritten) {
        ShowErrorMessage(127);
        return false;
    }
    if (!bReadWhole) {
        ShowErrorMessage(125);
        return false;
    }
    out.close();
    if (out.fail()) {
        ShowErrorMessage(128);
        return false;
    }
    return true;
}

}  // namespace kst
