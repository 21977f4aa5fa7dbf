/*
 * Turns a mass flow into a pressure drop at the device's inlet state and sets the outlet from it.
 * Compute reads the inlet pressure and temperature held by the base class, so these must be set
 * before it runs, and the getters then report its results.
 */
#include "sim/Airfilter.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {
bool PositiveFinite(float f) { return f > 0.0f && std::isfinite(f); }
}  // namespace

bool CAirfilter::Reset() {
    CFlowDevice::Reset();
    m_fPressureDrop = 0.0f;
    m_fVolumeFlow = 0.0f;
    m_bChoked = false;
    const Settings& s = m_settings;
    if (s.fRatedFlow == 0.0f) return true;  // no restriction
    return PositiveFinite(s.fRatedFlow) && s.fRatedPressureDrop >= 0.0f &&
           std::isfinite(s.fRatedPressureDrop) && PositiveFinite(s.fRatedDensity);
}

float CAirfilter::PressureDropFor(float fMassFlow) const {
    const Settings& s = m_settings;
    const float fDensity = Gas::Density(m_fInletPressure, m_fInletTemperature);
    if (!PositiveFinite(s.fRatedFlow) || !PositiveFinite(s.fRatedDensity) || !(fDensity > 0.0f))
        return 0.0f;
    // q is the share of the rated volume flow. Half the rated flow at the rated density gives 0.5
    // * 0.5, a quarter of the rated drop.
    const float q = std::fabs(fMassFlow) / fDensity / s.fRatedFlow;
    return s.fRatedPressureDrop * (fDensity / s.fRatedDensity) * q * q;
}

void CAirfilter::Compute(float fMassFlow) {
    const float fDensity = Gas::Density(m_fInletPressure, m_fInletTemperature);
    m_fVolumeFlow = fDensity > 0.0f ? std::fabs(fMassFlow) / fDensity : 0.0f;
    m_fPressureDrop = PressureDropFor(fMassFlow);
    const float fFloor = m_fInletPressure * Gas::kCriticalPressureRatio;
    m_bChoked = !(m_fInletPressure - m_fPressureDrop > fFloor);
    SetOutlet(std::max(m_fInletPressure - m_fPressureDrop, fFloor), m_fInletTemperature);
}

}  // namespace kst
