/*
 * Drives a wave-action model for the simulation interface: a run checks the RPM range, loads the
 * engine and runs the model, and the getters then read the results straight from that model. They
 * describe its latest run, so another run on a shared model changes what they return. Points
 * counted by the range but absent from the model read as zero.
 */
#include "sim/KstSimInterface.h"

#include "base/Assert.h"

namespace kst {

CKstSimInterface& CKstSimInterface::Instance() {
    static CKstSimInterface s_instance(Model());
    return s_instance;
}

CEngKst& CKstSimInterface::Model() {
    // The window's runs spread their RPM points over the machine's cores.
    static CEngKst& s_model = []() -> CEngKst& {
        static CEngKst model;
        // Set inside the initialiser, which runs once on the first call, so the worker count is in
        // place before a caller gets the model.
        model.SetPointWorkers(CPointWorkers::DefaultWorkers());
        return model;
    }();
    return s_model;
}

std::uint16_t CKstSimInterface::RunWaveModel(const CEngineSource& doc) {
    // Zeroed before the checks, so a refused range or a failed load leaves the getters with no
    // points instead of the previous run's count.
    m_nCount = 0;
    int first = 0, last = 0, count = 0;
    const std::uint16_t range = CheckRpmRange(doc, first, last, count);
    if (range != 0) return range;
    CEngKst& model = Wave();
    const std::uint16_t load = model.LoadFromDoc(doc);
    if (load != 0) return load;
    // Set before the run: if the model ends with fewer points, the count still covers the whole
    // range and ModelValue gives 0 for the ones it lacks.
    m_nCount = count;
    return model.Run();
}

std::uint16_t CKstSimInterface::Run(const CEngineSource* pDoc) {
    KST_ASSERT(pDoc != nullptr);
    return RunWaveModel(*pDoc);
}

int CKstSimInterface::GetRpmRange(const CEngineSource* pDoc, float* pfFirst, float* pfLast,
                                  int* pnCount) {
    KST_ASSERT(pDoc != nullptr && pfFirst != nullptr && pfLast != nullptr && pnCount != nullptr);
    int first = 0, last = 0, count = 0;
    CheckRpmRange(*pDoc, first, last, count);  // a refused range gives 0 points
    *pfFirst = static_cast<float>(first);
    *pfLast = static_cast<float>(last);
    *pnCount = count;
    return count;
}

float CKstSimInterface::ModelValue(const CEngKst& model, SimResult what, int nPoint) {
    // The model's rows are kept in the interface's own numbering.
    return nPoint < model.GetPointCount() ? model.GetResult(what, nPoint) : 0.0f;
}

int CKstSimInterface::GetRpm(float* pOut, int nSize, float, float) {
    KST_ASSERT(pOut != nullptr && nSize >= kSimMaxRpmPoints);
    const CEngKst& model = Wave();
    for (int i = 0; i < m_nCount; ++i) pOut[i] = ModelValue(model, SimResult::Rpm, i);
    return m_nCount;
}

int CKstSimInterface::GetResult(SimResult what, float* pOut, int nSize, float, float) {
    KST_ASSERT(pOut != nullptr && nSize >= kSimMaxRpmPoints);
    for (int i = 0; i < m_nCount; ++i) pOut[i] = ModelValue(Wave(), what, i);
    return m_nCount;
}

void CKstSimInterface::GetRunSummary(float* pf1, float* pf2, float* pf3) {
    KST_ASSERT(pf1 != nullptr && pf2 != nullptr && pf3 != nullptr);
    Wave().GetRunSummary(*pf1, *pf2, *pf3);
}

void CKstSimInterface::GetCrankAngleCounts(int* pOut, int n) {
    KST_ASSERT(pOut != nullptr && n >= 0 && n <= kSimMaxRpmPoints);
    const CEngKst& model = Wave();
    for (int i = 0; i < n; ++i) pOut[i] = i < model.GetPointCount() ? model.GetSampleCount(i) : 0;
}

void CKstSimInterface::GetCrankAngleTrace(SimTrace what, float* pOut, int nPoint, int n) {
    KST_ASSERT(pOut != nullptr && n >= 0 && n <= kSimMaxCrankSamples);
    KST_ASSERT(nPoint >= 0 && nPoint < m_nCount);
    const CEngKst& model = Wave();
    int copied = 0;
    if (nPoint < model.GetPointCount()) {
        const float* p = model.GetTrace(what, nPoint);
        const int samples = model.GetSampleCount(nPoint);
        for (; p != nullptr && copied < n && copied < samples; ++copied) pOut[copied] = p[copied];
    }
    // With n = 720 and 500 samples, 500 values are copied and 220 zeros follow; a null trace or a
    // point the model lacks gives n zeros.
    for (int i = copied; i < n; ++i) pOut[i] = 0.0f;
}

}  // namespace kst
