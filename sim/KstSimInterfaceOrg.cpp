/*
 * Puts an older wave-action model behind the simulation interface: a run checks the range, loads
 * the engine and starts the model, and the getters read from that model by point index. The count
 * kept here comes from the RPM range and not from the model, so the getters that take points
 * compare the index with the model's own count and give zero beyond it.
 */
#include "sim/KstSimInterfaceOrg.h"

#include "base/Assert.h"
#include "sim/KstSimInterface.h"

namespace kst {

CKstSimInterfaceOrg& CKstSimInterfaceOrg::Instance() {
    static CKstSimInterfaceOrg s_instance(Model());
    return s_instance;
}

CEngKstOrg& CKstSimInterfaceOrg::Model() {
    // The window's runs spread their RPM points over the machine's cores.
    static CEngKstOrg& s_model = []() -> CEngKstOrg& {
        static CEngKstOrg model;
        // Belongs to the one-time initialiser; later calls return the same model, still holding
        // its last results.
        model.SetPointWorkers(CPointWorkers::DefaultWorkers());
        return model;
    }();
    return s_model;
}

// Only 1 counts as success, and the status is then ignored. Result 0 with status 0 becomes
// kStatusNoProgress, since a returned 0 would tell the caller that the run succeeded.
std::uint16_t CKstSimInterfaceOrg::StatusOf(int nModelResult, std::uint16_t nModelStatus) {
    if (nModelResult == 1) return 0;
    // A failure the model did not name is the run that could not complete.
    return nModelStatus != 0 ? nModelStatus : wave::kStatusNoProgress;
}

std::uint16_t CKstSimInterfaceOrg::Run(const CEngineSource* pDoc) {
    KST_ASSERT(pDoc != nullptr);
    // A range or load failure returns with this 0 in place, so the getters then give no points.
    m_nCount = 0;
    int first = 0, last = 0, count = 0;
    const std::uint16_t range = CheckRpmRange(*pDoc, first, last, count);
    if (range != 0) return range;
    CEngKstOrg& model = Org();
    const std::uint16_t load = model.LoadFromDoc(*pDoc);
    if (load != 0) return load;
    m_nCount = count;
    return StatusOf(model.Run(), model.GetStatus());
}

int CKstSimInterfaceOrg::GetRpmRange(const CEngineSource* pDoc, float* pfFirst, float* pfLast,
                                     int* pnCount) {
    KST_ASSERT(pDoc != nullptr && pfFirst != nullptr && pfLast != nullptr && pnCount != nullptr);
    int first = 0, last = 0, count = 0;
    // The status is dropped here; the query answers through the range and count alone.
    CheckRpmRange(*pDoc, first, last, count);
    *pfFirst = static_cast<float>(first);
    *pfLast = static_cast<float>(last);
    *pnCount = count;
    return count;
}

int CKstSimInterfaceOrg::GetRpm(float* pOut, int nSize, float, float) {
    KST_ASSERT(pOut != nullptr && nSize >= kSimMaxRpmPoints);
    const CEngKstOrg& model = Org();
    for (int i = 0; i < m_nCount; ++i)
        pOut[i] = i < model.GetPointCount() ? model.GetResult(SimResult::Rpm, i) : 0.0f;
    return m_nCount;
}

int CKstSimInterfaceOrg::GetResult(SimResult what, float* pOut, int nSize, float, float) {
    KST_ASSERT(pOut != nullptr && nSize >= kSimMaxRpmPoints);
    const CEngKstOrg& model = Org();
    for (int i = 0; i < m_nCount; ++i)
        pOut[i] = i < model.GetPointCount() ? model.GetResult(what, i) : 0.0f;
    return m_nCount;
}

void CKstSimInterfaceOrg::GetRunSummary(float* pf1, float* pf2, float* pf3) {
    KST_ASSERT(pf1 != nullptr && pf2 != nullptr && pf3 != nullptr);
    Org().GetRunSummary(*pf1, *pf2, *pf3);
}

void CKstSimInterfaceOrg::GetCrankAngleCounts(int* pOut, int n) {
    KST_ASSERT(pOut != nullptr && n >= 0 && n <= kSimMaxRpmPoints);
    const CEngKstOrg& model = Org();
    // The caller chooses n, which may exceed the model's points; the entries past them get 0
    // samples.
    for (int i = 0; i < n; ++i) pOut[i] = i < model.GetPointCount() ? model.GetSampleCount(i) : 0;
}

// All ten traces, the trapped mass included: the run control reads every
// trace of an interface that has crank-angle data.
void CKstSimInterfaceOrg::GetCrankAngleTrace(SimTrace what, float* pOut, int nPoint, int n) {
    KST_ASSERT(pOut != nullptr && n >= 0 && n <= kSimMaxCrankSamples);
    KST_ASSERT(nPoint >= 0 && nPoint < m_nCount);
    const CEngKstOrg& model = Org();
    int copied = 0;
    if (nPoint < model.GetPointCount()) {
        const float* p = model.GetTrace(what, nPoint);
        const int samples = model.GetSampleCount(nPoint);
        for (; copied < n && copied < samples; ++copied) pOut[copied] = p[copied];
    }
    // Clears the rest of the caller's buffer: with 300 samples and n = 720, indices 300 to 719
    // become zero.
    for (int i = copied; i < n; ++i) pOut[i] = 0.0f;
}

}  // namespace kst
