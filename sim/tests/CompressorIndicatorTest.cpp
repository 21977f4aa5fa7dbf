// The compressor indicators of whole boosted runs: a centrifugal blower
// geared hard on the two-litre four makes its boost from the impeller's tip
// speed whatever the engine takes, so at low speed it surges; on the V8 at
// high speed it runs past its fastest speed line; a small turbocharger on
// the V8 chokes. Naturally aspirated runs stay normal.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/Paths.h"
#include "sim/EngKest.h"
#include "sim/EngKst.h"
#include "sim/tests/ReferenceEngines.h"

namespace kst {
namespace {

class SourceMaps {
public:
    SourceMaps() { SetDataRoot(std::filesystem::path(KST_SOURCE_DIR) / "data"); }
    ~SourceMaps() { SetDataRoot({}); }
};

struct BlowerFit {
    int nKind;          // 1 turbo, 2 centrifugal
    int nForcedType;    // catalog type (a turbo's model is type - 1)
    float fInternal;    // gear step-up
    float fBoostLimit;  // psi
};

void Fit(CReferenceEngine& e, const BlowerFit& fit) {
    e.m_run.bForcedInduction = true;
    e.m_run.nBlowerKind = fit.nKind;
    e.m_forcedType.SetValue(fit.nForcedType, "Blower", false);
    e.m_blowerFlow.SetValue(0.238f);
    e.m_internalRatio.SetValue(fit.fInternal);
    e.m_beltRatio.SetValue(1.2f);
    e.m_boostLimit.SetValue(fit.fBoostLimit);
    e.m_turbineDia.SetValue(2.5f);
    e.m_turbineAR.SetValue(0.8f);
    e.m_turbos.SetValue(1);
}

CompressorState WaveRun(const CReferenceEngine& e) {
    CEngKst m;
    EXPECT_EQ(m.LoadFromDoc(e), 0);
    EXPECT_EQ(m.Run(), 0);
    return m.GetCompressorState();
}

CompressorState GridRun(const CReferenceEngine& e) {
    CEngKest m;
    EXPECT_EQ(m.LoadFromDoc(e), 0);
    EXPECT_EQ(m.Run(), 0);
    return m.GetCompressorState();
}

// 10:1 step-up on the four: about 24000 impeller rpm at 2000 engine rpm
// gives a ratio near 1.4 while the engine takes about 0.05 kg/s, well left
// of the map's surge edge at that ratio (0.1 kg/s).
TEST(CompressorIndicators, OvergearedBlowerOnASmallEngineSurges) {
    SourceMaps maps;
    auto four = MakeFourValveFour();
    SetSweep(*four, 2000, 3000, 500, 4, 1);
    Fit(*four, {2, 50, 10.0f, 30.0f});
    const CompressorState wave = WaveRun(*four);
    EXPECT_EQ(wave.nSurge, 2);
    EXPECT_FALSE(wave.bChoke);
    EXPECT_EQ(wave.nOverspeed, 0);
    // The fixed grid's low rows surge too.
    EXPECT_EQ(GridRun(*four).nSurge, 2);
}

TEST(CompressorIndicators, BlowerPastItsSpeedLinesOrFlowIsFlagged) {
    SourceMaps maps;
    // Centrifugal, 5:1, no useful limit: 26 psi at 8000 rpm, a ratio of 2.8
    // over the map's top line of 2.45.
    auto v8 = MakeSmallBlockV8();
    SetSweep(*v8, 5000, 8000, 1000, 4, 1);
    Fit(*v8, {2, 50, 5.0f, 80.0f});
    const CompressorState over = WaveRun(*v8);
    EXPECT_EQ(over.nOverspeed, 2);
    EXPECT_EQ(over.nSurge, 0);

    // The small-frame turbocharger (model 21) held at 20 psi on 5.7 litres
    // passes more than its choke-edge flow.
    auto turbo = MakeSmallBlockV8();
    SetSweep(*turbo, 3000, 7000, 1000, 4, 1);
    Fit(*turbo, {1, 22, 1.0f, 20.0f});
    const CompressorState choked = WaveRun(*turbo);
    EXPECT_TRUE(choked.bChoke);
    EXPECT_EQ(choked.nSurge, 0);
    EXPECT_TRUE(GridRun(*turbo).bChoke);
}

TEST(CompressorIndicators, NaturallyAspiratedRunsAreNormal) {
    SourceMaps maps;
    auto v8 = MakeSmallBlockV8();
    SetSweep(*v8, 3000, 5000, 1000, 4, 1);
    EXPECT_TRUE(WaveRun(*v8).IsNormal());
    EXPECT_TRUE(GridRun(*v8).IsNormal());
    // A model reused after a boosted run starts its next run normal.
    auto turbo = MakeSmallBlockV8();
    SetSweep(*turbo, 3000, 5000, 1000, 4, 1);
    Fit(*turbo, {1, 22, 1.0f, 20.0f});
    CEngKst m;
    ASSERT_EQ(m.LoadFromDoc(*turbo), 0);
    ASSERT_EQ(m.Run(), 0);
    ASSERT_FALSE(m.GetCompressorState().IsNormal());
    ASSERT_EQ(m.LoadFromDoc(*v8), 0);
    ASSERT_EQ(m.Run(), 0);
    EXPECT_TRUE(m.GetCompressorState().IsNormal());
}

}  // namespace
}  // namespace kst
