/*
 * Edits one lobe of a camshaft on a working copy and writes it back on request. A typed value goes
 * through Enter into its record, then Changed marks the edit, shifts timing set B if a centreline
 * moved, and recalculates set A's events. Apply and SwitchLobe are the two ways the working copy
 * reaches the camshaft, and Cancel overwrites both lobes with the copies taken at construction.
 */
#include "cam/CamMath.h"

#include "base/Assert.h"

namespace kst {

namespace {

// A result outside the record's range empties the record instead of being clamped, so an event is
// either exact or absent.
void StoreOrClear(CFloatPtSpec& spec, float f) {
    if (spec.IsValueInRange(f)) {
        spec.SetValue(f);
    } else {
        spec.ClearValue();
    }
}

}  // namespace

// The saved copies are taken here, before any edit, so Cancel also undoes lobes already written by
// Apply or SwitchLobe. Any selection other than 1 falls back to the low lobe.
CCamMath::CCamMath(CCamshaft& camshaft, int nSelectedLobe)
    : m_camshaft(camshaft),
      m_savedLow(camshaft.lowSpeedCam),
      m_savedHigh(camshaft.highSpeedCam),
      m_nLobe(nSelectedLobe == 1 && camshaft.variableValveTiming ? 1 : 0) {
    m_working.CopyFrom(m_nLobe == 1 ? camshaft.highSpeedCam : camshaft.lowSpeedCam);
}

CFloatPtSpec& CCamMath::Record(Field field) {
    switch (field) {
        case kLobeCenter: return m_working.lobeCenterAngle;
        case kIntakeCenterline: return m_working.intakeCenterline;
        case kIntakeDuration: return m_working.intakeDuration;
        case kExhaustDuration: return m_working.exhaustDuration;
        case kIntakeLift: return m_working.intakeValveLift;
        case kExhaustLift: break;
    }
    return m_working.exhaustValveLift;
}

void CCamMath::Enter(Field field, const char* pszText, bool& bRefused) {
    bRefused = false;
    if (pszText == nullptr || *pszText == '\0') return;
    CFloatPtSpec& record = Record(field);
    // The old state must be read first, because record is a reference and SetFromString overwrites
    // it.
    const bool bHad = record.IsValid();
    const float fBefore = record.GetValue();
    if (!record.SetFromString(pszText, false)) {
        bRefused = true;
        return;
    }
    Changed(field, bHad, fBefore);
}

void CCamMath::Changed(Field field, bool bHad, float fBefore) {
    const CFloatPtSpec& record = Record(field);
    if (!bHad || record.GetValue() != fBefore) {
        m_bModified = true;
        const bool bIntake =
            field == kIntakeCenterline || field == kIntakeDuration || field == kIntakeLift;
        m_sides[static_cast<std::size_t>(m_nLobe)][bIntake ? 0 : 1] = true;
    }
    // Without an earlier value there is no shift to measure, so a first entry leaves set B where
    // it is.
    if ((field == kIntakeCenterline || field == kLobeCenter) && bHad) {
        // Only one of the two angles has just changed, so the other's current value is also its
        // old one.
        const float fOldCenterline =
            field == kIntakeCenterline ? fBefore : m_working.intakeCenterline.GetValue();
        const float fOldLobeCenter =
            field == kLobeCenter ? fBefore : m_working.lobeCenterAngle.GetValue();
        if (m_working.intakeCenterline.IsValid() && m_working.lobeCenterAngle.IsValid())
            RecomputeOtherSet(m_working, fOldCenterline, fOldLobeCenter);
    }
    CalculateTimingPoints();
}

// Example with the lobe centre held at 110 and the intake centreline going from 106 to 110: IVO 10
// and IVC 50 give a duration of 240, and become 6 and 54. The exhaust centreline falls from 114 to
// 110, so EVC 10 and EVO 50 become 14 and 46. Both durations stay at 240.
void CCamMath::RecomputeOtherSet(CCam& cam, float fOldIntakeCenterline, float fOldLobeCenter) {
    if (!cam.ivoB.IsValid() || !cam.ivcB.IsValid() || !cam.evoB.IsValid() || !cam.evcB.IsValid())
        return;
    // The other set's durations stay (they were measured on the same lobe);
    // its events move as the centrelines moved: the intake lobe by the
    // change of the intake centreline, the exhaust lobe by the change of the
    // exhaust centreline (2 x lobe centre - intake centreline).
    const float di = cam.ivoB.GetValue() + cam.ivcB.GetValue() + 180.0f;
    const float de = cam.evoB.GetValue() + cam.evcB.GetValue() + 180.0f;
    const float dIntake = cam.intakeCenterline.GetValue() - fOldIntakeCenterline;
    const float dExhaust =
        (2.0f * cam.lobeCenterAngle.GetValue() - cam.intakeCenterline.GetValue()) -
        (2.0f * fOldLobeCenter - fOldIntakeCenterline);
    const float ivo = cam.ivoB.GetValue() - dIntake;
    const float evc = cam.evcB.GetValue() - dExhaust;
    StoreOrClear(cam.ivoB, ivo);
    StoreOrClear(cam.ivcB, di - ivo - 180.0f);
    StoreOrClear(cam.evcB, evc);
    StoreOrClear(cam.evoB, de - evc - 180.0f);
}

void CCamMath::CalculateTimingPoints() {
    std::uint16_t nCode = 0;
    if (m_working.ValidateCenterlineEntry(nCode)) {
        m_working.ComputeEventsFromCenterlines();
    } else {
        // Old events must not stay beside inputs that no longer produce them.
        for (CFloatPtSpec* e : {&m_working.ivoA, &m_working.ivcA, &m_working.evoA, &m_working.evcA})
            e->ClearValue();
    }
}

bool CCamMath::SwitchLobe(int nLobe, bool bKeep) {
    if (nLobe == m_nLobe || nLobe < 0 || nLobe > 1) return false;
    if (nLobe == 1 && !m_camshaft.variableValveTiming) return false;
    // The write-back has to come before m_nLobe changes, since m_nLobe picks the lobe that
    // receives it.
    if (m_bModified && bKeep)
        (m_nLobe == 1 ? m_camshaft.highSpeedCam : m_camshaft.lowSpeedCam).CopyFrom(m_working);
    m_nLobe = nLobe;
    m_working.CopyFrom(nLobe == 1 ? m_camshaft.highSpeedCam : m_camshaft.lowSpeedCam);
    m_bModified = false;
    return true;
}

std::uint16_t CCamMath::MissingValue() const {
    // Order decides which message is returned. Inputs come before events, so a missing centreline
    // is reported itself rather than as the events it emptied.
    const struct {
        const CFloatPtSpec* spec;
        std::uint16_t code;
    } kChecks[] = {
        {&m_working.lobeCenterAngle, 39},
        {&m_working.intakeCenterline, 38},
        {&m_working.intakeDuration, 40},
        {&m_working.exhaustDuration, 41},
        {&m_working.intakeValveLift, 32},
        {&m_working.exhaustValveLift, 33},
        {&m_working.ivoA, 34},
        {&m_working.ivcA, 35},
        {&m_working.evoA, 36},
        {&m_working.evcA, 37},
    };
    for (const auto& c : kChecks) {
        if (!c.spec->IsValid()) return c.code;
    }
    return 0;
}

std::uint16_t CCamMath::Apply(bool& bProfileLost) {
    bProfileLost = false;
    if (const std::uint16_t nCode = MissingValue(); nCode != 0) return nCode;
    const auto& sides = m_sides[static_cast<std::size_t>(m_nLobe)];
    // A profile is dropped only if its own side was marked on this lobe; marks made on the other
    // lobe have no effect here.
    if (sides[0] && m_working.intakeProfileValid) {
        m_working.intakeProfileValid = false;
        bProfileLost = true;
    }
    if (sides[1] && m_working.exhaustProfileValid) {
        m_working.exhaustProfileValid = false;
        bProfileLost = true;
    }
    m_working.ComputeDerived();
    (m_nLobe == 1 ? m_camshaft.highSpeedCam : m_camshaft.lowSpeedCam).CopyFrom(m_working);
    return 0;
}

void CCamMath::Cancel() {
    m_camshaft.lowSpeedCam.CopyFrom(m_savedLow);
    m_camshaft.highSpeedCam.CopyFrom(m_savedHigh);
}

}  // namespace kst
