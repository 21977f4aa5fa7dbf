#pragma once
// The cam math calculator's working state: one lobe of the camshaft as the
// cams are advertised (lobe centre angle, intake centreline, durations,
// lifts) and the four valve events that follow. The lobe is edited on a
// copy and written back on Apply; Cancel puts both lobes back as they were.
//
// Side marks (a value an imported profile depends on changed) are kept per
// lobe and set only by changes the records accepted. A new centreline or
// lobe centre also moves the cam's other timing set, from that set's own
// durations, so both sets keep describing one cam.

#include <array>
#include <cstdint>

#include "cam/Camshaft.h"

namespace kst {

class CCamMath {
public:
    enum Field {
        kLobeCenter,
        kIntakeCenterline,
        kIntakeDuration,
        kExhaustDuration,
        kIntakeLift,
        kExhaustLift
    };

    // The lobe shown is the high-speed one only when variable timing is on
    // and it is the selected lobe. `camshaft` must outlive this object.
    CCamMath(CCamshaft& camshaft, int nSelectedLobe);
    CCamMath(const CCamMath&) = delete;  // it writes into the camshaft it was made on
    CCamMath& operator=(const CCamMath&) = delete;

    int Lobe() const { return m_nLobe; }
    CCam& Working() { return m_working; }
    const CCam& Working() const { return m_working; }
    CFloatPtSpec& Record(Field field);

    // A typed value: a text its record refuses sets bRefused and marks
    // nothing; an accepted change marks the lobe and its side.
    void Enter(Field field, const char* pszText, bool& bRefused);
    // The record of `field` took a new value (bHad, fBefore: before).
    void Changed(Field field, bool bHad, float fBefore);
    // The events from the inputs, or none while an input is missing.
    void CalculateTimingPoints();

    bool IsLobeModified() const { return m_bModified; }
    // Another lobe: false (nothing done) for the lobe shown or the high lobe
    // without variable timing. bKeep says whether the lobe left is written
    // back (the caller asks 213 when IsLobeModified()).
    bool SwitchLobe(int nLobe, bool bKeep);

    // Apply: 0 and the lobe written back, or the message of the first
    // missing value (39, 38, 40, 41, 32, 33, 34 to 37). bProfileLost says
    // an imported profile was dropped (the caller shows 118 once).
    std::uint16_t Apply(bool& bProfileLost);
    // Apply's check alone: 0 or the message of the first missing value.
    std::uint16_t MissingValue() const;
    // Cancel: both lobes as they were at the start.
    void Cancel();

    // Set B's events after a centreline or lobe-centre change, from its own
    // durations (a set B without all four events is left alone).
    static void RecomputeOtherSet(CCam& cam, float fOldIntakeCenterline, float fOldLobeCenter);

private:
    CCamshaft& m_camshaft;
    CCam m_working;
    CCam m_savedLow;
    CCam m_savedHigh;
    int m_nLobe = 0;
    bool m_bModified = false;
    // By lobe: intake side changed, exhaust side changed.
    std::array<std::array<bool, 2>, 2> m_sides{};
};

}  // namespace kst
