#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/ErrCode.h"
#include "base/Paths.h"
#include "base/tests/TempPath.h"
#include "catalog/PartCat.h"
#include "iterator/Iterator.h"
#include "sim/SimInterface.h"
#include "sim/Supercharger.h"

namespace kst {
namespace {

using test::CRecordingSink;
using test::CThrowingAsserts;

std::unique_ptr<CKestDoc> DemoDoc() {
    auto doc = std::make_unique<CKestDoc>();
    doc->bAutoRun = false;
    BuildDemoEngine(*doc);
    return doc;
}

TEST(KestDoc, NewDocumentState) {
    CRecordingSink sink;
    CKestDoc doc;
    EXPECT_EQ(doc.startRpm.GetValue(), 2500);
    EXPECT_EQ(doc.finishRpm.GetValue(), 8500);
    EXPECT_EQ(doc.rpmStep.GetValue(), 500);
    EXPECT_EQ(doc.cycles.GetValue(), 8);
    EXPECT_EQ(doc.accuracyMode.GetValue(), 2);
    EXPECT_EQ(doc.accuracyMode.GetText(), "Coarse");
    EXPECT_NEAR(doc.rodRatio.GetValue(), 1.636f, 1e-6f);
    EXPECT_TRUE(doc.rodRatio.IsValid());
    EXPECT_EQ(doc.fuelType.GetText(), "Gasoline (Detonation Free)");
    EXPECT_FLOAT_EQ(doc.fuel.airFuelRatio.GetValue(), 12.5f);
    EXPECT_EQ(doc.forcedType.GetText(), "None");
    EXPECT_EQ(doc.exhaustStyle.GetText(), "Normal");
    EXPECT_EQ(doc.GetSimulationModel(), 1);
    EXPECT_TRUE(doc.bAutoRun);
    EXPECT_EQ(doc.GetResultCount(2, 0), 0);
    EXPECT_FLOAT_EQ(doc.camshaft.activationRpm.GetValue(), 5000.0f);
    EXPECT_FALSE(doc.bore.HasValue());
    std::uint16_t code = 0;
    EXPECT_FALSE(doc.ValidateEngine(code));
    EXPECT_EQ(code, 1);
    // A later document carries the next serial number.
    int nClosed = 0;
    {
        CKestDoc second;
        EXPECT_EQ(second.GetSerialNumber(), doc.GetSerialNumber() + 1);
        nClosed = second.DocumentIdentity();
        EXPECT_TRUE(CKestDoc::IsSameDocument(nClosed));
    }
    EXPECT_FALSE(CKestDoc::IsSameDocument(nClosed));
    EXPECT_TRUE(CKestDoc::IsSameDocument(doc.DocumentIdentity()));
}

TEST(KestDoc, DemoEngineIsCompleteWithDerivedValues) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    std::uint16_t code = 0;
    EXPECT_TRUE(doc->ValidateEngine(code)) << code;
    // 4.000 x 3.484 in: 716.6 cc a cylinder, 349.9 ci for eight.
    EXPECT_NEAR(doc->cylinderVolume.GetValue(), 717.5f, 1.0f);
    EXPECT_NEAR(doc->blockVolume.GetValue(), 350.2f, 0.5f);
    EXPECT_NEAR(doc->rodLength.GetValue(), 3.484f * 1.636f, 1e-3f);
    EXPECT_NEAR(doc->combustionSpace.GetValue(), doc->cylinderVolume.GetValue() / 10.0f, 0.01f);
    // Cam 20/52/63/18 seat to seat on the 720-degree cycle.
    EXPECT_FLOAT_EQ(doc->ivo720.GetValue(), 340.0f);
    EXPECT_FLOAT_EQ(doc->ivc720.GetValue(), 592.0f);
    EXPECT_FLOAT_EQ(doc->evo720.GetValue(), 117.0f);
    EXPECT_FLOAT_EQ(doc->evc720.GetValue(), 378.0f);
    EXPECT_EQ(doc->intakeValves.GetValue(), 1);
    EXPECT_TRUE(sink.shown.empty());
}

struct MissingItem {
    const char* name;
    std::function<void(CKestDoc&)> change;
    std::uint16_t code;
};

class KestDocValidation : public testing::TestWithParam<MissingItem> {};

TEST_P(KestDocValidation, NamesTheFirstMissingItem) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    GetParam().change(*doc);
    std::uint16_t code = 0;
    EXPECT_FALSE(doc->ValidateEngine(code));
    EXPECT_EQ(code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Items, KestDocValidation,
    testing::Values(
        MissingItem{"cycles", [](CKestDoc& d) { d.cycles.ClearValue(); }, 188},
        MissingItem{"startAtFinish",
                    [](CKestDoc& d) {
                        d.startRpm.SetValue(8000);
                        d.finishRpm.SetValue(8000);
                    },
                    191},
        MissingItem{"startAboveFinish",
                    [](CKestDoc& d) {
                        d.startRpm.SetValue(8000);
                        d.finishRpm.SetValue(3000);
                    },
                    191},
        MissingItem{"bore", [](CKestDoc& d) { d.bore.ClearValue(); }, 2},
        MissingItem{"rodRatio", [](CKestDoc& d) { d.rodRatio.ClearValue(); }, 168},
        MissingItem{"headOnlyForModel2",
                    [](CKestDoc& d) {
                        d.headType.ClearValue();
                        d.intakeValves.ClearValue();
                    },
                    6},
        MissingItem{"headModel2",
                    [](CKestDoc& d) {
                        d.headType.ClearValue();
                        d.nSimModel = 2;
                    },
                    5},
        MissingItem{"flowDataWithoutHead",
                    [](CKestDoc& d) {
                        d.headType.ClearValue();
                        d.headFlow = CCylHeadFlow();
                    },
                    61},
        MissingItem{"manifoldModel2",
                    [](CKestDoc& d) {
                        d.manifoldType.ClearValue();
                        d.nSimModel = 2;
                    },
                    13},
        MissingItem{"carburetors", [](CKestDoc& d) { d.carburetors.ClearValue(); }, 196},
        MissingItem{"runner", [](CKestDoc& d) { d.runnerLength.ClearValue(); }, 199},
        MissingItem{"runnerModel2",
                    [](CKestDoc& d) {
                        d.runnerLength.ClearValue();
                        d.exhaustSystem.ClearValue();
                        d.nSimModel = 2;
                    },
                    26},
        MissingItem{"turbine",
                    [](CKestDoc& d) {
                        d.forcedType.SetValue(2, "Turbo", false);
                        d.nBlowerKind = 1;
                    },
                    20},
        MissingItem{"beltRatio",
                    [](CKestDoc& d) {
                        d.forcedType.SetValue(52, "Centrifugal", false);
                        d.nBlowerKind = 2;
                    },
                    23},
        MissingItem{"airFuel", [](CKestDoc& d) { d.fuel.airFuelRatio.ClearValue(); }, 195},
        MissingItem{"collectorExitNormal", [](CKestDoc& d) { d.collectorExit.ClearValue(); }, 212},
        MissingItem{"headerExitPipeToMegaphone",
                    [](CKestDoc& d) {
                        d.exhaustStyle.SetValue(2, "P", false);
                        d.headerExit.ClearValue();
                    },
                    214},
        MissingItem{"megaphoneEndCollector",
                    [](CKestDoc& d) {
                        d.exhaustStyle.SetValue(3, "C", false);
                        d.megaphoneLength.SetValue(10.0f);
                    },
                    215},
        MissingItem{"camEvent", [](CKestDoc& d) { d.camshaft.lowSpeedCam.ivoA.ClearValue(); }, 34}),
    [](const testing::TestParamInfo<MissingItem>& item) { return std::string(item.param.name); });

TEST(KestDoc, RodLengthOutOfRangeClearsBothWithMessage) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    doc->stroke.SetValue(7.0f);
    doc->rodRatio.SetValue(3.0f);
    doc->RecalculateEngine();
    EXPECT_FALSE(doc->rodLength.HasValue());
    EXPECT_FALSE(doc->rodRatio.HasValue());
    EXPECT_TRUE(sink.Saw("21.000 in"));
    // Without the rod-ratio master flag the ratio follows the rod.
    doc->bRodRatioMaster = false;
    doc->stroke.SetValue(3.5f);
    doc->rodLength.SetValue(5.7f);
    doc->RecalculateEngine();
    EXPECT_NEAR(doc->rodRatio.GetValue(), 5.7f / 3.5f, 1e-5f);
}

TEST(KestDoc, ForcedInductionSwitchesWaveModelToFillingAndEmptying) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    ASSERT_TRUE(doc->SelectComponent(33695));  // a turbocharger
    EXPECT_EQ(doc->GetSimulationModel(), 2);
    EXPECT_TRUE(sink.Saw("Filling and Emptying"));
    EXPECT_EQ(doc->nBlowerKind, 1);
    EXPECT_TRUE(doc->turbineDia.IsValid());
    EXPECT_EQ(doc->turbos.GetValue(), 1);
    EXPECT_FLOAT_EQ(doc->intercoolerDrop.GetValue(), 4.0f);
    EXPECT_TRUE(doc->IsModified());
}

// A compressor whose map cannot be read: its own warning says so, and
// nothing after it sends the user to the induction flow. The wave model
// keeps its first pass's results; the fixed grid and the blend stop.
TEST(KestDoc, ACompressorMapThatCannotBeReadIsTheOnlyMessage) {
    const struct {
        int nModel;
        bool bRuns;
    } models[] = {{1, true}, {2, false}, {3, false}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.nModel);
        auto doc = DemoDoc();
        {
            CRecordingSink quiet;
            ASSERT_TRUE(doc->SelectComponent(33695));  // a turbocharger
        }
        doc->nSimModel = m.nModel;
        const std::filesystem::path empty = test::UniqueTempPath("kst_no_maps");
        std::filesystem::create_directories(empty);
        SetDataRoot(empty);
        CRecordingSink sink;
        EXPECT_EQ(doc->RunSimulation(true, true), m.bRuns);
        SetDataRoot({});
        std::filesystem::remove_all(empty);
        ASSERT_EQ(sink.shown.size(), 1u);
        EXPECT_EQ(sink.shown[0].text, BuildWarningMessage(211).text);
    }
}

// A turbocharger picked while no turbine is set gets the listed wheel that
// passes its compressor's best-efficiency flow (a small-frame compressor a
// smaller wheel than a large one) at 0.7 A/R; a turbine already set stays.
TEST(KestDoc, ATurboPickSizesItsTurbineFromItsCompressorMap) {
    CRecordingSink sink;
    const auto& sizes = PartCatGroupEntries(PartCatGroup::TurbineSize);
    auto listed = [&sizes](float fDiameter) {
        return std::any_of(sizes.begin(), sizes.end(), [fDiameter](const PartCatEntry& e) {
            return e.m_nID <= 33807 && std::fabs(e.m_fValues[0] - fDiameter) < 1e-4f;
        });
    };
    float fSmall = 0.0f, fLarge = 0.0f;
    for (const PartCatEntry& entry : PartCatGroupEntries(PartCatGroup::ForcedInduction)) {
        if (entry.m_fValues[0] != 1.0f) continue;  // turbochargers only
        auto doc = DemoDoc();
        doc->SetMetricUnits(1);
        ASSERT_TRUE(doc->SelectComponent(entry.m_nID)) << entry.m_nID;
        doc->SetMetricUnits(0);
        const float fWheel = doc->turbineDia.GetValue();
        EXPECT_TRUE(listed(fWheel)) << entry.m_nID << " " << fWheel;
        EXPECT_NEAR(doc->turbineAR.GetValue(), 0.7f, 1e-5f) << entry.m_nID;
        float fScale = 0.0f;
        const std::string map = CSupercharger::MapFileFor(1, doc->nBlowerMap, fScale);
        if (map == "TurboSmall.map") fSmall = std::max(fSmall, fWheel);
        if (map == "TurboLarge.map") fLarge = fLarge == 0.0f ? fWheel : std::min(fLarge, fWheel);
    }
    EXPECT_GT(fSmall, 0.0f);
    EXPECT_LT(fSmall, fLarge);

    auto doc = DemoDoc();
    doc->turbineDia.SetValue(2.922f);
    doc->turbineAR.SetValue(0.96f);
    ASSERT_TRUE(doc->SelectComponent(33695));
    EXPECT_FLOAT_EQ(doc->turbineDia.GetValue(), 2.922f);
    EXPECT_FLOAT_EQ(doc->turbineAR.GetValue(), 0.96f);
}

// Every catalog entry applied to a complete engine, in either unit system:
// never an assertion, and every record stays inside its limits.
TEST(KestDoc, EveryCatalogEntryAppliesWithinLimits) {
    CRecordingSink sink;
    CThrowingAsserts asserts;
    auto demo = DemoDoc();
    CKestDoc doc;
    for (int metric = 0; metric < 2; ++metric) {
        for (const PartCatGroupInfo& group : PartCatGroups()) {
            for (const PartCatEntry& entry : PartCatGroupEntries(group.m_eGroup)) {
                doc.CopyEngine(*demo);
                doc.SetMetricUnits(metric);
                try {
                    doc.SelectComponent(entry.m_nID);
                    doc.ForEachRecord([](const CSimSpec& spec) { spec.AssertValid(); });
                } catch (const AssertionFailureException& e) {
                    ADD_FAILURE() << "entry " << entry.m_nID << " in " << group.m_pszTitle << ": "
                                  << e.file << ":" << e.line;
                }
                EXPECT_EQ(doc.IsForeignUnits(), metric);
            }
        }
    }
}

TEST(KestDoc, CatalogValuesGoInDomesticUnitsWhateverIsShown) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    doc->SetMetricUnits(1);
    ASSERT_TRUE(doc->SelectComponent(34104));  // Chevy 350: 4.000 in bore
    EXPECT_TRUE(doc->bore.IsForeign());
    EXPECT_NEAR(doc->bore.GetValue(), 101.6f, 1e-3f);
    doc->SetMetricUnits(0);
    EXPECT_NEAR(doc->bore.GetValue(), 4.0f, 1e-5f);
}

TEST(KestDoc, UnitsCommandsAndGuard) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    EXPECT_TRUE(doc->OnCommand(DocCommand::kMetricUnits));
    EXPECT_EQ(doc->IsForeignUnits(), 1);
    EXPECT_TRUE(doc->IsCommandChecked(DocCommand::kMetricUnits));
    EXPECT_NEAR(doc->stroke.GetValue(), 3.484f * 25.4f, 1e-3f);
    // An iterator baseline with results asks first; Cancel keeps the units.
    doc->EnsureIterators(0).MarkHasResults();
    sink.answers = {IDCANCEL};
    doc->OnCommand(DocCommand::kDomesticUnits);
    EXPECT_EQ(doc->IsForeignUnits(), 1);
    EXPECT_TRUE(sink.Saw("Baseline"));
    doc->OnCommand(DocCommand::kDomesticUnits);
    EXPECT_EQ(doc->IsForeignUnits(), 0);
    EXPECT_NEAR(doc->stroke.GetValue(), 3.484f, 1e-5f);
}

// "Timing Based On" shows the cam in the other method: the two timing sets
// change places, so a round trip brings back every event and the engine
// stays complete.
TEST(KestDoc, TimingMethodRoundTripKeepsBothSets) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    const CCam& cam = doc->camshaft.lowSpeedCam;
    ASSERT_TRUE(cam.HasBothTimingSets());
    ASSERT_EQ(cam.timingMethodA.GetValue(), 1);
    auto events = [](const CCam& c, bool bSetA) {
        return bSetA ? std::vector<float>{c.ivoA.GetValue(), c.ivcA.GetValue(), c.evoA.GetValue(),
                                          c.evcA.GetValue()}
                     : std::vector<float>{c.ivoB.GetValue(), c.ivcB.GetValue(), c.evoB.GetValue(),
                                          c.evcB.GetValue()};
    };
    const std::vector<float> seat = events(cam, true);
    const std::vector<float> fifty = events(cam, false);

    ASSERT_TRUE(doc->SelectComponent(DocCommand::kFiftyThouTiming));
    EXPECT_EQ(cam.timingMethodA.GetValue(), 2);
    EXPECT_EQ(cam.timingMethodA.GetText(), "0.050-inch");
    EXPECT_TRUE(cam.HasBothTimingSets());
    EXPECT_EQ(events(cam, true), fifty);
    EXPECT_EQ(events(cam, false), seat);
    EXPECT_TRUE(sink.Saw("TO 0.050-inch"));
    std::uint16_t code = 0;
    EXPECT_TRUE(doc->ValidateEngine(code)) << code;

    ASSERT_TRUE(doc->SelectComponent(DocCommand::kSeatToSeatTiming));
    EXPECT_EQ(cam.timingMethodA.GetValue(), 1);
    EXPECT_EQ(events(cam, true), seat);
    EXPECT_EQ(events(cam, false), fifty);
    EXPECT_TRUE(cam.intakeDuration.IsValid());
    EXPECT_TRUE(doc->ValidateEngine(code)) << code;
    EXPECT_EQ(sink.shown.size(), 2u);  // one message for each change of method
}

TEST(KestDoc, NearestRpmPicksTheLowerPointOnATie) {
    CKestDoc doc;
    CSimResults& r = doc.GetSimResults();
    r.SetCount(3);
    r.Curve(1)[0] = 2500.0f;
    r.Curve(1)[1] = 3000.0f;
    r.Curve(1)[2] = 3500.0f;
    struct Case {
        float rpm;
        float expected;
        int index;
    };
    for (const Case& c :
         {Case{2750.0f, 2500.0f, 0}, Case{2751.0f, 3000.0f, 1}, Case{100.0f, 2500.0f, 0},
          Case{99999.0f, 3500.0f, 2}, Case{3250.0f, 3000.0f, 1}}) {
        float out = 0.0f;
        EXPECT_TRUE(doc.SelectNearestRpm(c.rpm, out));
        EXPECT_EQ(out, c.expected) << c.rpm;
        EXPECT_EQ(doc.SelectedRpmIndex(), c.index) << c.rpm;
    }
    CKestDoc empty;
    float out = 0.0f;
    EXPECT_FALSE(empty.SelectNearestRpm(3000.0f, out));
}

TEST(KestDoc, PeakAndAreaOverValidPoints) {
    CKestDoc doc;
    CSimResults& r = doc.GetSimResults();
    r.SetCount(3);
    const float rpm[] = {2000.0f, 3000.0f, 4000.0f};
    const float hp[] = {100.0f, 200.0f, 150.0f};
    for (int i = 0; i < 3; ++i) {
        r.Curve(1)[i] = rpm[i];
        r.Curve(2)[i] = hp[i];
    }
    r.Curve(1)[3] = 5000.0f;  // beyond the count: never counted
    r.Curve(2)[3] = 999.0f;
    EXPECT_FLOAT_EQ(doc.GetPeakValue(2, 1000.0f, 14500.0f), 200.0f);
    EXPECT_FLOAT_EQ(doc.GetPeakValue(2, 3500.0f, 14500.0f), 150.0f);
    EXPECT_FLOAT_EQ(doc.GetPeakRpm(2), 3000.0f);
    // Trapezoids: (100+200)/2*1000 + (200+150)/2*1000 = 325000, times 0.001.
    EXPECT_NEAR(doc.GetCurveArea(2, 2000.0f, 4000.0f), 325.0f, 1e-3f);
    // A low limit between two points starts at the next point; no assertion.
    EXPECT_NEAR(doc.GetCurveArea(2, 2500.0f, 4000.0f), 175.0f, 1e-3f);
    EXPECT_FLOAT_EQ(doc.GetRatedAirflow(0), 0.0f);
    // Every type a chart can name has values; the lobe types 19 to 22,
    // which no model fills, read zeros rather than ending the program.
    CThrowingAsserts asserts;
    for (int type = 1; type <= 33; ++type) {
        const float* values = doc.GetResultArray(type, 0);
        ASSERT_NE(values, nullptr) << type;
        if (type >= 19 && type <= 22) {
            EXPECT_EQ(doc.GetResultCount(type, 0), 3) << type;
            EXPECT_FLOAT_EQ(values[0], 0.0f) << type;
            EXPECT_FLOAT_EQ(doc.GetResultValue(type, 2), 0.0f) << type;
        }
    }
    EXPECT_THROW(doc.GetResultArray(34, 0), AssertionFailureException);
}

TEST(KestDoc, CopyEngineTakesRecordsAndResultsAndRefusesItself) {
    CRecordingSink sink;
    auto demo = DemoDoc();
    demo->GetSimResults().SetCount(5);
    demo->GetSimResults().Curve(2)[4] = 321.0f;
    demo->SetMetricUnits(1);
    CKestDoc copy;
    copy.CopyEngine(*demo);
    EXPECT_EQ(test::EngineText(copy), test::EngineText(*demo));
    EXPECT_EQ(copy.IsForeignUnits(), 1);
    EXPECT_EQ(copy.GetResultCount(2, 0), 5);
    EXPECT_FLOAT_EQ(copy.GetResultValue(2, 4), 321.0f);
    CThrowingAsserts asserts;
    EXPECT_THROW(copy.CopyEngine(copy), AssertionFailureException);
}

// The compressor indicators go with the results: a run of the turbocharged
// demonstration engine stores the state its model gives, the next run of the
// engine without a blower clears it, and so does a run the engine check
// refuses (it empties the results).
TEST(KestDoc, RunsStoreTheCompressorStateWithTheResults) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    ASSERT_TRUE(doc->SelectComponent(33710));  // a small-frame turbocharger on 5.7 litres
    ASSERT_TRUE(doc->RunSimulation(true, true));
    EXPECT_EQ(doc->GetCompressorState(), doc->GetSimInterface()->GetCompressorState());
    EXPECT_TRUE(doc->GetCompressorState().bChoke);

    ASSERT_TRUE(doc->SelectComponent(33689));  // no forced induction
    ASSERT_TRUE(doc->RunSimulation(true, true));
    EXPECT_TRUE(doc->GetCompressorState().IsNormal());

    ASSERT_TRUE(doc->SelectComponent(33710));
    ASSERT_TRUE(doc->RunSimulation(true, true));
    ASSERT_FALSE(doc->GetCompressorState().IsNormal());
    doc->bore.ClearValue();
    EXPECT_FALSE(doc->RunSimulation(false, false));
    EXPECT_TRUE(doc->GetCompressorState().IsNormal());
}

TEST(Iterator, ResultsAreCopiesAndIndicesAreChecked) {
    CRecordingSink sink;
    auto demo = DemoDoc();
    CIterator iterator;
    ASSERT_TRUE(iterator.AttachBaseline(*demo));
    ASSERT_TRUE(iterator.KeepResult(*demo, 100.0f));
    demo->bore.SetValue(4.1f);
    EXPECT_FLOAT_EQ(iterator.ResultEngine(0).bore.GetValue(), 4.0f);
    EXPECT_FLOAT_EQ(iterator.WorkingEngine().bore.GetValue(), 4.0f);
    iterator.SelectResult(0, true);
    EXPECT_TRUE(iterator.IsResultSelected(0));
    CThrowingAsserts asserts;
    EXPECT_THROW(iterator.SelectResult(1, true), AssertionFailureException);
    EXPECT_THROW(iterator.IsResultSelected(10), AssertionFailureException);
    EXPECT_THROW(iterator.ResultEngine(1), AssertionFailureException);
    // Clearing the components deletes the document's iterators.
    demo->EnsureIterators(1);
    demo->ClearComponents();
    EXPECT_EQ(demo->GetIterator(0), nullptr);
}

TEST(KestDoc, ToolCommandsRunThroughHooks) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    EXPECT_FALSE(doc->IsCommandEnabled(DocCommand::kCamMath));
    CKestDoc::SetToolHook(DocCommand::kCamMath, [](CKestDoc& d, unsigned) {
        d.camshaft.lowSpeedCam.intakeAdvance.SetValue(4.0f);
        return true;
    });
    EXPECT_TRUE(doc->IsCommandEnabled(DocCommand::kCamMath));
    doc->SetModifiedFlag(false);
    EXPECT_TRUE(doc->OnCommand(DocCommand::kCamMath));
    EXPECT_TRUE(doc->IsModified());
    // The recalculation moved the advanced events.
    EXPECT_FLOAT_EQ(doc->ivo720.GetValue(), 336.0f);
    CKestDoc::SetToolHook(DocCommand::kCamMath, nullptr);
    EXPECT_FALSE(doc->IsCommandEnabled(DocCommand::kCamMath));
    // The compression calculator needs a complete short block first.
    CKestDoc empty;
    empty.OnCommand(DocCommand::kCompressionMath);
    EXPECT_TRUE(sink.Saw("Incomplete Short Block"));
}

struct CountingObserver : CDocObserver {
    void OnDocumentUpdate(CKestDoc&, unsigned nHint) override {
        ++calls;
        lastHint = nHint;
    }
    int calls = 0;
    unsigned lastHint = 0;
};

TEST(KestDoc, ObserversHearSelections) {
    CRecordingSink sink;
    auto doc = DemoDoc();
    CountingObserver observer;
    doc->AddObserver(&observer);
    doc->SelectComponent(33561);
    EXPECT_EQ(observer.calls, 1);
    EXPECT_NE(observer.lastHint & DocHint::kRecords, 0u);
    // Auto Run from the menu: the views that show the flag are told.
    EXPECT_TRUE(doc->OnCommand(DocCommand::kAutoRun));
    EXPECT_EQ(observer.calls, 2);
    EXPECT_EQ(doc->IsCommandChecked(DocCommand::kAutoRun), doc->bAutoRun);
    // A new RPM point for the crank-angle views; the same one again is no news.
    doc->SetCurrentRpmIndex(4);
    EXPECT_EQ(observer.calls, 3);
    EXPECT_EQ(observer.lastHint, DocHint::kRpmIndex);
    doc->SetCurrentRpmIndex(4);
    EXPECT_EQ(observer.calls, 3);
    doc->RemoveObserver(&observer);
    doc->SelectComponent(33562);
    EXPECT_EQ(observer.calls, 3);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// What the models read of the fuel group: the mixture strength point by
// point, the single ratio unless the custom table is in use.
TEST(KestDocSource, FuelValuesCarryTheMixture) {
    CKestDoc doc;
    doc.fuel.airFuelRatio.SetValue(13.0f);
    doc.fuel.table[0] = {2000.0f, 12.0f};
    doc.fuel.table[1] = {2500.0f, 12.2f};
    doc.RefreshModelValues();
    EXPECT_TRUE(doc.Fuel().bFixedAdvance);
    EXPECT_FLOAT_EQ(doc.Fuel().fFixedAdvance, 13.0f);
    EXPECT_FLOAT_EQ(doc.Fuel().fAirFuelRatio, 13.0f);
    doc.fuel.bCustomTable = true;
    doc.RefreshModelValues();
    EXPECT_FALSE(doc.Fuel().bFixedAdvance);
    EXPECT_FLOAT_EQ(doc.Fuel().afAdvance[0], 12.0f);
    EXPECT_FLOAT_EQ(doc.Fuel().afAdvance[1], 12.2f);
    EXPECT_FLOAT_EQ(doc.Fuel().afAdvance[2], 13.0f);  // an empty entry
    EXPECT_EQ(doc.Fuel().nFuelCode, 1);
    // A single ratio picked from its menu is the one the run takes.
    CRecordingSink sink;
    doc.bAutoRun = false;
    ASSERT_TRUE(doc.SelectComponent(34849));  // 15.6
    EXPECT_FALSE(doc.fuel.bCustomTable);
    EXPECT_TRUE(doc.Fuel().bFixedAdvance);
    EXPECT_FLOAT_EQ(doc.Fuel().fAirFuelRatio, 15.6f);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

TEST(KestDocDerived, AutomaticValveSizesAndLifts) {
    test::CRecordingSink sink;
    CKestDoc doc;
    doc.bAutoRun = false;
    BuildDemoEngine(doc);
    // A four-valve head: two valves a side and the information that says so.
    ASSERT_TRUE(doc.SelectComponent(32809));
    EXPECT_EQ(doc.intakeValves.GetValue() + doc.exhaustValves.GetValue(), 4);
    EXPECT_TRUE(sink.Saw("4-Valve heads"));
    EXPECT_TRUE(doc.IsCommandEnabled(DocCommand::kAutoValveSizes));
    // Each switch changes the engine: the save prompt must know of it.
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(doc.OnCommand(DocCommand::kAutoValveSizes));
    EXPECT_TRUE(doc.IsCommandChecked(DocCommand::kAutoValveSizes));
    EXPECT_TRUE(doc.IsModified());
    // Two intake valves of a bit under 0.4 bore each on a 4.00 in bore.
    EXPECT_NEAR(doc.intakeValveDia.GetValue(), 1.52f, 0.05f);
    EXPECT_LT(doc.exhaustValveDia.GetValue(), doc.intakeValveDia.GetValue());
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(doc.OnCommand(DocCommand::kAutoValveLift));
    EXPECT_TRUE(doc.IsModified());
    // The demo's stock street cam: its card's 0.51 in on a 2.02 in valve.
    EXPECT_NEAR(doc.camshaft.lowSpeedCam.intakeValveLift.GetValue(),
                doc.intakeValveDia.GetValue() * 0.51f / 2.02f, 1e-4f);
    // The custom head's valve sizes are the user's.
    doc.headType.SetValue(25, "Custom Airflow", false);
    EXPECT_FALSE(doc.IsCommandEnabled(DocCommand::kAutoValveSizes));
    // Sizes that would leave the record's limits stop at them.
    doc.headType.SetValue(9, "Hemi", false);
    doc.bore.SetValue(7.5f);
    doc.RecalculateEngine();
    EXPECT_FLOAT_EQ(doc.intakeValveDia.GetValue(), 4.0f);
    EXPECT_TRUE(doc.intakeValveDia.IsValid());
}

// Automatic lift: the intake valve diameter times the camshaft type's ratio
// (its catalog lift over the stock valve of its head class), exhaust 0.95 of
// intake, both within 0.05 to 1.5 in; a type without catalog lifts keeps the
// cam's own lifts.
TEST(KestDocDerived, AutomaticValveLiftFollowsTheCamshaftType) {
    test::CRecordingSink sink;
    struct Case {
        unsigned nCamCommand;  // the camshaft type chosen
        float fIntakeDia;      // in
        float fIntake, fExhaust;
    };
    const Case cases[] = {
        {34879, 2.02f, 0.51f, 0.4845f},  // 2-valve stock street, its own valve
        {34879, 1.60f, 0.51f * 1.60f / 2.02f, 0.51f * 1.60f / 2.02f * 0.95f},
        {34884, 2.19f, 0.867f * 2.19f / 2.02f, 0.867f * 2.19f / 2.02f * 0.95f},  // pro-stock
        {34886, 1.303f, 0.432f, 0.4104f},  // 4-valve high-performance street
        {34889, 1.40f, 0.488f * 1.40f / 1.303f, 0.488f * 1.40f / 1.303f * 0.95f},
        {34884, 4.00f, 1.5f, 1.5f},  // 1.72 in and 1.63 in stop at the records' limit
    };
    for (const Case& c : cases) {
        CKestDoc doc;
        doc.bAutoRun = false;
        BuildDemoEngine(doc);
        ASSERT_TRUE(doc.SelectComponent(c.nCamCommand)) << c.nCamCommand;
        doc.intakeValveDia.SetValue(c.fIntakeDia);
        ASSERT_TRUE(doc.OnCommand(DocCommand::kAutoValveLift));
        const CCam& cam = doc.camshaft.lowSpeedCam;
        EXPECT_NEAR(cam.intakeValveLift.GetValue(), c.fIntake, 1e-4f) << c.nCamCommand;
        EXPECT_NEAR(cam.exhaustValveLift.GetValue(), c.fExhaust, 1e-4f) << c.nCamCommand;
        // In metric units the same lifts, in millimetres.
        doc.SetMetricUnits(1);
        doc.RecalculateEngine();
        EXPECT_NEAR(cam.intakeValveLift.GetValue(), c.fIntake * 25.4f, 5e-3f) << c.nCamCommand;
    }

    // A custom cam has no ratio: the lifts it holds stay.
    CKestDoc doc;
    doc.bAutoRun = false;
    BuildDemoEngine(doc);
    CCam& cam = doc.camshaft.lowSpeedCam;
    cam.camshaftType.SetValue(13, "My Grind", false);
    cam.intakeValveLift.SetValue(0.6f);
    cam.exhaustValveLift.SetValue(0.58f);
    cam.liftsFromCamType = true;
    doc.RecalculateEngine();
    EXPECT_FLOAT_EQ(cam.intakeValveLift.GetValue(), 0.6f);
    EXPECT_FLOAT_EQ(cam.exhaustValveLift.GetValue(), 0.58f);
}

TEST(KestDocDerived, OpeningAFileRunsItWhenAutoRunIsOn) {
    test::CRecordingSink sink;
    CKestDoc doc;
    doc.bAutoRun = false;
    BuildDemoEngine(doc);
    doc.bAutoRun = true;
    const std::string path = test::UniqueTempPath("kst-autorun").string() + ".kvr";
    ASSERT_TRUE(doc.WriteEngineFile(path, false));
    CKestDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(opened.GetResultCount(2, 0), 13);
    EXPECT_FALSE(opened.IsModified());
    EXPECT_EQ(opened.GetPathName(), path);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

float PeakPower(const CKestDoc& doc) {
    float peak = 0.0f;
    const CSimResults& r = doc.GetSimResults();
    for (int i = 0; i < r.Count(); ++i) peak = std::max(peak, r.Curve(2)[i]);
    return peak;
}

// The fuel group holds a nitrous kit by its power rating; the model takes
// the flow of nitrous oxide. A kit then adds about its rating.
TEST(KestDocSource, ANitrousKitAddsAboutItsRating) {
    test::CRecordingSink sink;
    auto doc = DemoDoc();
    doc->SetSimulationModel(SimModel::kFillingEmptying);
    ASSERT_TRUE(doc->RunSimulation(true, true));
    const float fGasoline = PeakPower(*doc);
    for (unsigned id : {32829u, 32830u}) {  // "Gas/Nitrous" 100 and 200 HP
        ASSERT_TRUE(doc->SelectComponent(id));
        ASSERT_TRUE(doc->RunSimulation(true, true));
        const float fRating = doc->fuel.nitrousFlow.GetValue();
        const float fGain = PeakPower(*doc) - fGasoline;
        EXPECT_GT(fGain, 0.6f * fRating) << id;
        EXPECT_LT(fGain, 1.5f * fRating) << id;
    }
}

// With an iterator baseline that has results, the first change asks once;
// Cancel changes nothing, OK marks the baseline as changed and the guard
// asks no more until the iterators take a fresh baseline.
TEST(KestDoc, BaselineGuardAsksOnceAndMarksTheBaselineChanged) {
    test::CRecordingSink sink;
    auto doc = DemoDoc();
    doc->EnsureIterators(0).MarkHasResults();
    sink.answers = {IDCANCEL};
    EXPECT_FALSE(doc->SelectComponent(33561));
    EXPECT_FLOAT_EQ(doc->compressionRatio.GetValue(), 11.0f);
    EXPECT_FALSE(doc->bBaselineChanged);
    EXPECT_TRUE(doc->SelectComponent(33561));
    EXPECT_TRUE(doc->bBaselineChanged);
    EXPECT_EQ(sink.shown.size(), 2u);
    EXPECT_TRUE(doc->SelectComponent(33562));
    EXPECT_EQ(sink.shown.size(), 2u);
    doc->bBaselineChanged = false;  // the iterators attached the changed engine
    EXPECT_TRUE(doc->SelectComponent(33563));
    EXPECT_EQ(sink.shown.size(), 3u);
}

// Two questions for one change (the iterator baseline, then the calculator's
// volumes): Cancel on the second leaves the first one's effect undone too.
TEST(KestDoc, CancelOnTheSecondGuardQuestionChangesNothing) {
    test::CRecordingSink sink;
    auto doc = DemoDoc();
    doc->EnsureIterators(0).MarkHasResults();
    doc->bCompressionFromCalc = true;
    doc->chamberVolume.SetValue(64.0f);
    sink.answers = {IDOK, IDCANCEL};
    EXPECT_FALSE(doc->SelectComponent(33561));  // a compression ratio
    EXPECT_EQ(sink.shown.size(), 2u);
    EXPECT_FALSE(doc->bBaselineChanged);
    EXPECT_TRUE(doc->bCompressionFromCalc);
    EXPECT_TRUE(doc->chamberVolume.HasValue());
    EXPECT_FLOAT_EQ(doc->compressionRatio.GetValue(), 11.0f);
    sink.answers = {IDOK, IDOK};
    EXPECT_TRUE(doc->SelectComponent(33561));
    EXPECT_TRUE(doc->bBaselineChanged);
    EXPECT_FALSE(doc->bCompressionFromCalc);
    EXPECT_FALSE(doc->chamberVolume.HasValue());
}

}  // namespace
}  // namespace kst
