#pragma once
// The valve lift curve the cam timing diagram draws: 41 points synthesised
// from a lobe's events, maximum lift and lifter ramp rate. It pictures the
// cam; it is not the lift the engine model computes.
//
// The curve is a raised cosine over the lift period with a second harmonic
// whose sign and size follow the ramp rate: a high rate (quick lifter
// acceleration) fattens the flanks, a low rate thins them; the peak stays at
// the maximum lift. With 0.050-inch timing the given events are the points of
// 0.050 in lift, so the period is widened until the cosine crosses 0.050 in
// exactly at those events.

#include <array>

namespace kst {

struct LiftProfile {
    static constexpr int kPoints = 41;

    int timingMethod = 0;     // 1 seat-to-seat, 2 0.050-inch
    float openAngle = 0.0f;   // chart crank degrees (overlap TDC at 360)
    float closeAngle = 0.0f;  // chart crank degrees
    float maxLift = 0.0f;     // in the lift record's unit
    float rampRate = 0.0f;    // 1..6
    std::array<float, kPoints> lift{};
    std::array<float, kPoints> angle{};
};

// The widest lift period drawn, crank degrees: a valve cannot stay open for
// more than one whole four-stroke cycle.
inline constexpr double kMaxLiftPeriod = 720.0;

// Fills the 41 points of `profile` for a lift in inches (unit code 5) or
// millimetres (7). Returns false, with every point zero, when the inputs give
// no curve: closing not after opening, no lift, an unknown method or unit,
// or a 0.050-inch lobe whose lift hardly exceeds 0.050 in (its period would
// grow without bound). A ramp rate outside 1..6 is taken at the nearer limit.
bool ComputeLiftProfile(LiftProfile& profile, int liftUnits);

}  // namespace kst
