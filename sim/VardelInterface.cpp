/*
 * Runs the fixed-grid engine model on a source document and then hands out its rows as packed
 * arrays, one quantity per call. Run must come first, because the result getters compute nothing
 * and read whatever the model holds. Instance drives the model that Model returns, so other code
 * running that model changes what these getters read.
 */
#include "sim/VardelInterface.h"

#include "base/Assert.h"

namespace kst {

CVardelInterface& CVardelInterface::Instance() {
    // Calling Model here finishes the model's construction before the interface's, so at exit the
    // model is destroyed after the interface that points to it.
    static CVardelInterface s_instance(Model());
    return s_instance;
}

CEngKest& CVardelInterface::Model() {
    static CEngKest s_model;
    return s_model;
}

std::uint16_t CVardelInterface::Run(const CEngineSource* pDoc) {
    KST_ASSERT(pDoc != nullptr);
    CEngKest& model = Grid();
    model.ResetResults();
    const std::uint16_t load = model.LoadFromDoc(*pDoc);
    // A nonzero load status is returned as it is, and the model is not run.
    if (load != 0) return load;
    return model.Run();
}

int CVardelInterface::GetRpmRange(const CEngineSource* pDoc, float* pfFirst, float* pfLast,
                                  int* pnCount) {
    KST_ASSERT(pDoc != nullptr && pfFirst != nullptr && pfLast != nullptr && pnCount != nullptr);
    *pfFirst = CEngKest::RowRpm(0);
    *pfLast = CEngKest::RowRpm(CEngKest::kRows - 1);
    *pnCount = CEngKest::kRows;
    return CEngKest::kRows;
}

float CVardelInterface::RowValue(const FixedGridRow& r, SimResult what) {
    switch (what) {
        case SimResult::BrakePower: return r.fPower;
        // The 85 kinds are scaled on reading: 200 in the row comes out as 170.
        case SimResult::BrakePower85: return r.fPower * 0.85f;
        case SimResult::Torque: return r.fTorque;
        case SimResult::Torque85: return r.fTorque * 0.85f;
        case SimResult::MinIntakePressure: return r.fMinIntakePressure;
        case SimResult::Boost: return r.fBoost;
        case SimResult::VolEff: return r.fVolEff;
        case SimResult::Bmep: return r.fBmep;
        case SimResult::IndicatedPower: return r.fIndicatedPower;
        case SimResult::LossPower: return r.fLossPower;
        case SimResult::FrictionPower: return r.fFrictionPowerA;
        case SimResult::MechEff: return r.fMechEff;
        case SimResult::Airflow: return r.fAirflow;
        case SimResult::ImepForce: return r.fPistonForce;
        case SimResult::PistonSpeed: return r.fPistonSpeed;
        case SimResult::Imep: return r.fImep;
        case SimResult::LossMep: return r.fLossMep;
        case SimResult::FrictionMep: return r.fFrictionMepA;
        case SimResult::Rpm:             // slot 2, GetRpm
        case SimResult::MinIntakeAngle:  // no slot
            break;
    }
    AssertionFailure(__FILE__, __LINE__);
}

int CVardelInterface::GetRpm(float* pOut, int nSize, float fLo, float fHi) {
    // The buffer must hold the whole grid even for a narrow window.
    KST_ASSERT(pOut != nullptr && nSize >= CEngKest::kRows);
    int n = 0;
    for (int i = 0; i < CEngKest::kRows; ++i) {
        const float rpm = CEngKest::RowRpm(i);
        // Both limits are inclusive and matches are packed from pOut[0]: 2000 to 3000 gives 2000,
        // 2500, 3000 and returns 3.
        if (rpm >= fLo && rpm <= fHi) pOut[n++] = rpm;
    }
    return n;
}

int CVardelInterface::GetResult(SimResult what, float* pOut, int nSize, float fLo, float fHi) {
    KST_ASSERT(pOut != nullptr && nSize >= CEngKest::kRows);
    const CEngKest& model = Grid();
    int n = 0;
    for (int i = 0; i < CEngKest::kRows; ++i) {
        const float rpm = CEngKest::RowRpm(i);
        // Same filter as GetRpm, so with equal limits entry n of both arrays belongs to the same
        // row.
        if (rpm >= fLo && rpm <= fHi) pOut[n++] = RowValue(model.Row(i), what);
    }
    return n;
}

// The outputs are peak power, its rpm and peak torque, in that order.
void CVardelInterface::GetRunSummary(float* pf1, float* pf2, float* pf3) {
    KST_ASSERT(pf1 != nullptr && pf2 != nullptr && pf3 != nullptr);
    const CEngKest& model = Grid();
    *pf1 = model.PeakPower();
    *pf2 = model.PeakPowerRpm();
    *pf3 = model.PeakTorque();
}

}  // namespace kst
