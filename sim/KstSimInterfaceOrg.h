#pragma once
// CKstSimInterfaceOrg: the older wave-action model CEngKstOrg behind the
// simulation interface, with the wave interface's contract: up to 68 points
// from the engine's own range and the ten crank-angle traces. The model's
// older success code (1 success, 0 failure) is turned into the interface's
// (0, or the message number of the failure).

#include "sim/EngKstOrg.h"
#include "sim/SimInterface.h"

namespace kst {

class CKstSimInterfaceOrg : public CSimInterface {
public:
    // An interface over its own older wave-action model (not owned).
    explicit CKstSimInterfaceOrg(CEngKstOrg& model) : m_pOrg(&model) {}

    // The program-wide instance and its model.
    static CKstSimInterfaceOrg& Instance();
    static CEngKstOrg& Model();
    // The model this interface drives.
    CEngKstOrg& Org() const { return *m_pOrg; }

    std::uint16_t Run(const CEngineSource* pDoc) override;
    int GetRpmRange(const CEngineSource* pDoc, float* pfFirst, float* pfLast,
                    int* pnCount) override;
    int GetRpm(float* pOut, int nSize, float fLo, float fHi) override;
    int GetResult(SimResult what, float* pOut, int nSize, float fLo, float fHi) override;
    void GetRunSummary(float* pf1, float* pf2, float* pf3) override;
    bool HasCrankAngleData() override { return true; }
    void GetCrankAngleCounts(int* pOut, int n) override;
    void GetCrankAngleTrace(SimTrace what, float* pOut, int nPoint, int n) override;

    // The interface's status for a model result (1 or 0) and the model's
    // own failure number.
    static std::uint16_t StatusOf(int nModelResult, std::uint16_t nModelStatus);

private:
    CEngKstOrg* m_pOrg;  // not owned
    int m_nCount = 0;
};

}  // namespace kst
