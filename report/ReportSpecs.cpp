/*
 * Holds the report choices of one document, turns them into a block of text lines and back, and
 * maps the file names among them to folders. The block carries no labels, so writer and reader
 * must name the items in the same order. The same block serves the document's own file and the
 * shared defaults, and a recall layers the built-in defaults, the stored block and the document's
 * title, in that order. Both ways of reading fill a copy first and assign it as the last step.
 */
#include "report/ReportSpecs.h"

#include <system_error>

#include "base/FileError.h"
#include "base/Paths.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "base/Util.h"

namespace kst {
namespace fs = std::filesystem;
namespace {

// Stands for an empty text in the block, so a text that is itself "***" reads back as empty.
constexpr const char* kEmptyText = "***";
constexpr const char* kSharedSettingsName = "Sollent.INI";
constexpr const char* kIntermediateName = "DefaultTempFile.html";

// A heading text can come from a document title, and a title from a file
// name that holds a line break: it is written on one line, or every line
// after it would be read as the next item.
void WriteText(CTextWriter& file, const std::string& text) {
    WriteTextLine(text, file, kEmptyText);
}

void WriteFlag(CTextWriter& file, bool flag) { file.WriteLine(flag ? "1" : "0"); }

// Blanks around a text do not survive a save and a load: "  Acme " comes back as "Acme".
std::string ReadText(CTextReader& file) {
    std::string line = file.ReadLineOrThrow();
    const auto first = line.find_first_not_of(" \t");
    const auto last = line.find_last_not_of(" \t\r");
    line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    return line == kEmptyText ? std::string() : line;
}

// Accepts any integer and takes each non-zero one as true, although WriteFlag puts out just 0 and
// 1.
bool ReadFlag(CTextReader& file) {
    long long v = 0;
    if (!ParseIntToken(file.ReadLineOrThrow(), v)) throw CFileException(FileError::Read);
    return v != 0;
}

// File names in the block are plain names inside the report folders; one
// that would reach outside them (a path, a parent step, a URL) is an
// invalid value. An empty name is no file at all.
std::string ReadFileName(CTextReader& file) {
    std::string name = ReadText(file);
    if (!name.empty() && !CReportSpecs::IsPlainFileName(name))
        throw CFileException(FileError::InvalidValue);
    return name;
}

}  // namespace

// The constructor relies on this for the first values of the flags, which have no initialisers of
// their own, so a new flag needs a line here.
void CReportSpecs::Clear() {
    isSetUp = false;
    m_strInputFile.clear();
    m_strOutputFile.clear();
    m_strTestEngine.clear();
    m_strCompanyName.clear();
    m_strAddressLine1.clear();
    m_strAddressLine2.clear();
    m_strPhoneFax.clear();
    m_strEmailWeb.clear();
    m_strTestedBy.clear();
    m_strDesignBy.clear();
    m_bIncludeLogo = true;
    m_strLogoFile.clear();
    m_bIncludePageBottom = false;
    m_strPageBottomFile.clear();
    m_bIncludeToc = false;
    m_strTocFile.clear();
    m_bIncludeGlossary = false;
    m_bFullGlossary = false;
    m_strFullGlossaryFile.clear();
    m_bMiniGlossary = true;
    m_strMiniGlossaryFile.clear();
}

// The template, report, contents and glossary file names are not part of the block. After a Recall
// they are the ones set here.
void CReportSpecs::SetDefaults(const std::string& title) {
    isSetUp = true;
    m_strInputFile = "DefaultFileInput.html";
    m_strOutputFile = "DefaultFileOutput.html";
    m_strTestEngine = title;
    m_strCompanyName.clear();
    m_strAddressLine1.clear();
    m_strAddressLine2.clear();
    m_strPhoneFax.clear();
    m_strEmailWeb.clear();
    m_strTestedBy.clear();
    m_strDesignBy.clear();
    m_bIncludeLogo = true;
    m_strLogoFile = "DefaultLogo.bmp";
    m_bIncludePageBottom = true;
    m_strPageBottomFile = "DefaultCopyright.txt";
    m_bIncludeToc = true;
    m_strTocFile = "DefaultToc.html";
    m_bIncludeGlossary = true;
    m_bFullGlossary = true;
    m_strFullGlossaryFile = "DefaultFullGlossary.html";
    m_bMiniGlossary = false;
    m_strMiniGlossaryFile = "DefaultMiniGlossary.html";
}

// A file name is required just for a part that is switched on: with the logo off, an empty logo
// name passes. The chain stops at its first hit, so an empty template name and an empty report
// name together give 131.
bool CReportSpecs::Validate(int& nCode) const {
    nCode = 0;
    if (m_strInputFile.empty()) nCode = 131;
    else if (m_strOutputFile.empty()) nCode = 132;
    else if (m_bIncludeLogo && m_strLogoFile.empty()) nCode = 133;
    else if (m_bIncludePageBottom && m_strPageBottomFile.empty()) nCode = 134;
    else if (m_bIncludeToc && m_strTocFile.empty()) nCode = 137;
    else if (m_bIncludeGlossary && m_bFullGlossary && m_strFullGlossaryFile.empty()) nCode = 138;
    else if (m_bIncludeGlossary && m_bMiniGlossary && m_strMiniGlossaryFile.empty()) nCode = 139;
    return nCode == 0;
}

// Writes seventeen lines: the set-up flag, eight texts, then the part flags with the logo and
// page-bottom names among them. A changed order or a new item must be matched in ReadBlock, or
// later lines land in the wrong fields.
void CReportSpecs::WriteBlock(CTextWriter& file) const {
    WriteFlag(file, isSetUp);
    for (const std::string* text :
         {&m_strTestEngine, &m_strCompanyName, &m_strAddressLine1, &m_strAddressLine2,
          &m_strPhoneFax, &m_strEmailWeb, &m_strTestedBy, &m_strDesignBy})
        WriteText(file, *text);
    WriteFlag(file, m_bIncludeLogo);
    WriteText(file, m_strLogoFile);
    WriteFlag(file, m_bIncludePageBottom);
    WriteText(file, m_strPageBottomFile);
    WriteFlag(file, m_bIncludeToc);
    WriteFlag(file, m_bIncludeGlossary);
    WriteFlag(file, m_bFullGlossary);
    WriteFlag(file, m_bMiniGlossary);
}

// Members the block does not hold keep their present values, because the copy starts from this
// object.
void CReportSpecs::ReadBlock(CTextReader& file) {
    // Read into a copy: a failing line leaves the settings as they were.
    CReportSpecs read = *this;
    read.isSetUp = ReadFlag(file);
    for (std::string* text : {&read.m_strTestEngine, &read.m_strCompanyName,
                              &read.m_strAddressLine1, &read.m_strAddressLine2, &read.m_strPhoneFax,
                              &read.m_strEmailWeb, &read.m_strTestedBy, &read.m_strDesignBy})
        *text = ReadText(file);
    read.m_bIncludeLogo = ReadFlag(file);
    read.m_strLogoFile = ReadFileName(file);
    read.m_bIncludePageBottom = ReadFlag(file);
    read.m_strPageBottomFile = ReadFileName(file);
    read.m_bIncludeToc = ReadFlag(file);
    read.m_bIncludeGlossary = ReadFlag(file);
    read.m_bFullGlossary = ReadFlag(file);
    read.m_bMiniGlossary = ReadFlag(file);
    // Neither glossary chosen is accepted; both at once is not. The check stands before the
    // assignment, so a refused block changes nothing.
    if (read.m_bFullGlossary && read.m_bMiniGlossary) throw CFileException(FileError::InvalidValue);
    *this = read;
}

fs::path CReportSpecs::ReportFolder() { return DataRoot() / "Manuals & Videos" / "Sollent"; }

// A failure to create the folder is not reported here; the path is returned either way. Look-ups
// pass through here too, so they also create the folder.
fs::path CReportSpecs::UserReportFolder() {
    const fs::path dir = UserDataDir() / "Sollent";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

fs::path CReportSpecs::SharedSettingsPath() { return UserReportFolder() / kSharedSettingsName; }

std::vector<fs::path> CReportSpecs::ResourceFolders() {
    return {UserReportFolder(), ReportFolder()};
}

bool CReportSpecs::IsPlainFileName(const std::string& name) {
    // Dots matter just as whole names. "a..b.html" passes, since without a separator it cannot
    // step up a folder.
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // The cast keeps UTF-8 names valid: where char is signed, a byte such as 0xC3 would be
        // negative and count as a control character.
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// Takes the first hit, so a user's "DefaultLogo.bmp" hides the shipped one. A folder of that name
// is passed over, and an error while looking counts as not found.
std::optional<fs::path> CReportSpecs::FindReportFile(const std::string& name) {
    if (!IsPlainFileName(name)) return std::nullopt;
    std::error_code ec;
    for (const fs::path& folder : ResourceFolders()) {
        const fs::path path = folder / name;
        if (fs::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

// The caller keeps n from 0 to kChartPictures - 1, as it indexes the table directly.
fs::path CReportSpecs::ChartPicturePath(int n) {
    return UserReportFolder() / kChartPictureNames[n];
}

// An included logo whose name is not plain also gives the empty logo. Whether the file exists is
// not looked at.
std::string CReportSpecs::LogoMacroText() const {
    return m_bIncludeLogo && IsPlainFileName(m_strLogoFile) ? m_strLogoFile : kNullLogoName;
}

fs::path CReportSpecs::TemplatePath() const {
    return FindReportFile(m_strInputFile).value_or(fs::path());
}
fs::path CReportSpecs::IntermediatePath() const { return UserReportFolder() / kIntermediateName; }
fs::path CReportSpecs::ReportPath() const { return UserReportFolder() / m_strOutputFile; }

// A false return with code 0 means no settings file was found; another code means the file could
// not be read.
bool CReportSpecs::Recall(const std::string& title, int* pnCode) {
    if (pnCode) *pnCode = 0;
    // The user's saved defaults first, then any the installation ships.
    fs::path path = SharedSettingsPath();
    std::error_code ec;
    if (!fs::exists(path, ec)) path = ReportFolder() / kSharedSettingsName;
    if (!fs::exists(path, ec)) return false;
    // Read into a copy: a damaged file leaves these settings as they were.
    CReportSpecs recalled;
    // Must come before ReadBlock, which leaves the names outside the block untouched; without it
    // they would be empty.
    recalled.SetDefaults(title);
    try {
        CTextReader reader = CTextReader::FromFile(path);
        recalled.ReadBlock(reader);
    } catch (const CFileException& e) {
        if (pnCode) *pnCode = e.GetMessageNumber();
        return false;
    }
    // The block carries the engine title of the document that saved it, so this document's title
    // replaces it.
    recalled.m_strTestEngine = title;
    *this = recalled;
    return true;
}

bool CReportSpecs::SaveAsDefault(int* pnCode) const {
    if (pnCode) *pnCode = 0;
    CTextWriter writer;
    WriteBlock(writer);
    try {
        // Goes to the per-user folder, which Recall looks in first, so saved defaults take the
        // place of shipped ones.
        writer.SaveToFile(SharedSettingsPath());
    } catch (const CFileException& e) {
        if (pnCode) *pnCode = e.GetMessageNumber();
        return false;
    }
    return true;
}

}  // namespace kst
