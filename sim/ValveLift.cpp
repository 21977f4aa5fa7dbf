#include "sim/ValveLift.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "base/Units.h"
#include "base/Util.h"

namespace kst {

namespace {

constexpr float kDegToRad = units::kDegToRadF;
constexpr float kRadToDeg = units::kRadToDegF;
constexpr float kInchToMm = units::kMmPerInch;
// Lobe inches to valve mm for the 1.6 rocker of a generated profile (25.4 x 1.6).
constexpr float kLobeInchToValveMm = 40.64f;
// Valve mm to lobe inches for that rocker: 1 / (25.4 x 1.6).
constexpr float kValveMmToLobeInch = 0.024606299f;
constexpr float kGeneratedRocker = 1.6f;
constexpr float kBaseCircleRadius = 0.55032f;  // in
constexpr float kShutLift = 1e-6f;             // m, what a shut valve reports
// The last entry a generated profile may lift: entries 0 and 360 are the same
// cam angle and stay shut.
constexpr int kLastOpenEntry = CValveLift::kTableEntries - 2;

}  // namespace

CValveLift::CValveLift() = default;

CValveLift::CValveLift(float fLash, float fRockerRatio, float fMaxLift, float fOpenAngle,
                       float fCloseAngle, float fCenterAngle, int nProfileKind, int nRollerLifter,
                       float fRampRate, const float* pProfile) {
    Init(fLash, fRockerRatio, fMaxLift, fOpenAngle, fCloseAngle, fCenterAngle, nProfileKind,
         nRollerLifter, fRampRate, pProfile);
}

std::uint16_t CValveLift::Init(float fLash, float fRockerRatio, float fMaxLift, float fOpenAngle,
                               float fCloseAngle, float fCenterAngle, int nProfileKind,
                               int nRollerLifter, float fRampRate, const float* pProfile) {
    m_fLash = fLash;
    m_fRockerRatio = fRockerRatio;
    m_fMaxLift = fMaxLift;
    m_fOpenAngle = fOpenAngle;
    m_fCloseAngle = fCloseAngle;
    m_fCenterAngle = fCenterAngle;
    m_nProfileKind = nProfileKind;
    m_nRollerLifter = nRollerLifter;
    m_fRampRate = fRampRate;
    m_fPhase = 0.0f;
    m_fStartIndex = -1.0f;
    m_fEndIndex = -1.0f;
    m_nStatus = kStatusOk;
    // A second Init must not keep lifts of the first one beyond the new lobe.
    m_afLift.fill(0.0f);

    if (m_nProfileKind == kGenerateProfile) {
        BuildDefaultProfile();
        return m_nStatus;
    }
    KST_ASSERT(pProfile != nullptr);
    LoadProfile(pProfile);
    m_nStatus = SetEventsFromProfile();
    return m_nStatus;
}

float CValveLift::GetTableEntry(int i) const {
    KST_ASSERT(i >= 0 && i < kTableEntries);
    return m_afLift[static_cast<std::size_t>(i)];
}

void CValveLift::LoadProfile(const float* pProfile) {
    for (int i = 0; i < kProfileEntries; ++i) m_afLift[i] = pProfile[i] * kInchToMm;
    m_afLift[kProfileEntries] = m_afLift[0];
}

std::uint16_t CValveLift::SetEventsFromProfile() {
    // A rocker ratio that is not positive has no lash threshold; a table that
    // never crosses it has no events. Both end the run with a status: the
    // values come from the user's cam and can be anything.
    if (!(m_fRockerRatio > 0.0f) || !std::isfinite(m_fRockerRatio)) return kStatusNoCrossing;
    const float c = m_fLash / m_fRockerRatio;  // lobe lift at which the valve starts to move
    const auto& t = m_afLift;

    for (int i = 1; i < kProfileEntries; ++i) {
        if (t[i] <= c && c < t[i + 1]) {
            m_fStartIndex = static_cast<float>(i) + (c - t[i]) / (t[i + 1] - t[i]);
            break;
        }
    }
    if (m_fStartIndex < 0.0f) return kStatusNoCrossing;

    for (int i = 1; i < kProfileEntries; ++i) {
        if (t[i + 1] <= c && c < t[i]) {
            m_fEndIndex = static_cast<float>(i) + (t[i] - c) / (t[i] - t[i + 1]);
            break;
        }
    }
    if (m_fEndIndex < 0.0f) return kStatusNoCrossing;

    m_fOpenAngle = NormalizeCrankAngle(2.0f * m_fStartIndex + m_fPhase + m_fCenterAngle - 360.0f);
    m_fCloseAngle = NormalizeCrankAngle(2.0f * m_fEndIndex + m_fPhase + m_fCenterAngle - 360.0f);
    return kStatusOk;
}

// Symmetric three-arc cam, lengths in inches of lobe: a base circle of radius
// r_b, two flank arcs of radius A whose centres lie E = A - r_b behind the cam
// centre (so they leave the base circle tangentially), and a nose arc of
// radius R centred M from the cam centre on the lobe axis, whose tip reaches
// F = r_b + lobe lift. The flank radius grows with the lifter ramp rate.
// Stored values are valve lift in mm for a 1.6 rocker.
//
// Guards, because lift, ramp and duration inside their records' limits can
// describe a cam that has no tangent nose: the tangency cosine k is kept in
// -1..1 (no root of a negative number), the flank count n in 0..G/2 (no flank
// overlap and no write before entry 1), G below entry 360, and every stored
// lift in 0..maximum lift. When no nose arc fits (its centre is not finite)
// the two flanks meet on the lobe axis.
void CValveLift::BuildDefaultProfile() {
    m_fRockerRatio = kGeneratedRocker;
    m_fLash = 0.0f;
    m_fStartIndex = 1.0f;

    const float rb = kBaseCircleRadius;
    const float A = std::pow(m_fRampRate, 0.465f) + 0.4f;
    const float E = A - rb;
    const float F = m_fMaxLift * kValveMmToLobeInch + rb;

    // A valve event that runs through 720/0 still has a positive duration.
    float fDuration = m_fCloseAngle - m_fOpenAngle;
    if (fDuration < 0.0f) fDuration += 720.0f;
    const float g = fDuration * 0.5f;  // cam degrees
    const float h = g * 0.5f;
    const float L = 2.0f * E * std::cos(units::kPiF - h * kDegToRad);
    const float M = (F * L - (F * F + E * E - A * A)) / (2.0f * A - 2.0f * F + L);
    const float R = F - M;

    int G =
        std::isfinite(g) ? static_cast<int>(std::min(g, static_cast<float>(kLastOpenEntry))) : 0;
    G = std::max(G, 0);
    const int nHalf = G / 2;

    int n = nHalf;
    if (std::isfinite(M) && std::isfinite(R)) {
        float k = ((A - M) * (A - M) + E * E - R * R) / (2.0f * E * (A - M));
        if (std::isfinite(k)) {
            k = std::clamp(k, -1.0f, 1.0f);
            // acos(k) is atan(sqrt(1 - k^2) / k) for 0 < k <= 1 and stays the
            // tangency angle (0..180 degrees) for k <= 0.
            const float phi = std::acos(k) * kRadToDeg;
            n = std::min(static_cast<int>(phi), nHalf);
        }
    }

    const float fMaxMm = (m_fMaxLift > 0.0f && std::isfinite(m_fMaxLift)) ? m_fMaxLift : 0.0f;
    auto store = [&](int i, float fLobeInch) {
        float fMm = (fLobeInch - rb) * kLobeInchToValveMm;
        if (!std::isfinite(fMm)) fMm = 0.0f;
        m_afLift[static_cast<std::size_t>(i)] = std::clamp(fMm, 0.0f, fMaxMm);
    };
    for (int i = 1; i <= n; ++i) {
        const float fFlank = A - E * std::cos(static_cast<float>(i) * kDegToRad);
        store(i, fFlank);
        store(G + 1 - i, fFlank);
    }
    for (int i = n + 1; i <= G - n; ++i)
        store(i, M + R * std::cos((h - static_cast<float>(i)) * kDegToRad));
    m_afLift[kTableEntries - 1] = m_afLift[0];
}

float CValveLift::LiftAt(float fCrankAngle) const {
    // The cycle repeats every 720 degrees, so an angle a cycle away reads the
    // same cam position; only a non-finite angle is a broken caller.
    KST_ASSERT(std::isfinite(fCrankAngle));
    if (fCrankAngle < 0.0f || fCrankAngle > 720.0f) fCrankAngle = NormalizeCrankAngle(fCrankAngle);

    // Table position, wrapped into 0..360 both ways: an angle before the
    // opening angle (a window that runs through 720/0) gives a negative one.
    float c = (fCrankAngle - m_fOpenAngle) * 0.5f + m_fStartIndex;
    constexpr float kCycle = static_cast<float>(kProfileEntries);
    if (c < 0.0f || c >= kCycle) {
        c = std::fmod(c, kCycle);
        if (c < 0.0f) c += kCycle;
        if (!(c >= 0.0f && c < kCycle)) c = 0.0f;  // -tiny + 360 rounds to 360; NaN
    }
    const int j = std::min(static_cast<int>(c), kProfileEntries - 1);
    const float y0 = m_afLift[static_cast<std::size_t>(j)];
    const float y1 = m_afLift[static_cast<std::size_t>(j + 1)];  // entry 360 mirrors entry 0
    float fLift = y0 + (c - static_cast<float>(j)) * (y1 - y0);

    if (m_nProfileKind != kGenerateProfile && m_nProfileKind != kValveLiftTable)
        fLift = m_fRockerRatio * fLift - m_fLash;

    const float fMetres = fLift * 0.001f;
    return fMetres < 0.0f ? kShutLift : fMetres;
}

}  // namespace kst
