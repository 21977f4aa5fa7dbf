/*
 * Holds the port-flow data of a cylinder head as two sides, intake and exhaust, built from the
 * same structure with different labels, limits and message numbers. Records may show inch or
 * metric units, so values are read and written through DomesticValue and SetDomestic, which work
 * in domestic units whatever is shown. Data arrive by editing, from a head type or from imported
 * pairs; Validate finds the first fault, and PortFlowForSimulation hands one side on as plain
 * numbers. A side always owns records for the maximum number of points, and its count tells how
 * many are in use.
 */
#include "calc/CylHeadFlow.h"

#include <cmath>

#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/StrFormat.h"
#include "base/Units.h"
#include "calc/CylHeadTypes.h"
#include "calc/FlowBenchFile.h"
#include "sim/SpecUnits.h"

namespace kst {
namespace {

// Record limits in domestic units.
constexpr float kMinLift = 0.01f, kMaxLift = 1.5f;    // in
constexpr float kMinFlow = 1.0f, kMaxFlow = 1000.0f;  // cfm
constexpr float kMinDrop = 1.0f, kMaxDrop = 75.0f;    // inH2O
constexpr float kInchToMm = units::kMmPerInch;
// The factors are foreign units per domestic unit, as the records take them: 28 inH2O shows as
// 71.12 cmH2O.
constexpr float kInH2OToCmH2O = 2.54f;

// Defaults of a new data set.
constexpr float kDefaultIntakeDiameter = 0.75f;  // in
constexpr float kDefaultExhaustDiameter = 0.5f;  // in
constexpr float kDefaultTestDrop = 28.0f;        // inH2O, the usual bench depression
constexpr float kResetLiftStep = 0.05f;          // in
constexpr float kResetFlow = 100.0f;             // cfm

// What differs between the two sides' records. Lift, flow and pressure-drop limits are common to
// both, so only the diameter range stands here.
struct SideLabels {
    const char* pszDiameter;
    const char* pszDrop;
    const char* pszValves;
    const char* pszFlow;
    const char* pszLift;
    float fMinDiameter, fMaxDiameter;  // in
};

constexpr SideLabels kIntakeLabels = {"Intake Valve Test Diameter",
                                      "Intake Test Pressure Drop",
                                      "Number of Intake Valves Per Port",
                                      "Intake Valve Airflow",
                                      "Intake Valve Lift",
                                      0.75f,
                                      4.0f};
constexpr SideLabels kExhaustLabels = {"Exhaust Valve Test Diameter",
                                       "Exhaust Test Pressure Drop",
                                       "Number of Exhaust Valves Per Port",
                                       "Exhaust Valve Airflow",
                                       "Exhaust Valve Lift",
                                       0.5f,
                                       3.25f};

// Error messages, per side.
struct SideCodes {
    // The initializers below follow this order, so 57 is the intake's missing or out-of-range lift
    // and 58 its flow.
    std::uint16_t nAscending, nDiameter, nDrop, nValves, nLift, nFlow;
};
constexpr SideCodes kIntakeCodes = {51, 53, 54, 6, 57, 58};
constexpr SideCodes kExhaustCodes = {52, 55, 56, 7, 59, 60};
constexpr std::uint16_t kNoDescription = 61;

const SideCodes& CodesOf(FlowSide side) {
    return side == FlowSide::Intake ? kIntakeCodes : kExhaustCodes;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Text of blanks alone ends with b equal to e and gives an empty string, which Validate then
// treats as no description.
std::string Trimmed(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// Line breaks of any convention become '\n'; other control characters
// (which no edit box means to keep) become blanks.
std::string CleanText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += '\n';
            // Skips the second half of a "\r\n" pair, so "a\r\nb" becomes "a\nb" with one line
            // break, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return Trimmed(out);
}

}  // namespace

// One side's records. Points from nCount up keep their records but SetPointCount clears their
// values, so changing the count never creates or destroys a record.
struct CCylHeadFlow::Side {
    explicit Side(const SideLabels& l)
        : testDiameter(l.pszDiameter, kUnitInch, l.fMinDiameter, l.fMaxDiameter, kUnitMillimeter,
                       kInchToMm),
          testDrop(l.pszDrop, kUnitInH2O, kMinDrop, kMaxDrop, kUnitCmH2O, kInH2OToCmH2O),
          valves(l.pszValves, 1, 3) {
        for (int i = 0; i < kMaxPoints; ++i) {
            // Both units are cfm with factor 1, so switching units leaves the airflow figures
            // unchanged.
            flows[i] = std::make_unique<CFloatPtSpec>(l.pszFlow, kUnitCfm, kMinFlow, kMaxFlow,
                                                      kUnitCfm, 1.0f);
            lifts[i] = std::make_unique<CFloatPtSpec>(l.pszLift, kUnitInch, kMinLift, kMaxLift,
                                                      kUnitMillimeter, kInchToMm);
        }
    }

    // Assigns values into the existing records instead of replacing the pointers, so references
    // handed out by Lift and Flow stay valid after an assignment. All points are copied, also
    // those past nCount, so cleared ones arrive cleared.
    void CopyFrom(const Side& o) {
        notes = o.notes;
        nCount = o.nCount;
        testDiameter = o.testDiameter;
        testDrop = o.testDrop;
        valves = o.valves;
        for (int i = 0; i < kMaxPoints; ++i) {
            *flows[i] = *o.flows[i];
            *lifts[i] = *o.lifts[i];
        }
    }

    // Visits each record that has a unit. The valve count is left out because it is a plain
    // number.
    template <typename F>
    void ForEachReal(F f) {
        f(testDiameter);
        f(testDrop);
        for (int i = 0; i < kMaxPoints; ++i) {
            f(*flows[i]);
            f(*lifts[i]);
        }
    }

    std::string notes;
    int nCount = kMinPoints;
    CFloatPtSpec testDiameter;
    CFloatPtSpec testDrop;
    CIntegerSpec valves;
    std::array<std::unique_ptr<CFloatPtSpec>, kMaxPoints> flows;  // owned, created once
    std::array<std::unique_ptr<CFloatPtSpec>, kMaxPoints> lifts;  // owned, created once
};

CCylHeadFlow::CCylHeadFlow()
    : m_pIntake(std::make_unique<Side>(kIntakeLabels)),
      m_pExhaust(std::make_unique<Side>(kExhaustLabels)) {
    for (FlowSide s : {FlowSide::Intake, FlowSide::Exhaust}) {
        Side& side = SideOf(s);
        side.testDiameter.SetValue(s == FlowSide::Intake ? kDefaultIntakeDiameter
                                                         : kDefaultExhaustDiameter);
        side.testDrop.SetValue(kDefaultTestDrop);
        side.valves.SetValue(1);
        // Every point gets a value first, then SetPointCount clears those past the minimum. The
        // two that remain share lift 0.01 in, so a new data set is not ascending until its lifts
        // are filled in.
        for (int i = 0; i < kMaxPoints; ++i) {
            side.flows[i]->SetValue(kMinFlow);
            side.lifts[i]->SetValue(kMinLift);
        }
        SetPointCount(s, kMinPoints);
    }
}

// The delegated constructor must run first: Assign copies into records that already exist.
CCylHeadFlow::CCylHeadFlow(const CCylHeadFlow& other) : CCylHeadFlow() { Assign(other); }

CCylHeadFlow& CCylHeadFlow::operator=(const CCylHeadFlow& other) {
    Assign(other);
    return *this;
}

// Defined here because the unique_ptr members need the complete type Side to delete it.
CCylHeadFlow::~CCylHeadFlow() = default;

void CCylHeadFlow::Assign(const CCylHeadFlow& other) {
    if (&other == this) return;
    m_bModified = other.m_bModified;
    m_strDescription = other.m_strDescription;
    m_nUnits = other.m_nUnits;
    m_pIntake->CopyFrom(*other.m_pIntake);
    m_pExhaust->CopyFrom(*other.m_pExhaust);
}

CCylHeadFlow::Side& CCylHeadFlow::SideOf(FlowSide side) {
    return side == FlowSide::Intake ? *m_pIntake : *m_pExhaust;
}

const CCylHeadFlow::Side& CCylHeadFlow::SideOf(FlowSide side) const {
    return side == FlowSide::Intake ? *m_pIntake : *m_pExhaust;
}

// Converts a copy, so reading a value never changes the unit the caller's record shows.
float CCylHeadFlow::DomesticValue(const CFloatPtSpec& spec) {
    if (spec.IsDomestic()) return spec.GetValue();
    CFloatPtSpec copy(spec);
    copy.ConvertToDomestic();
    return copy.GetValue();
}

// Stores a value given in domestic units and leaves the record showing the unit it had. The range
// test runs while the record is domestic, matching the value's unit. A value out of range,
// infinite or NaN returns false and is not stored. For example, 0.5 in put into a lift record
// showing millimetres is then shown as 12.7 mm.
bool CCylHeadFlow::SetDomestic(CFloatPtSpec& spec, float fDomestic) {
    if (!std::isfinite(fDomestic)) return false;
    const bool bForeign = !spec.IsDomestic();
    if (bForeign) spec.ConvertToDomestic();
    const bool bOk = spec.IsValueInRange(fDomestic);
    if (bOk) spec.SetValue(fDomestic);
    // Runs after a refusal too; otherwise a rejected value would leave the record in the other
    // unit.
    if (bForeign) spec.ConvertToForeign();
    return bOk;
}

// Keeps each side's point count and the chosen units and refills only the points in use. The lifts
// run 0.05, 0.10, 0.15 in and so on, at most 0.50 in with ten points, well inside the lift limit.
void CCylHeadFlow::Reset() {
    m_strDescription.clear();
    for (FlowSide s : {FlowSide::Intake, FlowSide::Exhaust}) {
        Side& side = SideOf(s);
        side.notes.clear();
        SetDomestic(side.testDiameter,
                    s == FlowSide::Intake ? kDefaultIntakeDiameter : kDefaultExhaustDiameter);
        SetDomestic(side.testDrop, kDefaultTestDrop);
        side.valves.SetValue(1);
        float fLift = 0.0f;  // single-precision sums, as the step has always been built
        for (int i = 0; i < side.nCount; ++i) {
            fLift += kResetLiftStep;
            SetDomestic(*side.lifts[i], fLift);
            SetDomestic(*side.flows[i], kResetFlow);
        }
    }
}

// Any flag other than 0 means metric. Records past the point count are converted as well, so a
// point taken into use later shows the same unit as its neighbours; the lift checks compare shown
// values and rely on that.
void CCylHeadFlow::SetUnits(int nFlag) {
    const bool bDomestic = nFlag == 0;
    m_nUnits = bDomestic ? 0 : 1;
    m_pIntake->ForEachReal([&](CFloatPtSpec& r) { r.ConvertUnits(bDomestic); });
    m_pExhaust->ForEachReal([&](CFloatPtSpec& r) { r.ConvertUnits(bDomestic); });
}

int CCylHeadFlow::PointCount(FlowSide side) const { return SideOf(side).nCount; }

// Clearing the unused points keeps old values from coming back when the count is lowered and
// raised again. Raising the count fills nothing in; the caller must supply the new points, as
// StepPointCount does.
void CCylHeadFlow::SetPointCount(FlowSide s, int n) {
    KST_ASSERT(n >= kMinPoints && n <= kMaxPoints);
    Side& side = SideOf(s);
    side.nCount = n;
    for (int i = n; i < kMaxPoints; ++i) {
        side.lifts[i]->ClearValue();
        side.flows[i]->ClearValue();
    }
}

// Callers test the step with CheckLiftStep first, since a step of zero or less trips the
// assertion. With lifts 0.1 and 0.2, index 1 and four points, the step is 0.1 and the rest become
// 0.3 and 0.4.
void CCylHeadFlow::SpreadLifts(FlowSide s, int index) {
    KST_ASSERT(index >= 0 && index < kMaxPoints);
    Side& side = SideOf(s);
    const float fStep =
        index == 0 ? DomesticValue(*side.lifts[0])
                   : DomesticValue(*side.lifts[index]) - DomesticValue(*side.lifts[index - 1]);
    KST_ASSERT(fStep > 0.0f);
    for (int j = index + 1; j < side.nCount; ++j) {
        float fLift = DomesticValue(*side.lifts[j - 1]) + fStep;
        // Lifts stop at 1.5 in, because SetDomestic would refuse more and leave the old value.
        // From 1.0 with a step of 0.5 the next two points both get 1.5, which CheckAscending
        // refuses.
        fLift = std::fmin(std::fmax(fLift, kMinLift), kMaxLift);
        SetDomestic(*side.lifts[j], fLift);
    }
}

void CCylHeadFlow::CopyLastFlow() {
    for (FlowSide s : {FlowSide::Intake, FlowSide::Exhaust}) {
        Side& side = SideOf(s);
        // The count is at least kMinPoints, so k - 1 is a valid index.
        const int k = side.nCount - 1;
        SetDomestic(*side.flows[k], DomesticValue(*side.flows[k - 1]));
    }
}

// Tests the single step that leads to the given point. The first point has no predecessor and
// passes; nCode is written only on failure.
bool CCylHeadFlow::CheckLiftStep(FlowSide s, int index, std::uint16_t& nCode) const {
    if (index == 0) return true;
    const Side& side = SideOf(s);
    KST_ASSERT(index >= 1 && index < side.nCount);
    // Equal lifts fail too. The shown values are compared directly, which needs both records in
    // the same unit.
    if (side.lifts[index]->GetValue() - side.lifts[index - 1]->GetValue() > 0.0f) return true;
    nCode = CodesOf(s).nAscending;
    return false;
}

bool CCylHeadFlow::CheckAscending(FlowSide s, std::uint16_t& nCode) const {
    const Side& side = SideOf(s);
    for (int i = 1; i < side.nCount; ++i) {
        if (side.lifts[i]->GetValue() - side.lifts[i - 1]->GetValue() <= 0.0f) {
            nCode = CodesOf(s).nAscending;
            return false;
        }
    }
    return true;
}

// Reports the first fault in a fixed order: description, the test conditions of both sides, the
// points of both sides, then ascending lifts. An empty exhaust diameter is therefore reported
// before an empty intake lift. nCode keeps its old content when the data pass.
bool CCylHeadFlow::Validate(std::uint16_t& nCode) const {
    auto fail = [&](std::uint16_t n) {
        nCode = n;
        return false;
    };
    if (m_strDescription.empty()) return fail(kNoDescription);
    for (FlowSide s : {FlowSide::Intake, FlowSide::Exhaust}) {
        const Side& side = SideOf(s);
        const SideCodes& codes = CodesOf(s);
        if (!side.testDiameter.IsValid()) return fail(codes.nDiameter);
        if (!side.testDrop.IsValid()) return fail(codes.nDrop);
        if (!side.valves.IsValid()) return fail(codes.nValves);
    }
    for (FlowSide s : {FlowSide::Intake, FlowSide::Exhaust}) {
        const Side& side = SideOf(s);
        for (int i = 0; i < side.nCount; ++i) {
            if (!side.lifts[i]->IsValid()) return fail(CodesOf(s).nLift);
            if (!side.flows[i]->IsValid()) return fail(CodesOf(s).nFlow);
        }
    }
    // Comes last because comparing lifts makes sense only once each point in use is known to have
    // a value.
    return CheckAscending(FlowSide::Intake, nCode) && CheckAscending(FlowSide::Exhaust, nCode);
}

// For the two ascending-lift codes the text also names the first offending pair; other codes give
// the plain message. The lifts are read now, not at the time of the check, so the message should
// be built before the data change.
MessageBoxRequest CCylHeadFlow::BuildCheckMessage(std::uint16_t nCode) const {
    MessageBoxRequest box = BuildErrorMessage(ErrorMsg::FromNumber(nCode));
    for (FlowSide s : {FlowSide::Intake, FlowSide::Exhaust}) {
        if (nCode != CodesOf(s).nAscending) continue;
        const Side& side = SideOf(s);
        for (int i = 1; i < side.nCount; ++i) {
            const CFloatPtSpec& lift = *side.lifts[i];
            const CFloatPtSpec& before = *side.lifts[i - 1];
            // The same test as in CheckAscending, so the pair named is the one that made it fail.
            if (lift.GetValue() - before.GetValue() > 0.0f) continue;
            std::string text, textBefore;
            lift.GetStringWithUnits(text);
            before.GetStringWithUnits(textBefore);
            // Points are numbered from 1 for the user: record i is point i + 1 and the one before
            // it is point i. If the second lift equals the first, the text says point 2 is not
            // above point 1.
            box.text += StrFormat("\n\nPoint %d (lift %s) is not above point %d (lift %s).", i + 1,
                                  text.c_str(), i, textBefore.c_str());
            break;
        }
    }
    return box;
}

int CCylHeadFlow::ShowCheckMessage(std::uint16_t nCode) const {
    return CurrentMessageSink().Show(BuildCheckMessage(nCode));
}

void CCylHeadFlow::SetDescription(const std::string& text) { m_strDescription = CleanText(text); }

const char* CCylHeadFlow::DescriptionOrNull() const {
    return m_strDescription.empty() ? nullptr : m_strDescription.c_str();
}

void CCylHeadFlow::SetNotes(FlowSide side, const std::string& text) {
    SideOf(side).notes = CleanText(text);
}

const std::string& CCylHeadFlow::Notes(FlowSide side) const { return SideOf(side).notes; }

int CCylHeadFlow::ValvesPerPort(FlowSide side) const {
    const CIntegerSpec& valves = SideOf(side).valves;
    KST_ASSERT(valves.HasValue());
    return valves.GetValue();
}

// Changing a record through these references does not touch m_bModified; callers mark the data
// themselves, as the functions in AirflowEditing.cpp do.
CFloatPtSpec& CCylHeadFlow::TestDiameter(FlowSide s) { return SideOf(s).testDiameter; }
const CFloatPtSpec& CCylHeadFlow::TestDiameter(FlowSide s) const { return SideOf(s).testDiameter; }
CFloatPtSpec& CCylHeadFlow::TestPressureDrop(FlowSide s) { return SideOf(s).testDrop; }
const CFloatPtSpec& CCylHeadFlow::TestPressureDrop(FlowSide s) const { return SideOf(s).testDrop; }
CIntegerSpec& CCylHeadFlow::ValvesPerPortSpec(FlowSide s) { return SideOf(s).valves; }
const CIntegerSpec& CCylHeadFlow::ValvesPerPortSpec(FlowSide s) const { return SideOf(s).valves; }

// The index may lie past the side's point count, where SetPointCount has left the record cleared;
// only kMaxPoints bounds it.
CFloatPtSpec& CCylHeadFlow::Lift(FlowSide s, int index) {
    KST_ASSERT(index >= 0 && index < kMaxPoints);
    return *SideOf(s).lifts[index];
}
const CFloatPtSpec& CCylHeadFlow::Lift(FlowSide s, int index) const {
    KST_ASSERT(index >= 0 && index < kMaxPoints);
    return *SideOf(s).lifts[index];
}
CFloatPtSpec& CCylHeadFlow::Flow(FlowSide s, int index) {
    KST_ASSERT(index >= 0 && index < kMaxPoints);
    return *SideOf(s).flows[index];
}
const CFloatPtSpec& CCylHeadFlow::Flow(FlowSide s, int index) const {
    KST_ASSERT(index >= 0 && index < kMaxPoints);
    return *SideOf(s).flows[index];
}

const char* CCylHeadFlow::HeadTypeName(int nType) {
    const CylHeadTypeRow* row = FindCylHeadType(nType);
    KST_ASSERT(row != nullptr);
    return row->pszName;
}

// Overwrites both sides with the figures of a table row, whose values are in domestic units. A
// type number that is not in the table is a programming error, not user input to be refused.
void CCylHeadFlow::ApplyHeadType(int nType) {
    const CylHeadTypeRow* row = FindCylHeadType(nType);
    KST_ASSERT(row != nullptr);
    m_strDescription = row->pszName;
    m_pIntake->notes.clear();
    for (FlowSide s : {FlowSide::Intake, FlowSide::Exhaust}) {
        Side& side = SideOf(s);
        const bool bIntake = s == FlowSide::Intake;
        // The count is set before the points are filled, so points left from a longer data set are
        // cleared.
        SetPointCount(s, kHeadTypePoints);
        SetDomestic(side.testDiameter,
                    bIntake ? row->fIntakeTestDiameter : row->fExhaustTestDiameter);
        SetDomestic(side.testDrop, kHeadTypeTestPressure);
        side.valves.SetValue(row->nValvesPerPort);
        const auto& flows = bIntake ? row->afIntakeFlow : row->afExhaustFlow;
        for (int i = 0; i < kHeadTypePoints; ++i) {
            SetDomestic(*side.lifts[i], row->afLift[i]);
            SetDomestic(*side.flows[i], flows[i]);
        }
    }
}

// Checks all pairs before touching a record, so a refusal leaves the side as it was. Returns 0 or
// the side's message number; a pair count out of range is reported with the lift code.
std::uint16_t CCylHeadFlow::LoadSidePoints(FlowSide s, const ImportedPortFlow& pairs) {
    const SideCodes& codes = CodesOf(s);
    const int n = pairs.nCount;
    if (n < kMinPoints || n > ImportedPortFlow::kMaxPairs) return codes.nLift;
    for (int i = 0; i < n; ++i) {
        const float fLift = pairs.afLift[i], fFlow = pairs.afFlow[i];
        if (!(fLift >= kMinLift && fLift <= kMaxLift)) return codes.nLift;  // also NaN
        if (!(fFlow >= kMinFlow && fFlow <= kMaxFlow)) return codes.nFlow;
        if (i > 0 && !(fLift > pairs.afLift[i - 1])) return codes.nAscending;
    }
    Side& side = SideOf(s);
    std::array<float, kMaxPoints> afLift{}, afFlow{};
    // The side's present points go in as domestic values, and the same arrays bring back the
    // resampled points.
    for (int i = 0; i < kMaxPoints; ++i) {
        afLift[i] = DomesticValue(*side.lifts[i]);
        afFlow[i] = DomesticValue(*side.flows[i]);
    }
    const int m = ResampleImportedFlow(pairs, afLift, afFlow);
    SetPointCount(s, m);
    for (int i = 0; i < m; ++i) {
        // Ascending pairs within the limits resample to points within them.
        const bool bOk =
            SetDomestic(*side.lifts[i], afLift[i]) && SetDomestic(*side.flows[i], afFlow[i]);
        KST_ASSERT(bOk);
    }
    return 0;
}

// Gives one side in domestic units whatever the records show, so the unit setting has no influence
// on a run.
EnginePortFlow CCylHeadFlow::PortFlowForSimulation(FlowSide s) const {
    const Side& side = SideOf(s);
    EnginePortFlow out;
    out.bUseTable = true;
    out.nPoints = side.nCount;
    out.fTestDiameter = DomesticValue(side.testDiameter);
    out.fTestPressure = DomesticValue(side.testDrop);
    // The flow is measured per port but passed on per valve: 240 cfm with two valves becomes 120
    // cfm each. A valve count below 1 is taken as 1, which keeps the division from dividing by
    // zero.
    const float fValves =
        static_cast<float>(side.valves.GetValue() > 0 ? side.valves.GetValue() : 1);
    for (int i = 0; i < side.nCount; ++i) {
        out.afLift[i] = DomesticValue(*side.lifts[i]);
        out.afFlow[i] = DomesticValue(*side.flows[i]) / fValves;
    }
    return out;
}

}  // namespace kst
