// The engine document's side of a report run.

#include "app/KestDocReport.h"

#include "app/KestDoc.h"
#include "catalog/PartCat.h"
#include "chart/ChartSlots.h"

namespace kst {

namespace {
// A record may have a null label; the null test comes first because comparing a string_view with a
// null char pointer is undefined.
bool LabelIs(const CSimSpec& spec, std::string_view label) {
    return spec.GetLabel() != nullptr && label == spec.GetLabel();
}
}  // namespace

std::string CKestDocReportSource::ReportTitle() const { return m_doc.GetTitle(); }

// The reference is to the document's own settings, so whatever a caller writes through it changes
// the document without setting its modified flag here.
CReportSpecs& CKestDocReportSource::ReportSettings() { return m_doc.reportSpecs; }

// The document's record walk is searched first, then three records by name. The result points into
// the document, not to a copy, and is null when no label matches.
const CSimSpec* CKestDocReportSource::FindRecord(std::string_view label) const {
    const CSimSpec* found = nullptr;
    m_doc.ForEachRecord([&](const CSimSpec& spec) {
        // The callback cannot end the walk, so this test keeps the first match when a label occurs
        // twice.
        if (found == nullptr && LabelIs(spec, label)) found = &spec;
    });
    if (found != nullptr) return found;
    for (const CSimSpec* spec : {static_cast<const CSimSpec*>(&m_doc.fuel.nitrousFlow),
                                 static_cast<const CSimSpec*>(&m_doc.fuel.airFuelRatio),
                                 static_cast<const CSimSpec*>(&m_doc.camshaft.activationRpm)}) {
        if (LabelIs(*spec, label)) return spec;
    }
    return nullptr;
}

// The intake side is searched completely before the exhaust side, so a label both sides use yields
// the intake record.
const CSimSpec* CKestDocReportSource::FindFlowRecord(std::string_view label, int nPoint) const {
    const CCylHeadFlow& flow = m_doc.headFlow;
    for (const FlowSide side : {FlowSide::Intake, FlowSide::Exhaust}) {
        for (const CSimSpec* spec : {static_cast<const CSimSpec*>(&flow.TestDiameter(side)),
                                     static_cast<const CSimSpec*>(&flow.TestPressureDrop(side)),
                                     static_cast<const CSimSpec*>(&flow.ValvesPerPortSpec(side))}) {
            if (LabelIs(*spec, label)) return spec;
        }
        // A point out of range skips only the lift and flow tables. With nPoint -1 the three
        // records above are still compared, on both sides.
        if (nPoint < 0 || nPoint >= CCylHeadFlow::kMaxPoints) continue;
        if (LabelIs(flow.Lift(side, nPoint), label)) return &flow.Lift(side, nPoint);
        if (LabelIs(flow.Flow(side, nPoint), label)) return &flow.Flow(side, nPoint);
    }
    return nullptr;
}

// 0 selects the intake notes; any other number selects the exhaust notes.
std::string CKestDocReportSource::FlowNotes(int nWhich) const {
    return m_doc.headFlow.Notes(nWhich == 0 ? FlowSide::Intake : FlowSide::Exhaust);
}

const CCam& CKestDocReportSource::Cam(bool bHighSpeed) const {
    return bHighSpeed ? m_doc.camshaft.highSpeedCam : m_doc.camshaft.lowSpeedCam;
}

// The numbers are fixed by this switch, so a member moved in CCam needs its case checked. For
// example, true with 15 gives the high-speed cam's ivoA, while 11 has no case and gives null, as
// does any number outside 3 to 32.
const CSimSpec* CKestDocReportSource::CamRecord(bool bHighSpeed, int nMember) const {
    const CCam& cam = Cam(bHighSpeed);
    // The cam's members in declaration order.
    switch (nMember) {
        case 3: return &cam.camshaftType;
        case 4: return &cam.lifterType;
        case 5: return &cam.lobeCenterAngle;
        case 6: return &cam.valveOverlap;
        case 7: return &cam.intakeAdvance;
        case 8: return &cam.exhaustAdvance;
        case 9: return &cam.intakeValveLift;
        case 10: return &cam.exhaustValveLift;
        case 12: return &cam.intakeDuration;
        case 13: return &cam.exhaustDuration;
        case 14: return &cam.timingMethodA;
        case 15: return &cam.ivoA;
        case 16: return &cam.ivcA;
        case 17: return &cam.evoA;
        case 18: return &cam.evcA;
        case 19: return &cam.intakeCenterline;
        case 20: return &cam.exhaustCenterline;
        case 21: return &cam.actualIvo;
        case 22: return &cam.actualIvc;
        case 23: return &cam.actualEvo;
        case 24: return &cam.actualEvc;
        case 25: return &cam.actualIntakeCenterline;
        case 26: return &cam.actualExhaustCenterline;
        case 27: return &cam.timingMethodB;
        case 28: return &cam.ivoB;
        case 29: return &cam.ivcB;
        case 30: return &cam.evoB;
        case 31: return &cam.evcB;
        case 32: return &cam.rampRate;
        default: return nullptr;
    }
}

// ApplyCamRules clears these flags when timing, lift or ramp rate is entered over a profile, so
// the answer can change between reports.
bool CKestDocReportSource::CamHasProfile(bool bHighSpeed, bool bIntake) const {
    const CCam& cam = Cam(bHighSpeed);
    return bIntake ? cam.intakeProfileValid : cam.exhaustProfileValid;
}

bool CKestDocReportSource::VariableValveTiming() const {
    return m_doc.camshaft.variableValveTiming;
}

int CKestDocReportSource::SimulationModel() const { return m_doc.GetSimulationModel(); }

int CKestDocReportSource::ForcedInductionKind() const { return m_doc.nBlowerKind; }

bool CKestDocReportSource::HasCompressionData() const { return m_doc.bCompressionFromCalc; }

int CKestDocReportSource::CompressionRatioMethod() const { return m_doc.nCompressionMethod; }

// Not const: the conversion runs on the document first, and the factor is read afterwards, so the
// order matters.
float CKestDocReportSource::RecomputedInductionFlowCoefficient() {
    m_doc.ConvertInductionFlow();
    return m_doc.fInductionFactor;
}

const float* CKestDocReportSource::ResultCurve(int nKind) const {
    return m_doc.GetResultCurve(nKind, 0);
}

// The count is taken from kind 1, the rpm curve that RunNitrousBaseline also reads.
int CKestDocReportSource::ResultPointCount() const { return m_doc.GetResultCount(1, 0); }

// Returns false if the fuel is not in the catalog, its record refuses the value or the run fails;
// baseline is written only after a successful run.
bool CKestDocReportSource::RunNitrousBaseline(int nFuelType, ReportBaseline& baseline) {
    // The run without nitrous is made on a copy of the engine: the user's
    // records, results and modified state stay as they are, no view sees a
    // half-changed engine, and the iterators' baseline guard (warning 205)
    // is not asked about a change the user did not make.
    CKestDoc scratch;
    // The copy comes before the fuel and nitrous changes, which it would otherwise overwrite.
    scratch.CopyEngine(m_doc);
    const char* pszFuel = nullptr;
    for (const PartCatEntry& entry : PartCatGroupEntries(PartCatGroup::Fuels)) {
        if (entry.m_nPartNum == nFuelType) pszFuel = entry.m_pszName;
    }
    // The null test guards the SetValue call, which needs the catalog name along with the number.
    if (pszFuel == nullptr || !scratch.fuelType.SetValue(nFuelType, pszFuel, false)) return false;
    scratch.fuel.nitrousFlow.SetValue(0.0f);
    // Both flags are true, so an incomplete engine or a failed run is reported to the user before
    // false is returned.
    if (!scratch.RunSimulation(true, true)) return false;
    const float* rpm = scratch.GetResultCurve(1, 0);
    const float* power = scratch.GetResultCurve(2, 0);
    const float* torque = scratch.GetResultCurve(3, 0);
    // The values are copied out because scratch is destroyed on return.
    for (int i = 0; i < ReportBaseline::kPoints; ++i) {
        baseline.rpm[i] = rpm[i];
        baseline.power[i] = power[i];
        baseline.torque[i] = torque[i];
    }
    return true;
}

// The kst:: prefix is needed: inside the class the plain name finds this one-argument member and
// hides the free function.
bool CKestDocReportSource::SaveChartPictures(const std::array<std::filesystem::path, 4>& paths) {
    // The document's four result chart views, in slot order; a slot
    // without a view makes no picture.
    return kst::SaveChartPictures(m_doc, paths);
}

}  // namespace kst
