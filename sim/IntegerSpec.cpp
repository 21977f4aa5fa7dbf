#include "sim/IntegerSpec.h"

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "sim/SpecLines.h"

namespace kst {

CIntegerSpec::CIntegerSpec(const char* pszLabel, int nMin, int nMax)
    : CSimSpec(pszLabel), m_nValue(nMin), m_nMin(nMin), m_nMax(nMax) {
    KST_ASSERT(nMin <= nMax);
}

CIntegerSpec::CIntegerSpec() : CIntegerSpec("", 0, 0) {}

bool CIntegerSpec::SetFromString(const char* pszText, bool bCheckOnly) {
    KST_ASSERT(pszText != nullptr);
    if (*pszText == '\0') return false;
    // As atoi: text that is no number reads as 0 and passes where 0 is in range.
    const int n = ParseAtoi(pszText);
    if (!IsValueInRange(n)) return false;
    if (!bCheckOnly) SetValue(n);
    return true;
}

void CIntegerSpec::GetString(std::string& str) const {
    str.clear();
    str = m_bHasValue ? StrFormat("%d", m_nValue) : std::string(spec_lines::kNoValue);
}

void CIntegerSpec::GetStringWithUnits(std::string& str) const { GetString(str); }

bool CIntegerSpec::IsValid() const { return m_bHasValue && IsValueInRange(m_nValue); }

void CIntegerSpec::GetPrompt(std::string& str) const {
    str = StrFormat("Enter %s Value Within Range: %d to %d", m_pszLabel, m_nMin, m_nMax);
}

void CIntegerSpec::Write(CTextWriter& file) const {
    // The stored number of a record without value is its last or its
    // minimum: always in range, so every reader takes the line.
    file.WriteLine(StrFormat("%d", m_nValue));
}

void CIntegerSpec::Read(CTextReader& file) {
    const std::string line = spec_lines::TrimRight(file.ReadLineOrThrow());
    long long n = 0;
    if (ParseIntToken(line, n)) {
        if (n < m_nMin || n > m_nMax) throw CFileException(FileError::InvalidValue);
        SetValue(static_cast<int>(n));
        return;
    }
    if (!spec_lines::IsOlderNoValueLine(line)) throw CFileException(FileError::Read);
    ClearValue();
}

void CIntegerSpec::AssertValid() const {
    CSimSpec::AssertValid();
    KST_ASSERT(m_nMin <= m_nMax);
    KST_ASSERT(IsValueInRange(m_nValue));
}

void CIntegerSpec::SetValue(int n) {
    KST_ASSERT(IsValueInRange(n));
    m_nValue = n;
    m_bHasValue = true;
}

void CIntegerSpec::SetLimits(int nMin, int nMax) {
    KST_ASSERT(nMin <= nMax);
    m_nMin = nMin;
    m_nMax = nMax;
    // An excluded value would break the record's invariant (and a copy of
    // it); it goes back to the minimum without value, as a real record does.
    if (!IsValueInRange(m_nValue)) {
        m_nValue = m_nMin;
        m_bHasValue = false;
    }
}

}  // namespace kst
