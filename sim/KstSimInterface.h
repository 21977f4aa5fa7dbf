#pragma once
// CKstSimInterface: the wave-action model CEngKst behind the simulation
// interface: up to 68 RPM points from the engine's own range, with the ten
// crank-angle traces of the last cycle of each point.

#include "sim/EngKst.h"
#include "sim/SimInterface.h"

namespace kst {

class CKstSimInterface : public CSimInterface {
public:
    // An interface over its own wave-action model (not owned): a worker
    // thread runs engines through a set of its own (CSimModels).
    explicit CKstSimInterface(CEngKst& model) : m_pWave(&model) {}

    // The program-wide instance.
    static CKstSimInterface& Instance();
    // The program-wide wave-action model (shared with the hybrid interface).
    static CEngKst& Model();
    // The wave-action model this interface drives.
    CEngKst& Wave() const { return *m_pWave; }

    std::uint16_t Run(const CEngineSource* pDoc) override;
    int GetRpmRange(const CEngineSource* pDoc, float* pfFirst, float* pfLast,
                    int* pnCount) override;
    int GetRpm(float* pOut, int nSize, float fLo, float fHi) override;
    int GetResult(SimResult what, float* pOut, int nSize, float fLo, float fHi) override;
    void GetRunSummary(float* pf1, float* pf2, float* pf3) override;
    bool HasCrankAngleData() override { return true; }
    void GetCrankAngleCounts(int* pOut, int n) override;
    void GetCrankAngleTrace(SimTrace what, float* pOut, int nPoint, int n) override;
    // The wave model's (also for the hybrid, whose points are the wave model's).
    CompressorState GetCompressorState() override { return Wave().GetCompressorState(); }

    // Points of the last run (the count of its RPM range).
    int PointCount() const { return m_nCount; }
    // The wave model's value of a result kind at a point (0 past its points).
    static float ModelValue(const CEngKst& model, SimResult what, int nPoint);

protected:
    // Loads and runs the wave model on a checked range; sets the count.
    std::uint16_t RunWaveModel(const CEngineSource& doc);

    CEngKst* m_pWave;  // not owned
    int m_nCount = 0;  // RPM points of the last run
};

}  // namespace kst
