#pragma once
// CVardelInterface: the fixed-grid model CEngKest behind the simulation
// interface. Its points are the fixed grid, 28 points from 1000 to 14500 rpm
// in steps of 500, whatever the engine's own RPM range; it records no
// crank-angle traces.

#include "sim/EngKest.h"
#include "sim/SimInterface.h"

namespace kst {

class CVardelInterface : public CSimInterface {
public:
    // An interface over its own fixed-grid model (not owned).
    explicit CVardelInterface(CEngKest& model) : m_pGrid(&model) {}

    // The program-wide instance.
    static CVardelInterface& Instance();
    // The program-wide fixed-grid model (shared with the hybrid interface).
    static CEngKest& Model();
    // The fixed-grid model this interface drives.
    CEngKest& Grid() const { return *m_pGrid; }

    std::uint16_t Run(const CEngineSource* pDoc) override;
    int GetRpmRange(const CEngineSource* pDoc, float* pfFirst, float* pfLast,
                    int* pnCount) override;
    int GetRpm(float* pOut, int nSize, float fLo, float fHi) override;
    int GetResult(SimResult what, float* pOut, int nSize, float fLo, float fHi) override;
    void GetRunSummary(float* pf1, float* pf2, float* pf3) override;
    bool HasCrankAngleData() override { return false; }
    CompressorState GetCompressorState() override { return Grid().GetCompressorState(); }

    // The value of a result kind in one row of the fixed-grid model.
    static float RowValue(const FixedGridRow& row, SimResult what);

private:
    CEngKest* m_pGrid;  // not owned
};

}  // namespace kst
