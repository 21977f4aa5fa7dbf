#pragma once
// The printed-report choices of one engine document: the heading texts of a
// report, which optional parts it includes, and the file names the report
// run uses. Saved as the last block of the engine file and, as the defaults
// of new documents, in the shared settings file "Sollent.INI".

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kst {

class CTextReader;
class CTextWriter;

class CReportSpecs {
public:
    CReportSpecs() { Clear(); }

    void Clear();
    void SetDefaults(const std::string& title);
    // True, or false with the error message number of the first problem
    // (131, 132, 133, 134, 137, 138, 139).
    bool Validate(int& nCode) const;

    // Defaults, then the shared settings file, then the title as engine
    // title. False when there is no shared settings file or it cannot be
    // read; the settings are then as they were before the call, and nCode
    // holds the file message (0 when there simply is no file).
    bool Recall(const std::string& title, int* pnCode = nullptr);
    // Writes the block as the shared settings file; false with the file
    // message number on failure.
    bool SaveAsDefault(int* pnCode = nullptr) const;

    // The block on an open text stream. Reading throws CFileException 45 for a
    // missing or non-numeric flag line and 47 for a block that chooses both
    // glossaries or names a file that is not a plain name (IsPlainFileName).
    void WriteBlock(CTextWriter& file) const;
    void ReadBlock(CTextReader& file);

    // Where the report run finds its files. The shipped templates, include
    // files and logos are read-only data; the report, its intermediate file,
    // the chart pictures, the saved defaults and the files a user picks are
    // in the per-user folder. A plain name is looked up in the per-user
    // folder first, then in the shipped one.
    static std::filesystem::path ReportFolder();        // read-only templates
    static std::filesystem::path UserReportFolder();    // written output, created on demand
    static std::filesystem::path SharedSettingsPath();  // the saved defaults
    // The two folders in look-up order.
    static std::vector<std::filesystem::path> ResourceFolders();
    // A file name without any folder, drive, scheme or parent step: no
    // '/', '\\' or ':', no control character, not empty, "." or "..".
    static bool IsPlainFileName(const std::string& name);
    // The file a plain name stands for; nothing for another name or a file
    // that is in neither folder.
    static std::optional<std::filesystem::path> FindReportFile(const std::string& name);
    std::filesystem::path TemplatePath() const;  // empty when the template is not found
    std::filesystem::path IntermediatePath() const;
    std::filesystem::path ReportPath() const;

    // The four chart pictures (left, right top, right middle, right bottom)
    // in the per-user folder, with the macros that name them.
    static constexpr int kChartPictures = 4;
    static constexpr const char* kChartPictureNames[kChartPictures] = {
        "DefaultLeftChart.bmp", "DefaultRightTopChart.bmp", "DefaultRightMidChart.bmp",
        "DefaultRightBotChart.bmp"};
    static constexpr const char* kChartMacroNames[kChartPictures] = {
        "_LEFTCHARTFILE", "_RIGHTCHARTFILE", "_RIGHTPORTPRESSURES", "_RIGHTPORTVELOCITIES"};
    static std::filesystem::path ChartPicturePath(int n);
    // What _LOGOFILE names: the logo when it is included, else the empty logo.
    std::string LogoMacroText() const;
    static constexpr const char* kNullLogoName = "DefaultNullLogo.bmp";

    bool operator==(const CReportSpecs&) const = default;

    bool isSetUp;
    std::string m_strInputFile;   // template file name in the report folder
    std::string m_strOutputFile;  // report file name
    std::string m_strTestEngine;  // _TESTENGINE
    std::string m_strCompanyName;
    std::string m_strAddressLine1;
    std::string m_strAddressLine2;
    std::string m_strPhoneFax;
    std::string m_strEmailWeb;
    std::string m_strTestedBy;
    std::string m_strDesignBy;
    bool m_bIncludeLogo;
    std::string m_strLogoFile;
    bool m_bIncludePageBottom;
    std::string m_strPageBottomFile;
    bool m_bIncludeToc;
    std::string m_strTocFile;
    bool m_bIncludeGlossary;
    bool m_bFullGlossary;  // never true together with m_bMiniGlossary
    std::string m_strFullGlossaryFile;
    bool m_bMiniGlossary;
    std::string m_strMiniGlossaryFile;
};

}  // namespace kst
