#include "cam/LiftProfile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/SpecUnits.h"

namespace kst {

namespace {

void ZeroPoints(LiftProfile& p) {
    p.lift.fill(0.0f);
    p.angle.fill(0.0f);
}

}  // namespace

bool ComputeLiftProfile(LiftProfile& p, int liftUnits) {
    ZeroPoints(p);
    const float thetaO = p.openAngle;
    const float thetaC = p.closeAngle;
    const float l = p.maxLift;
    if (!std::isfinite(thetaO) || !std::isfinite(thetaC) || !std::isfinite(l) ||
        !std::isfinite(p.rampRate))
        return false;
    if (!(thetaC > thetaO) || !(l > 0.0f)) return false;
    if (liftUnits != kUnitInch && liftUnits != kUnitMillimeter) return false;
    if (p.timingMethod != 1 && p.timingMethod != 2) return false;

    const float pi = std::numbers::pi_v<float>;
    const float r = std::clamp(p.rampRate, 1.0f, 6.0f);
    const float d = thetaC - thetaO;

    // Lift period T, starting at u and ending at v; o is the angle from the
    // seat to the 0.050-inch point (0 for seat-to-seat timing).
    float t = d;
    float o = 0.0f;
    float u = thetaO;
    if (p.timingMethod == 2) {
        // The raised cosine reaches k/2 (0.050 in) where cos = 1 - k/L.
        const double k = liftUnits == kUnitInch ? 0.1 : 2.54;
        const double c = 1.0 - k / static_cast<double>(l);
        if (c <= -1.0) return false;  // the lobe never rises past 0.050 in
        const double alpha = std::acos(c);
        const double period =
            static_cast<double>(d) * std::numbers::pi / (std::numbers::pi - alpha);
        if (!std::isfinite(period) || period > kMaxLiftPeriod) return false;
        t = static_cast<float>(period);
        o = (t - d) * 0.5f;
        u = thetaO - o;
    }
    const float m = t - o;
    const float v = t + u;

    // Ramp-rate shape term: -0.1 L at rate 1, 0 at 3.5, +0.1 L at 6.
    const float b = ((2.0f * l / 5.0f) * (r - 1.0f) - l) * 0.1f;
    const float delta = t * 0.025f;
    for (int i = 0; i < LiftProfile::kPoints; ++i) {
        const float s = static_cast<float>(i) * delta;
        if (i == 0 || i == LiftProfile::kPoints - 1) {
            p.angle[i] = i == 0 ? u : v;
            p.lift[i] = 0.0f;
            continue;
        }
        float j = 0.0f;
        if (p.timingMethod == 1) j = b / 2.0f * (1.0f - std::cos(4.0f * pi * s / t));
        else if (s > o && s < m) j = b / 2.0f * (1.0f - std::cos(4.0f * pi * (s - o) / d));
        p.angle[i] = u + s;
        p.lift[i] = l / 2.0f * (1.0f - std::cos(2.0f * pi * s / t)) + j;
    }
    return true;
}

}  // namespace kst
