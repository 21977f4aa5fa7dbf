#pragma once
// Pipe-end boundaries of the wave-action engine model: the partially open
// end (valve or open end toward a constant pressure), the area junction of two
// pipes, the port flow-coefficient tables and the valve flow states.
//
// Riemann variables are non-dimensional with the pipe's reference sound speed:
// A = (lambda + beta) / 2, U = 2.5 (lambda - beta), p / 101325 = A^7.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/WaveActionConstants.h"

namespace kst {

struct EnginePortFlow;

class CPipeBoundary {
public:
    using Table = std::array<std::array<float, wave::kTableColumns>, wave::kTableRows>;

    // The boundary table: pipe-end sound-speed ratio A / c for an effective-area
    // ratio psi and an incident ratio e = x / c, c = (p_b / 101325)^(1/7).
    // Generated once from steady flow through the partially open end (Benson):
    // outflow is isentropic from the pipe end to the throat at the back
    // pressure, choked at M = 1; inflow is isentropic from the reservoir to the
    // throat and mixes at constant pressure into the pipe, choked at M = 1.
    static const Table& BoundaryTable();
    // Steady-flow value of one table entry (psi 0..1, e 0.6..1.4).
    static double SteadyFlowEntry(double fPsi, double fE);
    // psi of row g (0 for g = 0 and 1).
    static float RatioAxis(int g) { return g <= 1 ? 0.0f : static_cast<float>(g - 1) * 0.05f; }
    // e of column f (f = 1..41).
    static float IncidentAxis(int f) { return 0.6f + 0.02f * static_cast<float>(f - 1); }

    // Reflected variable at a partially open end: incident x, back pressure
    // p_b (Pa), effective-area ratio psi (limited to 0..0.95). An incident
    // ratio outside 0.6..1.4 or a negative psi is clamped to the table edge
    // and sets nStatus to 239; nStatus is otherwise left as it was.
    static float ValveBoundary(float x, float fBackPressure, float fPsi, std::uint16_t& nStatus);
    // The same with c = (p_b / 101325)^(1/7) already known.
    static float ValveBoundaryC(float x, float c, float fPsi, std::uint16_t& nStatus);
    static float BackSoundRatio(float fBackPressure);  // c of a back pressure

    // Junction of two pipes with area ratio phi = area after / area before:
    // a arrives at the end of the first pipe, b at the first node of the next.
    // Returns the lambda leaving into the next pipe; fPressure gets the
    // junction pressure (Pa).
    static float AreaJunction(float a, float b, float fPhi, float& fPressure);
    // The same with the junction's sound-speed ratio A_j = (p_j / 101325)^(1/7)
    // in place of its pressure: what the pipe end toward the junction needs
    // as its back-pressure ratio c, without a seventh power and root.
    static float AreaJunctionC(float a, float b, float fPhi, float& fSoundRatio);
};

inline float CPipeBoundary::ValveBoundaryC(float x, float c, float fPsi, std::uint16_t& nStatus) {
    // Inline: the time step calls it five times, several with a constant
    // area ratio whose row arithmetic then folds away. The table reference
    // is bound once; later calls only test its guard.
    static const Table& t = BoundaryTable();
    float e = x / c;
    // The table's edges clamp both the index and the ratio itself, so an
    // out-of-table incident never reads the zero padding or extrapolates.
    if (!(e >= wave::kTableEMin)) {
        e = wave::kTableEMin;
        nStatus = wave::kStatusTableLeft;
    } else if (e > wave::kTableEMax) {
        e = wave::kTableEMax;
        nStatus = wave::kStatusTableLeft;
    }
    int f = 1 + static_cast<int>((e - 0.6f) * 50.0f);
    f = std::clamp(f, 1, 40);

    float psi = std::min(fPsi, wave::kMaxAreaRatio);
    if (!(psi >= 0.0f)) {
        psi = 0.0f;
        nStatus = wave::kStatusTableLeft;
    }
    int g = 1 + static_cast<int>(psi * 20.0f);
    g = std::clamp(g, 1, 20);

    const auto gi = static_cast<std::size_t>(g);
    const auto fi = static_cast<std::size_t>(f);
    // Rows are 0.05 apart and columns 0.02 apart.
    const float s = (psi - RatioAxis(g)) * 20.0f;
    const float b0 = t[gi][fi] + s * (t[gi + 1][fi] - t[gi][fi]);
    const float b1 = t[gi][fi + 1] + s * (t[gi + 1][fi + 1] - t[gi][fi + 1]);
    return 2.0f * c * (b0 + (e - IncidentAxis(f)) * 50.0f * (b1 - b0)) - x;
}

// Flow coefficients of one port against valve lift.
class CPortFlowTable {
public:
    // From measured flow: coefficient = flow / (c lift / 12) with
    // c = sqrt(depression x 423.943) (diameter / 12) 618.26544, anchored at
    // 0.5 for zero lift. Points without positive lift and flow are skipped.
    // bDefaultIntake selects the default line used when the table is off.
    void Prepare(const EnginePortFlow& flow, bool bIntake);

    // Coefficient at a lift in metres: the default line (0.79 - 18.15 L for
    // the intake, 0.83 - 22.415 L for the exhaust) when the table is off;
    // else linear between points, the last coefficient past the last point.
    float Coefficient(float fLiftM) const;

    bool UsesTable() const { return m_bUseTable; }
    int GetPointCount() const { return m_nPoints; }
    float GetPointCoefficient(int i) const { return m_afCoef[static_cast<std::size_t>(i)]; }

private:
    static constexpr int kMax = 41;  // the zero-lift anchor and 40 points
    bool m_bUseTable = false;
    bool m_bIntake = true;
    int m_nPoints = 0;                   // valid points including the anchor
    std::array<float, kMax> m_afLift{};  // in
    std::array<float, kMax> m_afCoef{};
};

// Enthalpy (J/kg), velocity (m/s) and mass flow (kg/s) through a valve.
struct ValveFlowState {
    float fEnthalpy = 0.0f;
    float fVelocity = 0.0f;
    float fMassFlow = 0.0f;
};

// Fresh charge entering the cylinder from the intake pipe: T the intake
// temperature (K), p_up the intake pressure (Pa), lambda and beta at the
// valve-end node, flow area (m^2) and coefficient. Flow into the cylinder
// is positive.
ValveFlowState InflowState(float fT, float fUpPressure, float fLambda, float fBeta, float fArea,
                           float fCoef);

// Burned gas leaving the cylinder: T the cylinder temperature, p_ref the
// reference pressure of the pipe, (first, second) = (lambda, beta) on the
// exhaust side and (beta, lambda) for intake backflow.
ValveFlowState OutflowState(float fT, float fRefPressure, float fFirst, float fSecond, float fArea,
                            float fCoef);

}  // namespace kst
