#pragma once
// Base of the devices of the induction path (air filter, supercharger or
// turbocharger, intercooler). A device takes the gas state at its inlet and
// gives the state at its outlet; the engine models call Reset before a sweep
// and the device's own Compute once per RPM point. Nothing allocates after
// Reset.
//
// Units: SI throughout. Pressures are absolute Pa, temperatures K, mass flow
// kg/s, volume flow m^3/s, power W. The conversion constants below are for
// callers whose inputs are in the document's domestic units.

#include "base/Units.h"

namespace kst {

namespace Gas {
inline constexpr float kGasConstant = units::kAirGasConstant;  // J/(kg K), dry air
inline constexpr float kGamma = 1.4f;                          // ratio of specific heats, air
inline constexpr float kCp = kGamma * kGasConstant / (kGamma - 1.0f);  // J/(kg K), 1004.7
inline constexpr float kStandardPressure = units::kPaPerAtm;           // Pa, 14.696 psia
inline constexpr float kStandardTemperature = 300.0f;  // K, 80 F: the engine models' ambient
// Choked-flow limit of an orifice for air: p_out / p_in = (2 / (g + 1))^(g / (g - 1)).
inline constexpr float kCriticalPressureRatio = 0.52828f;

inline constexpr float kPaPerPsi = units::kPaPerPsi;
inline constexpr float kPaPerInHg = 3386.389f;  // inch of mercury at 0 C
inline constexpr float kKelvinPerRankine = 0.5555556f;
inline constexpr float kCubicMetresPerCubicFoot = units::kCubicMetresPerCubicFoot;
inline constexpr float kCubicMetresPerCubicInch = 1.6387064e-5f;
inline constexpr float kMetresPerInch = units::kMetresPerInch;
inline constexpr float kWattsPerHorsepower = 745.69987f;  // mechanical hp

// Density of air, kg/m^3, from the ideal-gas law.
inline float Density(float fPressure, float fTemperature) {
    return fTemperature > 0.0f ? fPressure / (kGasConstant * fTemperature) : 0.0f;
}
}  // namespace Gas

class CFlowDevice {
public:
    virtual ~CFlowDevice() = default;

    // Prepares the device for a sweep from its settings; inlet and outlet
    // become the standard state. False when the settings cannot be used (the
    // engine model then reports it); a device without settings always can.
    virtual bool Reset();

    // The gas state entering the device.
    void SetInlet(float fPressure, float fTemperature);

    // A device without a model of its own: outlet = inlet, pressure ratio 1.
    void PassThrough();

    float GetInletPressure() const { return m_fInletPressure; }
    float GetInletTemperature() const { return m_fInletTemperature; }
    float GetOutletPressure() const { return m_fOutletPressure; }
    float GetOutletTemperature() const { return m_fOutletTemperature; }
    float GetOutletDensity() const { return Gas::Density(m_fOutletPressure, m_fOutletTemperature); }
    // Outlet over inlet pressure.
    float GetPressureRatio() const;

protected:
    void SetOutlet(float fPressure, float fTemperature);

    float m_fInletPressure = Gas::kStandardPressure;         // Pa
    float m_fInletTemperature = Gas::kStandardTemperature;   // K
    float m_fOutletPressure = Gas::kStandardPressure;        // Pa
    float m_fOutletTemperature = Gas::kStandardTemperature;  // K
};

}  // namespace kst
