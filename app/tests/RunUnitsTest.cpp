// A run reads the engine in domestic units without touching the document:
// the user's metric units stay as they are while every model runs, and the
// results are the domestic document's.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"

namespace kst {
namespace {

// Notes the document's unit system at every progress report of a run.
struct UnitsWatch : CRunProgress {
    explicit UnitsWatch(const CKestDoc& doc) : m_doc(doc) {}
    void Begin(const char*, int) override {}
    void SetPosition(int) override {
        units.push_back(m_doc.IsForeignUnits());
        bores.push_back(m_doc.bore.GetValue());
    }
    void End() override {}
    const CKestDoc& m_doc;
    std::vector<int> units;
    std::vector<float> bores;
};

std::unique_ptr<CKestDoc> Demo() {
    auto doc = std::make_unique<CKestDoc>();
    doc->bAutoRun = false;
    BuildDemoEngine(*doc);
    doc->startRpm.SetValue(3000);
    doc->finishRpm.SetValue(6000);
    doc->rpmStep.SetValue(1500);
    return doc;
}

TEST(RunUnits, MetricDocumentsRunInTheirOwnUnitsWithTheDomesticResults) {
    test::CRecordingSink sink;
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE(model);
        auto domestic = Demo();
        domestic->SetSimulationModel(model);
        ASSERT_TRUE(domestic->RunSimulation(true, true));
        auto metric = Demo();
        metric->SetSimulationModel(model);
        metric->SetMetricUnits(1);
        const float bore = metric->bore.GetValue();  // mm
        UnitsWatch watch(*metric);
        CKestDoc::SetRunProgress(&watch);
        const bool ok = metric->RunSimulation(true, true);
        CKestDoc::SetRunProgress(nullptr);
        ASSERT_TRUE(ok);
        // Every model but the older wave model reports its progress.
        if (model != 5) {
            EXPECT_FALSE(watch.units.empty());
        }
        EXPECT_EQ(metric->IsForeignUnits(), 1);
        EXPECT_EQ(metric->bore.GetValue(), bore);
        for (std::size_t i = 0; i < watch.units.size(); ++i) {
            EXPECT_EQ(watch.units[i], 1);
            EXPECT_EQ(watch.bores[i], bore);
        }
        const CSimResults& a = domestic->GetSimResults();
        const CSimResults& b = metric->GetSimResults();
        ASSERT_EQ(a.Count(), b.Count());
        for (int i = 0; i < a.Count(); ++i)
            EXPECT_NEAR(b.Curve(2)[i], a.Curve(2)[i], 1e-3f * std::max(1.0f, a.Curve(2)[i]));
    }
}

}  // namespace
}  // namespace kst
