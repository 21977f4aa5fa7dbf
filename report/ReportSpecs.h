#pragma once
// The printed-report choices of one engine document: the heading texts of a
// report, which optional parts it includes, and the file names the report
// run uses. Saved as the last block of the engine file and, as the defaults
// of new documents, in the shared settings file "Sollent.INI".

#include <filesystem>
#include <string>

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

    // Defaults, then the shared settings file if there is one, then the title
    // as engine title. False (defaults kept as far as read) when there is no
    // shared settings file or it cannot be read; nCode then holds the file
    // message (0 when the file simply does not exist).
    bool Recall(const std::string& title, int* pnCode = nullptr);
    // Writes the block as the shared settings file; false with the file
    // message number on failure.
    bool SaveAsDefault(int* pnCode = nullptr) const;

    // The block on an open text stream. Reading throws CFileException 45 for a
    // missing or non-numeric flag line and 47 for a block that chooses both
    // glossaries or names a file outside the report folder.
    void WriteBlock(CTextWriter& file) const;
    void ReadBlock(CTextReader& file);

    // Where the report run finds its files. The templates and include files
    // are read-only data; the report and its intermediate file are written
    // to the per-user folder.
    static std::filesystem::path ReportFolder();        // read-only templates
    static std::filesystem::path UserReportFolder();    // written output, created on demand
    static std::filesystem::path SharedSettingsPath();  // the saved defaults
    std::filesystem::path TemplatePath() const;
    std::filesystem::path IntermediatePath() const;
    std::filesystem::path ReportPath() const;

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
