#pragma once
// The compressor of forced induction: a turbocharger or one of three kinds
// of belt-driven supercharger.
//
// Blower types (the "Forced Induction Type" catalog's compressor types):
//   0 none (pass-through),
//   1 turbocharger: compressor on the shaft of an exhaust turbine; the boost
//     follows the turbine's power, so it builds with engine speed (spool-up)
//     until the wastegate holds the boost limit,
//   2 centrifugal supercharger: a belt- and gear-driven impeller; the boost
//     grows with the square of the impeller tip speed,
//   3 Roots blower and 4 screw compressor: positive-displacement machines
//     that deliver a fixed volume per revolution less their leakage; the
//     boost is what the engine's breathing makes of that flow.
// Every type reads its isentropic efficiency from its compressor map at the
// operating point, and every boost is limited to the boost limit (bypass
// valve, blow-off or wastegate).
//
// Operating point: the compressor's delivery matches the engine's demand,
//   mdot = VE * rho_manifold * V_d * rpm / 120   (four-stroke),
// with the manifold state behind the intercooler. Outlet temperature by
// isentropic compression with the map's efficiency,
//   T2 = T1 * (1 + (PR^((g - 1) / g) - 1) / eta),
// and the work of the compressor P = mdot * cp * (T2 - T1). A belt drive takes
// that from the crank (drive power); a turbocharger takes it from the exhaust,
// whose back pressure at the turbine is the price:
//   P_turbine = eta_t * mdot_ex * cp_ex * T_ex * (1 - (p4 / p3)^((g_ex - 1) / g_ex)),
// with the turbine as a nozzle of effective area from its wheel diameter and
// housing A/R (throat area = A/R x centroid radius of the volute).
//
// Units: SI (Pa absolute, K, kg/s, m, m^3, W); rev/min for speeds.

#include <cstdint>
#include <string>

#include "sim/CompressorMap.h"
#include "sim/CompressorState.h"
#include "sim/FlowDevice.h"

namespace kst {

class CIntercooler;

class CSupercharger : public CFlowDevice {
public:
    enum BlowerType : int {
        kNone = 0,
        kTurbocharger = 1,
        kCentrifugal = 2,
        kRoots = 3,
        kScrew = 4
    };

    struct Settings {
        int nBlowerType = kNone;
        // Model number of the type's compressor list (1-based; the catalog's
        // forced-induction types 2..52 carry models 1..51, i.e. type - 1).
        // 0: the type's general map.
        int nModel = 0;
        std::string strMapFile;  // a map file of the maps folder; overrides nModel when set
        float fDisplacementPerRev = 0.0f;  // m^3 per blower revolution (Roots, screw)
        float fInternalRatio = 1.0f;       // blower step-up gear (centrifugal: impeller / pulley)
        float fBeltRatio = 1.0f;           // pulley ratio, blower pulley / crank
        float fBoostLimit = 0.0f;          // Pa above the ambient pressure; 0: no limit
        float fAmbientPressure = Gas::kStandardPressure;  // Pa, the boost gauge's reference
        float fTurbineDiameter = 0.0f;                    // m, turbine wheel
        float fTurbineAR = 0.0f;                          // m, housing A/R (0.7 in = 0.01778 m)
        int nTurbos = 1;                                  // turbochargers sharing the flow
    };

    // One operating condition of the engine.
    struct Input {
        float fEngineRpm = 0.0f;              // rev/min
        float fDisplacement = 0.0f;           // m^3, all cylinders
        float fVolumetricEfficiency = 0.9f;   // fraction, the engine's at this speed
        float fExhaustTemperature = 1100.0f;  // K at the turbine inlet
        float fTurbineOutletPressure = Gas::kStandardPressure;  // Pa behind the turbine
        float fAirFuelRatio = 12.5f;  // mass ratio (exhaust flow = air * (1 + 1/AFR))
    };

    // Result flags beyond the map's own (CCompressorMap::kSurge ...).
    enum : unsigned {
        kBoostLimited = 1u << 8,   // bypass, blow-off or wastegate is holding the limit
        kTurbineChoked = 1u << 9,  // the turbine cannot pass the exhaust flow below 10 x p4
    };

    void SetSettings(const Settings& settings) { m_settings = settings; }
    const Settings& GetSettings() const { return m_settings; }

    // Checks the settings and loads the map; inlet and outlet become the
    // standard state. False when the blower type is unknown, a setting the
    // type needs is missing or out of range, or the map cannot be read
    // (GetMapError() then holds the file message number).
    bool Reset() override;

    // Operating point for the engine condition, with the inlet set by
    // SetInlet (the air filter's outlet). pIntercooler (not owned, may be
    // null) is the cooler between compressor and manifold; its own Compute
    // is left to the caller.
    void Compute(const Input& input, const CIntercooler* pIntercooler);

    float GetMassFlow() const { return m_fMassFlow; }      // kg/s through the compressor(s)
    float GetEfficiency() const { return m_fEfficiency; }  // isentropic, from the map
    float GetDrivePower() const { return m_fDrivePower; }  // W from the crank (0 for a turbo)
    float GetCompressorPower() const { return m_fCompressorPower; }   // W into the air
    float GetExhaustBackPressure() const { return m_fBackPressure; }  // Pa above the turbine outlet
    float GetBlowerRpm() const { return m_fBlowerRpm; }  // rev/min of the blower (0 for a turbo)
    float GetBoost() const { return m_fOutletPressure - m_settings.fAmbientPressure; }  // Pa gauge
    unsigned GetFlags() const { return m_nFlags; }
    // Where the last operating point lies against the map's surge and choke
    // edges and its top speed line; all normal when the point passed through.
    const CompressorState& GetCompressorState() const { return m_state; }
    std::uint16_t GetMapError() const { return m_nMapError; }
    const CCompressorMap& GetMap() const { return m_map; }
    float GetFlowScale() const { return m_fFlowScale; }

    // The map file and flow scale of a blower type's model (no file access).
    static std::string MapFileFor(int nBlowerType, int nModel, float& fFlowScale);
    // The turbine wheel diameter (m) whose nozzle, at an A/R (m), passes an
    // exhaust mass flow (kg/s) from an inlet to an outlet pressure (Pa) at
    // an inlet temperature (K): the turbine's own flow law solved for the
    // wheel. 0 when the inputs give none.
    static float TurbineDiameterFor(float fExhaustFlow, float fTurbineAR, float fInletPressure,
                                    float fOutletPressure, float fInletTemperature);

private:
    // The state of one trial pressure ratio.
    struct Point {
        float fRatio = 1.0f;              // compressor outlet / inlet
        float fEfficiency = 0.0f;         // isentropic
        float fOutletTemperature = 0.0f;  // K
        float fCompressorFlow = 0.0f;     // kg/s through the compressor(s)
        float fEngineFlow = 0.0f;         // kg/s the engine takes at that manifold state
        unsigned nFlags = 0;
    };
    Point Evaluate(const Input& input, const CIntercooler* pIntercooler, float fRatio) const;
    float EngineFlow(const Input& input, const CIntercooler* pIntercooler, float fOutletPressure,
                     float fOutletTemperature) const;
    float DisplacementFlow(float fBlowerRpm, float fRatio) const;
    float SolveDisplacement(const Input& input, const CIntercooler* pIntercooler,
                            float fMaxRatio) const;
    float SolveCentrifugal(const Input& input, const CIntercooler* pIntercooler,
                           float fMaxRatio) const;
    float SolveTurbo(const Input& input, const CIntercooler* pIntercooler, float fMaxRatio) const;
    // Turbine inlet pressure (Pa) that passes an exhaust flow (kg/s, one
    // turbine) and the power (W, one turbine) it then gives.
    float TurbinePressure(float fExhaustFlow, const Input& input, bool& bChoked) const;
    float TurbineFlow(float fInletPressure, const Input& input) const;
    float TurbinePower(float fExhaustFlow, float fInletPressure, const Input& input) const;
    float TurbineArea() const;
    CompressorState ClassifyPoint(float fRatio) const;

    Settings m_settings;
    CCompressorMap m_map;
    float m_fFlowScale = 1.0f;  // map flow axis multiplier for this model or displacement
    std::uint16_t m_nMapError = 0;
    bool m_bReady = false;           // the last Reset accepted the settings
    float m_fPeakEfficiency = 0.0f;  // of the loaded map: first guess of the flow passes

    float m_fMassFlow = 0.0f;  // kg/s
    float m_fEfficiency = 0.0f;
    float m_fDrivePower = 0.0f;       // W
    float m_fCompressorPower = 0.0f;  // W
    float m_fBackPressure = 0.0f;     // Pa
    float m_fBlowerRpm = 0.0f;        // rev/min
    unsigned m_nFlags = 0;
    CompressorState m_state;
};

}  // namespace kst
