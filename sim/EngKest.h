#pragma once
// CEngKest: the fixed-grid filling-and-emptying engine model.
//
// No pipe solver: one representative cylinder is filled and emptied through
// two valves by quasi-steady compressible orifice flow (port discharge
// coefficients from the head's flow data), the intake runner and the exhaust
// primary are lumped gas columns (inertia plus a port volume, which gives the
// runner's quarter-wave tuning), heat goes to the walls by Annand's
// correlation and is released by a Wiebe burn law; the state advances by the
// two-step Adams-Bashforth rule, in substeps where the valve flows stiffen.
// Each of the 29 grid points (500 to 14500 rpm) integrates one cycle of 720
// crank degrees, started from the mean end pressure of the points before it;
// the 28 points from 1000 rpm on are stored.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sim/Airfilter.h"
#include "sim/EngKestCylinder.h"
#include "sim/EngKestInputs.h"
#include "sim/Intercooler.h"
#include "sim/Supercharger.h"

namespace kst {

class CEngineSource;

// One stored grid point (domestic units).
struct EngKestRow {
    float fRpm = 0.0f;               // rev/min
    float fPower = 0.0f;             // hp, brake
    float fTorque = 0.0f;            // lb ft
    float fMinIntakePressure = 0.0f; // psia, lowest intake-port pressure from 350 deg on
    float fBoost = 0.0f;             // psi, intake pressure - 14.7
    float fVolEff = 0.0f;            // %
    float fBmep = 0.0f;              // psi
    float fImep = 0.0f;              // psi, net (pumping loop included)
    float fFmep = 0.0f;              // psi, friction and accessories
    float fFrictionMepA = 0.0f;      // psi, 0.4 of the friction MEP
    float fLossMep = 0.0f;           // psi, 0.6 of the friction MEP
    float fIndicatedPower = 0.0f;    // hp
    float fFrictionPowerA = 0.0f;    // hp
    float fLossPower = 0.0f;         // hp
    float fMechEff = 0.0f;           // %
    float fAirflow = 0.0f;           // cfm
    float fPistonForce = 0.0f;       // lbf, IMEP on the piston
    float fPistonSpeed = 0.0f;       // ft/min
    float fPeakPressure = 0.0f;      // psia
    float fIntakeTemp = 0.0f;        // deg R, charge temperature
};

class CEngKest {
public:
    static constexpr int kGridPoints = 29;   // 500 to 14500 rpm
    static constexpr int kRows = 28;         // 1000 to 14500 rpm
    static constexpr int kGridStepRpm = 500;
    static constexpr std::uint16_t kStatusOk = 0;
    static constexpr std::uint16_t kStatusFailed = 42;

    CEngKest();

    // Fills the inputs from an engine description (domestic values). Returns
    // 0, or the number of the message that names an unusable input.
    std::uint16_t LoadFromDoc(const CEngineSource& doc);
    void SetInputs(const EngKestInputs& inputs);
    const EngKestInputs& Inputs() const { return m_in; }

    // Runs the grid (a second pass follows with forced induction). 0 on
    // success, 42 when a point could not be completed or the supercharger
    // refused its settings (then warning 211 has been shown); the rows stored
    // before a failure stay.
    std::uint16_t Run();
    std::uint16_t RunPass(int nPass);

    // Clears every result.
    void ResetResults();

    // The diagnostic peak-pressure list ("pmaxlist.txt" in the user data
    // folder) after each run; off by default.
    void SetPeakListEnabled(bool bOn) { m_bPeakList = bOn; }
    bool PeakListEnabled() const { return m_bPeakList; }
    static std::filesystem::path PeakListPath();

    // Results of the last run.
    int RowCount() const { return m_nRows; }
    const EngKestRow& Row(int i) const { return m_rows[static_cast<std::size_t>(i)]; }
    const std::array<EngKestRow, kRows>& Rows() const { return m_rows; }
    // Peak cylinder pressure (psia) of each grid point computed, 500 rpm first.
    const std::array<float, kGridPoints>& PeakPressures() const { return m_afPeak; }
    int PointsComputed() const { return m_nPointsComputed; }
    float PeakPower() const { return m_fPeakPower; }
    float PeakPowerRpm() const { return m_fPeakPowerRpm; }
    float PeakTorque() const { return m_fPeakTorque; }
    // The compressor indicators over the boosted pass's stored rows (all
    // normal without forced induction).
    const CompressorState& GetCompressorState() const { return m_compressor; }

    // Grid RPM of stored row i (1000 + 500 i).
    static float RowRpm(int i) { return static_cast<float>(kGridStepRpm * (i + 2)); }

    // Valve events of a cam card in the model frame (see EngKestCamSet).
    static EngKestCamSet CamSetFromCard(float fIvoBtdc, float fIvcAbdc, float fEvoBbdc,
                                        float fEvcAtdc, float fAdvanceTerm,
                                        float fIntakeOffset, float fExhaustOffset);
    // Advance term of the lifter ladder for a lifter value d.
    static float LifterAdvanceTerm(float d);
    // Discharge coefficient of a port at lift over diameter `ld`.
    static float FlowCoefficient(const EngKestFlowTable& table, float ld);
    // Friction mean effective pressure (psi) at an RPM, from the Part's
    // correlation of piston speed, rod angle and compression.
    float FrictionMep(float fRpm) const;

private:
    struct PointResult;
    std::uint16_t RunPoint(int nIndex, float fRpm, PointResult& out);
    void StorePoint(int nIndex, float fRpm, const PointResult& res);
    // Tabulates the cylinder volume and both cam sets' valve areas over the
    // 720 degrees (half-degree entries) for the pass.
    void BuildCrankTables();

    EngKestInputs m_in;
    CEngKestCylinder m_cyl;
    const CEngineSource* m_pDoc = nullptr;  // not owned; progress reports during a run
    bool m_bPeakList = false;

    // Induction devices
    CAirfilter m_airfilter;
    CSupercharger m_supercharger;
    CIntercooler m_intercooler;
    std::array<float, kGridPoints> m_afFirstPassVolEff{};  // fraction, per grid point

    // Crank tables of the pass (SI)
    std::vector<double> m_afVolume, m_afVolumeRate;
    std::array<std::vector<double>, 2> m_afIntakeArea, m_afExhaustArea;

    // State carried from point to point within a pass
    float m_fVolEff = 40.0f;               // %, previous point's value
    std::array<float, 3> m_afEndPressure{}; // psia, end pressures of the last points
    int m_nEndPressures = 0;
    float m_fNextStartPsia = 29.4f;         // psia, start pressure of the next point
    int m_nPass = 0;

    // Results
    std::array<EngKestRow, kRows> m_rows{};
    std::array<float, kGridPoints> m_afPeak{};
    int m_nRows = 0;
    int m_nPointsComputed = 0;
    float m_fPeakPower = 0.0f;
    float m_fPeakPowerRpm = 0.0f;
    float m_fPeakTorque = 0.0f;
    CompressorState m_compressor;
};

}  // namespace kst
