#include "sim/PipeBoundary.h"

#include <algorithm>
#include <cmath>

#include "sim/EngineSource.h"
#include "sim/WaveGas.h"

namespace kst {

namespace {

using wave::kTableColumns;
using wave::kTableRows;

double Pow5(double x) {
    const double x2 = x * x;
    return x2 * x2 * x;
}
double Pow6(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2;
}
double Pow7(double x) { return Pow6(x) * x; }

// Non-dimensional with the back condition: c = 1, stagnation sound speed of
// the reservoir 1. B is the pipe-end ratio A / c sought, e the incident ratio.

// Outflow residual: pipe mass flux B^5 U against the throat's at the back
// pressure (subsonic) or at M = 1 (choked); U = 5 (e - B).
double OutflowResidual(double psi, double e, double b) {
    const double u = 5.0 * (e - b);
    const double a0sq = b * b + 0.2 * u * u;  // stagnation, isentropic in the pipe
    const double ut = std::sqrt(std::max(5.0 * (a0sq - 1.0), 0.0));
    const double astar = std::sqrt(a0sq / 1.2);
    const double throat = ut > astar ? Pow6(astar) : ut;
    return Pow5(b) * u - psi * throat;
}

// Inflow residual: throat isentropic from the reservoir at the pipe pressure
// (subsonic) or at M = 1 (choked), pipe gas mixed at constant pressure with
// the reservoir's stagnation enthalpy; u_p = 5 (B - e).
double InflowResidual(double psi, double e, double b) {
    const double up = 5.0 * (b - e);
    const double ap2 = 1.0 - 0.2 * up * up;  // pipe sound speed squared, energy equation
    if (ap2 <= 0.0) return 1e30;
    const double ut2 = 5.0 * (1.0 - b * b);
    double throat;
    if (ut2 > b * b) {
        const double astar = std::sqrt(1.0 / 1.2);
        throat = Pow6(astar);
    } else {
        throat = Pow5(b) * std::sqrt(std::max(ut2, 0.0));
    }
    return psi * throat - Pow7(b) * up / ap2;
}

// The subsonic root nearest the closed-end value B = e: step from e toward 1
// until the residual changes sign, then bisect.
template <class F>
double NearestRoot(F f, double e) {
    const int kSteps = 400;
    double prev = e;
    double fprev = f(e);
    for (int i = 1; i <= kSteps; ++i) {
        const double b = e + (1.0 - e) * i / kSteps;
        const double fb = f(b);
        if ((fb >= 0.0) != (fprev >= 0.0)) {
            double lo = prev, hi = b, flo = fprev;
            for (int k = 0; k < 80; ++k) {
                const double mid = 0.5 * (lo + hi);
                const double fm = f(mid);
                if ((fm >= 0.0) == (flo >= 0.0)) {
                    lo = mid;
                    flo = fm;
                } else {
                    hi = mid;
                }
            }
            return 0.5 * (lo + hi);
        }
        prev = b;
        fprev = fb;
    }
    return 1.0;
}

CPipeBoundary::Table BuildTable() {
    CPipeBoundary::Table t{};
    for (int g = 1; g < kTableRows; ++g) {
        // The last row stands for a nearly full opening: at psi = 1 exactly the
        // end would pass any outflow without a pressure change.
        double psi = (g - 1) * 0.05;
        if (g == kTableRows - 1) psi = 0.99;
        for (int f = 1; f < kTableColumns; ++f) {
            const double e = 0.6 + 0.02 * (f - 1);
            t[static_cast<std::size_t>(g)][static_cast<std::size_t>(f)] =
                static_cast<float>(CPipeBoundary::SteadyFlowEntry(psi, e));
        }
    }
    return t;
}

}  // namespace

double CPipeBoundary::SteadyFlowEntry(double psi, double e) {
    if (psi <= 0.0) return e;                   // closed end: reflects unchanged
    if (std::fabs(e - 1.0) < 1e-9) return 1.0;  // no pressure difference, no flow
    if (e > 1.0) return NearestRoot([&](double b) { return OutflowResidual(psi, e, b); }, e);
    return NearestRoot([&](double b) { return InflowResidual(psi, e, b); }, e);
}

const CPipeBoundary::Table& CPipeBoundary::BoundaryTable() {
    static const Table table = BuildTable();
    return table;
}

float CPipeBoundary::BackSoundRatio(float fBackPressure) {
    return std::pow(fBackPressure * 9.869232e-6f, 1.0f / 7.0f);
}

float CPipeBoundary::ValveBoundary(float x, float fBackPressure, float fPsi,
                                   std::uint16_t& nStatus) {
    return ValveBoundaryC(x, BackSoundRatio(fBackPressure), fPsi, nStatus);
}

float CPipeBoundary::AreaJunctionC(float a, float b, float fPhi, float& fSoundRatio) {
    const float d = (a + 1.0f) * 0.5f;
    const float e = (b + 1.0f) * 0.5f;
    const float lambdaNext = 2.0f * (2.0f * d - e * (1.0f - fPhi)) / (fPhi + 1.0f) - 1.0f;
    const float betaBack = 2.0f * (2.0f * e * fPhi + d * (1.0f - fPhi)) / (fPhi + 1.0f) - 1.0f;
    fSoundRatio = (a + betaBack) * 0.5f;
    return lambdaNext;
}

float CPipeBoundary::AreaJunction(float a, float b, float fPhi, float& fPressure) {
    float aj = 0.0f;
    const float lambdaNext = AreaJunctionC(a, b, fPhi, aj);
    const float aj2 = aj * aj;
    fPressure = aj2 * aj2 * aj2 * aj * wave::kRefPressure;
    return lambdaNext;
}

void CPortFlowTable::Prepare(const EnginePortFlow& flow, bool bIntake) {
    m_bIntake = bIntake;
    m_bUseTable = flow.bUseTable;
    m_afLift.fill(0.0f);
    m_afCoef.fill(0.0f);
    m_afCoef[0] = 0.5f;
    m_nPoints = 1;
    if (!m_bUseTable) return;
    const float c =
        std::sqrt(flow.fTestPressure * 423.943f) * (flow.fTestDiameter / 12.0f) * 618.26544f;
    const int n = std::clamp(flow.nPoints, 0, EnginePortFlow::kMaxPoints);
    for (int i = 0; i < n; ++i) {
        const float lift = flow.afLift[static_cast<std::size_t>(i)];
        const float cfm = flow.afFlow[static_cast<std::size_t>(i)];
        // Points must rise in lift; anything else cannot be interpolated.
        if (!(lift > 0.0f && cfm > 0.0f && c > 0.0f)) continue;
        if (lift <= m_afLift[static_cast<std::size_t>(m_nPoints - 1)]) continue;
        m_afLift[static_cast<std::size_t>(m_nPoints)] = lift;
        m_afCoef[static_cast<std::size_t>(m_nPoints)] = cfm / (c * lift / 12.0f);
        ++m_nPoints;
    }
    if (m_nPoints < 2) m_bUseTable = false;  // nothing measured: the default line
}

float CPortFlowTable::Coefficient(float fLiftM) const {
    if (!m_bUseTable) return m_bIntake ? 0.79f - 18.15f * fLiftM : 0.83f - 22.415f * fLiftM;
    const float lift = fLiftM * 39.37f;
    for (int i = 1; i < m_nPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (m_afLift[k] > lift) {
            const float t = (lift - m_afLift[k - 1]) / (m_afLift[k] - m_afLift[k - 1]);
            return m_afCoef[k - 1] + t * (m_afCoef[k] - m_afCoef[k - 1]);
        }
    }
    return m_afCoef[static_cast<std::size_t>(m_nPoints - 1)];
}

ValveFlowState InflowState(float fT, float fUpPressure, float fLambda, float fBeta, float fArea,
                           float fCoef) {
    const float a = (fLambda + fBeta) * 0.5f;
    const float g = 1.4506f - 0.00016384f * fT + 5.8378e-8f * fT * fT - 7.3897e-12f * fT * fT * fT;
    ValveFlowState s;
    // Static enthalpy of the charge at the valve, whose temperature is the
    // intake's times A^2.
    s.fEnthalpy = CWaveGas::FreshEnthalpy(fT * a * a);
    s.fVelocity = std::sqrt(g * wave::kGasR * fT) * (fBeta - fLambda) / (g - 1.0f);
    const float a5 = a * a * a * a * a;
    s.fMassFlow = a5 * fUpPressure / (wave::kGasR * fT) * s.fVelocity * fArea * fCoef;
    return s;
}

ValveFlowState OutflowState(float fT, float fRefPressure, float fFirst, float fSecond, float fArea,
                            float fCoef) {
    const float a = (fFirst + fSecond) * 0.5f;
    const float g = 1.4221f - 0.00018752f * fT + 6.9668e-8f * fT * fT - 9.099e-12f * fT * fT * fT;
    const float tr = fT / (a * a);
    ValveFlowState s;
    // Cylinder gas: the integral of c_p = c_v + R, u + R T.
    s.fEnthalpy = CWaveGas::Enthalpy(fT);
    s.fVelocity = std::sqrt(g * wave::kGasR * tr) * (fFirst - fSecond) / (g - 1.0f);
    const float a5 = a * a * a * a * a;
    s.fMassFlow = a5 * fRefPressure / (wave::kGasR * tr) * s.fVelocity * fArea * fCoef;
    return s;
}

}  // namespace kst
