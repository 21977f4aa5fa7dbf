#pragma once
// CHybridSimInterface: runs the wave-action model and the fixed-grid model on
// the same engine and blends their results point by point. The weight given
// to the wave-action model follows the RPM as a share of its peak-power RPM.
// Points, RPMs, the summary, the crank-angle traces and the compressor
// indicators are the wave model's.

#include "sim/EngKest.h"
#include "sim/KstSimInterface.h"

namespace kst {

class CHybridSimInterface : public CKstSimInterface {
public:
    // An interface over its own pair of models (not owned).
    CHybridSimInterface(CEngKst& wave, CEngKest& grid) : CKstSimInterface(wave), m_pGrid(&grid) {}

    static CHybridSimInterface& Instance();

    std::uint16_t Run(const CEngineSource* pDoc) override;
    int GetResult(SimResult what, float* pOut, int nSize, float fLo, float fHi) override;

    // Peak brake power of the wave model in the last run and its RPM (the
    // first point wins a tie; 0 and 0 when it never rose above 0).
    float PeakPower() const { return m_fPeakPower; }
    float PeakPowerRpm() const { return m_fPeakRpm; }

    // Percent given to the wave model at an RPM for a peak-power RPM; all to
    // the fixed-grid model (0) when there is no peak.
    static float WaveWeight(float fRpm, float fPeakRpm);
    // The fixed-grid model's value at an RPM, linear between grid points;
    // 0 off the grid (the program-wide model, or this interface's).
    static float GridValue(SimResult what, float fRpm);
    static float GridValue(const CEngKest& grid, SimResult what, float fRpm);
    // Records the peak of a power curve (first point wins a tie).
    void SetPeakFrom(const float* pfRpm, const float* pfPower, int nCount);

private:
    CEngKest* m_pGrid;          // not owned
    float m_fPeakPower = 0.0f;  // hp
    float m_fPeakRpm = 0.0f;    // rev/min
};

}  // namespace kst
