#include "report/ReportMacroProcessor.h"

#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <system_error>

#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/SafeFile.h"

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
    // Only a regular file is read: a named pipe would hold the run until
    // something wrote to it, a device might never end.
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(input, ec)) in.open(input, std::ios::binary);
    if (!in.is_open()) {
        ShowErrorMessage(123);
        return false;
    }
    // The report goes to a temporary file beside the output, which replaces
    // the output only when the whole pass succeeded: a failed pass leaves
    // what stood there as it was. What is not a regular file is refused.
    std::optional<CSafeFileWriter> out;
    try {
        out.emplace(output);
    } catch (const CFileException&) {
        ShowErrorMessage(126);
        return false;
    }
    const bool bWritten = ProcessStream(in, out->Stream());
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
    try {
        out->Commit();
    } catch (const CFileException& e) {
        if (e.GetMessageNumber() == FileError::Write) {
            ShowErrorMessage(127);
        } else {
            ShowErrorMessage(128);
        }
        return false;
    }
    return true;
}

}  // namespace kst
