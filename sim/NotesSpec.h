#pragma once
// Free multi-line notes text.

#include <string>

#include "sim/SimSpec.h"

namespace kst {

class CNotesSpec : public CSimSpec {
public:
    explicit CNotesSpec(const char* pszLabel);  // empty text, no value
    CNotesSpec();                               // label ""

    bool SetFromString(const char* pszText, bool bCheckOnly) override;
    void GetString(std::string& str) const override;
    void GetStringWithUnits(std::string& str) const override;  // GetString's text
    bool IsValid() const override;
    void GetPrompt(std::string& str) const override;
    // "%d %d" with the has-value flag and the length in characters of
    // GetString's text, then that text (line breaks included) and a line end.
    // Reading stores the text only when the flag is not 0 (a 0 leaves the record).
    void Write(CTextWriter& file) const override;
    void Read(CTextReader& file) override;
    bool IsNotes() const override { return true; }
    void AssertValid() const override;

    const std::string& GetText() const { return m_strText; }

private:
    std::string m_strText;  // may hold line breaks
};

}  // namespace kst
