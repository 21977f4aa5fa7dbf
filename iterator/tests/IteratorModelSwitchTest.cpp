// The iterators run on the filling-and-emptying model. An engine whose last
// run was another model's is run again before the iterators take it as
// their baseline: the example V8, run on the wave-action model and then
// switched, once gave a baseline curve and score of the wave-action run
// while every variant ran on the fixed grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/CommandIds.h"
#include "app/KestDoc.h"
#include "app/tests/KestDocTestSupport.h"
#include "iterator/Iterator.h"
#include "iterator/IteratorCommands.h"

namespace kst {
namespace {

using test::CRecordingSink;

// The example V8 with a wave-action run.
std::unique_ptr<CKestDoc> ExampleAfterAWaveActionRun() {
    auto doc = std::make_unique<CKestDoc>();
    doc->bAutoRun = false;
    EXPECT_TRUE(doc->ReadEngineFile(std::filesystem::path(KST_SOURCE_DIR) / "data" /
                                    "Engine Files" / "Small-Block V8 Street.kvr"));
    doc->bAutoRun = false;  // the file's own setting
    doc->RecalculateEngine();
    doc->SetSimulationModel(SimModel::kWaveAction);
    EXPECT_TRUE(doc->RunSimulation(true, true));
    return doc;
}

// The peak power of a document's results.
float PeakPower(const CKestDoc& doc) {
    const CSimResults& r = doc.GetSimResults();
    return *std::max_element(r.Curve(2), r.Curve(2) + r.Count());
}

// A fresh fixed-grid run of the same engine, for reference.
std::unique_ptr<CKestDoc> FixedGridRunOf(const CKestDoc& doc) {
    auto ref = std::make_unique<CKestDoc>();
    ref->CopyEngine(doc);
    ref->bAutoRun = false;
    ref->SetSimulationModel(SimModel::kFillingEmptying);
    EXPECT_TRUE(ref->RunSimulation(true, true));
    return ref;
}

void ExpectResultsOfTheFixedGrid(const CKestDoc& doc, const CKestDoc& ref) {
    const CSimResults& r = doc.GetSimResults();
    EXPECT_EQ(r.nModel, SimModel::kFillingEmptying);
    ASSERT_EQ(r.Count(), ref.GetSimResults().Count());
    EXPECT_FLOAT_EQ(r.Curve(1)[0], 1000.0f);  // the fixed grid, not the 2000 rpm sweep
    EXPECT_FLOAT_EQ(PeakPower(doc), PeakPower(ref));
}

// The iterator command's offer to switch models: OK switches and runs the
// engine again, with Auto Run off as with it on.
TEST(IteratorModelSwitch, TheOfferedSwitchRunsTheEngineAgain) {
    for (bool bAutoRun : {false, true}) {
        CRecordingSink sink;
        auto doc = ExampleAfterAWaveActionRun();
        const auto ref = FixedGridRunOf(*doc);
        ASSERT_EQ(doc->GetSimResults().nModel, SimModel::kWaveAction);
        ASSERT_NE(PeakPower(*doc), PeakPower(*ref));
        doc->bAutoRun = bAutoRun;
        for (unsigned nCommand : {DocCommand::kTessickTesting, DocCommand::kMorvaneTesting}) {
            doc->SetSimulationModel(SimModel::kWaveAction);
            ASSERT_TRUE(doc->RunSimulation(true, true));
            sink.shown.clear();
            doc->OnCommand(nCommand);
            ASSERT_FALSE(sink.shown.empty());
            EXPECT_EQ(sink.shown[0].number, 117);
            EXPECT_EQ(doc->GetSimulationModel(), SimModel::kFillingEmptying);
            ExpectResultsOfTheFixedGrid(*doc, *ref);
        }
    }
}

// A switch made elsewhere without a run (the form's model buttons under
// Auto Run off): both iterators run the engine before they take their
// baseline, so its score is that of a real fixed-grid run.
TEST(IteratorModelSwitch, TheBaselineIsARunOfTheVariantsModel) {
    CRecordingSink sink;
    for (bool bTessick : {true, false}) {
        auto doc = ExampleAfterAWaveActionRun();
        const auto ref = FixedGridRunOf(*doc);
        doc->SetSimulationModel(SimModel::kFillingEmptying);
        ASSERT_EQ(doc->GetSimResults().nModel, SimModel::kWaveAction);
        ASSERT_TRUE(bTessick ? PrepareTessickPair(*doc) : PrepareMorvanePair(*doc));
        ExpectResultsOfTheFixedGrid(*doc, *ref);
        const CIterator& one = *doc->GetIterator(0);
        EXPECT_EQ(one.Baseline(), doc.get());
        EXPECT_FLOAT_EQ(one.BaselineScore(), one.Score(*ref));
        EXPECT_GT(one.BaselineScore(), 0.0f);
    }
    // Results of the selected model are taken as they stand.
    auto doc = ExampleAfterAWaveActionRun();
    doc->SetSimulationModel(SimModel::kFillingEmptying);
    ASSERT_TRUE(doc->RunSimulation(true, true));
    doc->GetSimResults().Curve(2)[5] += 1.0f;  // a mark a new run would wipe
    const float fMarked = doc->GetSimResults().Curve(2)[5];
    ASSERT_TRUE(PrepareTessickPair(*doc));
    EXPECT_FLOAT_EQ(doc->GetSimResults().Curve(2)[5], fMarked);
}

}  // namespace
}  // namespace kst
