/*
 * Holds a camshaft's specifications, with two sets of valve events, A and B, each under its own
 * timing method. Set A is the working set: the validation checks it, and SelectTimingMethod brings
 * the wanted method into it by swapping the sets. Limits, method and events are set by separate
 * calls, so a caller who changes the method must also set the matching limits. Swapping recomputes
 * the derived angles, but the plain setters do not. The validators stop at the first missing entry
 * and hand back its message number.
 */
#include "cam/Cam.h"

#include <utility>

#include "base/Assert.h"
#include "base/Units.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

constexpr float kInchToMm = units::kMmPerInch;

// Event limits, degrees, for the two timing conventions.
struct EventLimits {
    // The initializers below rely on this order: intake opening, intake closing, exhaust opening,
    // exhaust closing, each as minimum then maximum.
    float ivoMin, ivoMax, ivcMin, ivcMax, evoMin, evoMax, evcMin, evcMax;
};
constexpr EventLimits kSeatToSeatLimits = {-10, 80, 0, 120, 0, 125, -15, 80};
// The ranges differ enough for a value to fit one convention and not the other: an intake opening
// of 60 lies within -10 to 80 but outside -25 to 50.
constexpr EventLimits kFiftyThouLimits = {-25, 50, -10, 95, -10, 105, -25, 50};

// Angles read the same in both unit systems, so the same unit is given twice with a factor of 1.
CFloatPtSpec Degrees(const char* label, float min = -720.0f, float max = 720.0f) {
    return CFloatPtSpec(label, kUnitDegree, min, max, kUnitDegree, 1.0f);
}
// The limits are in inches; the factor relates them to the millimeter unit, so 0.5 inch
// corresponds to 12.7 mm.
CFloatPtSpec Inches(const char* label, float min, float max) {
    return CFloatPtSpec(label, kUnitInch, min, max, kUnitMillimeter, kInchToMm);
}
CFloatPtSpec Plain(const char* label, int units, float min, float max) {
    return CFloatPtSpec(label, units, min, max, units, 1.0f);
}

// Sets the limits of the four events together, so one set does not mix the ranges of two
// conventions.
void ApplyLimits(const EventLimits& l, CFloatPtSpec& ivo, CFloatPtSpec& ivc, CFloatPtSpec& evo,
                 CFloatPtSpec& evc) {
    ivo.SetLimits(l.ivoMin, l.ivoMax);
    ivc.SetLimits(l.ivcMin, l.ivcMax);
    evo.SetLimits(l.evoMin, l.evoMax);
    evc.SetLimits(l.evcMin, l.evcMax);
}

// Past the assertion, a method other than kSeatToSeat gets the 0.050-inch table. The reference
// stays valid because both tables are static constants.
const EventLimits& LimitsOf(int method) {
    KST_ASSERT(method == kSeatToSeat || method == kFiftyThou);
    return method == kSeatToSeat ? kSeatToSeatLimits : kFiftyThouLimits;
}

// Returns false every time, so a check can store its message and leave in one statement. Callers
// see code change only on failure.
bool Fail(std::uint16_t& code, std::uint16_t message) {
    code = message;
    return false;
}

// Stores number and name in one step, so the text always belongs to the method.
void SetMethod(CPartTypeSpec& record, int method) {
    KST_ASSERT(method == kSeatToSeat || method == kFiftyThou);
    record.SetValue(method, CCam::TimingMethodName(method), false);
}

}  // namespace

// Both sets of events start with the seat-to-seat ranges, the same numbers as in
// kSeatToSeatLimits. The timing methods themselves stay unset, so a new cam does not pass Validate
// until they are filled in.
CCam::CCam()
    : camshaftType("Camshaft Type", 1, 28),
      lifterType("Camshaft Lifter Type", 1, 5),
      lobeCenterAngle(Degrees("Lobe Center Angle")),
      valveOverlap(Degrees("Valve Overlap")),
      intakeAdvance(Degrees("Camshaft Advance/Retard", -15.0f, 15.0f)),
      exhaustAdvance(Degrees("Camshaft Advance/Retard", -15.0f, 15.0f)),
      intakeValveLift(Inches("Intake Valve Lift", 0.05f, 1.5f)),
      exhaustValveLift(Inches("Exhaust Valve Lift", 0.05f, 1.5f)),
      intakeDuration(Degrees("Intake Valve Duration")),
      exhaustDuration(Degrees("Exhaust Valve Duration")),
      timingMethodA("Camshaft Timing Method", 1, 2),
      ivoA(Degrees("Nominal Intake Valve Opening", -10.0f, 80.0f)),
      ivcA(Degrees("Nominal Intake Valve Closing", 0.0f, 120.0f)),
      evoA(Degrees("Nominal Exhaust Valve Opening", 0.0f, 125.0f)),
      evcA(Degrees("Nominal Exhaust Valve Closing", -15.0f, 80.0f)),
      intakeCenterline(Degrees("Nominal Intake Centerline Angle")),
      exhaustCenterline(Degrees("Nominal Exhaust Centerline Angle")),
      actualIvo(Degrees("Actual Intake Valve Opening")),
      actualIvc(Degrees("Actual Intake Valve Closing")),
      actualEvo(Degrees("Actual Exhaust Valve Opening")),
      actualEvc(Degrees("Actual Exhaust Valve Closing")),
      actualIntakeCenterline(Degrees("Actual Intake Centerline Angle")),
      actualExhaustCenterline(Degrees("Actual Exhaust Centerline Angle")),
      timingMethodB("Camshaft Timing Method", 1, 2),
      ivoB(Degrees("Nominal Intake Valve Opening", -10.0f, 80.0f)),
      ivcB(Degrees("Nominal Intake Valve Closing", 0.0f, 120.0f)),
      evoB(Degrees("Nominal Exhaust Valve Opening", 0.0f, 125.0f)),
      evcB(Degrees("Nominal Exhaust Valve Closing", -15.0f, 80.0f)),
      rampRate(Plain("Lifter Ramp Rate", kUnitNone, 1.0f, 6.0f)),
      intakeLash(Inches("Intake Valve Lash", 0.0f, 0.1f)),
      intakeRockerRatio(Plain("Intake Rocker Arm Ratio", kUnitPlain2, 0.5f, 2.0f)),
      exhaustLash(Inches("Exhaust Valve Lash", 0.0f, 0.1f)),
      exhaustRockerRatio(Plain("Exhaust Rocker Arm Ratio", kUnitPlain2, 0.5f, 2.0f)),
      trueIntakeCenterline(Degrees("True Intake Centerline Angle")),
      trueExhaustCenterline(Degrees("True Exhaust Centerline Angle")) {
    modified = false;
    // Clear does not touch the units flag, so the constructor sets it itself.
    metricUnits = 0;
    Clear();
}

// Empties the values but does not call the limit setters or change metricUnits. A caller who wants
// a certain timing convention afterwards must set its limits again.
void CCam::Clear() {
    modified = false;
    for (CPartTypeSpec* p : {&camshaftType, &lifterType, &timingMethodA, &timingMethodB})
        p->ClearValue();
    for (CFloatPtSpec* p : {&lobeCenterAngle,
                            &valveOverlap,
                            &intakeValveLift,
                            &exhaustValveLift,
                            &intakeDuration,
                            &exhaustDuration,
                            &ivoA,
                            &ivcA,
                            &evoA,
                            &evcA,
                            &intakeCenterline,
                            &exhaustCenterline,
                            &actualIvo,
                            &actualIvc,
                            &actualEvo,
                            &actualEvc,
                            &actualIntakeCenterline,
                            &actualExhaustCenterline,
                            &ivoB,
                            &ivcB,
                            &evoB,
                            &evcB,
                            &intakeLash,
                            &intakeRockerRatio,
                            &exhaustLash,
                            &exhaustRockerRatio,
                            &trueIntakeCenterline,
                            &trueExhaustCenterline})
        p->ClearValue();
    // These three get working values instead of being cleared. Validate demands a ramp rate and an
    // intake advance, so an emptied cam would otherwise be refused for entries that have a natural
    // default: no advance and a rate of 3.
    intakeAdvance.SetValue(0.0f);
    exhaustAdvance.SetValue(0.0f);
    rampRate.SetValue(3.0f);
    liftsFromCamType = false;
    autoRampRate = false;
    for (std::string& d : descriptions) d.clear();
    // The flags say whether the profile arrays count, so they are reset together with the data.
    intakeProfileValid = false;
    exhaustProfileValid = false;
    intakeProfile.fill(0.0f);
    exhaustProfile.fill(0.0f);
}

void CCam::CopyFrom(const CCam& src) {
    if (this != &src) *this = src;
}

void CCam::SetSeatToSeatLimitsA() { ApplyLimits(kSeatToSeatLimits, ivoA, ivcA, evoA, evcA); }
void CCam::SetFiftyThouLimitsA() { ApplyLimits(kFiftyThouLimits, ivoA, ivcA, evoA, evcA); }
void CCam::SetSeatToSeatLimitsB() { ApplyLimits(kSeatToSeatLimits, ivoB, ivcB, evoB, evcB); }
void CCam::SetFiftyThouLimitsB() { ApplyLimits(kFiftyThouLimits, ivoB, ivcB, evoB, evcB); }
// Changes the ranges but not the recorded method; SelectTimingMethod shows the pair of calls that
// belong together.
void CCam::SetLimitsA(int method) { ApplyLimits(LimitsOf(method), ivoA, ivcA, evoA, evcA); }
void CCam::SetLimitsB(int method) { ApplyLimits(LimitsOf(method), ivoB, ivcB, evoB, evcB); }

void CCam::SetTimingMethodA(int method) { SetMethod(timingMethodA, method); }
void CCam::SetTimingMethodB(int method) { SetMethod(timingMethodB, method); }

// Replaces the four events alone. The timing method of the set and the derived angles stay as they
// were, so they may need a separate update.
void CCam::SetEventsA(const CFloatPtSpec& ivo, const CFloatPtSpec& ivc, const CFloatPtSpec& evo,
                      const CFloatPtSpec& evc) {
    ivoA = ivo;
    ivcA = ivc;
    evoA = evo;
    evcA = evc;
}

void CCam::SetEventsB(const CFloatPtSpec& ivo, const CFloatPtSpec& ivc, const CFloatPtSpec& evo,
                      const CFloatPtSpec& evc) {
    ivoB = ivo;
    ivcB = ivc;
    evoB = evo;
    evcB = evc;
}

// The method travels with its four events, so each set stays consistent. The lifts are not
// exchanged, being common to both sets. The derived angles are recomputed last, when set A has its
// new contents.
void CCam::SwapTimingSets() {
    std::swap(timingMethodA, timingMethodB);
    std::swap(ivoA, ivoB);
    std::swap(ivcA, ivcB);
    std::swap(evoA, evoB);
    std::swap(evcA, evcB);
    ComputeDerived();
}

// Makes the given method the one of set A and keeps the previous events in set B. Suppose A is
// seat-to-seat, B is empty and 0.050-inch is asked for: the swap moves the seat-to-seat events to
// B and leaves A empty, then A gets the new method and its limits. The result is the number of the
// message to show, or 0 when nothing changed.
std::uint16_t CCam::SelectTimingMethod(int method) {
    KST_ASSERT(method == kSeatToSeat || method == kFiftyThou);
    const int other = method == kSeatToSeat ? kFiftyThou : kSeatToSeat;
    if (timingMethodA.IsValid() && timingMethodA.GetValue() == method) return 0;
    // An unnamed set A is first labelled with the other method, so that after the swap set B
    // carries a definite method and matching limits.
    if (!timingMethodA.IsValid()) {
        SetTimingMethodA(other);
        SetLimitsA(other);
    }
    SwapTimingSets();
    // Reached when the old set B had no method or not the wanted one. The derived angles are
    // computed again because set A changed after the swap did so.
    if (!timingMethodA.IsValid() || timingMethodA.GetValue() != method) {
        SetTimingMethodA(method);
        SetLimitsA(method);
        ComputeDerived();
    }
    return method == kFiftyThou ? CamMessage::ChangedToFiftyThou : CamMessage::ChangedToSeatToSeat;
}

// The lifts belong to neither set but are required too, so true means that both sets and both
// lifts are filled in.
bool CCam::HasBothTimingSets() const {
    return timingMethodA.IsValid() && timingMethodB.IsValid() && ivoA.IsValid() && ivcA.IsValid() &&
           evoA.IsValid() && evcA.IsValid() && ivoB.IsValid() && ivcB.IsValid() && evoB.IsValid() &&
           evcB.IsValid() && intakeValveLift.IsValid() && exhaustValveLift.IsValid();
}

// The order of the tests decides which message the user sees when several entries are missing. On
// success code is left untouched, so callers should go by the return value.
bool CCam::Validate(std::uint16_t& code) const {
    if (!camshaftType.IsValid()) return Fail(code, CamMessage::CamTypeRequired);
    if (!rampRate.IsValid()) return Fail(code, CamMessage::RampRateRequired);
    if (!timingMethodA.IsValid()) return Fail(code, CamMessage::TimingMethodRequired);
    if (!intakeValveLift.IsValid()) return Fail(code, CamMessage::IntakeLiftRequired);
    if (!exhaustValveLift.IsValid()) return Fail(code, CamMessage::ExhaustLiftRequired);
    return ValidateEvents(code);
}

// Looks at set A alone; set B may be empty without making the cam invalid.
bool CCam::ValidateEvents(std::uint16_t& code) const {
    if (!ivoA.IsValid()) return Fail(code, CamMessage::IvoRequired);
    if (!ivcA.IsValid()) return Fail(code, CamMessage::IvcRequired);
    if (!evoA.IsValid()) return Fail(code, CamMessage::EvoRequired);
    if (!evcA.IsValid()) return Fail(code, CamMessage::EvcRequired);
    if (!intakeAdvance.IsValid()) return Fail(code, CamMessage::AdvanceRequired);
    return true;
}

// Checks a cam described by centerlines and durations instead of events. The exhaust centerline is
// not demanded: the lobe center angle is the mean of the two centerlines, so 110 with an intake
// centerline of 106 implies 114.
bool CCam::ValidateCenterlineEntry(std::uint16_t& code) const {
    if (!lobeCenterAngle.IsValid()) return Fail(code, CamMessage::LobeCenterRequired);
    if (!intakeCenterline.IsValid()) return Fail(code, CamMessage::IntakeCenterlineRequired);
    if (!intakeDuration.IsValid()) return Fail(code, CamMessage::IntakeDurationRequired);
    if (!exhaustDuration.IsValid()) return Fail(code, CamMessage::ExhaustDurationRequired);
    return true;
}

void CCam::SetUnits(int metric) {
    // Callers pass the document's units flag, where any non-zero value means metric.
    const bool bMetric = metric != 0;
    // The argument is the reverse of the flag: true asks for domestic units, false for metric.
    intakeValveLift.ConvertUnits(!bMetric);
    exhaustValveLift.ConvertUnits(!bMetric);
    // Stored as 0 or 1 whatever non-zero value came in, so a flag of 5 is kept as 1.
    metricUnits = bMetric ? 1 : 0;
}

// An unknown number gives an empty string and not null, so the result can be used as text without
// a test.
const char* CCam::TimingMethodName(int method) {
    switch (method) {
        case kSeatToSeat: return "Seat-To-Seat";
        case kFiftyThou: return "0.050-inch";
        default: return "";
    }
}

// The numbers 1 to 5 are the range that the constructor gives lifterType.
const char* CCam::LifterTypeName(int type) {
    switch (type) {
        case 1: return "Hydraulic";
        case 2: return "Solid";
        case 3: return "Roller Solid";
        case 4: return "Roller Hydraulic";
        case 5: return "None (Overhead Cam)";
        default: return "";
    }
}

}  // namespace kst
