#include "sim/EngKestCylinder.h"

#include <algorithm>
#include <cmath>

#include "sim/EngKestThermo.h"

namespace kst {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;
}  // namespace

void CEngKestCylinder::SetGeometry(double fBore, double fStroke, double fRod, double fPinOffset,
                                   double fCompressionRatio) {
    m_fBore = fBore;
    m_fCrankRadius = 0.5 * fStroke;
    m_fRod = std::max(fRod, m_fCrankRadius + std::fabs(fPinOffset) + 1e-4);
    m_fPinOffset = fPinOffset;
    m_fPistonArea = 0.25 * kPi * fBore * fBore;
    m_fSwept = m_fPistonArea * fStroke;
    m_fClearance = m_fSwept / std::max(fCompressionRatio - 1.0, 1e-3);
    const double reach = m_fRod + m_fCrankRadius;
    m_fTopPosition = std::sqrt(reach * reach - fPinOffset * fPinOffset);
}

double CEngKestCylinder::PistonPosition(double fCrankDeg, double& fRate) const {
    const double phi = fCrankDeg * kRadPerDeg;
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    const double lateral = m_fCrankRadius * s - m_fPinOffset;
    const double root = std::sqrt(std::max(m_fRod * m_fRod - lateral * lateral, 1e-12));
    const double height = m_fCrankRadius * c + root;  // pin height above the crank centre
    fRate = (m_fCrankRadius * s + lateral * m_fCrankRadius * c / root) * kRadPerDeg;
    return std::max(0.0, m_fTopPosition - height);
}

double CEngKestCylinder::Volume(double fCrankDeg, double& fRate) const {
    double dx = 0.0;
    const double x = PistonPosition(fCrankDeg, dx);
    fRate = m_fPistonArea * dx;
    return m_fClearance + m_fPistonArea * x;
}

double CEngKestCylinder::Pressure(const KestGasState& gas, double fVolume) {
    return gas.fMass * kKestGasConstant * gas.fTemp / fVolume;
}

KestGasRates CEngKestCylinder::Rates(const KestGasState& gas, double fVolume, double fVolumeRate,
                                     double fHeatRate, const KestStreamRates& streams) {
    const double p = Pressure(gas, fVolume);
    const double u = KestInternalEnergy(gas.fTemp);
    const double cv = KestCv(gas.fTemp);
    // m c_v dT = dQ - p dV + sum_in m'(h_in - u) - m'_out (h - u), with h - u = R T.
    const double energy = fHeatRate - p * fVolumeRate + streams.fEnthalpyIn -
                          streams.fMassIn * u -
                          streams.fMassOut * kKestGasConstant * gas.fTemp;
    KestGasRates r;
    r.fMass = streams.fMassIn - streams.fMassOut;
    r.fTemp = energy / (gas.fMass * cv);
    // p = m R T / V, so dp/p = dm/m + dT/T - dV/V: the volume, not the mass,
    // carries the pressure.
    r.fPressure = p * (r.fMass / gas.fMass + r.fTemp / gas.fTemp - fVolumeRate / fVolume);
    return r;
}

}  // namespace kst
