/*
 * Reads the header line that starts a cam record, checks it against tables of accepted versions,
 * sorts paths by extension and builds the folder paths below the data root. The version tests
 * expect text without surrounding white space, so a header goes through ReadVersionLine first.
 */
#include "cam/CamFileFormat.h"

#include <algorithm>
#include <cctype>

#include "base/Paths.h"
#include "base/TextStream.h"

namespace kst::cam_file {

namespace {

// Whole strings are compared, not numbers: "4.1" does not match "4.10". The array length is
// deduced, so a version added to a table needs no count changed.
template <std::size_t N>
bool OneOf(std::string_view s, const std::string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

constexpr std::string_view kLegacyCamVersions[] = {"4.2",  "4.11", "4.10", "4.06", "4.05",
                                                   "3.10", "3.08", "3.07", "3.06", "3.05"};
constexpr std::string_view kLegacyCamVersionsWithSetB[] = {"4.2", "4.11", "4.10", "4.06", "4.05"};
constexpr std::string_view kCamshaftVersions[] = {"3.0", "4.11", "4.10"};
// "4.11" and "4.10" stand in both camshaft tables, so the header alone cannot tell the two
// generations apart.
constexpr std::string_view kLegacyCamshaftVersions[] = {"4.2", "4.11", "4.10"};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string ReadVersionLine(CTextReader& file) {
    std::string_view s;
    const std::string line = file.ReadLineOrThrow();
    // The view points into `line`, which has to stay alive until the return copies the trimmed
    // part out.
    s = line;
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

bool IsLegacyCamVersion(std::string_view version) { return OneOf(version, kLegacyCamVersions); }
bool LegacyCamHasSetB(std::string_view version) {
    return OneOf(version, kLegacyCamVersionsWithSetB);
}
bool IsCamshaftVersion(std::string_view version) { return OneOf(version, kCamshaftVersions); }
bool IsLegacyCamshaftVersion(std::string_view version) {
    return OneOf(version, kLegacyCamshaftVersions);
}

Kind KindOfPath(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".cam") return Kind::Cam;
    if (ext == ".kcm") return Kind::Camshaft;
    if (ext == ".vcm") return Kind::LegacyCamshaft;
    return Kind::None;
}

std::filesystem::path CamFilesFolder() { return DataRoot() / "Cam Files"; }
std::filesystem::path CamshaftFilesFolder() { return CamFilesFolder() / "CamFiles (.KCM)"; }

}  // namespace kst::cam_file
