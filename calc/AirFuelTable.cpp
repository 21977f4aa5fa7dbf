/*
 * Turns an RPM range and the engine's stored ratios into an editable, scrolling table and back
 * into the engine's entries. PointCount comes first: its n, when not 0, is what the constructor
 * needs, and StartingRatios can fill unused entries beforehand. The row functions all go through
 * RowPoint, which adds the scroll position, so texts and point indexes stay in step. WriteEntries
 * finally spreads the listed points over the full set of entries.
 */
#include "calc/AirFuelTable.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "base/StrFormat.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {
// Shared by the range check and the table's own records, so a ratio is judged by the same limits
// in both places.
void ResetRatioRecord(CFloatPtSpec& r) {
    r.Reset("Air/Fuel Ratio", kUnitNone, CAirFuelTable::kMinRatio, CAirFuelTable::kMaxRatio,
            kUnitNone, 1.0f);
}
}  // namespace

bool CAirFuelTable::IsRatioInRange(float fRatio) {
    CFloatPtSpec r;
    ResetRatioRecord(r);
    return r.IsValueInRange(fRatio);
}

int CAirFuelTable::PointCount(bool bStart, int nStart, bool bFinish, int nFinish, bool bStep,
                              int nStep, std::uint16_t& nCode) {
    if (!bStart) {
        nCode = 190;
        return 0;
    }
    if (!bFinish || nStart >= nFinish) {
        nCode = 191;
        return 0;
    }
    if (!bStep || nStep <= 0) {
        nCode = 192;
        return 0;
    }
    nCode = 0;
    // 2000 to 8000 in steps of 500 gives 12 + 1 = 13, so points 0 to 13 are listed and the last
    // stands at 8500. The cap leaves index n inside the 100 entries.
    return std::min((nFinish - nStart) / nStep + 1, kEntries - 1);
}

float CAirFuelTable::DefaultRatio(int nFuelType) {
    if (nFuelType >= 1 && nFuelType <= 9) return 12.5f;
    if (nFuelType >= 10 && nFuelType <= 18) return 6.5f;
    switch (nFuelType) {
        case 19: return 9.0f;
        case 20: return 15.6f;
        case 21: return 15.5f;
        case 22: return 1.7f;
        default: return 12.5f;
    }
}

std::array<float, CAirFuelTable::kEntries> CAirFuelTable::StartingRatios(
    const std::array<float, kEntries>& entries, float fSingle) {
    // -1 is no fuel type, so it falls through to the 12.5 default.
    const float fFill = std::isfinite(fSingle) && fSingle > 0.0f ? fSingle : DefaultRatio(-1);
    std::array<float, kEntries> ratios = entries;
    for (float& f : ratios)
        if (!std::isfinite(f) || f <= 0.0f) f = fFill;
    return ratios;
}

CAirFuelTable::CAirFuelTable(int nStart, int nStep, int n,
                             const std::array<float, kEntries>& ratios)
    : m_nStart(nStart), m_nStep(nStep), m_n(n) {
    KST_ASSERT(n >= 1 && n < kEntries && nStep > 0);
    for (int i = 0; i < kEntries; ++i) {
        CFloatPtSpec& r = m_ratios[static_cast<std::size_t>(i)];
        ResetRatioRecord(r);
        const float f = ratios[static_cast<std::size_t>(i)];
        // NaN is sorted out first because clamp would pass it through unchanged; infinities go to
        // the lowest ratio as well.
        r.SetValue(std::isfinite(f) ? std::clamp(f, kMinRatio, kMaxRatio) : kMinRatio);
    }
}

CFloatPtSpec& CAirFuelTable::Ratio(int nPoint) {
    KST_ASSERT(nPoint >= 0 && nPoint < kEntries);
    return m_ratios[static_cast<std::size_t>(nPoint)];
}

const CFloatPtSpec& CAirFuelTable::Ratio(int nPoint) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kEntries);
    return m_ratios[static_cast<std::size_t>(nPoint)];
}

// There are n + 1 points: n = 13 gives 14 - 10 = 4, while n = 9 fits in the ten rows and gives 0.
int CAirFuelTable::MaxTop() const { return std::max(0, m_n + 1 - kRows); }

int CAirFuelTable::PageStep() const {
    const int nMax = MaxTop();
    // Takes a tenth of the scroll range, or the first larger fraction that is not zero in whole
    // numbers. A range of 45 pages by 4; a range of 4 fails at 10 and 5 and pages by 4 / 4 = 1.
    for (int nDivisor : {10, 5, 4, 2}) {
        if (nMax / nDivisor > 0) return nMax / nDivisor;
    }
    return 1;
}

void CAirFuelTable::SetTop(int nTop) { m_nTop = std::clamp(nTop, 0, MaxTop()); }

int CAirFuelTable::RowPoint(int nRow) const {
    const int nPoint = m_nTop + nRow;
    // The last point n is itself listed, hence <= and not <.
    return nRow >= 0 && nRow < kRows && nPoint <= m_n ? nPoint : -1;
}

std::string CAirFuelTable::RowRpmText(int nRow) const {
    const int nPoint = RowPoint(nRow);
    return nPoint < 0 ? std::string("NA") : StrFormat("%d", PointRpm(nPoint));
}

std::string CAirFuelTable::RowRatioText(int nRow) const {
    const int nPoint = RowPoint(nRow);
    return nPoint < 0 ? std::string() : StrFormat("%2.2f", Ratio(nPoint).GetValue());
}

void CAirFuelTable::FillDefault(int nFuelType) {
    const float f = DefaultRatio(nFuelType);
    for (CFloatPtSpec& r : m_ratios) r.SetValue(f);
}

void CAirFuelTable::WriteEntries(std::array<float, kEntries>& rpm,
                                 std::array<float, kEntries>& ratio) const {
    for (int i = 0; i < kEntries; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rpm[k] = static_cast<float>(PointRpm(i));
        ratio[k] = Ratio(std::min(i, m_n)).GetValue();
    }
}

}  // namespace kst
