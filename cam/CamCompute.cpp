// The cam card arithmetic: durations, centrelines, lobe centre angle and
// overlap from the four events, the reverse entry by lobe centre angle, the
// lifter ramp-rate estimate and the conversion between timing methods.
//
// Event conventions (crank degrees): IVO before TDC, IVC after BDC, EVO
// before BDC, EVC after TDC. A lobe that opens IVO before TDC and closes IVC
// after BDC is open IVO + 180 + IVC degrees, and its centreline (peak lift)
// lies half a duration after opening, counted from TDC.

#include <cmath>

#include "base/Assert.h"
#include "cam/Cam.h"

namespace kst {

namespace {

// Stores a computed angle when its record can hold it, else leaves the record
// empty (the computation of that value is refused, not the whole cam).
void StoreOrEmpty(CFloatPtSpec& record, float value) {
    if (std::isfinite(value) && record.IsValueInRange(value)) record.SetValue(value);
    else record.ClearValue();
}

// The record's value in its domestic unit, without touching the record.
float DomesticValue(const CFloatPtSpec& record) {
    CFloatPtSpec copy(record);
    copy.ConvertToDomestic();
    return copy.GetValue();
}

}  // namespace

void CCam::ClearDerived() {
    for (CFloatPtSpec* p :
         {&lobeCenterAngle, &valveOverlap, &intakeDuration, &exhaustDuration, &intakeCenterline,
          &exhaustCenterline, &actualIvo, &actualIvc, &actualEvo, &actualEvc,
          &actualIntakeCenterline, &actualExhaustCenterline})
        p->ClearValue();
}

bool CCam::ComputeDerived() {
    std::uint16_t code = 0;
    if (!ValidateEvents(code)) {
        ClearDerived();
        return false;
    }
    const float ivo = ivoA.GetValue();
    const float ivc = ivcA.GetValue();
    const float evo = evoA.GetValue();
    const float evc = evcA.GetValue();
    const float ai = intakeAdvance.GetValue();
    const float ae = exhaustAdvance.GetValue();

    const float di = ivo + ivc + 180.0f;
    const float de = evo + evc + 180.0f;
    const float ci = di / 2.0f - ivo;
    const float ce = de / 2.0f - evc;
    StoreOrEmpty(intakeDuration, di);
    StoreOrEmpty(exhaustDuration, de);
    StoreOrEmpty(intakeCenterline, ci);
    StoreOrEmpty(exhaustCenterline, ce);
    StoreOrEmpty(lobeCenterAngle, (ci + ce) / 2.0f);
    StoreOrEmpty(valveOverlap, evc + ivo);
    // Advancing a lobe opens and closes it earlier: opening events (before a
    // dead centre) grow, closing events (after one) shrink.
    StoreOrEmpty(actualIvo, ivo + ai);
    StoreOrEmpty(actualIvc, ivc - ai);
    StoreOrEmpty(actualEvo, evo + ae);
    StoreOrEmpty(actualEvc, evc - ae);
    StoreOrEmpty(actualIntakeCenterline, ci - ai);
    StoreOrEmpty(actualExhaustCenterline, ce + ae);
    return true;
}

bool CCam::ComputeEventsFromCenterlines() {
    std::uint16_t code = 0;
    if (!ValidateCenterlineEntry(code)) return false;
    const float lca = lobeCenterAngle.GetValue();
    const float ci = intakeCenterline.GetValue();
    const float di = intakeDuration.GetValue();
    const float de = exhaustDuration.GetValue();

    const float ivo = di / 2.0f - ci;
    const float ivc = di - ivo - 180.0f;
    const float ce = 2.0f * lca - ci;
    const float evc = de / 2.0f - ce;
    const float evo = de - evc - 180.0f;
    StoreOrEmpty(ivoA, ivo);
    StoreOrEmpty(ivcA, ivc);
    StoreOrEmpty(exhaustCenterline, ce);
    StoreOrEmpty(evcA, evc);
    StoreOrEmpty(evoA, evo);
    // Only a pair of events the cam holds gives an overlap; without one the
    // overlap is left as it was.
    if (ivoA.IsValid() && evcA.IsValid())
        StoreOrEmpty(valveOverlap, evcA.GetValue() + ivoA.GetValue());
    return true;
}

std::uint16_t CCam::ComputeRampRate() {
    KST_ASSERT(HasBothTimingSets());
    const int methodA = timingMethodA.GetValue();
    const int methodB = timingMethodB.GetValue();
    // A file may carry one method in both sets: there is then no seat-to-seat
    // and 0.050-inch pair to compare, which is refused like too-similar sets.
    if (methodA == methodB) {
        autoRampRate = false;
        return CamMessage::RampRateNotComputable;
    }
    const bool bSeatIsA = methodA == kSeatToSeat;
    const CFloatPtSpec& ivoS = bSeatIsA ? ivoA : ivoB;
    const CFloatPtSpec& ivcS = bSeatIsA ? ivcA : ivcB;
    const CFloatPtSpec& evoS = bSeatIsA ? evoA : evoB;
    const CFloatPtSpec& evcS = bSeatIsA ? evcA : evcB;
    const CFloatPtSpec& ivoF = bSeatIsA ? ivoB : ivoA;
    const CFloatPtSpec& ivcF = bSeatIsA ? ivcB : ivcA;
    const CFloatPtSpec& evoF = bSeatIsA ? evoB : evoA;
    const CFloatPtSpec& evcF = bSeatIsA ? evcB : evcA;

    // The lifts in inch, read from copies so a metric cam keeps its exact mm values.
    const float li = DomesticValue(intakeValveLift);
    const float le = DomesticValue(exhaustValveLift);

    // R: mean angle the lifter needs from the seat to 0.050 in of rise; a
    // quick ramp (high acceleration) gives a small R.
    const float r = ((evcS.GetValue() - evcF.GetValue()) + (evoS.GetValue() - evoF.GetValue()) +
                     (ivcS.GetValue() - ivcF.GetValue()) + (ivoS.GetValue() - ivoF.GetValue())) *
                    0.25f;
    // J: seat-to-seat duration per squared lift, both lobes; a long lobe
    // with little lift is gentle.
    const float dis = ivoS.GetValue() + ivcS.GetValue() + 180.0f;
    const float des = evoS.GetValue() + evcS.GetValue() + 180.0f;
    const float ti = dis / (0.1f * (10.0f * li) * (10.0f * li));
    const float te = des / (0.1f * (10.0f * le) * (10.0f * le));
    const float j = (ti + te) * 0.005f;
    if (r == 0.0f || j == 0.0f || !std::isfinite(r * j)) {
        autoRampRate = false;
        return CamMessage::RampRateNotComputable;
    }

    float rate = 35.0f / (r * j) + 1.5f;
    std::uint16_t result = 0;
    if (!(rate >= 1.0f)) {
        autoRampRate = false;
        result = CamMessage::RampRateNotComputable;
        rate = 1.0f;
    }
    if (rate > 6.0f) {
        autoRampRate = false;
        result = CamMessage::RampRateNotComputable;
        rate = 6.0f;
    }
    rampRate.SetValue(rate);
    return result;
}

void CCam::ConvertToTimingMethod(CCam& target, int method) const {
    KST_ASSERT(&target != this);
    KST_ASSERT(method == kSeatToSeat || method == kFiftyThou);
    const int other = method == kSeatToSeat ? kFiftyThou : kSeatToSeat;
    target.Clear();
    target.CopyFrom(*this);
    target.SetTimingMethodA(method);
    target.SetLimitsA(method);
    target.SetTimingMethodB(other);
    target.SetLimitsB(other);
    for (CFloatPtSpec* p :
         {&target.valveOverlap, &target.intakeDuration, &target.exhaustDuration, &target.ivoA,
          &target.ivcA, &target.evoA, &target.evcA, &target.actualIvo, &target.actualIvc,
          &target.actualEvo, &target.actualEvc, &target.actualIntakeCenterline,
          &target.actualExhaustCenterline, &target.ivoB, &target.ivcB, &target.evoB, &target.evcB})
        p->ClearValue();

    const bool bFromA = timingMethodA.IsValid() && timingMethodA.GetValue() == method;
    const bool bFromB = !bFromA && timingMethodB.IsValid() && timingMethodB.GetValue() == method;
    if (!bFromA && !bFromB) return;
    // The source events carry this cam's limits; the target's set A keeps the
    // limits of its method, so an event outside them stays empty.
    const CFloatPtSpec* src[4] = {bFromA ? &ivoA : &ivoB, bFromA ? &ivcA : &ivcB,
                                  bFromA ? &evoA : &evoB, bFromA ? &evcA : &evcB};
    CFloatPtSpec* dst[4] = {&target.ivoA, &target.ivcA, &target.evoA, &target.evcA};
    for (int i = 0; i < 4; ++i) {
        if (src[i]->IsValid()) StoreOrEmpty(*dst[i], src[i]->GetValue());
        else dst[i]->ClearValue();
    }
    std::uint16_t code = 0;
    if (target.ValidateEvents(code)) target.ComputeDerived();
}

}  // namespace kst
