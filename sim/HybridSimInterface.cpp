#include "sim/HybridSimInterface.h"

#include "base/Assert.h"
#include "sim/VardelInterface.h"

namespace kst {

namespace {

struct WeightPair {
    float fRpmPercent;  // RPM as a percentage of the peak-power RPM; -1 ends the table
    float fWeight;      // percent given to the wave-action model
};

// The wave model carries the speeds where the runner and header tuning set
// the curve; past the peak the fixed-grid model's breathing limits take more
// of it.
constexpr WeightPair kWeights[] = {
    {40.0f, 85.0f}, {70.0f, 80.0f}, {100.0f, 70.0f}, {125.0f, 55.0f}, {-1.0f, 50.0f},
};

}  // namespace

CHybridSimInterface& CHybridSimInterface::Instance() {
    static CHybridSimInterface s_instance(CKstSimInterface::Model(), CVardelInterface::Model());
    return s_instance;
}

float CHybridSimInterface::WaveWeight(float fRpm, float fPeakRpm) {
    if (!(fPeakRpm > 0.0f)) return 0.0f;  // no peak to scale by: the fixed-grid values stand
    const float first = kWeights[0].fRpmPercent * 0.01f * fPeakRpm;
    if (fRpm < first) return fRpm / first * kWeights[0].fWeight;
    int i = 0;
    for (; kWeights[i + 1].fRpmPercent >= 0.0f; ++i) {
        const float lo = kWeights[i].fRpmPercent * 0.01f * fPeakRpm;
        const float hi = kWeights[i + 1].fRpmPercent * 0.01f * fPeakRpm;
        if (fRpm < hi) {
            return kWeights[i].fWeight +
                   (fRpm - lo) / (hi - lo) * (kWeights[i + 1].fWeight - kWeights[i].fWeight);
        }
    }
    return kWeights[i + 1].fWeight;  // the terminating pair's weight
}

float CHybridSimInterface::GridValue(SimResult what, float fRpm) {
    return GridValue(CVardelInterface::Model(), what, fRpm);
}

float CHybridSimInterface::GridValue(const CEngKest& grid, SimResult what, float fRpm) {
    const float first = CEngKest::RowRpm(0);
    const float last = CEngKest::RowRpm(CEngKest::kRows - 1);
    if (fRpm < first || fRpm > last) return 0.0f;
    if (fRpm == last) return CVardelInterface::RowValue(grid.Row(CEngKest::kRows - 1), what);
    for (int j = 1; j < CEngKest::kRows; ++j) {
        const float lo = CEngKest::RowRpm(j - 1), hi = CEngKest::RowRpm(j);
        if (fRpm >= lo && fRpm < hi) {
            const float a = CVardelInterface::RowValue(grid.Row(j - 1), what);
            const float b = CVardelInterface::RowValue(grid.Row(j), what);
            return a + (fRpm - lo) / (hi - lo) * (b - a);
        }
    }
    return 0.0f;
}

void CHybridSimInterface::SetPeakFrom(const float* pfRpm, const float* pfPower, int nCount) {
    m_fPeakPower = 0.0f;
    m_fPeakRpm = 0.0f;
    for (int i = 0; i < nCount; ++i) {
        if (pfPower[i] > m_fPeakPower) {
            m_fPeakPower = pfPower[i];
            m_fPeakRpm = pfRpm[i];
        }
    }
}

std::uint16_t CHybridSimInterface::Run(const CEngineSource* pDoc) {
    KST_ASSERT(pDoc != nullptr);
    m_fPeakPower = m_fPeakRpm = 0.0f;
    const std::uint16_t wave = RunWaveModel(*pDoc);
    CEngKest& grid = *m_pGrid;
    grid.ResetResults();
    // A supercharger the wave model refused (its warning shown) fails the
    // grid too: the blend ends there, without a second warning.
    if (wave == 0 && Model().SuperchargerRefused()) return kSimStatusShown;
    std::uint16_t fixed = grid.LoadFromDoc(*pDoc);
    if (fixed == 0) fixed = grid.Run();
    // Two message numbers cannot be or-ed into a third: the first failure is shown.
    const std::uint16_t status = wave != 0 ? wave : fixed;

    float rpm[kSimMaxRpmPoints] = {};
    float power[kSimMaxRpmPoints] = {};
    for (int i = 0; i < m_nCount; ++i) {
        rpm[i] = i < Wave().GetPointCount() ? Wave().GetResult(SimResult::Rpm, i) : 0.0f;
        power[i] = ModelValue(Wave(), SimResult::BrakePower, i);
    }
    SetPeakFrom(rpm, power, m_nCount);
    return status;
}

int CHybridSimInterface::GetResult(SimResult what, float* pOut, int nSize, float, float) {
    KST_ASSERT(pOut != nullptr && nSize >= kSimMaxRpmPoints);
    // The 0.85 shares are taken after the blend.
    float scale = 1.0f;
    SimResult base = what;
    if (what == SimResult::BrakePower85) {
        base = SimResult::BrakePower;
        scale = 0.85f;
    } else if (what == SimResult::Torque85) {
        base = SimResult::Torque;
        scale = 0.85f;
    }
    const CEngKst& wave = Wave();
    for (int i = 0; i < m_nCount; ++i) {
        const float r = i < wave.GetPointCount() ? wave.GetResult(SimResult::Rpm, i) : 0.0f;
        const float m = ModelValue(wave, base, i);
        const float f = GridValue(*m_pGrid, base, r);
        const float w = WaveWeight(r, m_fPeakRpm);
        pOut[i] = (w * m + (100.0f - w) * f) * 0.01f * scale;
    }
    return m_nCount;
}

}  // namespace kst
