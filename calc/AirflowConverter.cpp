/*
 * Restates an airflow measured at one pressure drop as the flow at another, and checks the result
 * for use as a rating. Each side has an inch and a metric pressure record, with the unit system
 * choosing between them, and either can be shown as water or mercury. Recalculate brings both
 * drops to water column before converting. CheckRating must return 0 before GetRating is called.
 */
#include "calc/AirflowConverter.h"

#include <cfloat>

#include "base/Assert.h"
#include "base/Units.h"
#include "base/Util.h"
#include "sim/EngineMath.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {
constexpr float kInHgPerInH2O = 0.0738f;  // the records' mercury column per water column
constexpr float kCmPerInch = units::kMmPerInch / 10.0f;
}  // namespace

CAirflowConverter::CAirflowConverter(int nUnits)
    : m_nUnits(nUnits),
      m_knownAirflow("Known Airflow Rate", kUnitCfm, kMinRating, kMaxRating, kUnitCfm, 1.0f),
      m_knownInch("Known Pressure Drop", kUnitInH2O, 0.1f, 100.0f, kUnitInHg, kInHgPerInH2O),
      m_knownMetric("Known Pressure Drop", kUnitCmH2O, 0.1f * kCmPerInch, 100.0f * kCmPerInch,
                    kUnitCmHg, kInHgPerInH2O),
      m_calcAirflow("Airflow Rate", kUnitCfm, -FLT_MAX, FLT_MAX, kUnitCfm, 1.0f),
      m_calcInch("Pressure Drop", kUnitInH2O, 0.1f, 100.0f, kUnitInHg, kInHgPerInH2O),
      m_calcMetric("Pressure Drop", kUnitCmH2O, 0.1f * kCmPerInch, 100.0f * kCmPerInch, kUnitCmHg,
                   kInHgPerInH2O) {
    KST_ASSERT(nUnits == 0 || nUnits == 1);
    // True selects the record's own water column, false its mercury column, so the known drop
    // starts in water and the calculated one in mercury. SetStandard has to follow, because it
    // picks its number by the unit then showing.
    KnownPressure().ConvertUnits(true);
    CalculatedPressure().ConvertUnits(false);
    SetStandard(kFourBarrel);
}

void CAirflowConverter::SetStandard(int nStandard) {
    KST_ASSERT(nStandard >= kNoStandard && nStandard <= kFourBarrel);
    m_nStandard = nStandard;
    // Without a standard the drop keeps its present value and nothing is recalculated.
    if (nStandard == kNoStandard) return;
    CFloatPtSpec& calc = CalculatedPressure();
    const bool bTwo = nStandard == kTwoBarrel;
    const bool bMercury = calc.IsForeign();
    float f = 0.0f;
    if (m_nUnits == 0) {
        f = bMercury ? (bTwo ? kTwoBarrelInHg : kFourBarrelInHg)
                     : (bTwo ? kTwoBarrelInH2O : kFourBarrelInH2O);
    } else {
        f = bMercury ? (bTwo ? kTwoBarrelCmHg : kFourBarrelCmHg)
                     : (bTwo ? kTwoBarrelCmH2O : kFourBarrelCmH2O);
    }
    calc.SetValue(f);
    Recalculate();
}

void CAirflowConverter::SetKnownPressureMercury(bool bMercury) {
    KnownPressure().ConvertUnits(!bMercury);
}

void CAirflowConverter::SetCalculatedPressureMercury(bool bMercury) {
    CalculatedPressure().ConvertUnits(!bMercury);
    Recalculate();
}

bool CAirflowConverter::IsKnownPressureMercury() const {
    return (m_nUnits == 0 ? m_knownInch : m_knownMetric).IsForeign();
}

bool CAirflowConverter::IsCalculatedPressureMercury() const {
    return (m_nUnits == 0 ? m_calcInch : m_calcMetric).IsForeign();
}

float CAirflowConverter::WaterColumn(const CFloatPtSpec& pressure) {
    // A mercury reading is divided by the record's factor: 1.5 inHg / 0.0738 is about 20.3 inH2O.
    return pressure.IsForeign() ? pressure.GetValue() / pressure.GetFactor() : pressure.GetValue();
}

void CAirflowConverter::Recalculate() {
    const CFloatPtSpec& known = KnownPressure();
    const CFloatPtSpec& calc = CalculatedPressure();
    if (!m_knownAirflow.IsValid() || !known.IsValid() || !calc.IsValid()) {
        // Clearing the result keeps a flow from earlier inputs from standing beside inputs that no
        // longer give one.
        m_calcAirflow.ClearValue();
        return;
    }
    // Both drops in the same water column; the records are not switched.
    const float fFlow =
        ConvertFlowToPressure(m_knownAirflow.GetValue(), WaterColumn(known), WaterColumn(calc));
    m_calcAirflow.SetValue(RoundToDecimals(fFlow, 1));
}

std::uint16_t CAirflowConverter::CheckRating() {
    if (!KnownPressure().IsValid()) return 98;
    if (!m_knownAirflow.IsValid()) return 97;
    // Recalculates first, so the verdict rests on the present inputs and not on an earlier result.
    Recalculate();
    if (!m_calcAirflow.IsValid()) return 97;
    const float f = m_calcAirflow.GetValue();
    // The negated form also turns away a NaN, which would slip through separate "below" and
    // "above" tests.
    if (!(f >= kMinRating && f <= kMaxRating)) return 99;
    return 0;
}

void CAirflowConverter::GetRating(float& fAirflow, float& fPressure) const {
    KST_ASSERT(m_nStandard != kNoStandard && m_calcAirflow.IsValid());
    fAirflow = m_calcAirflow.GetValue();
    // The pressure is handed out in inches of mercury whatever units the converter shows, so it
    // comes from the constants and not from the displayed record.
    fPressure = m_nStandard == kTwoBarrel ? kTwoBarrelInHg : kFourBarrelInHg;
}

}  // namespace kst
