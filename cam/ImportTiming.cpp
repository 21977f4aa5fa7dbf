/*
 * Turns an imported lift table into valve timing, keeping centreline, opening and closing
 * consistent while they are edited. MeasureDuration finds where the current lobe crosses the lift
 * point, in table degrees; the EventsFrom functions then derive two of the three timing values
 * from the remaining one, doubling table degrees into crank degrees. FieldChanged() commits a
 * change that works and otherwise restores the last committed state. Accept() measures twice, at
 * the chosen lift point and at 0.050 inch, and writes both event sets into the lobe.
 */
#include "cam/ImportTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Units.h"
#include "base/Util.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

constexpr float kMmPerInch = units::kMmPerInch;
// Wide enough for the signed centreline and duration; SetDestination also uses it to open up the
// event limits for a moment.
constexpr float kWide = 720.0f;

// Event limits of the seat-to-seat set and of the 0.050-inch set, degrees.
struct Limits {
    float openMin, openMax, closeMin, closeMax;
};
// By the arithmetic in EventsOf, a positive opening lies before crank angle 360 for an intake lobe
// and 180 for an exhaust lobe; a positive closing lies after 540 and 360.
constexpr Limits kIntakeSeat = {-10.0f, 80.0f, 0.0f, 120.0f};
constexpr Limits kExhaustSeat = {0.0f, 125.0f, -15.0f, 80.0f};
constexpr Limits kIntakeFifty = {-25.0f, 50.0f, -10.0f, 95.0f};
constexpr Limits kExhaustFifty = {-10.0f, 105.0f, -25.0f, 50.0f};

// Both ends count as inside, and NaN is outside because both comparisons fail.
bool Within(float f, float lo, float hi) { return f >= lo && f <= hi; }

float N(float f) { return NormalizeCrankAngle(f); }

// A record takes a value only inside its limits; outside them it shows none.
void SetOrClear(CFloatPtSpec& spec, float f) {
    if (std::isfinite(f) && spec.IsValueInRange(f)) {
        spec.SetValue(f);
    } else {
        spec.ClearValue();
    }
}

std::string InchText(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%1.3f in", static_cast<double>(f));
    return text;
}

}  // namespace

CImportTiming::CImportTiming(std::vector<CamLobe>& lobes, bool bVariableTiming)
    : centerline("Centerline", kUnitDegree, -kWide, kWide, kUnitDegree, 1.0f),
      valveOpen("Intake Valve Opening", kUnitDegree, kIntakeSeat.openMin, kIntakeSeat.openMax,
                kUnitDegree, 1.0f),
      valveClose("Intake Valve Closing", kUnitDegree, kIntakeSeat.closeMin, kIntakeSeat.closeMax,
                 kUnitDegree, 1.0f),
      baseCircle("Base Circle", kUnitInch, 0.5f, 2.0f, kUnitMillimeter, kMmPerInch),
      lash("Valve Lash", kUnitInch, 0.0f, 0.1f, kUnitMillimeter, kMmPerInch),
      rockerRatio("Rocker Arm Ratio", kUnitPlain2, 0.5f, 2.0f, kUnitPlain2, 1.0f),
      liftPoint("Lifter Rise", kUnitInch, 0.0f, 0.03f, kUnitMillimeter, kMmPerInch),
      duration("Cam Duration", kUnitDegree, -kWide, kWide, kUnitDegree, 1.0f),
      maxLobeLift("Maximum Lift", kUnitInch, 0.05f, 1.5f, kUnitMillimeter, kMmPerInch),
      maxValveLift("Maximum Lift At Valve", kUnitInch, 0.05f, 1.5f, kUnitMillimeter, kMmPerInch),
      m_lobes(lobes),
      m_bVariableTiming(bVariableTiming) {
    for (CamLobe& lobe : m_lobes) lobe.destination = 0;
    const CamLobe* first = m_lobes.empty() ? nullptr : &m_lobes.front();
    // Without a lobe the records still get usable starting values, and the measuring below is
    // skipped.
    SetOrClear(baseCircle, first ? first->baseCircle : 1.0f);
    SetOrClear(lash, first ? first->lash : 0.03f);
    SetOrClear(rockerRatio, first ? first->rockerRatio : 1.5f);
    liftPoint.SetValue(kDefaultLiftPoint);
    centerline.SetValue(kDefaultCenterline);
    m_nDestination = 0;
    if (first) {
        MeasureDuration(kDefaultLiftPoint);
        // The message is dropped: if the default centreline gives events outside the limits, the
        // two event records are simply not set.
        EventsFromCenterline();
    }
    RefreshDerived();
    // Comes last, so that the first refused edit has a complete state to return to.
    Commit();
}

CFloatPtSpec& CImportTiming::Record(Field field) {
    switch (field) {
        case kCenterline: return centerline;
        case kValveOpen: return valveOpen;
        case kValveClose: return valveClose;
        case kBaseCircle: return baseCircle;
        case kLash: return lash;
        case kRockerRatio: return rockerRatio;
        case kLiftPoint: break;
    }
    // The lift point leaves the switch by break, so the function returns a record whatever the
    // value.
    return liftPoint;
}

// The records must stand in the same order as the pointers in Restore(), which pairs them by
// index. The current lobe and the destination are not part of the state; FieldChanged(), which
// restores it, changes neither.
CImportTiming::State CImportTiming::Save() const {
    return State{{centerline, valveOpen, valveClose, baseCircle, lash, rockerRatio, liftPoint,
                  duration, maxLobeLift, maxValveLift},
                 m_fOpen,
                 m_fClose,
                 m_nPeak,
                 m_bOpenKnown,
                 m_bCloseKnown,
                 m_fMeasuredLift};
}

void CImportTiming::Restore(const State& s) {
    CFloatPtSpec* records[10] = {&centerline,  &valveOpen,   &valveClose, &baseCircle,
                                 &lash,        &rockerRatio, &liftPoint,  &duration,
                                 &maxLobeLift, &maxValveLift};
    for (int i = 0; i < 10; ++i) *records[i] = s.records[i];
    m_fOpen = s.fOpen;
    m_fClose = s.fClose;
    m_nPeak = s.nPeak;
    m_bOpenKnown = s.bOpenKnown;
    m_bCloseKnown = s.bCloseKnown;
    m_fMeasuredLift = s.fMeasuredLift;
}

// Walks the table once for the rising crossing of x and, from there, for the first falling one,
// noting the peak on the way. Lifts after the falling crossing are not looked at, so a later bump
// does not move the peak; of equal peaks the first one stays.
void CImportTiming::MeasureDuration(float x) {
    if (m_lobes.empty()) return;
    const auto& L = CurrentLobe().lift;
    constexpr int kLast = CamLobe::kPoints - 1;
    int nPeak = 0;
    auto seen = [&](int i) {
        if (L[i] > L[nPeak]) nPeak = i;
    };
    int i = 0;
    bool bOpen = false;
    bool bClose = false;
    for (; i < kLast; ++i) {
        seen(i);
        if (L[i] <= x && x < L[i + 1]) {
            // Linear between two entries: with x = 0.020, L[100] = 0.018 and L[101] = 0.022 the
            // opening is 100.5. The condition makes L[i + 1] greater than L[i], so the divisor is
            // never zero.
            m_fOpen = static_cast<float>(i) + (x - L[i]) / (L[i + 1] - L[i]);
            bOpen = true;
            break;
        }
    }
    if (bOpen) {
        for (; i < kLast; ++i) {
            seen(i);
            if (L[i + 1] <= x && x < L[i]) {
                m_fClose = static_cast<float>(i) + (L[i] - x) / (L[i] - L[i + 1]);
                bClose = true;
                break;
            }
        }
    }
    // Both loops stop one short because they look at L[i + 1], so the last entry still has to
    // compete for the peak.
    if (i == kLast) seen(kLast);  // the walk reached the end of the table
    m_nPeak = nPeak;
    // A crossing not found keeps the one of the last measurement; before any,
    // the lobe is taken as opening and closing at its peak.
    if (bOpen) {
        m_bOpenKnown = true;
    } else if (!m_bOpenKnown) {
        m_fOpen = static_cast<float>(nPeak);
    }
    if (bClose) {
        m_bCloseKnown = true;
    } else if (!m_bCloseKnown) {
        // The maximum keeps the closing from falling before the opening, which would make the
        // duration negative.
        m_fClose = std::max(static_cast<float>(nPeak), m_fOpen);
    }
    m_fMeasuredLift = x;
    // The table has one entry per cam degree and the crank turns twice as fast: crossings at 115
    // and 245 give 2 * 130 = 260 degrees.
    SetOrClear(duration, 2.0f * (m_fClose - m_fOpen));
}

// Places the measured lobe on the crank circle with its peak at the centreline. Intake, peak 180,
// crossings 115 and 245, centreline 110: a = 470, d = 470 - 130 = 340, e = 340 + 260 = 600, so it
// opens at 20 and closes at 60. An exhaust lobe with the same figures has a = 250, d = 120, e =
// 380 and gets 60 and 20. Both outputs are written even when the result is false, and Accept()
// relies on that.
bool CImportTiming::EventsOf(float fCL, float& fOpen, float& fClose,
                             std::uint16_t& nMessage) const {
    const float fToPeak = 2.0f * (static_cast<float>(m_nPeak) - m_fOpen);
    const float fSpan = 2.0f * (m_fClose - m_fOpen);
    const bool bIntake = IsIntakeKind();
    const float a = bIntake ? N(fCL + 360.0f) : N(360.0f - fCL);
    const float d = N(a - fToPeak);
    const float e = N(d + fSpan);
    fOpen = bIntake ? 360.0f - d : 180.0f - d;
    fClose = bIntake ? e - 540.0f : e - 360.0f;
    const Limits& l = bIntake ? kIntakeSeat : kExhaustSeat;
    // The opening is tested first, so 235 is what comes back when both events are out.
    if (!Within(fOpen, l.openMin, l.openMax)) {
        nMessage = 235;
        return false;
    }
    if (!Within(fClose, l.closeMin, l.closeMax)) {
        nMessage = 234;
        return false;
    }
    nMessage = 0;
    return true;
}

// Sets both records or neither, so the pair shown always belongs to one calculation.
bool CImportTiming::StoreEvents(float fOpen, float fClose) {
    if (!valveOpen.IsValueInRange(fOpen) || !valveClose.IsValueInRange(fClose)) return false;
    valveOpen.SetValue(fOpen);
    valveClose.SetValue(fClose);
    return true;
}

std::uint16_t CImportTiming::EventsFromCenterline() {
    if (!centerline.IsValid()) return 0;
    float fOpen = 0.0f;
    float fClose = 0.0f;
    std::uint16_t nMessage = 0;
    if (!EventsOf(centerline.GetValue(), fOpen, fClose, nMessage)) return nMessage;
    // EventsOf tested the limits of the lobe's kind; the records can refuse by their own limits,
    // and this finds out which of the two did.
    if (!StoreEvents(fOpen, fClose))
        return fOpen < valveOpen.GetMin() || fOpen > valveOpen.GetMax() ? 235 : 234;
    return 0;
}

// The way back from EventsOf, with the opening fixed. Intake, opening 20, peak 180, crossings 115
// and 245: c = 340, d = 470, e = 600, so the centreline is 110 and the closing 60. Nothing is
// stored until all checks pass; a centreline out of range is reported as 234 too.
std::uint16_t CImportTiming::EventsFromOpen() {
    if (!valveOpen.IsValid()) return 0;
    const bool bIntake = IsIntakeKind();
    const float c = bIntake ? N(360.0f - valveOpen.GetValue()) : N(180.0f - valveOpen.GetValue());
    const float d = N(c + 2.0f * (static_cast<float>(m_nPeak) - m_fOpen));
    const float e = N(c + 2.0f * (m_fClose - m_fOpen));
    const float fClose = bIntake ? e - 540.0f : e - 360.0f;
    const float fCL = bIntake ? d - 360.0f : 360.0f - d;
    const Limits& l = bIntake ? kIntakeSeat : kExhaustSeat;
    if (!Within(fClose, l.closeMin, l.closeMax) || !valveClose.IsValueInRange(fClose) ||
        !centerline.IsValueInRange(fCL))
        return 234;
    valveClose.SetValue(fClose);
    centerline.SetValue(fCL);
    return 0;
}

// The same with the closing fixed: an intake closing of 60 gives d = 600, e = 340 and f = 470,
// hence opening 20 and centreline 110.
std::uint16_t CImportTiming::EventsFromClose() {
    if (!valveClose.IsValid()) return 0;
    const bool bIntake = IsIntakeKind();
    const float d = bIntake ? N(valveClose.GetValue() + 540.0f) : N(valveClose.GetValue() + 360.0f);
    const float e = N(d - 2.0f * (m_fClose - m_fOpen));
    const float f = N(e + 2.0f * (static_cast<float>(m_nPeak) - m_fOpen));
    const float fOpen = bIntake ? 360.0f - e : 180.0f - e;
    const float fCL = bIntake ? f - 360.0f : 360.0f - f;
    const Limits& l = bIntake ? kIntakeSeat : kExhaustSeat;
    if (!Within(fOpen, l.openMin, l.openMax) || !valveOpen.IsValueInRange(fOpen) ||
        !centerline.IsValueInRange(fCL))
        return 235;
    valveOpen.SetValue(fOpen);
    centerline.SetValue(fCL);
    return 0;
}

void CImportTiming::RefreshDerived() {
    if (m_lobes.empty()) return;
    const CamLobe& lobe = CurrentLobe();
    SetOrClear(maxLobeLift, lobe.maxLobeLift);
    // A lobe lift of 0.320 with ratio 1.5 and lash 0.010 gives 0.480 - 0.010 = 0.470 at the valve.
    SetOrClear(maxValveLift, lobe.maxLobeLift * rockerRatio.GetValue() - lash.GetValue());
}

std::uint16_t CImportTiming::SelectLobe(int nIndex) {
    if (nIndex < 0 || nIndex >= LobeCount() || nIndex == m_nCurrent) return 0;
    // Must precede the measuring, which reads the current lobe. A message from the events does not
    // undo the selection; the event records then keep their earlier values.
    m_nCurrent = nIndex;
    MeasureDuration(liftPoint.GetValue());
    const std::uint16_t nMessage = EventsFromCenterline();
    RefreshDerived();
    Commit();
    return nMessage;
}

bool CImportTiming::IsDestinationAvailable(int nDestination) const {
    if (nDestination < 0 || nDestination > 3) return false;
    // Destinations 0 and 1 are open to any camshaft, 2 and 3 only with variable timing.
    return m_bVariableTiming || nDestination < 2;
}

void CImportTiming::SetKindLimits() {
    const Limits& l = IsIntakeKind() ? kIntakeSeat : kExhaustSeat;
    valveOpen.SetLimits(l.openMin, l.openMax);
    valveClose.SetLimits(l.closeMin, l.closeMax);
}

std::uint16_t CImportTiming::SetDestination(int nDestination) {
    if (!IsDestinationAvailable(nDestination)) return 0;
    m_nDestination = nDestination;
    // The records still carry the limits of the previous kind, and StoreEvents would refuse by
    // them: an exhaust opening of 100 is above the intake maximum of 80. EventsOf still checks
    // against the new kind, and SetKindLimits narrows the records afterwards.
    valveOpen.SetLimits(-kWide, kWide);
    valveClose.SetLimits(-kWide, kWide);
    const std::uint16_t nMessage = EventsFromCenterline();
    SetKindLimits();
    RefreshDerived();
    Commit();
    return nMessage;
}

std::uint16_t CImportTiming::FieldChanged(Field field) {
    std::uint16_t nMessage = 0;
    switch (field) {
        case kLiftPoint:
            // Measured before the events, which are computed from the crossings. A new lift point
            // keeps the centreline and moves the events, whereas lash and rocker ratio below keep
            // the opening and move the rest.
            MeasureDuration(liftPoint.GetValue());
            nMessage = EventsFromCenterline();
            break;
        case kCenterline: nMessage = EventsFromCenterline(); break;
        case kValveOpen: nMessage = EventsFromOpen(); break;
        case kValveClose: nMessage = EventsFromClose(); break;
        case kLash:
        case kRockerRatio:
            MeasureDuration(liftPoint.GetValue());
            nMessage = EventsFromOpen();
            break;
        case kBaseCircle: break;  // only the drawing changes
    }
    if (nMessage != 0) {
        // Enter() has already put the typed value into its record, so this takes back that value
        // along with any new crossings.
        Restore(m_committed);
        return nMessage;
    }
    RefreshDerived();
    Commit();
    return 0;
}

std::uint16_t CImportTiming::Enter(Field field, const char* pszText, bool& bRefused) {
    bRefused = false;
    // Empty text leaves the field as it is and counts neither as refused nor as a change.
    if (pszText == nullptr || *pszText == '\0') return 0;
    if (!Record(field).SetFromString(pszText, false)) {
        bRefused = true;
        return 0;
    }
    return FieldChanged(field);
}

// Returns 0 when the lobe is complete, else a message number. The seat events and the destination
// are written before the 0.050-inch set is checked, so after 237 the lobe already holds them while
// its other settings are untouched.
std::uint16_t CImportTiming::Accept(bool bConvertToTenPoint) {
    if (m_lobes.empty()) return 229;
    if (m_nDestination < 0 || m_nDestination > 3) return 229;
    const bool bIntake = IsIntakeKind();
    const float fCL = centerline.GetValue();

    // Set A: the events the dialog shows, at the lift point (measured again:
    // a refused OK may have left the 0.050-inch crossings in place).
    MeasureDuration(liftPoint.GetValue());
    std::uint16_t nIgnored = 0;
    float fOpenA = 0.0f;
    float fCloseA = 0.0f;
    // The code is ignored because the checks below report their own numbers by side, 230 and 231
    // for intake, 232 and 233 for exhaust.
    EventsOf(fCL, fOpenA, fCloseA, nIgnored);
    StoreEvents(fOpenA, fCloseA);
    RefreshDerived();
    Commit();
    const Limits& a = bIntake ? kIntakeSeat : kExhaustSeat;
    if (!centerline.IsValid() || !Within(fOpenA, a.openMin, a.openMax)) return bIntake ? 230 : 232;
    if (!Within(fCloseA, a.closeMin, a.closeMax)) return bIntake ? 231 : 233;
    CamLobe& lobe = m_lobes[static_cast<std::size_t>(m_nCurrent)];
    lobe.openA = fOpenA;
    lobe.closeA = fCloseA;
    lobe.destination = m_nDestination;

    // Set B from the crossings at 0.050 in, shown while the dialog stays.
    MeasureDuration(kFiftyThouLiftPoint);
    float fOpenB = 0.0f;
    float fCloseB = 0.0f;
    EventsOf(fCL, fOpenB, fCloseB, nIgnored);
    // The records still have the seat limits, so an intake opening of -20, allowed at 0.050 inch,
    // is not shown. The lobe takes the local values below and does not depend on it.
    StoreEvents(fOpenB, fCloseB);
    Commit();
    const Limits& b = bIntake ? kIntakeFifty : kExhaustFifty;
    if (!Within(fOpenB, b.openMin, b.openMax) || !Within(fCloseB, b.closeMin, b.closeMax))
        return 237;
    lobe.openB = fOpenB;
    lobe.closeB = fCloseB;

    lobe.convertToTenPoint = bConvertToTenPoint;
    lobe.lash = lash.GetValue();
    lobe.rockerRatio = rockerRatio.GetValue();
    lobe.baseCircle = baseCircle.GetValue();
    lobe.profileCenterline = fCL;
    Commit();
    return 0;
}

std::string CImportTiming::DurationText() const {
    // The lift point as the cam cards write it: ".020", ".050".
    char lift[16];
    // Uses the lift of the last measurement, not the lift point record, since Accept() may have
    // measured at 0.050 inch last.
    std::snprintf(lift, sizeof lift, "%.3f", static_cast<double>(m_fMeasuredLift));
    const char* pLift = lift[0] == '0' ? lift + 1 : lift;
    char text[64];
    std::snprintf(text, sizeof text, "%3.1f @ %s in", static_cast<double>(duration.GetValue()),
                  pLift);
    return text;
}

std::string CImportTiming::MaxLobeLiftText() const {
    return m_lobes.empty() ? std::string() : InchText(CurrentLobe().maxLobeLift);
}

std::string CImportTiming::MaxValveLiftText() const {
    // Computed afresh instead of read from maxValveLift, which is empty when the value lies
    // outside that record's limits.
    return m_lobes.empty()
               ? std::string()
               : InchText(CurrentLobe().maxLobeLift * rockerRatio.GetValue() - lash.GetValue());
}

}  // namespace kst
