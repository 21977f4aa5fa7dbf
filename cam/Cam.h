#pragma once
// One cam as a cam card states it: valve events in one or two timing methods,
// lifts, lifter type and ramp rate, advance/retard per lobe, lash and rocker
// ratios, descriptive texts and, after an import, the measured lobe profiles.
//
// Event angles are crank degrees: intake opening before TDC, intake closing
// after BDC, exhaust opening before BDC, exhaust closing after TDC. A positive
// advance opens and closes a lobe earlier. Timing set A is the cam as the user
// works with it (every derived value comes from it); set B holds the same cam
// in the other timing method, so that the lifter ramp rate can be estimated
// from the difference between the two.
//
// Members are public: the cam manager, cam math, the iterators, the report
// macros and the document read and write them directly. Copying takes every
// member (records with value, mark, limits and units).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "sim/FloatPtSpec.h"
#include "sim/PartTypeSpec.h"

namespace kst {

class CTextReader;
class CTextWriter;

// Timing methods of the "Camshaft Timing Method" records.
inline constexpr int kSeatToSeat = 1;  // "Seat-To-Seat"
inline constexpr int kFiftyThou = 2;   // "0.050-inch"

// Message numbers the cam operations hand back.
namespace CamMessage {
inline constexpr std::uint16_t CamTypeRequired = 27;
inline constexpr std::uint16_t TimingMethodRequired = 30;
inline constexpr std::uint16_t AdvanceRequired = 31;
inline constexpr std::uint16_t IntakeLiftRequired = 32;
inline constexpr std::uint16_t ExhaustLiftRequired = 33;
inline constexpr std::uint16_t IvoRequired = 34;
inline constexpr std::uint16_t IvcRequired = 35;
inline constexpr std::uint16_t EvoRequired = 36;
inline constexpr std::uint16_t EvcRequired = 37;
inline constexpr std::uint16_t IntakeCenterlineRequired = 38;
inline constexpr std::uint16_t LobeCenterRequired = 39;
inline constexpr std::uint16_t IntakeDurationRequired = 40;
inline constexpr std::uint16_t ExhaustDurationRequired = 41;
inline constexpr std::uint16_t WrongCamFileVersion = 50;
inline constexpr std::uint16_t ChangedToSeatToSeat = 101;  // information
inline constexpr std::uint16_t ChangedToFiftyThou = 102;   // information
inline constexpr std::uint16_t RampRateRequired = 105;
inline constexpr std::uint16_t ActivationRpmRequired = 171;
// Warning: the two timing sets are too similar (or not a seat-to-seat and
// 0.050-inch pair) to estimate the lifter acceleration.
inline constexpr std::uint16_t RampRateNotComputable = 210;
}  // namespace CamMessage

class CCam {
public:
    static constexpr int kProfilePoints = 360;  // one value per cam degree
    static constexpr int kDescriptionCount = 8;
    // Positions in `descriptions`.
    enum Description {
        kEngine = 0,
        kRecommendedEngineType = 1,
        kUsage = 2,
        kCamApplication = 3,
        kManufacturer = 4,
        kSpare5 = 5,
        kEmailWeb = 6,
        kSpare7 = 7,
    };

    // Every record with its label, units and limits (seat-to-seat limits in
    // both sets), not modified, domestic units, then Clear().
    CCam();

    // --- members, in copy order ------------------------------------------
    bool modified = false;           // edited since loaded, saved or written back
    int metricUnits = 0;             // 0 inch, 1 mm; only the two valve lifts follow it
    CPartTypeSpec camshaftType;      // 1..28; 13 typed-in name, 14 imported profile
    CPartTypeSpec lifterType;        // 1..5, see LifterTypeName
    CFloatPtSpec lobeCenterAngle;    // deg, derived
    CFloatPtSpec valveOverlap;       // deg, derived
    CFloatPtSpec intakeAdvance;      // deg, -15..15, intake lobe
    CFloatPtSpec exhaustAdvance;     // deg, -15..15, exhaust lobe
    CFloatPtSpec intakeValveLift;    // in (mm when metric), maximum lift at the valve
    CFloatPtSpec exhaustValveLift;   // in (mm when metric)
    bool liftsFromCamType = false;   // the document computes both lifts from the type
    CFloatPtSpec intakeDuration;     // deg, derived
    CFloatPtSpec exhaustDuration;    // deg, derived
    CPartTypeSpec timingMethodA;     // 1 seat-to-seat, 2 0.050-inch
    CFloatPtSpec ivoA;               // deg BTDC, limits follow set A's method
    CFloatPtSpec ivcA;               // deg ABDC
    CFloatPtSpec evoA;               // deg BBDC
    CFloatPtSpec evcA;               // deg ATDC
    CFloatPtSpec intakeCenterline;   // deg ATDC, derived or entered
    CFloatPtSpec exhaustCenterline;  // deg BTDC, derived
    CFloatPtSpec actualIvo;          // deg, derived, advance included
    CFloatPtSpec actualIvc;
    CFloatPtSpec actualEvo;
    CFloatPtSpec actualEvc;
    CFloatPtSpec actualIntakeCenterline;
    CFloatPtSpec actualExhaustCenterline;
    CPartTypeSpec timingMethodB;  // the other method
    CFloatPtSpec ivoB;
    CFloatPtSpec ivcB;
    CFloatPtSpec evoB;
    CFloatPtSpec evcB;
    CFloatPtSpec rampRate;      // lifter acceleration class, 1..6
    bool autoRampRate = false;  // the ramp rate is estimated from both sets
    std::array<std::string, kDescriptionCount> descriptions;  // see Description
    bool intakeProfileValid = false;                          // intakeProfile holds imported data
    std::array<float, kProfilePoints> intakeProfile{};        // in, lobe lift per cam degree
    bool exhaustProfileValid = false;
    std::array<float, kProfilePoints> exhaustProfile{};  // in
    CFloatPtSpec intakeLash;                             // in, 0..0.1
    CFloatPtSpec intakeRockerRatio;                      // 0.5..2.0
    CFloatPtSpec exhaustLash;                            // in
    CFloatPtSpec exhaustRockerRatio;
    CFloatPtSpec trueIntakeCenterline;   // deg, from an imported profile
    CFloatPtSpec trueExhaustCenterline;  // deg

    // --- resetting and copying ---------------------------------------------
    // Every record empty (stored numbers kept) except both advances 0 and the
    // ramp rate 3.0; flags false, descriptions empty, profiles zero. Units
    // and event limits stay.
    void Clear();
    void CopyFrom(const CCam& src);

    // --- timing sets --------------------------------------------------------
    // Event limits of a set for its method; an event then out of range
    // becomes empty.
    void SetSeatToSeatLimitsA();
    void SetFiftyThouLimitsA();
    void SetSeatToSeatLimitsB();
    void SetFiftyThouLimitsB();
    // The limits of `method` (1 or 2) on set A or B.
    void SetLimitsA(int method);
    void SetLimitsB(int method);
    // Method 1 "Seat-To-Seat" or 2 "0.050-inch"; limits are not changed.
    void SetTimingMethodA(int method);
    void SetTimingMethodB(int method);
    // Copies four records (value, mark, limits) into the set's events.
    void SetEventsA(const CFloatPtSpec& ivo, const CFloatPtSpec& ivc, const CFloatPtSpec& evo,
                    const CFloatPtSpec& evc);
    void SetEventsB(const CFloatPtSpec& ivo, const CFloatPtSpec& ivc, const CFloatPtSpec& evo,
                    const CFloatPtSpec& evc);
    // Exchanges the sets (method and events), then ComputeDerived().
    void SwapTimingSets();
    // The engine form's timing-method commands: shows the cam in `method`.
    // When set A carries the other method the sets are swapped; when set A
    // has none, it first takes the other method so that the two sets end
    // with different ones. Returns the information message to show after a
    // swap (102 to 0.050-inch, 101 to seat-to-seat), else 0.
    std::uint16_t SelectTimingMethod(int method);
    bool HasBothTimingSets() const;

    // --- computations -------------------------------------------------------
    // Durations, centrelines, lobe centre angle, overlap and the advanced
    // ("actual") events from set A and the advances; with set A incomplete
    // all twelve derived records are emptied. Returns whether set A was complete.
    bool ComputeDerived();
    // The reverse: set A's events and the exhaust centreline from lobe centre
    // angle, intake centreline and both durations. An event outside its
    // limits is left empty; the overlap is set only when IVO and EVC have
    // values, else emptied. False (nothing changed) while an input is missing.
    bool ComputeEventsFromCenterlines();
    // Estimates the lifter ramp rate from the seat-to-seat and 0.050-inch sets.
    // Requires HasBothTimingSets(). Returns 0, or warning 210 when the sets
    // carry the same method, are too similar, or give a rate outside 1..6
    // (then clamped); with 210 the automatic mode is switched off. The
    // caller shows the warning.
    std::uint16_t ComputeRampRate();
    // `target` becomes this cam shown in `method`: set A in that method and
    // set B in the other, set A's events taken from whichever set of this cam
    // carries that method (none: empty events).
    void ConvertToTimingMethod(CCam& target, int method) const;

    // --- checks (true when complete, else false with the message number) ----
    bool Validate(std::uint16_t& code) const;
    bool ValidateEvents(std::uint16_t& code) const;
    bool ValidateCenterlineEntry(std::uint16_t& code) const;

    // --- units --------------------------------------------------------------
    // 0 inch, 1 mm: only the two valve lifts change unit (back in inch they
    // are clamped into 0.05..1.5).
    void SetUnits(int metric);

    // --- names the document and the engine form use -------------------------
    void SetSeatToSeatLimits() { SetSeatToSeatLimitsA(); }
    void SetFiftyThouLimits() { SetFiftyThouLimitsA(); }
    void SetSeatToSeat() { SetTimingMethodA(kSeatToSeat); }
    void SetFiftyThou() { SetTimingMethodA(kFiftyThou); }
    bool RecomputeFromCenterline() { return ComputeEventsFromCenterlines(); }
    bool RecomputeDerived() { return ComputeDerived(); }
    bool IsComplete() const {
        std::uint16_t code = 0;
        return Validate(code);
    }

    // --- records in text files (CFileException 44, 45, 47, 50) --------------
    // The current cam record (header "3.0"); values in inch whatever the units.
    void WriteCamRecord(CTextWriter& file) const;
    // Reads into a copy and takes it only when the whole record was read.
    void ReadCamRecord(CTextReader& file);
    // Legacy records of older versions: with an intake and an exhaust advance,
    // or with one advance for both lobes.
    void ReadLegacyCamRecord(CTextReader& file);
    void ReadLegacyCamRecordSingleAdvance(CTextReader& file);
    // A single-cam record of either generation, told apart by its header:
    // "3.0" the current record, an older version the legacy one-advance form.
    void ReadAnySingleCamRecord(CTextReader& file);

    // --- ".cam" files ------------------------------------------------------
    // Return true on success. The variants with nMessage show nothing and
    // give the failure's message number; the others show it.
    bool SaveCamFile(const std::filesystem::path& path, std::uint16_t& nMessage);
    bool SaveCamFile(const std::filesystem::path& path);
    // Opens a ".cam" file of either generation; the cam is unchanged on failure.
    bool LoadCamFile(const std::filesystem::path& path, std::uint16_t& nMessage);
    bool LoadCamFile(const std::filesystem::path& path);

    static const char* TimingMethodName(int method);
    // "Hydraulic", "Solid", "Roller Solid", "Roller Hydraulic",
    // "None (Overhead Cam)" for 1..5; "" for other numbers.
    static const char* LifterTypeName(int type);

private:
    void ReadLegacy(CTextReader& file, bool bSingleAdvance);
    void ClearDerived();
};

}  // namespace kst
