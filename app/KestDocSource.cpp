// The values of the cams, the head flow, the fuel group and the run settings
// as the engine models read them (domestic units, plain structs).

#include <algorithm>

#include "app/KestDoc.h"
#include "base/Assert.h"

namespace kst {

namespace {
// Nitrous oxide a kit of a given power rating flows, lb/min per rated HP.
// Kit makers size jets at about 0.05 lb/min for each horsepower (a 10 lb
// bottle lasts about two minutes on a 100 HP jet); the models take the
// flow, the document holds the rating.
constexpr float kNitrousLbPerMinPerHp = 0.05f;

float Domestic(const CFloatPtSpec& spec) { return spec.GetDomesticValue(); }

float DomesticOr(const CFloatPtSpec& spec, float fDefault) {
    return spec.IsValid() ? Domestic(spec) : fDefault;
}

// Lifter types of the cam records: 3 "Roller Solid", 4 "Roller Hydraulic".
bool IsRollerLifter(int nType) { return nType == 3 || nType == 4; }

EngineCamValues CamValues(const CCam& cam, const CEngineRecords& engine) {
    EngineCamValues v;
    v.fIntakeOpenBtdc = DomesticOr(cam.ivoA, 0.0f);
    v.fIntakeCloseAbdc = DomesticOr(cam.ivcA, 0.0f);
    v.fExhaustOpenBbdc = DomesticOr(cam.evoA, 0.0f);
    v.fExhaustCloseAtdc = DomesticOr(cam.evcA, 0.0f);
    v.fIntakeMaxLift = DomesticOr(cam.intakeValveLift, 0.0f);
    v.fExhaustMaxLift = DomesticOr(cam.exhaustValveLift, 0.0f);
    // The document's lash and rocker records are the ones the engine form
    // edits; they stand for both cams.
    v.fIntakeLash = DomesticOr(engine.intakeLash, 0.0f);
    v.fExhaustLash = DomesticOr(engine.exhaustLash, 0.0f);
    v.fIntakeRocker = DomesticOr(engine.intakeRocker, 1.5f);
    v.fExhaustRocker = DomesticOr(engine.exhaustRocker, 1.5f);
    v.fIntakeCenterOffset = DomesticOr(cam.intakeAdvance, 0.0f);
    v.fExhaustCenterOffset = DomesticOr(cam.exhaustAdvance, 0.0f);
    v.nLifterType = cam.lifterType.IsValid() ? cam.lifterType.GetValue() : 1;
    v.fLifterRampRate = DomesticOr(cam.rampRate, 3.0f);
    v.nRollerLifter = IsRollerLifter(v.nLifterType) ? 1 : 0;
    v.nTimingMethod = cam.timingMethodA.IsValid() ? cam.timingMethodA.GetValue() : 2;
    // Imported profiles are lobe lift per cam degree.
    v.nIntakeProfileKind = cam.intakeProfileValid ? 1 : 0;
    v.nExhaustProfileKind = cam.exhaustProfileValid ? 1 : 0;
    v.afIntakeProfile = cam.intakeProfile;
    v.afExhaustProfile = cam.exhaustProfile;
    return v;
}
}  // namespace

void CKestDoc::RefreshModelValues() {
    m_camValues[0] = CamValues(camshaft.lowSpeedCam, *this);
    m_camValues[1] = CamValues(camshaft.highSpeedCam, *this);
    m_portFlow[0] = headFlow.PortFlowForSimulation(FlowSide::Intake);
    m_portFlow[1] = headFlow.PortFlowForSimulation(FlowSide::Exhaust);

    EngineFuelValues fuelValues;
    fuelValues.nFuelCode = fuelType.IsValid() ? fuelType.GetValue() : 1;
    fuelValues.fAirFuelRatio = DomesticOr(fuel.airFuelRatio, 12.5f);
    fuelValues.fNitrousFlow =
        std::max(DomesticOr(fuel.nitrousFlow, 0.0f), 0.0f) * kNitrousLbPerMinPerHp;
    // The models' combustion-efficiency fits take the mixture strength of
    // each RPM point through their "advance" inputs: the single air/fuel
    // ratio, or the custom table's ratio point by point when the table is in
    // use (an empty table entry falls back to the single ratio).
    fuelValues.bFixedAdvance = !fuel.bCustomTable;
    fuelValues.fFixedAdvance = fuelValues.fAirFuelRatio;
    for (std::size_t i = 0; i < fuelValues.afAdvance.size() && i < fuel.table.size(); ++i) {
        const float fRatio = fuel.table[i].fRatio;
        fuelValues.afAdvance[i] = fRatio > 0.0f ? fRatio : fuelValues.fAirFuelRatio;
    }
    m_fuelValues = fuelValues;

    EngineRunValues run;
    run.bDualCam = camshaft.variableValveTiming;
    run.nChangeoverRpm = camshaft.variableValveTiming && camshaft.activationRpm.IsValid()
                             ? static_cast<int>(camshaft.activationRpm.GetValue())
                             : 0;
    run.bForcedInduction = forcedType.IsValid() && forcedType.GetValue() != 1;
    run.nBlowerKind = run.bForcedInduction ? std::clamp(nBlowerKind, 0, 4) : 0;
    run.bIntercooler =
        run.bForcedInduction && intercoolerEff.IsValid() && intercoolerEff.GetValue() > 0.0f;
    m_runValues = run;
}

const EngineCamValues& CKestDoc::Cam(int nSet) const {
    KST_ASSERT(nSet == 0 || nSet == 1);
    return m_camValues[static_cast<std::size_t>(nSet)];
}

const EnginePortFlow& CKestDoc::PortFlow(bool bIntake) const { return m_portFlow[bIntake ? 0 : 1]; }

}  // namespace kst
