/*
 * Works out an engine's induction airflow from throttle bores or carburetor ratings, and the flow
 * coefficient that goes with it. The constructor fills the calculator's own records from the
 * engine's and derives a bore where the engine has none, so later edits leave the source alone.
 * TotalFlow takes the branch the mode selects, FlowCoefficient scales a total at TestPressure, and
 * ApplyResult runs both and limits the total.
 */
#include "calc/InductionFlowCalc.h"

#include <algorithm>
#include <cmath>

#include "base/Units.h"
#include "calc/AirflowConverter.h"
#include "calc/CylHeadFlow.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {
constexpr float kFeetPerInch = 0.083333336f;
constexpr float kButterflyShare = 0.75f;
constexpr float kMinBore = 0.25f, kMaxBore = 5.0f;  // in
}  // namespace

float ThrottleBoreFlow(float fBoreIn, int nThrottles, bool bButterfly) {
    const float b = fBoreIn * kFeetPerInch;
    // The constant applies to the bore squared, not to a circle's area. Eight 2 in butterfly
    // throttles give 0.02778 x 8 x 12914.3 x 0.75, about 2152 cfm.
    float fTotal = b * b * static_cast<float>(nThrottles) * kThrottleFlowPerSqFt;
    if (bButterfly) fTotal *= kButterflyShare;
    return fTotal;
}

float InductionFlowCoefficient(float fTotal, float fTestPressure) {
    return fTestPressure < 3.0f ? fTotal * kCoefficientAt1_5InHg : fTotal * kCoefficientAt3_0InHg;
}

float ThrottleBoreForFlow(float fFlow, int nCylinders) {
    // Solves the open-bore form of ThrottleBoreFlow for the bore: 400 cfm over 8 cylinders gives
    // about 0.75 in. A count below 1 is taken as 1 to avoid dividing by zero.
    const float fPerCylinder =
        fFlow / (static_cast<float>(std::max(nCylinders, 1)) * kThrottleFlowPerSqFt);
    const float fBore = std::sqrt(std::max(fPerCylinder, 0.0f)) * units::kInchesPerFoot;
    return std::clamp(fBore, kMinBore, kMaxBore);
}

CInductionFlowCalc::CInductionFlowCalc(const InductionFlowSource& source)
    : m_throttleBore("Throttle Bore Diameter", kUnitInch, kMinBore, kMaxBore, kUnitMillimeter,
                     units::kMmPerInch),
      m_carburetors("Number of Carburetors", 1, 12),
      m_throttles("Number of Throttles", 1, 12),
      m_airflowPerCarb(source.inductionFlow) {
    const float fTotal = CCylHeadFlow::DomesticValue(source.inductionFlow);
    // The per-carburetor airflow starts as the engine's total shared out,
    // so that Apply without a change gives the total back.
    if (source.inductionFlow.IsValid() && source.carburetors.IsValid() &&
        source.carburetors.GetValue() > 1) {
        const float fShare = fTotal / static_cast<float>(source.carburetors.GetValue());
        // 800 cfm on two carburetors starts at 400 each, held to the record's limits.
        CCylHeadFlow::SetDomestic(m_airflowPerCarb,
                                  std::clamp(fShare, m_airflowPerCarb.GetMinDomestic(),
                                             m_airflowPerCarb.GetMaxDomestic()));
    }
    if (source.throttleBore.IsValid()) {
        m_throttleBore = source.throttleBore;
    } else {
        const int nCyl = source.cylinders.IsValid() ? source.cylinders.GetValue() : 1;
        // The bore is computed in inches, so it is stored before the record's units are switched.
        m_throttleBore.SetValue(ThrottleBoreForFlow(fTotal, nCyl));
        m_throttleBore.ConvertUnits(source.throttleBore.IsDomestic());
    }
    if (source.carburetors.IsValid()) m_carburetors.SetValue(source.carburetors.GetValue());
    // A cylinder count outside 1 to 12 leaves the throttle count at its initial value.
    if (source.cylinders.IsValid() && m_throttles.IsValueInRange(source.cylinders.GetValue()))
        m_throttles.SetValue(source.cylinders.GetValue());
    if (source.pressureDrop.IsValid())
        m_fListedPressure = CCylHeadFlow::DomesticValue(source.pressureDrop) >= 3.0f ? 3.0f : 1.5f;
    m_nStyle = source.nThrottleStyle == 2 ? 1 : 0;
    m_bBoreMode = source.nCylindersPerCarb == 1;
}

void CInductionFlowCalc::SetBoreMode(bool bBore) { m_bBoreMode = bBore; }

void CInductionFlowCalc::SetStyleIndex(int nIndex) { m_nStyle = nIndex == 1 ? 1 : 0; }

void CInductionFlowCalc::SetListedPressure(float fInHg) {
    m_fListedPressure = fInHg >= 3.0f ? 3.0f : 1.5f;
}

float CInductionFlowCalc::TotalFlow() const {
    if (m_bBoreMode) {
        return ThrottleBoreFlow(CCylHeadFlow::DomesticValue(m_throttleBore), m_throttles.GetValue(),
                                m_nStyle == 0);
    }
    return static_cast<float>(m_carburetors.GetValue()) *
           CCylHeadFlow::DomesticValue(m_airflowPerCarb);
}

float CInductionFlowCalc::FlowCoefficient(float fTotal) const {
    return InductionFlowCoefficient(fTotal, TestPressure());
}

CInductionFlowCalc::Result CInductionFlowCalc::ApplyResult() const {
    Result r;
    const float fTotal = TotalFlow();
    r.fCoefficient = FlowCoefficient(fTotal);
    r.fTotal = std::clamp(fTotal, CAirflowConverter::kMinRating, CAirflowConverter::kMaxRating);
    // Written as a negated range test so that NaN counts as limited too.
    r.bLimited =
        !(fTotal >= CAirflowConverter::kMinRating && fTotal <= CAirflowConverter::kMaxRating);
    // NaN passes through std::clamp unchanged, so a non-finite total is replaced here.
    if (!std::isfinite(fTotal)) r.fTotal = CAirflowConverter::kMinRating;
    return r;
}

}  // namespace kst
