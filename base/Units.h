#pragma once
// Unit factors and physical constants, named once for every area.
//
// The engine records are kept in domestic units (in, cu in, psi, °F, cfm,
// hp, lb-ft); the wave-action model computes in SI and the fixed-grid model
// in domestic engineering units (psia, °R, lb, BTU). Each factor below says
// which way it converts.

namespace kst::units {

// Mathematics
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr float kPiF = 3.1415927f;
inline constexpr float kDegToRadF = kPiF / 180.0f;
inline constexpr float kRadToDegF = 180.0f / kPiF;

// Length, area and volume
inline constexpr float kMmPerInch = 25.4f;                       // mm per in
inline constexpr double kMmPerInchDouble = 25.4;                 // mm per in, for double arithmetic
inline constexpr float kMetresPerInch = 0.0254f;                 // m per in
inline constexpr float kInchesPerFoot = 12.0f;                   // in per ft
inline constexpr float kCcPerCubicInch = 16.387064f;             // cm³ per in³
inline constexpr float kCubicInchesPerCubicFoot = 1728.0f;       // in³ per ft³
inline constexpr float kMetresPerFoot = 0.3048f;                 // m per ft
inline constexpr float kCubicMetresPerCubicFoot = 0.028316847f;  // m³ per ft³

// The engine records' foreign-unit factors, rounded as the records, their
// files and the engine math have always converted (2.54³ is 16.387064).
inline constexpr float kRecordCcPerCubicInch = 16.38706f;     // cc per ci
inline constexpr float kRecordSqMmPerSqInch = 645.16f;        // sqmm per sqin
inline constexpr float kRecordLitresPerCubicFoot = 28.3168f;  // L per ft³ (a blower's displacement)

// Pressure
inline constexpr float kPaPerAtm = 101325.0f;  // Pa, one standard atmosphere
inline constexpr float kPsiPerAtm = 14.7f;     // psi, the standard atmosphere as the records use it
inline constexpr float kPaPerPsi = 6894.757f;  // Pa per psi
inline constexpr float kKPaPerPsi = 6.894757f;     // kPa per psi
inline constexpr float kInHgPerPsi = 2.036021f;    // inHg per psi
inline constexpr float kInH2OPerInHg = 13.5951f;   // inH₂O per inHg (water at 4 °C)
inline constexpr float kBarPerPsi = 0.068947576f;  // bar per psi

// Temperature
inline constexpr float kRankineOffset = 459.67f;  // °R = °F + 459.67
inline constexpr float kKelvinOffset = 273.15f;   // K = °C + 273.15

// Mass and flow
inline constexpr float kKgPerLb = 0.45359237f;            // kg per lb
inline constexpr float kLitresPerCubicFoot = 28.316847f;  // L per ft³

// Power and torque
inline constexpr float kWattsPerHp = 745.7f;        // W per mechanical horsepower
inline constexpr float kKwPerHp = 0.7457f;          // kW per hp
inline constexpr float kNmPerLbFt = 1.3558179f;     // N·m per lb-ft
inline constexpr float kNewtonsPerLbf = 4.448222f;  // N per lbf
inline constexpr float kHpTorqueRpm = 5252.0f;      // hp = lb-ft × rpm / 5252
// Mean effective pressure of a four-stroke engine: BMEP (psi) =
// hp × 792000 / (displacement (in³) × rpm); 792000 = 2 rev × 33000 ft·lb/min × 12 in/ft.
inline constexpr float kFourStrokeMepHp = 792000.0f;

// Gas
inline constexpr float kAirGasConstant = 287.05f;     // J/(kg·K), dry air
inline constexpr float kAirGasConstantFtLb = 53.35f;  // ft·lbf/(lb·°R), dry air

}  // namespace kst::units
