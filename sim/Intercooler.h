#pragma once
// Charge-air cooler between the compressor and the intake manifold.
//
// Outlet temperature from the heat-exchanger effectiveness (Kays & London):
//   T_out = T_in - eff * (T_in - T_coolant),
// with eff limited to 0..1 (an exchanger cannot cool the charge below its
// coolant). The pressure drop is the rated drop, scaled by the orifice law
// (density and square of the volume flow) when a rated mass flow is given;
// the outlet never falls below the choked limit of the inlet pressure.

#include "sim/FlowDevice.h"

namespace kst {

class CIntercooler : public CFlowDevice {
public:
    struct Settings {
        bool bPresent = false;        // false: pass-through
        float fEffectiveness = 0.0f;  // fraction; values above 1 act as 1
        float fPressureDrop = 0.0f;   // Pa at the rated flow (or always, without one)
        float fRatedMassFlow = 0.0f;  // kg/s at which fPressureDrop holds; 0: a fixed drop
        float fRatedDensity = 2.0f;   // kg/m^3 at the rated flow
        float fCoolantTemperature = Gas::kStandardTemperature;  // K, ambient air or water
    };

    void SetSettings(const Settings& settings) { m_settings = settings; }
    const Settings& GetSettings() const { return m_settings; }

    // False when a setting is negative or not finite.
    bool Reset() override;

    // Outlet state for the mass flow (kg/s) through the cooler.
    void Compute(float fMassFlow);

    // Outlet of a given inlet state without changing the device (the
    // supercharger uses it while it finds its operating point).
    void Evaluate(float fInletPressure, float fInletTemperature, float fMassFlow,
                  float& fOutletPressure, float& fOutletTemperature) const;

    float GetPressureDrop() const { return m_fPressureDrop; }  // Pa, last Compute

private:
    Settings m_settings;
    float m_fPressureDrop = 0.0f;
};

}  // namespace kst
