#pragma once
// A file path record (airflow file, cam data file ...).

#include <string>

#include "sim/SimSpec.h"

namespace kst {

class CFileSpec : public CSimSpec {
public:
    explicit CFileSpec(const char* pszLabel);  // empty path, no value
    CFileSpec();                               // label ""

    bool SetFromString(const char* pszText, bool bCheckOnly) override;
    void GetString(std::string& str) const override;
    void GetStringWithUnits(std::string& str) const override;  // GetString's text
    bool IsValid() const override;
    void GetPrompt(std::string& str) const override;
    // "%d" with the has-value flag, then the path line (or "***"). Reading
    // takes the path line whole whatever its length, trims trailing blanks
    // and stores it only when the flag is not 0 (a 0 leaves the record).
    void Write(CTextWriter& file) const override;
    void Read(CTextReader& file) override;
    void AssertValid() const override;

    const std::string& GetText() const { return m_strPath; }
    const std::string& GetPath() const { return m_strPath; }
    // Stores the path; a non-empty path gives the record a value, an empty
    // one clears the path and the value.
    void SetText(const char* pszPath);

private:
    std::string m_strPath;
};

}  // namespace kst
