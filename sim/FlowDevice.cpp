/*
 * Keeps the inlet and outlet gas state that the devices share; a reset sets the inlet first,
 * because the outlet is copied from it.
 */
#include "sim/FlowDevice.h"

namespace kst {

bool CFlowDevice::Reset() {
    SetInlet(Gas::kStandardPressure, Gas::kStandardTemperature);
    PassThrough();
    return true;
}

void CFlowDevice::SetInlet(float fPressure, float fTemperature) {
    m_fInletPressure = fPressure;
    m_fInletTemperature = fTemperature;
}

void CFlowDevice::PassThrough() { SetOutlet(m_fInletPressure, m_fInletTemperature); }

float CFlowDevice::GetPressureRatio() const {
    // An inlet pressure of zero or below gives 1, which avoids the division.
    return m_fInletPressure > 0.0f ? m_fOutletPressure / m_fInletPressure : 1.0f;
}

void CFlowDevice::SetOutlet(float fPressure, float fTemperature) {
    m_fOutletPressure = fPressure;
    m_fOutletTemperature = fTemperature;
}

}  // namespace kst
