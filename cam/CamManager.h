#pragma once
// The cam manager's working state, without a window: the camshaft's two
// lobes, each held twice (one copy with set A seat-to-seat and one with set
// A at 0.050 in), the lobe and timing method shown, the variable-timing
// settings, the file the cam came from, and every edit the manager's pages
// make. The two copies of a lobe always describe the same cam: a value both
// hold is written into both, and a centreline or lobe-centre change
// recomputes the other copy's events from its own durations.
//
// Copies are indexed low seat-to-seat, low 0.050-inch, high seat-to-seat,
// high 0.050-inch. Message numbers come back to the caller, which shows them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cam/Camshaft.h"

namespace kst {

class CCamManager {
public:
    enum Lobe { kLowLobe = 0, kHighLobe = 1 };
    // Profile invalidation marks, by lobe and side.
    enum Mark { kHighIntake = 0, kHighExhaust = 1, kLowIntake = 2, kLowExhaust = 3 };
    // The specs page's values.
    enum SpecField {
        kSeatIntakeDuration,
        kFiftyIntakeDuration,
        kIntakeCenterline,
        kIntakeLift,
        kSeatExhaustDuration,
        kFiftyExhaustDuration,
        kExhaustLift,
        kLobeCenter,
    };
    static constexpr int kCustomType = 13;
    static constexpr const char* kCustomName = "Custom";

    // The document's camshaft, the lobe its form shows and its units; the
    // file name starts as the document's cam data file.
    CCamManager(const CCamshaft& camshaft, int nSelectedLobe, int nMetric,
                const std::string& camDataFile);

    // --- what is shown --------------------------------------------------------
    int TimingMethod() const { return m_nMethod; }
    // True when the method changed (both copies are then marked modified;
    // the caller shows 101 or 102).
    bool SetTimingMethod(int nMethod);
    int SelectedLobe() const { return m_nLobe; }
    void SelectLobe(int nLobe);  // the high lobe only with variable timing
    bool VariableValveTiming() const { return m_bVariableTiming; }
    void SetVariableValveTiming(bool bOn);
    CCam& CurrentCam() { return m_copies[CopyIndex(m_nLobe, m_nMethod)]; }
    const CCam& CurrentCam() const { return m_copies[CopyIndex(m_nLobe, m_nMethod)]; }
    CCam& SeatCopy() { return m_copies[CopyIndex(m_nLobe, kSeatToSeat)]; }
    CCam& FiftyCopy() { return m_copies[CopyIndex(m_nLobe, kFiftyThou)]; }
    const CCam& SeatCopy() const { return m_copies[CopyIndex(m_nLobe, kSeatToSeat)]; }
    const CCam& FiftyCopy() const { return m_copies[CopyIndex(m_nLobe, kFiftyThou)]; }
    CCam& Copy(int n) { return m_copies[static_cast<std::size_t>(n)]; }
    bool AutoRampRate() const;

    // --- variable timing, names, texts ---------------------------------------
    CFloatPtSpec activationRpm;
    bool autoActivationRpm = false;
    // A chosen activation RPM; a change clears the auto flag and marks all copies.
    void SetActivationRpm(float fRpm);
    // The cam name: a text other than the type's name makes every copy type
    // 13 with that name. Empty text is ignored.
    void SetCamName(const std::string& name);
    void SetDescription(int nIndex, const std::string& text);
    void SetLifterType(int nType);  // 1..5

    // --- the specs and timing pages (0, or a message to show) ----------------
    // A typed value; a text its record refuses sets bRefused and changes
    // nothing. The specs page gives the messages to show, in order: 106 when
    // the intake events were lost, 107 when the exhaust events were (one
    // edit can lose both).
    std::vector<std::uint16_t> EditSpec(SpecField field, const char* pszText, bool& bRefused);
    // The record a specs-page value is shown from and typed into, and what
    // follows once it took a new value (bHad, fBefore: its state before).
    CFloatPtSpec& SpecRecord(SpecField field);
    std::vector<std::uint16_t> SpecChanged(SpecField field, bool bHad, float fBefore);
    // The timing page: an event (0 IVO, 1 IVC, 2 EVO, 3 EVC) of the
    // seat-to-seat or the 0.050-inch copy, or a lift (both copies).
    void EditEvent(int nMethod, int nEvent, const char* pszText, bool& bRefused);
    void EditLift(bool bIntake, const char* pszText, bool& bRefused);
    CFloatPtSpec& EventRecord(int nMethod, int nEvent);
    void EventChanged(int nMethod, int nEvent, bool bHad, float fBefore);
    CFloatPtSpec& LiftRecord(bool bIntake);
    void LiftChanged(bool bIntake, bool bHad, float fBefore);
    bool IsMarked(Mark mark) const { return m_marks[static_cast<std::size_t>(mark)]; }

    // --- ramp rate -------------------------------------------------------------
    static constexpr int kSliderMin = 10;
    static constexpr int kSliderMax = 60;
    static float RateFromSlider(int nPosition);
    static int SliderFromRate(float fRate);
    // A slider position: the rate into both copies (marked) when it changed.
    void SetRampFromSlider(int nPosition);
    // The automatic radio: false when the rate cannot be computed (the caller
    // asks 107; Cancel calls SetManualRamp). nWarning: 0, or warning 210 to
    // show when the two timing sets are too similar (the lobe is then back in
    // manual mode).
    bool SetAutomaticRamp(std::uint16_t& nWarning);
    void SetManualRamp();
    // Estimates the current lobe's rate from its two copies; false (rate
    // emptied) when an event or lift is missing. Returns the warning (210)
    // to show in nWarning.
    bool ComputeDialogRampRate(std::uint16_t& nWarning);

    // --- files -------------------------------------------------------------------
    std::string fileName;
    std::filesystem::path folder;
    bool loaded = false;
    // ".cam" (either generation), ".kcm" or ".vcm", read through a scratch
    // camshaft; false with the message number, nothing changed. Another
    // extension loads nothing (false, message 0).
    bool OpenFile(const std::filesystem::path& path, std::uint16_t& nMessage);
    // The camshaft the copies make (both lobes merged, the settings).
    void BuildCamshaft(CCamshaft& out) const;
    bool SaveFile(const std::filesystem::path& path, std::uint16_t& nMessage);
    void Clear();
    // An imported lobe into the current lobe's copies: `source` is the cam
    // the import wrote (target 0/2 intake, 1/3 exhaust).
    void TakeImport(const CCam& source, int nTarget);

    // --- OK and Apply --------------------------------------------------------------
    // The shown method's low copy, with variable timing the high copy and
    // the activation RPM (171).
    bool Validate(std::uint16_t& nCode) const;
    bool AnyModified() const;
    // The copies into the camshaft (both lobes merged, the settings, units)
    // and the modified flags of the copies cleared.
    void ApplyTo(CCamshaft& camshaft);
    void ClearModified();

    static std::size_t CopyIndex(int nLobe, int nMethod) {
        return static_cast<std::size_t>(nLobe * 2 + (nMethod == kFiftyThou ? 1 : 0));
    }
    // The target takes the display method's copy with set B from the other
    // copy's set A.
    static void Merge(int nMethod, const CCam& seat, const CCam& fifty, CCam& target);

private:
    void LoadFromCamshaft(const CCamshaft& camshaft);
    void MarkSide(bool bIntake);
    void RecomputeFromCenterlines(CCam& cam);

    std::array<CCam, 4> m_copies;
    std::array<CFloatPtSpec, 2> m_savedRampRates;
    std::array<bool, 4> m_marks{};
    int m_nMethod = kSeatToSeat;
    int m_nLobe = kLowLobe;
    int m_nMetric = 0;
    bool m_bVariableTiming = false;
};

}  // namespace kst
