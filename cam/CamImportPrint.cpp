/*
 * Reads a whole file into memory, hands the bytes to the import reader chosen from the path, and
 * writes one CSV line per lobe. Failures show a message and return before anything is printed.
 */
#include "cam/CamImportPrint.h"

#include <charconv>
#include <string>

#include "base/ErrCode.h"
#include "base/Util.h"
#include "cam/ImportCam.h"

namespace kst {

namespace {

// "%.6f" in the C locale, whatever the process locale.
std::string Number(float f) {
    // The longest float in this form takes 47 characters (sign, 39 digits, point, 6 decimals), so
    // the conversion cannot run out of room and its error code is not tested.
    char text[64];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, static_cast<double>(f),
                                                 std::chars_format::fixed, 6);
    return std::string(text, r.ptr);
}

std::string Quoted(const std::string& text) {
    std::string s = "\"";
    for (char c : text) {
        // A quote inside the text is doubled, the CSV escape: a"b comes out as "a""b".
        if (c == '"') s += '"';
        s += c;
    }
    return s + '"';
}

}  // namespace

int PrintCamImport(const std::filesystem::path& path, std::ostream& out) {
    std::uint16_t nMessage = 0;
    const std::optional<std::string> bytes = ReadWholeFile(path, nMessage);
    if (!bytes) {
        ShowErrorMessage(ErrorMsg::FromNumber(nMessage));
        return 1;
    }
    // An empty file never reaches a reader; it gets an error code here and takes the same failure
    // path as a refused one.
    const CamImportResult result = bytes->empty() ? CamImportResult{{}, cam_import::kNotACamFile}
                                                  : ReadCamImport(CamImportFormatOf(path), *bytes);
    if (result.code != 0) {
        if (result.code == cam_import::kInvalidCamProPlus) {
            ShowErrorMessage(222);
        } else {
            ShowErrorMessage(238);
        }
        return 1;
    }
    for (const CamLobe& lobe : result.lobes) {
        std::string line = Quoted(lobe.name) + "," + Number(lobe.maxLobeLift);
        for (float v : lobe.lift) line += "," + Number(v);
        out << line << '\n';
    }
    return 0;
}

}  // namespace kst
