#pragma once
// A whole-number specification record without units.

#include <string>

#include "sim/SimSpec.h"

namespace kst {

class CIntegerSpec : public CSimSpec {
public:
    // Value nMin, no value.
    CIntegerSpec(const char* pszLabel, int nMin, int nMax);
    CIntegerSpec();  // label "", range 0 to 0

    bool SetFromString(const char* pszText, bool bCheckOnly) override;
    void GetString(std::string& str) const override;
    void GetStringWithUnits(std::string& str) const override;  // GetString's text
    bool IsValid() const override;
    void GetPrompt(std::string& str) const override;
    // "%d" with the stored number, with or without value: the line has no
    // has-value flag, and every reader of the format expects a number there
    // (after reading, the record has a value). Files of older builds wrote
    // "***" for a record without value; reading that line clears the value.
    void Write(CTextWriter& file) const override;
    void Read(CTextReader& file) override;
    void AssertValid() const override;

    bool IsValueInRange(int n) const { return n >= m_nMin && n <= m_nMax; }
    // Stores n (must be in range) and marks the record as having a value.
    void SetValue(int n);
    // New limits; a value then out of range becomes the minimum and the
    // record loses its value.
    void SetLimits(int nMin, int nMax);
    int GetValue() const { return m_nValue; }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }

private:
    int m_nValue = 0;
    int m_nMin = 0;
    int m_nMax = 0;
};

}  // namespace kst
