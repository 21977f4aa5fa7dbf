#pragma once
// Air filter and carburettor or throttle body: the restriction at the head
// of the induction path, described by its flow rating (a volume flow at a
// rated pressure drop, as flow benches rate carburettors: for example 750 cfm
// at 1.5 inHg).
//
// The drop follows the orifice law: at a fixed discharge coefficient the
// drop grows with the density and the square of the volume flow,
//   dp = dp_rated * (rho / rho_rated) * (Q / Q_rated)^2,
// where rho_rated is the air density the rating was taken at. The flow
// through the restriction is adiabatic without work, so the total
// temperature is unchanged. The outlet pressure never falls below the choked
// limit of the inlet pressure; beyond it the restriction is choked.

#include "sim/FlowDevice.h"

namespace kst {

class CAirfilter : public CFlowDevice {
public:
    struct Settings {
        float fRatedFlow = 0.0f;          // m^3/s at the rating; 0: no restriction
        float fRatedPressureDrop = 0.0f;  // Pa at the rated flow
        float fRatedDensity =
            Gas::Density(Gas::kStandardPressure, 288.15f);  // kg/m^3 of the rating (1.225)

        // From a rating in the document's units: cfm at inches of mercury.
        static Settings FromRating(float fCfm, float fInHg) {
            Settings s;
            s.fRatedFlow = fCfm * Gas::kCubicMetresPerCubicFoot / 60.0f;
            s.fRatedPressureDrop = fInHg * Gas::kPaPerInHg;
            return s;
        }
    };

    void SetSettings(const Settings& settings) { m_settings = settings; }
    const Settings& GetSettings() const { return m_settings; }

    // False when a rating is given but is not positive and finite.
    bool Reset() override;

    // Outlet state for a mass flow (kg/s) through the restriction: the
    // engine's air flow at the point (from its volumetric efficiency).
    void Compute(float fMassFlow);

    // Pressure drop (Pa) of a mass flow at the present inlet state, before the
    // choked limit.
    float PressureDropFor(float fMassFlow) const;
    // Pressure drop and volume flow (m^3/s at the inlet) of the last Compute.
    float GetPressureDrop() const { return m_fPressureDrop; }
    float GetVolumeFlow() const { return m_fVolumeFlow; }
    bool IsChoked() const { return m_bChoked; }

private:
    Settings m_settings;
    float m_fPressureDrop = 0.0f;  // Pa
    float m_fVolumeFlow = 0.0f;    // m^3/s
    bool m_bChoked = false;
};

}  // namespace kst
