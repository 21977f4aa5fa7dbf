// The fixed-grid model's terms: gas properties, cam curves, port flow,
// closed-form wave constants, burn and friction. Each is a pure function of
// its arguments (or of the inputs), so each is tested on its own.

#include <algorithm>
#include <cmath>

#include "base/Units.h"
#include "sim/EngKest.h"

namespace kst {

namespace {

constexpr float kDegToRad = units::kDegToRadF;
constexpr float kBaseCircle = 0.55032f;  // in, base-circle radius of the model's lobe
constexpr float kRocker = 1.5f;          // valve lift per lobe lift of the model's lobe
// Choked flow: below this downstream/upstream ratio (1 / 1.892) the
// throat is sonic and the flow no longer grows with the pressure ratio.
constexpr float kCriticalRatio = 1.0f / 1.892f;
constexpr float kPsiPerInHg = 1.0f / units::kInHgPerPsi;

}  // namespace

// --- gas ---------------------------------------------------------------------

float CEngKest::InternalEnergy(float t) {
    return t *
           (0.16528f + t * (5.198e-6f + t * (3.9016e-9f + t * (-9.3632e-13f + t * 6.3156e-17f))));
}

float CEngKest::SpecificHeat(float t) {
    return 0.16528f + t * (1.0396e-5f + t * (1.17048e-8f + t * (-3.74528e-12f + t * 3.1578e-16f)));
}

float CEngKest::FlowFunction(float r) {
    if (r < kCriticalRatio) r = kCriticalRatio;
    if (r >= 1.0f) return 0.0f;
    return 5.0f * (std::pow(r, 1.428f) - std::pow(r, 1.714f));
}

float CEngKest::BurnRate(float fTheta) {
    if (fTheta <= 710.0f || fTheta >= 770.0f) return 0.0f;
    return std::sin((fTheta - 710.0f) * 0.05235988f) * 0.02617994f;
}

// --- cams --------------------------------------------------------------------

void CEngKest::LifterTerms(float d, float& h, float& b) {
    if (d >= 1.0f && d < 2.0f) {
        h = 34.0f - 7.0f * (d - 1.0f);
        b = 1.46f + 0.04f * (d - 1.0f);
    } else if (d >= 2.0f && d < 3.0f) {
        h = 27.0f - 6.0f * (d - 2.0f);
        b = 1.5f + 0.04f * (d - 2.0f);
    } else if (d >= 3.0f && d < 4.0f) {
        h = 21.0f - 3.0f * (d - 3.0f);
        b = 1.54f + 0.04f * (d - 3.0f);
    } else if (d >= 4.0f && d < 5.0f) {
        h = 18.0f - 2.0f * (d - 4.0f);
        b = 1.58f + 0.04f * (d - 4.0f);
    } else {
        h = 16.0f - (d - 5.0f);
        b = 1.62f + 0.04f * (d - 5.0f);
    }
}

int CEngKest::FitLiftCurve(float fOpen, float fClose, float fMaxLift, float fBaseLift,
                           FixedGridLiftCurve& out) {
    out = FixedGridLiftCurve{};
    out.fOpen = fOpen;
    out.fClose = fClose;
    out.fMaxLift = fMaxLift;
    out.fBaseLift = fBaseLift;
    // D is half the event in crank degrees; D x pi/360 is the half cam angle
    // between the opening flank's start and the nose.
    const float d = 0.5f * (fClose - fOpen);
    const float v = fMaxLift * 0.6666667f + kBaseCircle;  // nose tip from the cam centre
    const float w = fBaseLift - kBaseCircle;              // flank arc centre's offset
    const float c = std::cos(units::kPiF - d * 0.008726646f);
    const float b = fBaseLift;
    const float h =
        (2.0f * c * w * v - (v * v + w * w - b * b)) / (2.0f * b - 2.0f * v + 2.0f * c * w);
    const float g = ((b - h) * (b - h) + w * w - (v - h) * (v - h)) / (2.0f * w * (b - h));
    if (!(std::fabs(g) <= 1.0f) || !std::isfinite(h)) return 1;
    out.fRamp = std::atan2(std::sqrt(1.0f - g * g) / g, 1.0f) * 57.295776f;
    out.fCentre = 0.5f * d;
    out.fFlankEnd = 2.0f * out.fCentre - out.fRamp;
    out.fAmplitude = v - h;
    out.fNoseBase = h;
    // A ramp that ends before it starts or past the nose leaves no curve; a
    // nose circle wider than its reach (v - h < 0) would lift the flanks
    // above the nose, past the cam's maximum lift.
    if (!(out.fRamp > 0.0f) || !(out.fRamp < out.fCentre) || !(out.fAmplitude >= 0.0f)) return 1;
    return 0;
}

float CEngKest::Lift(const FixedGridLiftCurve& c, float fTheta) {
    const float delta = (fTheta - c.fOpen) * 0.5f;  // cam degrees
    if (!(delta > 0.0f) || delta >= 2.0f * c.fCentre) return 0.0f;
    const float b = c.fBaseLift;
    float lift;
    if (delta < c.fRamp) {
        lift = (b - std::cos(delta * kDegToRad) * (b - kBaseCircle) - kBaseCircle) * kRocker;
    } else if (delta <= c.fFlankEnd) {
        lift =
            (std::cos((c.fCentre - delta) * kDegToRad) * c.fAmplitude + c.fNoseBase - kBaseCircle) *
            kRocker;
    } else {
        lift = (b - std::cos((c.fRamp + c.fFlankEnd - delta) * kDegToRad) * (b - kBaseCircle) -
                kBaseCircle) *
               kRocker;
    }
    return lift < 0.0f ? 1e-6f : lift;
}

int CEngKest::CamSetFromCard(const EngineCamValues& cam, FixedGridCamSet& out) {
    out = FixedGridCamSet{};
    // The lifter value d is the cam's lifter ramp rate: it sets the ramp of
    // the fitted curve (base lift B) and the gap H between seat-to-seat and
    // 0.050-inch timing that such a ramp opens. A card given at 0.050 in of
    // lifter rise is widened by H on every event to the seat events the
    // curve starts and ends at; a seat-to-seat card stands as it is.
    float h = 0.0f, b = 0.0f;
    LifterTerms(cam.fLifterRampRate, h, b);
    if (cam.nTimingMethod != 2) h = 0.0f;
    out.fTimingTerm = h;
    float io = 360.0f - (cam.fIntakeOpenBtdc + h) - cam.fIntakeCenterOffset;
    float ic = 540.0f + cam.fIntakeCloseAbdc + h - cam.fIntakeCenterOffset;
    // The model's exhaust curve starts 20 degrees after the card's opening.
    float eo = 180.0f - (cam.fExhaustOpenBbdc + h) - cam.fExhaustCenterOffset + 20.0f;
    float ec = 360.0f + cam.fExhaustCloseAtdc + h - cam.fExhaustCenterOffset;
    // The lash of a solid lifter opens its valve a degree late and closes it
    // a degree early; without lash it follows the cam as a hydraulic one.
    if (cam.nLifterType == 2 || cam.nLifterType == 3 || cam.nLifterType == 11) {
        if (cam.fIntakeLash > 0.0f) {
            io += 1.0f;
            ic -= 1.0f;
        }
        if (cam.fExhaustLash > 0.0f) {
            eo += 1.0f;
            ec -= 1.0f;
        }
    }
    out.fIntakeOpen = io;
    out.fIntakeClose = ic;
    out.fExhaustOpen = eo;
    out.fExhaustClose = ec;
    if (!(ic > io) || !(ec > eo)) return 1;
    if (FitLiftCurve(io, ic, cam.fIntakeMaxLift, b, out.intake) != 0) return 1;
    if (FitLiftCurve(eo, ec, cam.fExhaustMaxLift, b, out.exhaust) != 0) return 1;
    return 0;
}

// --- ports -------------------------------------------------------------------

int CEngKest::PrepareFlowTable(const EnginePortFlow& flow, float fValveDia, bool bIntake,
                               FixedGridFlowTable& out) {
    out = FixedGridFlowTable{};
    constexpr int kMax = FixedGridFlowTable::kBreakpoints;
    if (!flow.bUseTable || flow.nPoints < 1) {
        // A port without measurements: the plain-port lines of the wave
        // model (coefficient 0.79 - 18.15 L intake, 0.83 - 22.415 L exhaust,
        // L in m), kept from going below 0.1 at very high lift.
        const float slope = bIntake ? 18.15f * 0.0254f : 22.415f * 0.0254f;
        const float at0 = bIntake ? 0.79f : 0.83f;
        out.nBreakpoints = kMax;
        out.afCoefficient[0] = at0;
        for (int k = 0; k < kMax; ++k) {
            const float lift = 0.1f * static_cast<float>(k + 1);
            out.afLift[static_cast<std::size_t>(k)] = lift;
            out.afCoefficient[static_cast<std::size_t>(k + 1)] = std::max(at0 - slope * lift, 0.1f);
        }
        return 0;
    }
    const float d = flow.fTestDiameter > 0.0f ? flow.fTestDiameter : fValveDia;
    if (!(d > 0.0f) || !(flow.fTestPressure > 0.0f) || !std::isfinite(flow.fTestPressure)) return 1;
    // Measured points in lift order; a lift measured twice keeps its larger flow.
    const int n = std::min(flow.nPoints, EnginePortFlow::kMaxPoints);
    std::array<float, EnginePortFlow::kMaxPoints> lift{}, cfm{};
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const float l = flow.afLift[static_cast<std::size_t>(i)];
        const float f = flow.afFlow[static_cast<std::size_t>(i)];
        if (!(l > 0.0f) || !(f > 0.0f) || !std::isfinite(l) || !std::isfinite(f)) return 1;
        int j = m;
        while (j > 0 && lift[static_cast<std::size_t>(j - 1)] > l) --j;
        if (j > 0 && lift[static_cast<std::size_t>(j - 1)] == l) {
            cfm[static_cast<std::size_t>(j - 1)] =
                std::max(cfm[static_cast<std::size_t>(j - 1)], f);
            continue;
        }
        for (int k = m; k > j; --k) {
            lift[static_cast<std::size_t>(k)] = lift[static_cast<std::size_t>(k - 1)];
            cfm[static_cast<std::size_t>(k)] = cfm[static_cast<std::size_t>(k - 1)];
        }
        lift[static_cast<std::size_t>(j)] = l;
        cfm[static_cast<std::size_t>(j)] = f;
        ++m;
    }
    // Curtain coefficient: the measured flow over the ideal flow through the
    // curtain pi d L at the bench depression (inches of water).
    const float ideal = std::sqrt(flow.fTestPressure * 423.943f) * (d / 12.0f) * 618.26544f;
    auto coefficient = [&](int i) {
        return cfm[static_cast<std::size_t>(i)] /
               (ideal * lift[static_cast<std::size_t>(i)] / 12.0f);
    };
    if (m <= kMax) {
        out.nBreakpoints = m;
        for (int k = 0; k < m; ++k) {
            out.afLift[static_cast<std::size_t>(k)] = lift[static_cast<std::size_t>(k)];
            out.afCoefficient[static_cast<std::size_t>(k + 1)] = coefficient(k);
        }
    } else {
        // Longer tables are read at ten evenly spaced lifts.
        out.nBreakpoints = kMax;
        const float first = lift[0], last = lift[static_cast<std::size_t>(m - 1)];
        int j = 0;
        for (int k = 0; k < kMax; ++k) {
            const float l = first + (last - first) * static_cast<float>(k) / (kMax - 1);
            while (j < m - 2 && lift[static_cast<std::size_t>(j + 1)] < l) ++j;
            const float l0 = lift[static_cast<std::size_t>(j)],
                        l1 = lift[static_cast<std::size_t>(j + 1)];
            const float f = std::clamp((l - l0) / (l1 - l0), 0.0f, 1.0f);
            out.afLift[static_cast<std::size_t>(k)] = l;
            out.afCoefficient[static_cast<std::size_t>(k + 1)] =
                coefficient(j) + f * (coefficient(j + 1) - coefficient(j));
        }
    }
    // Below the first measured lift the flow is curtain-bound and its
    // coefficient hardly changes (Heywood, fig. 6-20): the first measured
    // coefficient holds down to zero lift.
    out.afCoefficient[0] = out.afCoefficient[1];
    return 0;
}

float CEngKest::FlowCoefficient(const FixedGridFlowTable& t, float fLift) {
    const int n = t.nBreakpoints;
    if (n <= 0) return 0.0f;
    if (!(fLift > 0.0f)) return t.afCoefficient[0];
    if (fLift < t.afLift[0])
        return t.afCoefficient[0] + (t.afCoefficient[1] - t.afCoefficient[0]) * fLift / t.afLift[0];
    for (int k = 1; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (fLift <= t.afLift[i]) {
            const float f = (fLift - t.afLift[i - 1]) / (t.afLift[i] - t.afLift[i - 1]);
            return t.afCoefficient[i] + f * (t.afCoefficient[i + 1] - t.afCoefficient[i]);
        }
    }
    // Past the last measured lift the port, not the curtain, sets the flow:
    // it stays at the last measured flow.
    const auto last = static_cast<std::size_t>(n - 1);
    return t.afCoefficient[last + 1] * t.afLift[last] / fLift;
}

float CEngKest::IntakeRatioCoefficient(float t, float u) {
    constexpr float kKnee = 1.8929f;
    if (u < kKnee) {
        t = t + (1.0f - t) * (u - 1.0f) * (t - 0.1f) * 0.78396237f;
    } else {
        // At the knee both branches meet at t + 0.7 (1 - t)(t - 0.1).
        const float k = kKnee / u;
        t = (1.0f - t) * (1.0f - k * k) * (0.27f - 0.1f * t) + t + (1.0f - t) * (t - 0.1f) * 0.7f;
    }
    return std::clamp(t, 0.43f, 1.0f);
}

// --- closed-form wave terms ------------------------------------------------------

FixedGridExhaust CEngKest::ExhaustConstants(int nCode, float fRpm, float fHeaderLength) {
    // Per exhaust system code 1 .. 10, from stock manifolds with mufflers and
    // a catalyst to large stepped headers run open:
    // - base pressure: the level the wave rides on, set by the restriction
    //   of mufflers and catalyst. The levels are inches of mercury absolute
    //   (29.5, small-tube headers with mufflers and a catalyst, is one
    //   atmosphere; stock manifolds hold 37, a quarter above); read as psia
    //   they would hold every exhaust at two to two and a half atmospheres
    //   at idle, pushing exhaust out through the carburettor of any cam with
    //   a long overlap. The free-flowing systems' levels below one
    //   atmosphere (down to 19.2 for open large tubes) hold only where the
    //   blowdown half of the wave keeps the mean port pressure at the
    //   atmosphere or above (ExhaustLevel);
    // - wave factor: the share of the blowdown wave that returns as suction
    //   at the overlap (larger for open, equal-length primaries);
    // - tuning RPM: where that suction meets the overlap;
    // - exponent: how fast the wave grows with RPM (a restrictive system
    //   stores the blowdown and rises faster);
    // - knee (psi): the largest intake ram amplitude the system lets the
    //   cylinder use (a restrictive exhaust leaves a residual that no ram
    //   pressure can push out).
    struct Row {
        float fBase, fFactor, fTuning, fExponent, fKnee;
    };
    static constexpr Row kRows[10] = {
        {37.0f, 0.30f, 4000.0f, 1.07f, 5.0f},   // 1 stock manifolds, mufflers, catalyst
        {34.0f, 0.33f, 4200.0f, 1.06f, 5.0f},   // 2 performance manifolds, mufflers, catalyst
        {32.0f, 0.36f, 4400.0f, 1.05f, 6.0f},   // 3 performance manifolds, mufflers
        {29.5f, 0.45f, 5200.0f, 1.03f, 7.0f},   // 4 small-tube headers, mufflers, catalyst
        {26.5f, 0.48f, 5400.0f, 1.01f, 7.0f},   // 5 small-tube headers, mufflers
        {23.5f, 0.52f, 5600.0f, 0.99f, 8.0f},   // 6 small-tube headers, open
        {28.7f, 0.50f, 5600.0f, 1.02f, 8.0f},   // 7 large-tube headers, mufflers, catalyst
        {23.5f, 0.54f, 5800.0f, 0.99f, 9.0f},   // 8 large-tube headers, mufflers
        {19.2f, 0.58f, 6000.0f, 0.97f, 9.0f},   // 9 large-tube headers, open
        {19.2f, 0.60f, 6200.0f, 0.95f, 12.0f},  // 10 large stepped headers, open
    };
    const int code = std::clamp(nCode, 1, 10);
    const Row& r = kRows[code - 1];
    FixedGridExhaust e;
    float base = r.fBase;
    if (code == 10) {
        // The step in the primaries adds a second, later suction wave whose
        // share grows with speed: the level falls from 21.7 inHg by 0.4 per
        // 1000 rpm (19.3 at 6000, about the plain large tube's), down to 16.
        base = std::max(21.7f - fRpm * 0.0004f, 16.0f);
    }
    e.fBasePressure = base * kPsiPerInHg;
    e.fWaveFactor = r.fFactor;
    e.fExponent = r.fExponent;
    e.fAmplitudeKnee = r.fKnee;
    e.fTuningRpm = r.fTuning;
    if (code >= 4 && fHeaderLength > 0.0f) {
        // Headers: the wave's round trip grows with the primary's length, so
        // the tuning speed goes as 1/L about the 30 in primaries the codes
        // describe, within the 4000 .. 6200 rpm the codes span.
        e.fTuningRpm = std::clamp(r.fTuning * 30.0f / fHeaderLength, 4000.0f, 6200.0f);
    }
    return e;
}

float CEngKest::ExhaustWave(const FixedGridExhaust& e, float fRpm, float fOpen, float fTheta) {
    // The blowdown half-wave (doubled), the suction half scaled by the
    // code's wave factor, then the decaying reflections (0.8).
    const float amplitude = std::pow(fRpm, e.fExponent) * 0.0013332f;
    const float phase = 270.0f / std::max(360.0f - fOpen, 1.0f) * e.fTuningRpm / fRpm;
    const float k = phase * (fTheta - fOpen);
    const float f = k < 180.0f ? 2.0f : (k < 360.0f ? e.fWaveFactor : 0.8f);
    return amplitude * std::sin(k * kDegToRad) * f;
}

float CEngKest::ExhaustLevel(const FixedGridExhaust& e, float fRpm, float fOpen, float fClose,
                             float fStep) {
    // Every system ends at the atmosphere, and gas that flows out through it
    // cannot have a mean pressure below where it goes: a header scavenges by
    // the suction half of its wave, not by a lower mean. The mean is taken
    // over the crank steps the cycle sees the valve open.
    float sum = 0.0f;
    int n = 0;
    if (fStep > 0.0f) {
        for (float theta = fOpen + fStep; theta < fClose; theta += fStep, ++n)
            sum += ExhaustWave(e, fRpm, fOpen, theta);
    }
    const float mean = n > 0 ? sum / static_cast<float>(n) : 0.0f;
    return std::max(e.fBasePressure, kAtmospherePsia - mean);
}

float CEngKest::TuningAmplitude(int nType, float fRpm, float fRunnerLength) {
    // Ram amplitude (psi) by manifold code at the runner's tuned speed: the
    // longer, larger and more separate the runners, the stronger the pulse
    // that reaches the valve before it closes.
    static constexpr float kPeak[33] = {
        1.0f,                     // 0: unknown
        1.2f, 1.1f, 1.0f,         // 1-3 single plane
        0.8f, 0.7f, 0.75f, 0.9f,  // 4-7 dual plane (5 std, 6 high flow, 7 high torque)
        1.6f, 1.5f, 1.4f,         // 8-10 tunnel ram
        2.2f, 1.6f, 1.7f,         // 11 tuned port, 12-13 composite long runner
        0.6f, 0.5f, 0.4f,         // 14-16 non-tuned
        2.0f, 1.9f, 1.7f,         // 17-19 long tubing, common plenum
        1.8f, 2.0f, 2.2f,  2.4f,  // 20-23 tuned runner, short to long
        1.8f, 1.9f, 1.6f,  1.7f,  // 24-27 short and standard runners, large and factory plenum
        2.0f, 2.2f, 1.8f,  2.0f,  // 28-31 stacks without plenum
        2.0f,                     // 32 individual runners with carburettors
    };
    // Resonance of the runner (16 entries): the share of the peak amplitude
    // against the RPM over the tuned RPM, 0.25 to 2.125 in steps of 0.125.
    static constexpr float kShape[16] = {0.10f, 0.15f, 0.25f, 0.40f, 0.62f, 0.88f, 1.00f, 0.92f,
                                         0.75f, 0.58f, 0.45f, 0.36f, 0.30f, 0.26f, 0.23f, 0.21f};
    const float peak = kPeak[(nType >= 1 && nType <= 32) ? nType : 0];
    // A runner rams best where its quarter-wave resonance a / (4 L) rings
    // about 3.4 times per crank revolution (a = 1130 ft/s): 60000 / L rpm,
    // which puts 10 in runners near 6000 rpm and 20 in runners near 3000,
    // where dynamometer practice finds them.
    const float tuned = 60000.0f / std::max(fRunnerLength, 2.0f);
    const float x = (fRpm / tuned - 0.25f) / 0.125f;
    if (!(x > 0.0f)) return peak * kShape[0];
    if (x >= 15.0f) return peak * kShape[15];
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return peak * (kShape[i] + f * (kShape[i + 1] - kShape[i]));
}

// --- friction ----------------------------------------------------------------

float CEngKest::FrictionMep(float fRpm) const {
    const FixedGridInputs& in = m_in;
    const float rod = std::max(in.fRodLength, 0.1f);
    const float ratio = in.fStroke * 0.5f / rod;
    // The further factor: the pin offset over the rod length, the tilt it
    // gives the rod at mid-stroke. An offset toward the thrust side (zero or
    // positive) is counted against the rod angle's side load, one the other
    // way relieves it.
    const float offset = std::fabs(in.fPinOffset) / rod;
    const float scale = in.fPinOffset >= 0.0f ? 1.0f + 0.5f * offset : 1.0f - 0.5f * offset;
    float sum = 0.0f;
    for (int deg = 0; deg <= 180; ++deg) {
        const float s = std::sin(static_cast<float>(deg) * kDegToRad) * ratio;
        sum += scale / std::sqrt(std::max(1.0f - s * s, 1e-6f));
    }
    // The size term: 0.025 psi per cubic inch of the whole displacement.
    const float displacement =
        static_cast<float>(in.nCylinders) * in.fBore * in.fBore * in.fStroke * 0.7853982f;
    const float s = fRpm * in.fStroke * 0.17241378f;
    return (s * 6.5476e-7f + 0.0030476f) * s + sum * 0.001f + displacement * 0.025f +
           fRpm * 0.000475f * (in.fCompressionRatio - 5.0f) * 0.068947576f;
}

}  // namespace kst
