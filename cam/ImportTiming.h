#pragma once
// The arithmetic of the lobe-data import dialog: which lobe is shown and
// where it goes, where its lift crosses the duration lift point, and the
// valve events that follow from a centreline, an opening or a closing.
// The dialog binds its edits to the records here and calls the matching
// operation when one changes; no operation leaves the records describing a
// different cam than the crossings do (a refused change puts everything
// back as it was).
//
// Angles are crank degrees in the engine's convention (intake opening before
// TDC, closing after BDC; exhaust opening before BDC, closing after TDC).
// Table indices are cam degrees, so a span of table indices is twice as many
// crank degrees.

#include <cstdint>
#include <string>
#include <vector>

#include "cam/CamLobe.h"
#include "sim/FloatPtSpec.h"

namespace kst {

class CImportTiming {
public:
    enum Field {
        kCenterline,
        kValveOpen,
        kValveClose,
        kBaseCircle,
        kLash,
        kRockerRatio,
        kLiftPoint
    };
    static constexpr float kDefaultCenterline = 110.0f;  // deg
    static constexpr float kDefaultLiftPoint = 0.02f;    // in
    static constexpr float kFiftyThouLiftPoint = 0.05f;  // in

    // Works on the lobes (not owned; they must outlive this object). With
    // variable valve timing off only the low-speed destinations exist. The
    // first lobe is current, every lobe's destination 0, the intake of the
    // low-speed cam chosen.
    CImportTiming(std::vector<CamLobe>& lobes, bool bVariableTiming);

    // --- records the dialog's edits show ---------------------------------
    CFloatPtSpec centerline;
    CFloatPtSpec valveOpen;
    CFloatPtSpec valveClose;
    CFloatPtSpec baseCircle;
    CFloatPtSpec lash;
    CFloatPtSpec rockerRatio;
    CFloatPtSpec liftPoint;
    CFloatPtSpec duration;
    CFloatPtSpec maxLobeLift;
    CFloatPtSpec maxValveLift;
    CFloatPtSpec& Record(Field field);

    // --- what the user does (each returns 0 or the message to show) -------
    // Another list entry: measured again at the lift point, events from the
    // centreline.
    std::uint16_t SelectLobe(int nIndex);
    // A destination radio (0..3); a high-speed one without variable timing
    // is refused (returns false, nothing changes).
    bool IsDestinationAvailable(int nDestination) const;
    std::uint16_t SetDestination(int nDestination);
    // The record of `field` has taken a new value (the edit committed it):
    // its consequences follow. On a message every record (the edited one
    // included), the crossings and the duration are as they were before.
    std::uint16_t FieldChanged(Field field);
    // The same for a typed text; a text the record refuses changes nothing
    // and sets bRefused (the dialog beeps and takes the focus back). An
    // empty text is no edit.
    std::uint16_t Enter(Field field, const char* pszText, bool& bRefused);
    // OK: 0 when the lobe's members are set and the dialog may close, else
    // the message (229 no destination, 230 to 233 the set at the lift point,
    // 237 the 0.050-inch set).
    std::uint16_t Accept(bool bConvertToTenPoint);

    // --- what the dialog shows ---------------------------------------------
    int CurrentIndex() const { return m_nCurrent; }
    const CamLobe& CurrentLobe() const { return m_lobes[static_cast<std::size_t>(m_nCurrent)]; }
    int LobeCount() const { return static_cast<int>(m_lobes.size()); }
    int Destination() const { return m_nDestination; }
    bool IsIntakeKind() const { return m_nDestination == 0 || m_nDestination == 2; }
    // "280.0 @ .020 in": the duration and the lift point it was measured at.
    std::string DurationText() const;
    std::string MaxLobeLiftText() const;   // "0.400 in"
    std::string MaxValveLiftText() const;  // lobe lift x rocker ratio - lash
    // Fractional table indices of the opening and closing crossings and the
    // peak's index, of the last measurement.
    float OpeningIndex() const { return m_fOpen; }
    float ClosingIndex() const { return m_fClose; }
    int PeakIndex() const { return m_nPeak; }
    float MeasuredLift() const { return m_fMeasuredLift; }

    // --- the arithmetic itself ---------------------------------------------
    // Walks the current lobe's table for the crossings of lift x; a crossing
    // not found keeps the one found before (the peak for a first lobe).
    void MeasureDuration(float fLift);
    // Events of the kind from a centreline and the crossings; false when an
    // event falls outside the kind's limits (then nMessage is 235 for the
    // opening, else 234).
    bool EventsOf(float fCenterline, float& fOpen, float& fClose, std::uint16_t& nMessage) const;
    std::uint16_t EventsFromCenterline();
    std::uint16_t EventsFromOpen();
    std::uint16_t EventsFromClose();

private:
    struct State {
        CFloatPtSpec records[10];
        float fOpen = 0, fClose = 0;
        int nPeak = 0;
        bool bOpenKnown = false, bCloseKnown = false;
        float fMeasuredLift = 0;
    };
    State Save() const;
    // Every change that is kept ends here: the state a refused change returns to.
    void Commit() { m_committed = Save(); }
    void Restore(const State& state);
    void RefreshDerived();
    bool StoreEvents(float fOpen, float fClose);
    void SetKindLimits();

    std::vector<CamLobe>& m_lobes;  // not owned
    bool m_bVariableTiming = false;
    int m_nCurrent = 0;
    int m_nDestination = 0;  // -1: none chosen
    float m_fOpen = 0.0f;    // table index of the opening crossing
    float m_fClose = 0.0f;   // table index of the closing crossing
    int m_nPeak = 0;
    bool m_bOpenKnown = false;
    bool m_bCloseKnown = false;
    float m_fMeasuredLift = kDefaultLiftPoint;
    State m_committed;
};

}  // namespace kst
