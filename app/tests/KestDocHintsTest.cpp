// What the document tells its views: one update per change, with the hint
// of what changed (a record, a run's results, the RPM point shown, the
// units), so each view repaints only for what it shows.

#include <gtest/gtest.h>

#include <vector>

#include "app/DocObserver.h"
#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"

namespace kst {
namespace {

class CCountingObserver : public CDocObserver {
public:
    void OnDocumentUpdate(CKestDoc&, unsigned nHint) override { hints.push_back(nHint); }
    std::vector<unsigned> hints;
};

class KestDocHints : public ::testing::Test {
protected:
    KestDocHints() {
        doc.bAutoRun = false;
        BuildDemoEngine(doc);
        doc.AddObserver(&views);
    }
    ~KestDocHints() override { doc.RemoveObserver(&views); }

    test::CRecordingSink sink;
    CKestDoc doc;
    CCountingObserver views;
};

TEST_F(KestDocHints, EachChangeIsToldOnceWithWhatChanged) {
    struct Case {
        const char* name;
        void (*change)(CKestDoc&);
        unsigned nHint;
    } cases[] = {
        {"a record typed", [](CKestDoc& d) { d.OnRecordChanged(d.bore); }, DocHint::kRecords},
        {"a part picked", [](CKestDoc& d) { d.SelectComponent(35061); },
         DocHint::kRecords | DocHint::kEditPopup},
        {"a run", [](CKestDoc& d) { d.OnCommand(DocCommand::kRun); }, DocHint::kResults},
        {"the RPM point shown", [](CKestDoc& d) { d.SetCurrentRpmIndex(3); }, DocHint::kRpmIndex},
        {"the units", [](CKestDoc& d) { d.OnCommand(DocCommand::kMetricUnits); }, DocHint::kUnits},
        {"Auto Run switched", [](CKestDoc& d) { d.OnCommand(DocCommand::kAutoRun); },
         DocHint::kRecords},
        {"the plenum", [](CKestDoc& d) { d.SetIndividualRunners(true); }, DocHint::kRecords},
        {"variable timing", [](CKestDoc& d) { d.ToggleVariableValveTiming(); }, DocHint::kRecords},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        views.hints.clear();
        c.change(doc);
        ASSERT_EQ(views.hints.size(), 1u);
        // A change also carries a run's results when it ran one.
        EXPECT_EQ(views.hints[0] & ~DocHint::kResults, c.nHint & ~DocHint::kResults);
        if (c.nHint & DocHint::kResults) {
            EXPECT_NE(views.hints[0] & DocHint::kResults, 0u);
        }
    }
}

TEST_F(KestDocHints, AChangeThatRanTellsTheResultsWithIt) {
    doc.bAutoRun = true;
    views.hints.clear();
    doc.OnRecordChanged(doc.bore);  // Auto Run: the change runs the engine
    ASSERT_EQ(views.hints.size(), 1u);
    EXPECT_EQ(views.hints[0], DocHint::kRecords | DocHint::kResults);
    // Once told, the results are not told again with the next change.
    doc.bAutoRun = false;
    views.hints.clear();
    doc.OnRecordChanged(doc.bore);
    ASSERT_EQ(views.hints.size(), 1u);
    EXPECT_EQ(views.hints[0], DocHint::kRecords);
}

TEST_F(KestDocHints, NothingChangedIsNothingTold) {
    doc.SetCurrentRpmIndex(2);
    views.hints.clear();
    doc.SetCurrentRpmIndex(2);
    EXPECT_TRUE(views.hints.empty());
}

}  // namespace
}  // namespace kst
