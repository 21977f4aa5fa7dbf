#pragma once
// A choice of component type from a numbered list (m_nMin..m_nMax, with
// m_nMin >= 1), with the name shown for it. The highest number stands for a
// component whose name the user typed in.

#include <string>

#include "sim/SimSpec.h"

namespace kst {

class CPartTypeSpec : public CSimSpec {
public:
    // Requires 1 <= nMin <= nMax; value nMin, empty name, no value.
    CPartTypeSpec(const char* pszLabel, int nMin, int nMax);
    CPartTypeSpec();  // label "", range 1 to 1

    // Empty text is refused; other text selects m_nMax with the text as name.
    bool SetFromString(const char* pszText, bool bCheckOnly) override;
    void GetString(std::string& str) const override;
    void GetStringWithUnits(std::string& str) const override;  // GetString's text
    bool IsValid() const override;
    void GetPrompt(std::string& str) const override;
    // The name line ("*** No Value ***" for an empty name, and for a record
    // without value), then "%d" with the stored number, which every reader
    // of the format expects there; the file readers take a nameless choice
    // back as unset (spec_lines::ReadChoice). Files of older builds wrote
    // "***" as the number line of a record without value; reading that
    // line clears the value. The name line is read whole whatever its
    // length; trailing blanks are trimmed.
    void Write(CTextWriter& file) const override;
    void Read(CTextReader& file) override;
    void AssertValid() const override;

    // Refuses an empty or null name or a number out of range; otherwise,
    // unless bCheckOnly, stores number and name and marks the value.
    bool SetValue(int nType, const char* pszText, bool bCheckOnly);
    bool SetPart(int nType, const char* pszText, bool bCheckOnly) {
        return SetValue(nType, pszText, bCheckOnly);
    }
    // New limits (1 <= nMin <= nMax); a number then out of range becomes the
    // minimum and the record loses its value.
    void SetLimits(int nMin, int nMax);
    bool IsValueInRange(int n) const { return n >= m_nMin && n <= m_nMax; }

    int GetValue() const { return m_nValue; }
    const std::string& GetText() const { return m_strText; }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }

private:
    int m_nValue = 1;  // selected type number
    int m_nMin = 1;
    int m_nMax = 1;
    std::string m_strText;  // name shown for the selection
};

}  // namespace kst
