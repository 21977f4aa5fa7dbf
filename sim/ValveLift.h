#pragma once
// How far one valve is open at any crank angle of the 720-degree cycle.
//
// Either a symmetric three-arc cam (base circle, two flank arcs, nose arc) is
// generated from the maximum lift, the duration and the lifter ramp rate, or a
// measured or imported profile of 360 cam degrees is taken and the opening and
// closing angles are found from where it crosses the lash.
//
// The lift table is cyclic over 360 cam degrees, one degree apart: entry 360
// always equals entry 0, and the entry after 360 is entry 1. Table entry i
// stands for crank angle 2 i + phase + centre angle - 360.

#include <array>
#include <cstdint>

namespace kst {

class CValveLift {
public:
    static constexpr int kTableEntries = 361;    // 0..360, entry 360 mirrors entry 0
    static constexpr int kProfileEntries = 360;  // values the caller's profile table holds

    // Profile kinds. Any kind other than these two is a lobe-lift table:
    // valve lift = rocker ratio x lobe lift - lash.
    static constexpr int kGenerateProfile = 0;
    static constexpr int kValveLiftTable = 4;

    // Status of Init: 0, or the run-time error message number the engine
    // model ends its run with (the profile table never crosses the lash
    // threshold upward or downward, or its rocker ratio is not positive).
    static constexpr std::uint16_t kStatusOk = 0;
    static constexpr std::uint16_t kStatusNoCrossing = 42;

    // A shut valve: zero table, kind 0, events at 0. LiftAt gives 0.
    CValveLift();

    // fLash and fMaxLift in mm; the angles in crank degrees of the model's
    // 0..720 frame; pProfile: 360 lifts in inches (lobe or valve lift as the
    // kind says), ignored and may be null when nProfileKind is 0.
    // Calls Init; GetStatus() tells whether the profile was usable.
    CValveLift(float fLash, float fRockerRatio, float fMaxLift, float fOpenAngle, float fCloseAngle,
               float fCenterAngle, int nProfileKind, int nRollerLifter, float fRampRate,
               const float* pProfile);

    // Rewrites every member and the whole table (the table starts from zero).
    // Returns the status (also kept for GetStatus).
    std::uint16_t Init(float fLash, float fRockerRatio, float fMaxLift, float fOpenAngle,
                       float fCloseAngle, float fCenterAngle, int nProfileKind, int nRollerLifter,
                       float fRampRate, const float* pProfile);

    // Valve lift in metres at a crank angle of the 0..720 cycle; angles
    // outside it are taken a whole cycle on or back (a non-finite angle is a
    // broken caller invariant). A negative lift (lobe below the lash) is
    // returned as 1e-6 m.
    float LiftAt(float fCrankAngle) const;

    std::uint16_t GetStatus() const { return m_nStatus; }
    float GetOpenAngle() const { return m_fOpenAngle; }
    float GetCloseAngle() const { return m_fCloseAngle; }
    float GetStartIndex() const { return m_fStartIndex; }
    float GetEndIndex() const { return m_fEndIndex; }
    int GetProfileKind() const { return m_nProfileKind; }
    int GetRollerLifter() const { return m_nRollerLifter; }
    float GetCenterAngle() const { return m_fCenterAngle; }
    float GetPhase() const { return m_fPhase; }
    float GetLash() const { return m_fLash; }
    float GetRockerRatio() const { return m_fRockerRatio; }
    float GetMaxLift() const { return m_fMaxLift; }
    float GetRampRate() const { return m_fRampRate; }
    // Table entry i (0..360) in mm.
    float GetTableEntry(int i) const;
    const std::array<float, kTableEntries>& GetTable() const { return m_afLift; }

    // The model reads the event angles directly after construction.
    float m_fOpenAngle = 0.0f;   // crank deg, 0..720; replaced when a profile table is used
    float m_fCloseAngle = 0.0f;  // crank deg, 0..720; replaced when a profile table is used

private:
    void BuildDefaultProfile();
    void LoadProfile(const float* pProfile);
    std::uint16_t SetEventsFromProfile();

    float m_fStartIndex = -1.0f;  // fractional table index where the valve starts to open
    float m_fEndIndex = -1.0f;    // fractional table index where it is shut again (tables only)
    int m_nProfileKind = kGenerateProfile;
    int m_nRollerLifter = 0;      // 1 roller lifters; kept, not used by the lift
    float m_fCenterAngle = 0.0f;  // crank deg that table entry 180 stands for
    float m_fPhase = 0.0f;        // crank deg, always 0
    float m_fLash = 0.0f;         // mm; 0 for a generated profile
    float m_fRockerRatio = 1.0f;  // 1.6 for a generated profile
    float m_fMaxLift = 0.0f;      // mm of valve lift
    float m_fRampRate = 1.0f;     // lifter ramp rate (1..6); shapes the generated flanks
    std::uint16_t m_nStatus = kStatusOk;
    std::array<float, kTableEntries> m_afLift{};  // mm, one cam degree apart
};

}  // namespace kst
