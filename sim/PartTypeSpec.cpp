#include "sim/PartTypeSpec.h"

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "sim/SpecLines.h"

namespace kst {

namespace {
// The name line of a record whose name is empty.
constexpr std::string_view kNoName = "*** No Value ***";
}  // namespace

CPartTypeSpec::CPartTypeSpec(const char* pszLabel, int nMin, int nMax)
    : CSimSpec(pszLabel), m_nValue(nMin), m_nMin(nMin), m_nMax(nMax) {
    KST_ASSERT(1 <= nMin && nMin <= nMax);
}

CPartTypeSpec::CPartTypeSpec() : CPartTypeSpec("", 1, 1) {}

bool CPartTypeSpec::SetFromString(const char* pszText, bool bCheckOnly) {
    KST_ASSERT(pszText != nullptr);
    if (*pszText == '\0') return false;
    // A typed-in name is the user's own component: the highest type number.
    return SetValue(m_nMax, pszText, bCheckOnly);
}

void CPartTypeSpec::GetString(std::string& str) const {
    str.clear();
    str = m_bHasValue ? m_strText : std::string(spec_lines::kNoValue);
}

void CPartTypeSpec::GetStringWithUnits(std::string& str) const { GetString(str); }

bool CPartTypeSpec::IsValid() const { return m_bHasValue && IsValueInRange(m_nValue); }

void CPartTypeSpec::GetPrompt(std::string& str) const {
    str = StrFormat("Select or Enter %s", m_pszLabel);
}

void CPartTypeSpec::Write(CTextWriter& file) const {
    // A choice never made, or taken back, is written nameless: a made
    // choice always has a name, so the readers take it back as unset. The
    // stored number is always in range, so every reader takes the line.
    const bool bNamed = m_bHasValue && !m_strText.empty();
    file.WriteLine(bNamed ? spec_lines::OneLine(m_strText) : std::string(kNoName));
    file.WriteLine(StrFormat("%d", m_nValue));
}

void CPartTypeSpec::Read(CTextReader& file) {
    // The name line is read whole, whatever its length: names typed in by
    // the user are not cut, and a long line is no reason to refuse a file.
    std::string name = spec_lines::TrimRight(file.ReadLineOrThrow());
    if (name == kNoName) name.clear();
    const std::string numberLine = spec_lines::TrimRight(file.ReadLineOrThrow());
    long long n = 0;
    if (!ParseIntToken(numberLine, n)) {
        if (!spec_lines::IsOlderNoValueLine(numberLine)) throw CFileException(FileError::Read);
        ClearValue();
        return;
    }
    if (n < m_nMin || n > m_nMax) throw CFileException(FileError::InvalidValue);
    // Stored directly: an empty name read back is a valid state here.
    m_nValue = static_cast<int>(n);
    m_strText = std::move(name);
    m_bHasValue = true;
}

void CPartTypeSpec::AssertValid() const {
    CSimSpec::AssertValid();
    KST_ASSERT(1 <= m_nMin && m_nMin <= m_nMax);
    KST_ASSERT(IsValueInRange(m_nValue));
}

bool CPartTypeSpec::SetValue(int nType, const char* pszText, bool bCheckOnly) {
    if (pszText == nullptr || *pszText == '\0') return false;
    if (!IsValueInRange(nType)) return false;
    if (bCheckOnly) return true;
    m_nValue = nType;
    m_strText = pszText;
    m_bHasValue = true;
    return true;
}

void CPartTypeSpec::SetLimits(int nMin, int nMax) {
    KST_ASSERT(1 <= nMin && nMin <= nMax);
    m_nMin = nMin;
    m_nMax = nMax;
    if (!IsValueInRange(m_nValue)) {
        m_nValue = m_nMin;
        m_bHasValue = false;
    }
}

}  // namespace kst
