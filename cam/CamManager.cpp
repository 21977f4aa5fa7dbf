/*
 * Holds a camshaft under edit as four cams: for the low and the high lobe, one copy in
 * seat-to-seat timing and one in 0.050-inch timing, each with its own events in set A. Loading
 * splits each cam into its two copies, and building a camshaft merges them back, the shown method
 * becoming set A. An edit goes into one copy, is recomputed there, and values common to both
 * methods are then carried to the other copy. Those shared records and the automatic-ramp flag
 * have to stay equal within a pair.
 */
#include "cam/CamManager.h"

#include <cmath>

#include "base/Assert.h"
#include "cam/CamFileFormat.h"

namespace kst {

namespace {

// Both copies of a lobe carry every record but set A and set B alike; a
// record edited in one is copied into the other.
void CopyRecord(CFloatPtSpec& to, const CFloatPtSpec& from) { to = from; }

// True when a value was entered for the first time, was lost, or differs. The comparison is exact,
// so the caller must take bHad and fBefore before it writes the record.
bool Changed(bool bHad, float fBefore, const CFloatPtSpec& now) {
    return !bHad || !now.IsValid() || now.GetValue() != fBefore;
}

// Fills in the custom type only where none is set, so a type from a file or an import is kept.
void GiveCustomType(CCam& cam) {
    if (!cam.camshaftType.IsValid())
        cam.camshaftType.SetValue(CCamManager::kCustomType, CCamManager::kCustomName, false);
}

}  // namespace

// The high lobe is accepted only when the camshaft has variable timing; otherwise the selection
// falls back to the low lobe.
CCamManager::CCamManager(const CCamshaft& camshaft, int nSelectedLobe, int nMetric,
                         const std::string& camDataFile)
    : activationRpm(camshaft.activationRpm),
      autoActivationRpm(camshaft.autoActivationRpm),
      fileName(camDataFile),
      m_nLobe(nSelectedLobe == kHighLobe && camshaft.variableValveTiming ? kHighLobe : kLowLobe),
      m_nMetric(nMetric),
      m_bVariableTiming(camshaft.variableValveTiming) {
    LoadFromCamshaft(camshaft);
    // Taken after loading, because the copies are empty until then. SetManualRamp falls back on
    // these rates when the current one is empty.
    m_savedRampRates[0] = m_copies[CopyIndex(kLowLobe, kSeatToSeat)].rampRate;
    m_savedRampRates[1] = m_copies[CopyIndex(kHighLobe, kSeatToSeat)].rampRate;
}

void CCamManager::LoadFromCamshaft(const CCamshaft& camshaft) {
    const CCam* cams[2] = {&camshaft.lowSpeedCam, &camshaft.highSpeedCam};
    for (int lobe = 0; lobe < 2; ++lobe) {
        for (int method : {kSeatToSeat, kFiftyThou}) {
            CCam& copy = m_copies[CopyIndex(lobe, method)];
            // A cam without events in this method gives a copy with empty events; nothing is
            // converted from one method's angles to the other's.
            cams[lobe]->ConvertToTimingMethod(copy, method);
            GiveCustomType(copy);
        }
    }
    const CCam& low = camshaft.lowSpeedCam;
    // The low-speed cam decides which method is shown for both lobes, with seat-to-seat when it
    // has none.
    m_nMethod = low.timingMethodA.IsValid() ? low.timingMethodA.GetValue() : kSeatToSeat;
}

// Changing the method only changes which copy is shown, since both exist already. It still counts
// as an edit, because BuildCamshaft puts the shown method into set A.
bool CCamManager::SetTimingMethod(int nMethod) {
    KST_ASSERT(nMethod == kSeatToSeat || nMethod == kFiftyThou);
    if (nMethod == m_nMethod) return false;
    m_nMethod = nMethod;
    SeatCopy().modified = true;
    FiftyCopy().modified = true;
    return true;
}

void CCamManager::SelectLobe(int nLobe) {
    KST_ASSERT(nLobe == kLowLobe || (nLobe == kHighLobe && m_bVariableTiming));
    m_nLobe = nLobe;
}

void CCamManager::SetVariableValveTiming(bool bOn) {
    m_bVariableTiming = bOn;
    // The high lobe cannot stay selected without variable timing; SelectLobe asserts the same
    // rule.
    if (!bOn) m_nLobe = kLowLobe;
    for (CCam& c : m_copies) c.modified = true;
}

bool CCamManager::AutoRampRate() const {
    KST_ASSERT(SeatCopy().autoRampRate == FiftyCopy().autoRampRate);
    return SeatCopy().autoRampRate;
}

void CCamManager::SetActivationRpm(float fRpm) {
    // Compared before the record is overwritten. A speed out of range is dropped without a
    // message, and entering the present speed again leaves the automatic mode on.
    const bool bChanged = !activationRpm.IsValid() || activationRpm.GetValue() != fRpm;
    if (!activationRpm.IsValueInRange(fRpm)) return;
    activationRpm.SetValue(fRpm);
    if (bChanged) {
        autoActivationRpm = false;
        for (CCam& c : m_copies) c.modified = true;
    }
}

void CCamManager::SetCamName(const std::string& name) {
    if (name.empty()) return;
    const CCam& cur = CurrentCam();
    if (cur.camshaftType.IsValid() && cur.camshaftType.GetText() == name) return;
    // The name goes into all four copies, so both lobes carry it whichever one is selected.
    for (CCam& c : m_copies) {
        c.camshaftType.SetValue(kCustomType, name.c_str(), false);
        c.modified = true;
    }
}

void CCamManager::SetDescription(int nIndex, const std::string& text) {
    KST_ASSERT(nIndex >= 0 && nIndex < CCam::kDescriptionCount);
    const auto i = static_cast<std::size_t>(nIndex);
    if (CurrentCam().descriptions[i] == text) return;
    for (CCam& c : m_copies) {
        c.descriptions[i] = text;
        c.modified = true;
    }
}

void CCamManager::SetLifterType(int nType) {
    const char* name = CCam::LifterTypeName(nType);
    // LifterTypeName gives an empty string for a number outside 1..5, and such a number changes
    // nothing.
    if (*name == '\0') return;
    const bool bChanged =
        !CurrentCam().lifterType.IsValid() || CurrentCam().lifterType.GetValue() != nType;
    for (CCam& c : m_copies) {
        c.lifterType.SetValue(nType, name, false);
        if (bChanged) c.modified = true;
    }
}

void CCamManager::MarkSide(bool bIntake) {
    const bool bHigh = m_nLobe == kHighLobe;
    m_marks[bHigh ? (bIntake ? kHighIntake : kHighExhaust) : (bIntake ? kLowIntake : kLowExhaust)] =
        true;
}

// ComputeEventsFromCenterlines returns true even when an event fell outside its limits and was
// left empty. ComputeDerived would then empty all the derived records, including the durations and
// centreline just typed, so it runs only on a complete set of events.
void CCamManager::RecomputeFromCenterlines(CCam& cam) {
    if (cam.ComputeEventsFromCenterlines()) {
        std::uint16_t nCode = 0;
        if (cam.ValidateEvents(nCode)) cam.ComputeDerived();
    }
}

// Durations belong to one timing method and come from that method's copy whichever is shown;
// centreline, lobe centre and lifts come from the current copy.
CFloatPtSpec& CCamManager::SpecRecord(SpecField field) {
    switch (field) {
        case kSeatIntakeDuration: return SeatCopy().intakeDuration;
        case kFiftyIntakeDuration: return FiftyCopy().intakeDuration;
        case kIntakeCenterline: return CurrentCam().intakeCenterline;
        case kIntakeLift: return CurrentCam().intakeValveLift;
        case kSeatExhaustDuration: return SeatCopy().exhaustDuration;
        case kFiftyExhaustDuration: return FiftyCopy().exhaustDuration;
        case kExhaustLift: return CurrentCam().exhaustValveLift;
        case kLobeCenter: break;
    }
    return CurrentCam().lobeCenterAngle;
}

std::vector<std::uint16_t> CCamManager::EditSpec(SpecField field, const char* pszText,
                                                 bool& bRefused) {
    bRefused = false;
    // Empty text means no entry: the old value stays and nothing is refused.
    if (pszText == nullptr || *pszText == '\0') return {};
    CFloatPtSpec& record = SpecRecord(field);
    // Both are read before SetFromString overwrites the record; SpecChanged needs them to tell a
    // real change from the same value typed again.
    const bool bHad = record.IsValid();
    const float fBefore = record.GetValue();
    if (!record.SetFromString(pszText, false)) {
        bRefused = true;
        return {};
    }
    return SpecChanged(field, bHad, fBefore);
}

// Follows up a record that already holds its new value: recomputes the events of the copy it
// belongs to, reports event pairs that were lost, sets the modified flags and side marks, and
// brings the other copy into line. A caller that writes the record itself has to pass its earlier
// state.
std::vector<std::uint16_t> CCamManager::SpecChanged(SpecField field, bool bHad, float fBefore) {
    CCam& seat = SeatCopy();
    CCam& fifty = FiftyCopy();
    CCam* cam = &CurrentCam();
    bool bIntake = true;
    CFloatPtSpec CCam::*shared = nullptr;  // a value both copies hold
    switch (field) {
        case kSeatIntakeDuration: cam = &seat; break;
        case kFiftyIntakeDuration: cam = &fifty; break;
        case kIntakeCenterline: shared = &CCam::intakeCenterline; break;
        case kIntakeLift: shared = &CCam::intakeValveLift; break;
        case kSeatExhaustDuration:
            cam = &seat;
            bIntake = false;
            break;
        case kFiftyExhaustDuration:
            cam = &fifty;
            bIntake = false;
            break;
        case kExhaustLift:
            shared = &CCam::exhaustValveLift;
            bIntake = false;
            break;
        case kLobeCenter:
            shared = &CCam::lobeCenterAngle;
            // The lobe centre counts as an exhaust edit because the intake events do not depend on
            // it. With lobe centre 112 and intake centreline 108 the exhaust centreline is 2 * 112
            // - 108 = 116, and the exhaust events follow from that.
            bIntake = false;
            break;
    }
    const CFloatPtSpec& record = SpecRecord(field);
    // Noted before the recompute, so that messages 106 and 107 appear only for a pair that was
    // complete and has now lost an event, not for one that was never filled in.
    const bool bIntakeEvents = cam->ivoA.IsValid() && cam->ivcA.IsValid();
    const bool bExhaustEvents = cam->evoA.IsValid() && cam->evcA.IsValid();
    // With intake duration 260 and centreline 110, IVO becomes 260 / 2 - 110 = 20 and IVC 260 - 20
    // - 180 = 60.
    RecomputeFromCenterlines(*cam);
    std::vector<std::uint16_t> messages;
    if (bIntakeEvents && !(cam->ivoA.IsValid() && cam->ivcA.IsValid())) messages.push_back(106);
    if (bExhaustEvents && !(cam->evoA.IsValid() && cam->evcA.IsValid())) messages.push_back(107);
    if (Changed(bHad, fBefore, record)) {
        cam->modified = true;
        // Filling in an empty record flags the cam as modified but does not mark the side;
        // replacing an existing value does both.
        if (bHad) MarkSide(bIntake);
    }
    if (shared != nullptr) {
        // The other copy takes the value and, for a centreline or the lobe
        // centre, its own events follow from its own durations, so the two
        // copies keep describing one cam.
        CCam& other = cam == &seat ? fifty : seat;
        CopyRecord(other.*shared, cam->*shared);
        if (field == kIntakeCenterline || field == kLobeCenter) RecomputeFromCenterlines(other);
        if (cam->modified) other.modified = true;
    }
    return messages;
}

// Events are numbered 0 IVO, 1 IVC, 2 EVO, 3 EVC, so numbers below 2 are the intake side;
// EventChanged relies on this order.
CFloatPtSpec& CCamManager::EventRecord(int nMethod, int nEvent) {
    KST_ASSERT(nEvent >= 0 && nEvent < 4);
    CCam& cam = m_copies[CopyIndex(m_nLobe, nMethod)];
    CFloatPtSpec* events[4] = {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA};
    return *events[nEvent];
}

void CCamManager::EditEvent(int nMethod, int nEvent, const char* pszText, bool& bRefused) {
    bRefused = false;
    if (pszText == nullptr || *pszText == '\0') return;
    CFloatPtSpec& record = EventRecord(nMethod, nEvent);
    const bool bHad = record.IsValid();
    const float fBefore = record.GetValue();
    if (!record.SetFromString(pszText, false)) {
        bRefused = true;
        return;
    }
    EventChanged(nMethod, nEvent, bHad, fBefore);
}

void CCamManager::EventChanged(int nMethod, int nEvent, bool bHad, float fBefore) {
    CCam& cam = m_copies[CopyIndex(m_nLobe, nMethod)];
    // Runs even when events are still missing: the derived values are then emptied rather than
    // left describing the old events. The other copy is untouched, as its events belong to the
    // other method.
    cam.ComputeDerived();
    if (Changed(bHad, fBefore, EventRecord(nMethod, nEvent))) {
        cam.modified = true;
        if (bHad) MarkSide(nEvent < 2);
    }
}

CFloatPtSpec& CCamManager::LiftRecord(bool bIntake) {
    return bIntake ? CurrentCam().intakeValveLift : CurrentCam().exhaustValveLift;
}

void CCamManager::EditLift(bool bIntake, const char* pszText, bool& bRefused) {
    bRefused = false;
    if (pszText == nullptr || *pszText == '\0') return;
    CFloatPtSpec& record = LiftRecord(bIntake);
    const bool bHad = record.IsValid();
    const float fBefore = record.GetValue();
    if (!record.SetFromString(pszText, false)) {
        bRefused = true;
        return;
    }
    LiftChanged(bIntake, bHad, fBefore);
}

// The valve lifts are the same in both timing methods, so the whole record goes to the other copy.
// No event depends on a lift, so nothing is recomputed.
void CCamManager::LiftChanged(bool bIntake, bool bHad, float fBefore) {
    CCam& cam = CurrentCam();
    const CFloatPtSpec& record = LiftRecord(bIntake);
    CCam& other = &cam == &SeatCopy() ? FiftyCopy() : SeatCopy();
    (bIntake ? other.intakeValveLift : other.exhaustValveLift) = record;
    if (Changed(bHad, fBefore, record)) {
        cam.modified = true;
        other.modified = true;
        if (bHad) MarkSide(bIntake);
    }
}

// The scale runs backwards: a higher position gives a lower rate, 0.1 per step, clamped into the
// 1..6 range of the ramp rate.
float CCamManager::RateFromSlider(int nPosition) {
    const float f = static_cast<float>(kSliderMin + kSliderMax - nPosition) * 0.1f;
    return std::fmin(std::fmax(f, 1.0f), 6.0f);
}

int CCamManager::SliderFromRate(float fRate) {
    KST_ASSERT(fRate >= 1.0f && fRate <= 6.0f);
    // The small offset makes up for float rounding before the cast truncates: for 5.9 the product
    // is about 0.999999, which would otherwise give step 0 instead of 1.
    return kSliderMin + static_cast<int>((6.0f - fRate) * 10.0f + 0.0001f);
}

void CCamManager::SetRampFromSlider(int nPosition) {
    const float f = RateFromSlider(nPosition);
    CCam& seat = SeatCopy();
    // Exact equality works here because the same position yields the same float, so a slider set
    // back to its own value does not flag an edit.
    if (seat.rampRate.IsValid() && seat.rampRate.GetValue() == f) return;
    for (CCam* c : {&seat, &FiftyCopy()}) {
        c->rampRate.SetValue(f);
        c->modified = true;
    }
}

// Estimates the rate from both copies of the lobe. Returns false, with the rate emptied in both,
// while an event or a lift is missing. True means the data was there; nWarning may still be
// nonzero.
bool CCamManager::ComputeDialogRampRate(std::uint16_t& nWarning) {
    nWarning = 0;
    CCam& seat = SeatCopy();
    CCam& fifty = FiftyCopy();
    const bool bData = seat.ivoA.IsValid() && seat.ivcA.IsValid() && seat.evoA.IsValid() &&
                       seat.evcA.IsValid() && seat.intakeValveLift.IsValid() &&
                       seat.exhaustValveLift.IsValid() && fifty.ivoA.IsValid() &&
                       fifty.ivcA.IsValid() && fifty.evoA.IsValid() && fifty.evcA.IsValid();
    if (!bData) {
        seat.rampRate.ClearValue();
        fifty.rampRate = seat.rampRate;
        return false;
    }
    // ComputeRampRate compares set A with set B of one cam, so the 0.050-inch copy's events are
    // first placed in the seat-to-seat copy's set B.
    seat.SetTimingMethodB(kFiftyThou);
    seat.SetLimitsB(kFiftyThou);
    seat.SetEventsB(fifty.ivoA, fifty.ivcA, fifty.evoA, fifty.evcA);
    nWarning = seat.ComputeRampRate();
    fifty.rampRate = seat.rampRate;
    // ComputeRampRate switches the automatic mode off along with its warning, in the seat-to-seat
    // copy only. The other copy has to follow, or the assertion in AutoRampRate fails.
    if (!seat.autoRampRate) fifty.autoRampRate = false;
    return true;
}

bool CCamManager::SetAutomaticRamp(std::uint16_t& nWarning) {
    CCam& seat = SeatCopy();
    CCam& fifty = FiftyCopy();
    // The manual rate is saved only on the change from manual to automatic; a repeated call would
    // otherwise replace it with an estimate.
    if (!seat.autoRampRate) {
        m_savedRampRates[static_cast<std::size_t>(m_nLobe)] = seat.rampRate;
        seat.modified = fifty.modified = true;
    }
    // Set before the estimate, because a refused estimate clears the flags again.
    seat.autoRampRate = fifty.autoRampRate = true;
    return ComputeDialogRampRate(nWarning);
}

void CCamManager::SetManualRamp() {
    CCam& seat = SeatCopy();
    CCam& fifty = FiftyCopy();
    if (seat.autoRampRate) {
        // A valid estimate stays as the new manual rate; the saved one returns only when the
        // estimate left the record empty.
        if (!seat.rampRate.IsValid()) {
            seat.rampRate = m_savedRampRates[static_cast<std::size_t>(m_nLobe)];
            fifty.rampRate = seat.rampRate;
        }
        seat.modified = fifty.modified = true;
    }
    seat.autoRampRate = fifty.autoRampRate = false;
}

bool CCamManager::OpenFile(const std::filesystem::path& path, std::uint16_t& nMessage) {
    nMessage = 0;
    // The file is read into a scratch camshaft, so a failed load leaves the manager as it was.
    CCamshaft scratch;
    scratch.Clear();
    if (!scratch.LoadByExtension(path, nMessage)) return false;
    // ConvertToTimingMethod keeps the lobe centre and centrelines of its source, so computing them
    // first gives them even to a copy that has no events in its method.
    scratch.lowSpeedCam.ComputeDerived();
    scratch.highSpeedCam.ComputeDerived();
    fileName = path.filename().string();
    folder = path.parent_path();
    m_bVariableTiming = scratch.variableValveTiming;
    activationRpm = scratch.activationRpm;
    autoActivationRpm = scratch.autoActivationRpm;
    m_nLobe = kLowLobe;
    LoadFromCamshaft(scratch);
    loaded = true;
    for (CCam& c : m_copies) {
        c.SetUnits(m_nMetric);
        c.modified = false;
    }
    return true;
}

// Rebuilds one cam with two timing sets: the shown copy supplies set A and everything else, the
// other copy's set A becomes set B.
void CCamManager::Merge(int nMethod, const CCam& seat, const CCam& fifty, CCam& target) {
    KST_ASSERT(nMethod == kSeatToSeat || nMethod == kFiftyThou);
    const CCam& shown = nMethod == kSeatToSeat ? seat : fifty;
    const CCam& other = nMethod == kSeatToSeat ? fifty : seat;
    target.Clear();
    target.CopyFrom(shown);
    const int nOther = nMethod == kSeatToSeat ? kFiftyThou : kSeatToSeat;
    target.SetTimingMethodB(nOther);
    target.SetLimitsB(nOther);
    target.SetEventsB(other.ivoA, other.ivcA, other.evoA, other.evcA);
}

void CCamManager::BuildCamshaft(CCamshaft& out) const {
    out.Clear();
    // Copies 0 and 1 are the low lobe in seat-to-seat and 0.050-inch, 2 and 3 the high lobe in the
    // same order.
    Merge(m_nMethod, m_copies[0], m_copies[1], out.lowSpeedCam);
    Merge(m_nMethod, m_copies[2], m_copies[3], out.highSpeedCam);
    out.variableValveTiming = m_bVariableTiming;
    out.activationRpm = activationRpm;
    out.autoActivationRpm = autoActivationRpm;
}

bool CCamManager::SaveFile(const std::filesystem::path& path, std::uint16_t& nMessage) {
    CCamshaft scratch;
    BuildCamshaft(scratch);
    // The conversion to inch happens on the scratch camshaft, so the copies on screen keep their
    // unit.
    scratch.SetUnits(0);
    if (!scratch.Validate(nMessage)) return false;
    if (!scratch.SaveCamshaftFile(path, nMessage)) return false;
    // The name, the folder and the cleared flags follow only after a successful write; a failed
    // save leaves the edits marked as modified.
    fileName = path.filename().string();
    folder = path.parent_path();
    ClearModified();
    return true;
}

void CCamManager::Clear() {
    for (int lobe = 0; lobe < 2; ++lobe) {
        for (int method : {kSeatToSeat, kFiftyThou}) {
            CCam& c = m_copies[CopyIndex(lobe, method)];
            c.Clear();
            c.camshaftType.SetValue(kCustomType, kCustomName, false);
            const int other = method == kSeatToSeat ? kFiftyThou : kSeatToSeat;
            // CCam::Clear empties the method records but keeps the old event limits, so method and
            // limits are set again to give each copy its fixed role.
            c.SetTimingMethodA(method);
            c.SetLimitsA(method);
            c.SetTimingMethodB(other);
            c.SetLimitsB(other);
        }
    }
    m_nMethod = kSeatToSeat;
    fileName.clear();
    folder.clear();
    loaded = false;
    m_bVariableTiming = false;
    autoActivationRpm = false;
    activationRpm.ClearValue();
    m_nLobe = kLowLobe;
}

// Takes one side, intake or exhaust, of an imported cam into both copies of the lobe selected at
// the time; nTarget picks only the side here. The other side keeps its events, profile and lift,
// while the cam type is replaced for the whole cam.
void CCamManager::TakeImport(const CCam& sourceIn, int nTarget) {
    KST_ASSERT(nTarget >= 0 && nTarget <= 3);
    CCam source(sourceIn);
    source.ComputeDerived();
    CCam& seat = SeatCopy();
    CCam& fifty = FiftyCopy();
    GiveCustomType(seat);
    GiveCustomType(fifty);
    m_nMethod = source.timingMethodA.IsValid() ? source.timingMethodA.GetValue() : kSeatToSeat;
    loaded = true;
    // Both copies and the source go to the same unit before the lift is copied across.
    seat.SetUnits(m_nMetric);
    fifty.SetUnits(m_nMetric);
    source.SetUnits(m_nMetric);
    const bool bExhaust = nTarget == 1 || nTarget == 3;
    // The seat-to-seat copy takes the source's set A as its set A, the
    // 0.050-inch copy the source's set B; both take the side's profile,
    // lift, lash, rocker ratio, true centreline and the imported type.
    for (CCam* c : {&seat, &fifty}) {
        const bool bSeat = c == &seat;
        if (bExhaust) {
            c->exhaustProfile = source.exhaustProfile;
            c->exhaustProfileValid = true;
            c->evoA = bSeat ? source.evoA : source.evoB;
            c->evcA = bSeat ? source.evcA : source.evcB;
            c->evoB = bSeat ? source.evoB : source.evoA;
            c->evcB = bSeat ? source.evcB : source.evcA;
            c->actualEvo = source.actualEvo;
            c->actualEvc = source.actualEvc;
            c->actualExhaustCenterline = source.actualExhaustCenterline;
            c->exhaustValveLift = source.exhaustValveLift;
            c->exhaustLash = source.exhaustLash;
            c->exhaustRockerRatio = source.exhaustRockerRatio;
            c->trueExhaustCenterline = source.trueExhaustCenterline;
        } else {
            c->intakeProfile = source.intakeProfile;
            c->intakeProfileValid = true;
            c->ivoA = bSeat ? source.ivoA : source.ivoB;
            c->ivcA = bSeat ? source.ivcA : source.ivcB;
            c->ivoB = bSeat ? source.ivoB : source.ivoA;
            c->ivcB = bSeat ? source.ivcB : source.ivcA;
            c->actualIvo = source.actualIvo;
            c->actualIvc = source.actualIvc;
            c->actualIntakeCenterline = source.actualIntakeCenterline;
            c->intakeValveLift = source.intakeValveLift;
            c->intakeLash = source.intakeLash;
            c->intakeRockerRatio = source.intakeRockerRatio;
            c->trueIntakeCenterline = source.trueIntakeCenterline;
        }
        c->camshaftType = source.camshaftType;
    }
    std::uint16_t nCode = 0;
    // An import may fill just one side. The derived values are recomputed only for a copy with all
    // four events; otherwise the actual events taken from the source stay.
    if (seat.ValidateEvents(nCode)) seat.ComputeDerived();
    if (fifty.ValidateEvents(nCode)) fifty.ComputeDerived();
    seat.modified = fifty.modified = false;
}

bool CCamManager::Validate(std::uint16_t& nCode) const {
    // Checks only the copy in the shown method, the low lobe first; nCode keeps the first failure.
    if (!m_copies[CopyIndex(kLowLobe, m_nMethod)].Validate(nCode)) return false;
    if (m_bVariableTiming && !m_copies[CopyIndex(kHighLobe, m_nMethod)].Validate(nCode))
        return false;
    // Only a camshaft that changes cams needs the speed it changes at (the
    // list is disabled without variable timing, and Clear empties it).
    if (m_bVariableTiming && !activationRpm.IsValid()) {
        nCode = 171;
        return false;
    }
    return true;
}

bool CCamManager::AnyModified() const {
    for (const CCam& c : m_copies) {
        if (c.modified) return true;
    }
    return false;
}

void CCamManager::ApplyTo(CCamshaft& camshaft) {
    CCamshaft built;
    BuildCamshaft(built);
    built.SetUnits(m_nMetric);
    // The camshaft receives its cams unflagged, while the manager's own copies stay flagged until
    // ClearModified.
    built.lowSpeedCam.modified = false;
    built.highSpeedCam.modified = false;
    camshaft.CopyFrom(built);
}

void CCamManager::ClearModified() {
    for (CCam& c : m_copies) c.modified = false;
}

}  // namespace kst
