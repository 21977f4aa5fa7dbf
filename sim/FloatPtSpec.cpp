/*
 * Holds a real number in one current unit with limits in two, and keeps it in range through
 * typing, stepping, unit changes and file input. Text passes ParseNumber and then the range test,
 * and SetValue stores what was accepted and marks the record as having a value. Limits, format and
 * unit text follow the current unit, so the unit has to be switched before a number in the other
 * one is tested or stored. The number stays within the limits even while the record has no value.
 */
#include "sim/FloatPtSpec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "sim/SpecLines.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

// Values typed at a limit may land a rounding step outside it; the range
// test allows this much on both sides (in the current unit).
constexpr float kRangeMargin = 0.00001f;

// Text that reads as zero is told from a real zero by its characters; longer
// texts are refused.
constexpr std::size_t kMaxZeroTextLength = 100;

// Looks at the characters only: "0.00" passes, while "abc" or "0e5" does not, because of the
// letters.
bool IsZeroText(const char* psz) {
    const std::size_t n = std::strlen(psz);
    if (n > kMaxZeroTextLength) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = psz[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
    }
    return true;
}

}  // namespace

CFloatPtSpec::CFloatPtSpec(const char* pszLabel, int nDomesticUnits, float fMin, float fMax,
                           int nForeignUnits, float fFactor)
    : CSimSpec(pszLabel) {
    Reset(pszLabel, nDomesticUnits, fMin, fMax, nForeignUnits, fFactor);
}

CFloatPtSpec::CFloatPtSpec() : CFloatPtSpec("", kUnitNone, 0.0f, 0.0f, kUnitNone, 1.0f) {}

CFloatPtSpec::CFloatPtSpec(const CFloatPtSpec& src) : CSimSpec(src) {
    m_fValue = src.m_fValue;
    m_fMinDomestic = src.m_fMinDomestic;
    m_fMaxDomestic = src.m_fMaxDomestic;
    m_fMinForeign = src.m_fMinForeign;
    m_fMaxForeign = src.m_fMaxForeign;
    m_nUnits = src.m_nUnits;
    m_nDomesticUnits = src.m_nDomesticUnits;
    m_nForeignUnits = src.m_nForeignUnits;
    m_fFactor = src.m_fFactor;
    m_pszDomesticFormat = src.m_pszDomesticFormat;
    m_pszForeignFormat = src.m_pszForeignFormat;
    m_bHasValue = src.IsValid();
    AssertValid();
}

CFloatPtSpec& CFloatPtSpec::operator=(const CFloatPtSpec& src) {
    if (this == &src) return *this;
    // The base assignment has to carry the has-value flag, since none of the lines below copies
    // it.
    CSimSpec::operator=(src);
    m_fValue = src.m_fValue;
    m_fMinDomestic = src.m_fMinDomestic;
    m_fMaxDomestic = src.m_fMaxDomestic;
    m_fMinForeign = src.m_fMinForeign;
    m_fMaxForeign = src.m_fMaxForeign;
    m_nUnits = src.m_nUnits;
    m_nDomesticUnits = src.m_nDomesticUnits;
    m_nForeignUnits = src.m_nForeignUnits;
    m_fFactor = src.m_fFactor;
    m_pszDomesticFormat = src.m_pszDomesticFormat;
    m_pszForeignFormat = src.m_pszForeignFormat;
    AssertValid();
    return *this;
}

// Limits of 1 to 7.5 in with a factor of 25.4 give foreign limits of 25.4 to 190.5 mm. The current
// unit goes back to domestic because the value is set to the domestic minimum.
void CFloatPtSpec::Reset(const char* pszLabel, int nDomesticUnits, float fMin, float fMax,
                         int nForeignUnits, float fFactor) {
    KST_ASSERT(IsKnownUnit(nDomesticUnits) && IsKnownUnit(nForeignUnits));
    KST_ASSERT(std::isfinite(fFactor) && fFactor > 0.0f);
    SetLabel(pszLabel);
    m_nDomesticUnits = nDomesticUnits;
    m_nForeignUnits = nForeignUnits;
    m_nUnits = nDomesticUnits;
    m_fFactor = fFactor;
    m_pszDomesticFormat = GetUnitFormat(nDomesticUnits);
    m_pszForeignFormat = GetUnitFormat(nForeignUnits);
    KST_ASSERT(std::isfinite(fMin) && std::isfinite(fMax) && fMin <= fMax);
    m_fMinDomestic = fMin;
    m_fMaxDomestic = fMax;
    m_fMinForeign = fMin * fFactor;
    m_fMaxForeign = fMax * fFactor;
    m_fValue = fMin;
}

bool CFloatPtSpec::ParseNumber(const char* pszText, float& fOut) {
    KST_ASSERT(pszText != nullptr);
    if (*pszText == '\0') return false;
    const double d = ParseAtof(pszText);
    if (d == 0.0 && !IsZeroText(pszText)) return false;
    const float f = static_cast<float>(d);
    // "inf", "nan" and numbers beyond float range are no engine values.
    if (!std::isfinite(f)) return false;
    fOut = f;
    return true;
}

// The number is taken in the current unit: with limits of 1 to 7.5 in and a factor of 25.4, "100"
// is refused while the record shows inches and accepted while it shows millimetres.
bool CFloatPtSpec::SetFromString(const char* pszText, bool bCheckOnly) {
    float f = 0.0f;
    if (!ParseNumber(pszText, f)) return false;
    if (!IsValueInRange(f)) return false;
    if (!bCheckOnly) SetValue(f);
    return true;
}

// When both unit ids are the same, the domestic side is used here and in GetMin and GetMax.
const char* CFloatPtSpec::GetFormat() const {
    return m_nUnits == m_nDomesticUnits ? m_pszDomesticFormat : m_pszForeignFormat;
}

float CFloatPtSpec::GetMin() const {
    return m_nUnits == m_nDomesticUnits ? m_fMinDomestic : m_fMinForeign;
}

float CFloatPtSpec::GetMax() const {
    return m_nUnits == m_nDomesticUnits ? m_fMaxDomestic : m_fMaxForeign;
}

const char* CFloatPtSpec::GetUnitsText() const { return GetUnitText(m_nUnits); }

void CFloatPtSpec::GetString(std::string& str) const {
    str.clear();
    if (!m_bHasValue) {
        str = spec_lines::kNoValue;
        return;
    }
    str = StrFormat(GetFormat(), m_fValue);
}

void CFloatPtSpec::GetStringWithUnits(std::string& str) const {
    GetString(str);
    str += ' ';
    str += GetUnitsText();
}

bool CFloatPtSpec::IsValid() const { return m_bHasValue && IsValueInRange(m_fValue); }

void CFloatPtSpec::GetPrompt(std::string& str) const {
    // The two limit formats are spliced in, so the arguments must stay in the order label,
    // minimum, maximum, units.
    const std::string fmt =
        std::string("Enter %s Value Within Range: ") + GetFormat() + " to " + GetFormat() + " %s";
    str = StrFormat(fmt, m_pszLabel, GetMin(), GetMax(), GetUnitsText());
}

// No unit is written, so the record must be in the same unit when the line is read back. Six
// decimals round by at most 0.0000005, well inside the range margin, so a value at a limit reads
// back as valid.
void CFloatPtSpec::Write(CTextWriter& file) const {
    file.WriteLine(StrFormat("%d %f", m_bHasValue ? 1 : 0, m_fValue));
}

// Every check comes before the first store, so a refused line leaves the record as it was. The
// number must be in range even when the flag is 0.
void CFloatPtSpec::Read(CTextReader& file) {
    const std::string line = file.ReadLineOrThrow();
    std::string_view flagText, valueText;
    if (!spec_lines::SplitTwo(line, flagText, valueText)) throw CFileException(FileError::Read);
    long long flag = 0;
    double d = 0.0;
    if (!ParseIntToken(flagText, flag) || !ParseDoubleToken(valueText, d))
        throw CFileException(FileError::Read);
    const float f = static_cast<float>(d);
    if (!std::isfinite(f) || !IsValueInRange(f)) throw CFileException(FileError::InvalidValue);
    SetValue(f);
    // SetValue has just marked the record as having a value, so a 0 flag can only be applied after
    // it.
    if (flag == 0) ClearValue();
}

void CFloatPtSpec::AssertValid() const {
    CSimSpec::AssertValid();
    KST_ASSERT(m_fMinDomestic <= m_fMaxDomestic);
    KST_ASSERT(m_fMinForeign <= m_fMaxForeign);
    KST_ASSERT(m_nUnits == m_nDomesticUnits || m_nUnits == m_nForeignUnits);
    KST_ASSERT(IsValueInRange(m_fValue));
    KST_ASSERT(m_pszDomesticFormat != nullptr && m_pszForeignFormat != nullptr);
}

void CFloatPtSpec::SetLimits(float fMin, float fMax) {
    KST_ASSERT(std::isfinite(fMin) && std::isfinite(fMax) && fMin <= fMax);
    m_fMinDomestic = fMin;
    m_fMaxDomestic = fMax;
    m_fMinForeign = fMin * m_fFactor;
    m_fMaxForeign = fMax * m_fFactor;
    // Tested after all four limits are replaced, because the range test reads those of the current
    // unit. With new limits of 1 to 4, a 5 becomes 1 without a value, while a 3 keeps its
    // has-value state.
    if (!IsValueInRange(m_fValue)) {
        m_fValue = GetMin();
        m_bHasValue = false;
    }
}

bool CFloatPtSpec::IsValueInRange(float f) const {
    // Single precision on purpose: a value typed at the limit plus the
    // margin compares equal to the limit plus the margin in float.
    const float lo = GetMin() - kRangeMargin;
    const float hi = GetMax() + kRangeMargin;
    return lo <= f && f <= hi;
}

void CFloatPtSpec::SetValue(float f) {
    KST_ASSERT(IsValueInRange(f));
    m_fValue = f;
    m_bHasValue = true;
}

void CFloatPtSpec::SetValueRounded(float f, int nDecimals) {
    KST_ASSERT(IsValueInRange(f));
    // The clamp comes before the narrowing cast, which would otherwise turn -1 into 255 and 256
    // into 0.
    float r = RoundToDecimals(f, static_cast<std::uint8_t>(std::clamp(nDecimals, 0, 255)));
    // A limit that is not on the decimal grid (76.2 mm rounded to whole
    // millimetres) must not push an accepted value out of range.
    if (!IsValueInRange(r)) r = std::clamp(r, GetMin(), GetMax());
    SetValue(r);
}

void CFloatPtSpec::SetValueInUnits(float f, bool bDomestic) {
    // The switch must come first: 100 mm would fail SetValue's range check against limits still
    // read in inches.
    ConvertUnits(bDomestic);
    SetValue(f);
}

bool CFloatPtSpec::SetFromStringRounded(const char* pszText, int nDecimals) {
    float f = 0.0f;
    if (!ParseNumber(pszText, f)) return false;
    // Rounding comes before the range test, so with a maximum of 7.5 and no decimals "7.5" becomes
    // 8 and is refused, where SetValueRounded would store 7.5.
    f = RoundToDecimals(f, static_cast<std::uint8_t>(std::clamp(nDecimals, 0, 255)));
    if (!IsValueInRange(f)) return false;
    SetValue(f);
    return true;
}

// The step is in the current unit: 7.4 plus 0.25 with a maximum of 7.5 stores 7.5. Both branches
// end in SetValue, so a record without a value gains one, counted from the number it held.
void CFloatPtSpec::Increment(float fDelta) {
    const float f = m_fValue + fDelta;
    if (IsValueInRange(f)) SetValue(f);
    else SetValue(fDelta > 0.0f ? GetMax() : GetMin());
}

void CFloatPtSpec::ConvertUnits(bool bDomestic) {
    if (bDomestic) ConvertToDomestic();
    else ConvertToForeign();
}

void CFloatPtSpec::ConvertToDomestic() {
    // Returning early keeps a repeated call from dividing by the factor again.
    if (m_nUnits == m_nDomesticUnits) return;
    m_nUnits = m_nDomesticUnits;
    // Clamping removes the drift of the division at the limits.
    m_fValue = std::clamp(m_fValue / m_fFactor, m_fMinDomestic, m_fMaxDomestic);
}

void CFloatPtSpec::ConvertToForeign() {
    // This also covers a record whose two unit ids are equal: it never gets multiplied by the
    // factor.
    if (m_nUnits == m_nForeignUnits) return;
    m_nUnits = m_nForeignUnits;
    // A value typed within the margin above a limit grows with the factor
    // beyond the margin (7.500005 in is 0.00013 mm past 190.5 mm); clamping
    // keeps it a valid value instead of an invalid record.
    m_fValue = std::clamp(m_fValue * m_fFactor, m_fMinForeign, m_fMaxForeign);
}

void OffsetSpecValue(CFloatPtSpec& spec, float fDelta) { spec.Increment(fDelta); }

}  // namespace kst
