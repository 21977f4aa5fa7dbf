/*
 * Derives the cylinder's fixed areas, volumes and top position once in SetGeometry, which must run
 * first because Volume is zero on the default members; Volume then scales the travel and rate from
 * PistonPosition by the piston area.
 */
#include "sim/EngKestCylinder.h"

#include <algorithm>
#include <cmath>


namespace kst {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;
}  // namespace

void CEngKestCylinder::SetGeometry(double fBore, double fStroke, double fRod, double fPinOffset,
                                   double fCompressionRatio) {
    m_fBore = fBore;
    m_fCrankRadius = 0.5 * fStroke;
    // Keeps the rod longer than the crank's largest sideways reach, offset included, so the root
    // in PistonPosition stays real at every angle.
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
    // Minus the derivative of height, since travel grows as the pin drops; the last factor turns
    // per radian into per degree.
    fRate = (m_fCrankRadius * s + lateral * m_fCrankRadius * c / root) * kRadPerDeg;
    return std::max(0.0, m_fTopPosition - height);
}

double CEngKestCylinder::Volume(double fCrankDeg, double& fRate) const {
    double dx = 0.0;
    const double x = PistonPosition(fCrankDeg, dx);
    fRate = m_fPistonArea * dx;
    return m_fClearance + m_fPistonArea * x;
}

}  // namespace kst
