#include "app/SimResults.h"

#include <algorithm>

#include "base/Assert.h"

namespace kst {

namespace {
constexpr int kCurveCount = 19;  // types 1..18 and 23
}

CSimResults::CSimResults()
    : m_afCurves(static_cast<std::size_t>(kCurveCount * kMaxPoints), 0.0f),
      m_afTraces(static_cast<std::size_t>(kTraceCount * kMaxPoints * kSamples), 0.0f) {}

void CSimResults::Reset() {
    m_nCount = 0;
    std::fill(m_afCurves.begin(), m_afCurves.end(), 0.0f);
    std::fill(m_afTraces.begin(), m_afTraces.end(), 0.0f);
    m_anCrankCounts.fill(0);
    afSummary.fill(0.0f);
    compressor = CompressorState{};
    fFirstRpm = 0.0f;
    fLastRpm = 0.0f;
    nCurrentIndex = 0;
    nModel = 0;
}

void CSimResults::SetCount(int nCount) {
    KST_ASSERT(nCount >= 0 && nCount <= kMaxPoints);
    m_nCount = nCount;
}

int CSimResults::CurveSlot(int nType) {
    KST_ASSERT(IsCurveType(nType));
    return nType == 23 ? 18 : nType - 1;
}

float* CSimResults::Curve(int nType) {
    return m_afCurves.data() + static_cast<std::size_t>(CurveSlot(nType) * kMaxPoints);
}

const float* CSimResults::Curve(int nType) const {
    return m_afCurves.data() + static_cast<std::size_t>(CurveSlot(nType) * kMaxPoints);
}

float* CSimResults::Trace(int nType, int nPoint) {
    KST_ASSERT(IsTraceType(nType) && nPoint >= 0 && nPoint < kMaxPoints);
    const int slot = nType - kFirstTrace;
    return m_afTraces.data() + static_cast<std::size_t>((slot * kMaxPoints + nPoint) * kSamples);
}

const float* CSimResults::Trace(int nType, int nPoint) const {
    KST_ASSERT(IsTraceType(nType) && nPoint >= 0 && nPoint < kMaxPoints);
    const int slot = nType - kFirstTrace;
    return m_afTraces.data() + static_cast<std::size_t>((slot * kMaxPoints + nPoint) * kSamples);
}

int CSimResults::CrankCount(int nPoint) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxPoints);
    return m_anCrankCounts[static_cast<std::size_t>(nPoint)];
}

void CSimResults::SetCrankCount(int nPoint, int nCount) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxPoints && nCount >= 0 && nCount <= kSamples);
    m_anCrankCounts[static_cast<std::size_t>(nPoint)] = nCount;
}

int CSimResults::FindCrankAngleRow(int nPoint, float fAngle) const {
    const float* angle = Trace(kFirstTrace, nPoint);
    // Only the samples the model recorded count: the rows past them hold
    // zeros. An angle before the first sample or after the last lies in the
    // stretch from the cycle's last sample round to its first, so it takes
    // the last recorded row (row 719 of a full trace, as before).
    const int nCount = CrankCount(nPoint) > 0 ? CrankCount(nPoint) : kSamples;
    for (int i = 0; i < nCount - 1; ++i) {
        if (angle[i] <= fAngle && fAngle < angle[i + 1]) return i;
    }
    return nCount - 1;
}

}  // namespace kst
