/*
 * Models a charge-air cooler that draws the gas towards the coolant temperature and takes off a
 * pressure drop. Compute passes the stored inlet state through Evaluate and keeps the result, so
 * SetInlet has to come first.
 */
#include "sim/Intercooler.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {
bool NonNegativeFinite(float f) { return f >= 0.0f && std::isfinite(f); }
}  // namespace

bool CIntercooler::Reset() {
    CFlowDevice::Reset();
    m_fPressureDrop = 0.0f;
    const Settings& s = m_settings;
    return NonNegativeFinite(s.fEffectiveness) && NonNegativeFinite(s.fPressureDrop) &&
           NonNegativeFinite(s.fRatedMassFlow) && s.fRatedDensity > 0.0f &&
           std::isfinite(s.fRatedDensity) && s.fCoolantTemperature > 0.0f &&
           std::isfinite(s.fCoolantTemperature);
}

void CIntercooler::Evaluate(float fInletPressure, float fInletTemperature, float fMassFlow,
                            float& fOutletPressure, float& fOutletTemperature) const {
    const Settings& s = m_settings;
    if (!s.bPresent) {
        fOutletPressure = fInletPressure;
        fOutletTemperature = fInletTemperature;
        return;
    }
    // The finite test comes before the clamp, which would let NaN through. Effectiveness 0.7 with
    // a 300 K coolant takes 400 K to 330 K.
    const float fEff =
        std::clamp(std::isfinite(s.fEffectiveness) ? s.fEffectiveness : 0.0f, 0.0f, 1.0f);
    fOutletTemperature = fInletTemperature - fEff * (fInletTemperature - s.fCoolantTemperature);

    float fDrop = NonNegativeFinite(s.fPressureDrop) ? s.fPressureDrop : 0.0f;
    if (s.fRatedMassFlow > 0.0f && s.fRatedDensity > 0.0f) {
        // Orifice law: dp ~ rho Q^2 = mdot^2 / rho, taken at the inlet density.
        const float fDensity = Gas::Density(fInletPressure, fInletTemperature);
        const float m = fMassFlow / s.fRatedMassFlow;
        // Half the rated flow at the rated density leaves a quarter of the drop; half that density
        // doubles it to one half.
        fDrop = fDensity > 0.0f ? fDrop * m * m * (s.fRatedDensity / fDensity) : 0.0f;
    }
    // With 200000 Pa at the inlet the outlet stays at or above 105656 Pa, however large the drop.
    fOutletPressure =
        std::max(fInletPressure - fDrop, fInletPressure * Gas::kCriticalPressureRatio);
}

void CIntercooler::Compute(float fMassFlow) {
    float p = 0.0f, t = 0.0f;
    Evaluate(m_fInletPressure, m_fInletTemperature, fMassFlow, p, t);
    m_fPressureDrop = m_fInletPressure - p;
    SetOutlet(p, t);
}

}  // namespace kst
