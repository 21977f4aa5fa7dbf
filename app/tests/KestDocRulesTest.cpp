// The engine's rules between records, on the document without a window:
// one row per rule (the records given, the record changed and its value,
// the records that result, the message shown), then the paths that reach
// them (a catalog pick, the plenum and variable-timing switches).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/KestDoc.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/ErrCode.h"
#include "cam/Cam.h"

namespace kst {
namespace {

using test::CRecordingSink;
using Record = std::function<CFloatPtSpec&(CKestDoc&)>;

// The rows are built before any document exists, so each names a record by a function that finds
// it in whatever document it is given. The argument is pasted after "d.", and the result is a
// reference, so the same function serves for setting and for checking.
#define KST_DOC(expr) [](CKestDoc& d) -> CFloatPtSpec& { return d.expr; }
#define KST_LOW(member) [](CKestDoc& d) -> CFloatPtSpec& { return d.camshaft.lowSpeedCam.member; }
#define KST_HIGH(member) [](CKestDoc& d) -> CFloatPtSpec& { return d.camshaft.highSpeedCam.member; }

// Serves both ways: in Given it is a value to enter, in a row's "then" list a value to expect.
struct Value {
    Record record;
    float fValue;  // domestic
};

// One rule as data. The test applies "given", enters fValue in the changed record, reports that
// change to the document and compares the rest. An empty "then" list checks no record, and an
// empty alsoHolds is skipped.
struct RuleRow {
    const char* name;
    std::function<void(CKestDoc&)> given;  // the engine before the change
    Record changed;
    float fValue;                                    // what the changed record takes (domestic)
    std::vector<Value> then;                         // records after the rules
    std::function<bool(const CKestDoc&)> alsoHolds;  // flags after the rules (may be empty)
    int nMessage;                                    // the message shown, 0 for none
};

// The record is put in domestic units before the number goes in, so 2.0 means inches whatever was
// shown before. Nothing is reported to the document, so no rule runs until OnRecordChanged is
// called.
void Set(CFloatPtSpec& spec, float f) {
    spec.ConvertUnits(true);
    spec.SetValue(f);
}

// The returned function runs long after this call, so it captures the values and the style by
// copy. The style defaults to normal; the rows about megaphones pass 2 or 3.
std::function<void(CKestDoc&)> Given(std::vector<Value> values, int nExhaustStyle = 1) {
    return [values, nExhaustStyle](CKestDoc& d) {
        // The empty first name lets the style number index the array directly, so only 1 to 3 are
        // meaningful.
        const char* names[] = {"", "Normal", "Pipe to Megaphone", "Pipe to Collector to Megaphone"};
        d.exhaustStyle.SetValue(nExhaustStyle, names[nExhaustStyle], false);
        for (const Value& v : values) Set(v.record(d), v.fValue);
    };
}

// A seat-to-seat lobe: IVO 20, IVC 52, EVO 63, EVC 18, so intake duration
// 252, exhaust 261, centerlines 106 and 112.5, lobe separation 109.25.
void SeatToSeatLobe(CCam& cam) {
    // Intake duration is 20 + 180 + 52 = 252 and exhaust 63 + 180 + 18 = 261. The centerlines are
    // 252 / 2 - 20 = 106 and 261 / 2 - 18 = 112.5, and their mean is the separation, 109.25.
    cam.SetUnits(0);
    cam.SetLimitsA(kSeatToSeat);
    cam.SetTimingMethodA(kSeatToSeat);
    Set(cam.ivoA, 20.0f);
    Set(cam.ivcA, 52.0f);
    Set(cam.evoA, 63.0f);
    Set(cam.evcA, 18.0f);
    Set(cam.intakeAdvance, 0.0f);
    Set(cam.exhaustAdvance, 0.0f);
    // Comes last, because durations and centerlines are worked out from the four events and the
    // advances entered above.
    cam.ComputeDerived();
}

// Only the two flags are raised, with no profile data behind them, because the rows check just
// whether a flag is dropped.
std::function<void(CKestDoc&)> ImportedProfiles() {
    return [](CKestDoc& d) {
        SeatToSeatLobe(d.camshaft.lowSpeedCam);
        d.camshaft.lowSpeedCam.intakeProfileValid = true;
        d.camshaft.lowSpeedCam.exhaustProfileValid = true;
    };
}

// Both flags must match exactly, so a rule that drops the wrong side's profile, or both sides when
// one was typed over, fails.
bool Profiles(const CKestDoc& d, bool bIntake, bool bExhaust) {
    const CCam& cam = d.camshaft.lowSpeedCam;
    return cam.intakeProfileValid == bIntake && cam.exhaustProfileValid == bExhaust;
}

// Both lobes start identical with zero advance, so any later difference comes from the rule being
// tested. The selector follows the switch: 0 is the low-speed lobe, and the rows that use 1 change
// the high-speed one.
std::function<void(CKestDoc&)> VariableTiming(bool bOn) {
    return [bOn](CKestDoc& d) {
        SeatToSeatLobe(d.camshaft.lowSpeedCam);
        SeatToSeatLobe(d.camshaft.highSpeedCam);
        d.camshaft.variableValveTiming = bOn;
        d.nCamSelector = bOn ? 1 : 0;
    };
}

// In the size rules the dimension that gives way is fixed, whichever one was typed: the header
// exit, the runner beginning, the collector exit and the megaphone end are raised to fit. Typing
// an exit of 1.5 under an inlet of 2.0 gives an exit of 2.0, and typing an inlet of 2.0 over an
// exit of 1.75 gives the same. Advances differ: under variable timing the high-speed value is
// copied to the same side of the low-speed lobe, while without it unequal advances stay as typed
// and only message 130 appears.
std::vector<RuleRow> Rules() {
    // clang-format off
    return {
        // A header never narrows from inlet to exit.
        {"header exit under its inlet", Given({{KST_DOC(headerInlet), 2.0f}}), KST_DOC(headerExit), 1.5f,
         {{KST_DOC(headerExit), 2.0f}}, {}, 119},
        {"header inlet over its exit", Given({{KST_DOC(headerExit), 1.75f}}), KST_DOC(headerInlet), 2.0f,
         {{KST_DOC(headerExit), 2.0f}}, {}, 119},
        {"header inlet under its exit", Given({{KST_DOC(headerExit), 2.0f}}), KST_DOC(headerInlet), 1.5f,
         {{KST_DOC(headerInlet), 1.5f}, {KST_DOC(headerExit), 2.0f}}, {}, 0},
        // A runner never widens from its beginning to its minimum section.
        {"runner minimum over its beginning", Given({{KST_DOC(runnerBeginArea), 2.0f}}), KST_DOC(runnerMinArea),
         2.5f, {{KST_DOC(runnerBeginArea), 2.5f}}, {}, 120},
        {"runner beginning under its minimum", Given({{KST_DOC(runnerMinArea), 2.0f}}), KST_DOC(runnerBeginArea),
         1.5f, {{KST_DOC(runnerBeginArea), 2.0f}}, {}, 120},
        // A normal collector never narrows to its exit; other styles have no exit.
        {"collector exit under its inlet", Given({{KST_DOC(collectorInlet), 3.0f}}), KST_DOC(collectorExit), 2.5f,
         {{KST_DOC(collectorExit), 3.0f}}, {}, 121},
        {"collector exit of a megaphone style",
         Given({{KST_DOC(collectorInlet), 3.0f}, {KST_DOC(megaphoneEnd), 4.0f}}, 3), KST_DOC(collectorExit), 2.5f,
         {{KST_DOC(collectorExit), 2.5f}, {KST_DOC(megaphoneEnd), 4.0f}}, {}, 0},
        // A megaphone ends at least as wide as what feeds it.
        {"megaphone under its collector", Given({{KST_DOC(collectorInlet), 3.0f}}, 3), KST_DOC(megaphoneEnd),
         2.5f, {{KST_DOC(megaphoneEnd), 3.0f}}, {}, 122},
        {"collector over its megaphone", Given({{KST_DOC(megaphoneEnd), 3.0f}}, 3), KST_DOC(collectorInlet),
         3.5f, {{KST_DOC(megaphoneEnd), 3.5f}}, {}, 122},
        {"megaphone under its header", Given({{KST_DOC(headerExit), 2.0f}}, 2), KST_DOC(megaphoneEnd), 1.8f,
         {{KST_DOC(megaphoneEnd), 2.0f}}, {}, 123},
        {"header over its megaphone", Given({{KST_DOC(headerInlet), 1.5f}, {KST_DOC(megaphoneEnd), 2.0f}}, 2),
         KST_DOC(headerExit), 2.5f, {{KST_DOC(megaphoneEnd), 2.5f}}, {}, 123},
        // A centerline places the lobe's events around it (the lobe
        // separation and both durations stay): 126 - 104.25, 252 - 21.75 -
        // 180; exhaust centerline 2 x 109.25 - 104.25, 130.5 - 114.25.
        {"intake centerline", ImportedProfiles(), KST_LOW(intakeCenterline), 104.25f,
         {{KST_LOW(ivoA), 21.75f}, {KST_LOW(ivcA), 50.25f}, {KST_LOW(exhaustCenterline), 114.25f},
          {KST_LOW(evcA), 16.25f}, {KST_LOW(evoA), 64.75f}},
         {}, 0},
        // Timing typed over an imported profile drops that side's profile.
        {"intake event over a profile", ImportedProfiles(), KST_LOW(ivoA), 22.0f, {{KST_LOW(ivoA), 22.0f}},
         [](const CKestDoc& d) { return Profiles(d, false, true); }, 118},
        {"exhaust lift over a profile", ImportedProfiles(), KST_LOW(exhaustValveLift), 0.5f, {},
         [](const CKestDoc& d) { return Profiles(d, true, false); }, 118},
        {"lifter rate over profiles", ImportedProfiles(), KST_LOW(rampRate), 3.0f, {},
         [](const CKestDoc& d) { return Profiles(d, false, false); }, 118},
        {"intake event without a profile", Given({}), KST_LOW(ivoA), 22.0f, {},
         [](const CKestDoc& d) { return Profiles(d, false, false); }, 0},
        // Cam advance between lobes and sides.
        {"high-speed advance under variable timing", VariableTiming(true), KST_HIGH(intakeAdvance), 4.0f,
         {{KST_LOW(intakeAdvance), 4.0f}, {KST_LOW(exhaustAdvance), 0.0f}}, {}, 0},
        {"high-speed exhaust advance under variable timing", VariableTiming(true), KST_HIGH(exhaustAdvance),
         -2.0f, {{KST_LOW(exhaustAdvance), -2.0f}, {KST_LOW(intakeAdvance), 0.0f}}, {}, 0},
        {"differing advances without variable timing", VariableTiming(false), KST_LOW(intakeAdvance), 4.0f,
         {{KST_LOW(intakeAdvance), 4.0f}, {KST_LOW(exhaustAdvance), 0.0f}}, {}, 130},
        {"equal advances without variable timing", VariableTiming(false), KST_LOW(intakeAdvance), 0.0f, {}, {}, 0},
    };
    // clang-format on
}

// Auto Run is on in a new document, so it is switched off to keep a change from starting a run
// whose messages would mix with those of the rules. The sink is declared before the document and
// therefore outlives it.
class KestDocRules : public ::testing::Test {
protected:
    KestDocRules() { doc.bAutoRun = false; }
    CRecordingSink sink;
    CKestDoc doc;
};

TEST_F(KestDocRules, EachRuleOnTheRecordItIsKeyedBy) {
    for (const RuleRow& row : Rules()) {
        SCOPED_TRACE(row.name);
        // Each row gets its own document, so records and profile flags cannot carry over from the
        // row before.
        CKestDoc d;
        d.bAutoRun = false;
        row.given(d);
        Set(row.changed(d), row.fValue);
        // Cleared after the setup and just before the change is reported, so what is counted below
        // was shown by the rule.
        sink.shown.clear();
        d.OnRecordChanged(row.changed(d));
        for (const Value& v : row.then) {
            // A corrected record must also be within its limits, not merely hold the right number.
            EXPECT_TRUE(v.record(d).IsValid()) << v.record(d).GetLabel();
            EXPECT_NEAR(v.record(d).GetValue(), v.fValue, 1e-4f) << v.record(d).GetLabel();
        }
        // Calling an empty std::function would throw, so rows without a flag check are tested for
        // first.
        if (row.alsoHolds) {
            EXPECT_TRUE(row.alsoHolds(d));
        }
        if (row.nMessage == 0) {
            EXPECT_TRUE(sink.shown.empty()) << (sink.shown.empty() ? "" : sink.shown.front().text);
        } else {
            // Stops here if the count is wrong, since the next check reads the first message; a
            // rule that warns twice fails as well.
            ASSERT_EQ(sink.shown.size(), 1u);
            EXPECT_EQ(sink.shown[0].text,
                      BuildImportantMessage(InfoMsg::FromNumber(row.nMessage)).text);
        }
        // Holds for every row, including the one that enters an advance of 0 over 0 and shows no
        // message.
        EXPECT_TRUE(d.IsModified());
    }
}

TEST_F(KestDocRules, TheRulesHoldInTheUnitsShown) {
    // A metric engine: the exit takes the inlet's millimetres.
    Set(doc.headerInlet, 2.0f);
    doc.SetMetricUnits(1);
    // SetValue is used directly because the Set helper would turn the record back to inches. 40 mm
    // lies under the inlet's 2.0 x 25.4 = 50.8 mm, so the exit must rise to 50.8.
    doc.headerExit.SetValue(40.0f);  // mm
    doc.OnRecordChanged(doc.headerExit);
    EXPECT_TRUE(doc.headerExit.IsForeign());
    EXPECT_NEAR(doc.headerExit.GetValue(), 50.8f, 1e-3f);
}

TEST_F(KestDocRules, ACatalogPickObeysTheRulesATypedValueDoes) {
    // 35061 is the 2.0 in header inlet of the pop-up.
    Set(doc.headerExit, 1.75f);
    // The pick puts 2.0 in the inlet over an exit of 1.75, so the exit follows to 2.0 with message
    // 119, as in the typed row of the table.
    ASSERT_TRUE(doc.SelectComponent(35061));
    EXPECT_FLOAT_EQ(doc.headerInlet.GetValue(), 2.0f);
    EXPECT_FLOAT_EQ(doc.headerExit.GetValue(), 2.0f);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].text, BuildImportantMessage(119).text);
}

// Message 105 comes with each switch to individual runners. Message 124 is added when the manifold
// does not suit the choice: none chosen for individual runners, or an individual-runner one under
// a common plenum. The plenum record ends at 1 for individual runners and 2 for a common plenum.
TEST_F(KestDocRules, ThePlenumFollowsTheRunnersAndAsksAboutTheManifold) {
    struct Case {
        const char* name;
        int nManifold;  // 0: none chosen
        bool bIndividual;
        std::vector<int> messages;
        int nPlenum;
    } cases[] = {
        {"individual runners, no manifold", 0, true, {105, 124}, 1},
        {"individual runners, tunnel-ram manifold", 30, true, {105}, 1},
        {"common plenum, no manifold", 0, false, {}, 2},
        {"common plenum, individual-runner manifold", 30, false, {124}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKestDoc d;
        d.bAutoRun = false;
        if (c.nManifold != 0) d.manifoldType.SetValue(c.nManifold, "Individual Runner", false);
        sink.shown.clear();
        d.SetIndividualRunners(c.bIndividual);
        // Matching the count first keeps the loop below inside both lists, which are compared in
        // the order shown.
        ASSERT_EQ(sink.shown.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(sink.shown[i].text,
                      BuildImportantMessage(InfoMsg::FromNumber(c.messages[i])).text);
        EXPECT_EQ(d.cylindersPerCarb.GetValue(), c.nPlenum);
        EXPECT_TRUE(d.IsModified());
    }
}

TEST_F(KestDocRules, VariableTimingSwitchedShowsTheLowSpeedLobe) {
    // Starts on the other lobe, so the 0 expected below can only come from the switch.
    doc.nCamSelector = 1;
    doc.ToggleVariableValveTiming();
    EXPECT_TRUE(doc.camshaft.variableValveTiming);
    EXPECT_EQ(doc.nCamSelector, 0);
    // Compares addresses, because an equal copy of the lobe would not receive the user's edits.
    EXPECT_EQ(&doc.EditedCam(), &doc.camshaft.lowSpeedCam);
}

TEST_F(KestDocRules, The720DegreeEventsOfALobe) {
    SeatToSeatLobe(doc.camshaft.highSpeedCam);
    Set(doc.camshaft.highSpeedCam.intakeAdvance, 4.0f);
    // The lobe was derived with zero advance, so it has to be worked out again before the events
    // are read.
    doc.camshaft.highSpeedCam.ComputeDerived();
    // These are copies of the document's event records, so the computation writes to them and
    // leaves the document's own four alone.
    CFloatPtSpec ivo(doc.ivo720), ivc(doc.ivc720), evo(doc.evo720), evc(doc.evc720);
    CKestDoc::Compute720Events(doc.camshaft.highSpeedCam, {&ivo, &ivc, &evo, &evc});
    // 4 degrees of advance open and close the intake 4 degrees earlier.
    EXPECT_FLOAT_EQ(ivo.GetValue(), 360.0f - 24.0f);
    // Intake closing is 540 + (52 - 4) = 588 and opening 360 - (20 + 4) = 336. The exhaust advance
    // is still 0, so its events stay at 180 - 63 = 117 and 360 + 18 = 378.
    EXPECT_FLOAT_EQ(ivc.GetValue(), 540.0f + 48.0f);
    EXPECT_FLOAT_EQ(evo.GetValue(), 180.0f - 63.0f);
    EXPECT_FLOAT_EQ(evc.GetValue(), 360.0f + 18.0f);
    doc.camshaft.highSpeedCam.evcA.ClearValue();
    doc.camshaft.highSpeedCam.ComputeDerived();
    CKestDoc::Compute720Events(doc.camshaft.highSpeedCam, {&ivo, &ivc, &evo, &evc});
    // The copy held 378 from the first computation; with its source event cleared it must become
    // empty and not keep the old number.
    EXPECT_FALSE(evc.HasValue());
}

TEST_F(KestDocRules, TheChoicesSayWhichRecordsAreInUse) {
    // Blower kinds: 0 none, 1 turbo, 2 centrifugal, 3 Roots, 4 screw.
    const struct {
        const CSimSpec* record;
        // Indexed by blower kind, so the belt ratio's row reads: unused for none and turbo, used
        // for the other three. The bore is the control that no kind affects.
        bool inUse[5];
    } blower[] = {
        {&doc.turbineDia, {false, true, false, false, false}},
        {&doc.turbos, {false, true, false, false, false}},
        {&doc.internalRatio, {false, false, true, false, false}},
        {&doc.beltRatio, {false, false, true, true, true}},
        {&doc.boostLimit, {false, true, true, true, true}},
        {&doc.intercoolerDrop, {false, true, true, true, true}},
        {&doc.bore, {true, true, true, true, true}},
    };
    for (int nKind = 0; nKind <= 4; ++nKind) {
        doc.nBlowerKind = nKind;
        for (const auto& row : blower)
            EXPECT_EQ(doc.IsRecordInUse(*row.record), row.inUse[nKind])
                << row.record->GetLabel() << " " << nKind;
    }
    // Exhaust styles 1 normal, 2 pipe to megaphone, 3 pipe to collector to megaphone.
    const struct {
        const CSimSpec* record;
        // Styles count from 1, so the column is the style less one.
        bool inUse[3];
    } exhaust[] = {
        {&doc.headerExit, {true, true, true}},
        {&doc.collectorInlet, {true, false, true}},
        {&doc.collectorExit, {true, false, false}},
        {&doc.megaphoneEnd, {false, true, true}},
    };
    for (int nStyle = 1; nStyle <= 3; ++nStyle) {
        // The same text goes in for each style, so the answer has to come from the number.
        doc.exhaustStyle.SetValue(nStyle, "Style", false);
        for (const auto& row : exhaust)
            EXPECT_EQ(doc.IsRecordInUse(*row.record), row.inUse[nStyle - 1])
                << row.record->GetLabel() << " " << nStyle;
    }
    doc.fuelType.SetValue(1, "Gasoline", false);
    EXPECT_FALSE(doc.IsRecordInUse(doc.fuel.nitrousFlow));
    doc.fuelType.SetValue(2, "Gasoline and Nitrous", false);
    EXPECT_TRUE(doc.IsRecordInUse(doc.fuel.nitrousFlow));
    // Variable timing is off in a new document, so its activation speed counts only after the
    // switch below.
    EXPECT_FALSE(doc.IsRecordInUse(doc.camshaft.activationRpm));
    doc.ToggleVariableValveTiming();
    EXPECT_TRUE(doc.IsRecordInUse(doc.camshaft.activationRpm));
}

TEST_F(KestDocRules, TheDocumentSaysWhatItWorksOutItself) {
    // The flag says which of the pair the user gives. With the ratio as master the rod length is
    // worked out from the stroke, for example 3.484 x 1.636 = 5.70 in; without it the ratio
    // follows the rod. Exactly one of the two is computed at a time.
    doc.bRodRatioMaster = true;
    EXPECT_TRUE(doc.IsRecordComputed(doc.rodLength));
    EXPECT_FALSE(doc.IsRecordComputed(doc.rodRatio));
    doc.bRodRatioMaster = false;
    EXPECT_FALSE(doc.IsRecordComputed(doc.rodLength));
    EXPECT_TRUE(doc.IsRecordComputed(doc.rodRatio));
    doc.bAutoValveSizes = true;
    EXPECT_TRUE(doc.IsRecordComputed(doc.exhaustValveDia));
    // Each lobe by its own flags.
    CCam& high = doc.camshaft.highSpeedCam;
    // A flag set on one lobe must not mark the same record of the other as computed, so each flag
    // is checked against both lobes.
    high.liftsFromCamType = true;
    EXPECT_TRUE(doc.IsRecordComputed(high.intakeValveLift));
    EXPECT_FALSE(doc.IsRecordComputed(doc.camshaft.lowSpeedCam.intakeValveLift));
    doc.camshaft.lowSpeedCam.autoRampRate = true;
    EXPECT_TRUE(doc.IsRecordComputed(doc.camshaft.lowSpeedCam.rampRate));
    EXPECT_FALSE(doc.IsRecordComputed(high.rampRate));
    EXPECT_FALSE(doc.IsRecordComputed(doc.bore));
}

TEST_F(KestDocRules, AModelWithoutForcedInductionSwitchesWithItsOwnMessage) {
    // A blower picked under the wave-action model completes the selection
    // on the filling-and-emptying model (126), said once.
    doc.SetSimulationModel(SimModel::kWaveAction);
    ASSERT_TRUE(doc.SelectComponent(33690));  // a turbocharger
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].text, BuildImportantMessage(126).text);
    EXPECT_EQ(doc.GetSimulationModel(), SimModel::kFillingEmptying);
    // Either model chosen again with the blower fitted: select "None" (125).
    for (int nModel : {SimModel::kWaveAction, SimModel::kHybrid}) {
        // Choosing the model does not yet settle the conflict with the blower; UpdateDerivedSpecs
        // does. Flag and sink are cleared between the two calls, so the message and the modified
        // state belong to the switch back. Each pass ends on the filling-and-emptying model, so
        // both start alike.
        doc.SetSimulationModel(nModel);
        doc.SetModifiedFlag(false);
        sink.shown.clear();
        doc.UpdateDerivedSpecs();
        ASSERT_EQ(sink.shown.size(), 1u);
        EXPECT_EQ(sink.shown[0].text, BuildImportantMessage(125).text);
        EXPECT_EQ(doc.GetSimulationModel(), SimModel::kFillingEmptying);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(KestDocRules, EachModelAsksForItsOwnRecords) {
    doc.SetSimulationModel(SimModel::kFillingEmptying);
    EXPECT_TRUE(doc.IsAskedForByModel(doc.manifoldType));
    EXPECT_FALSE(doc.IsAskedForByModel(doc.headerPipes));
    // A new document has no bore value, so the answer depends on the model and not on whether the
    // record is filled in.
    EXPECT_TRUE(doc.IsAskedForByModel(doc.bore));
    // The wave-action and hybrid models share one set of answers, the reverse of the above for the
    // manifold and the header pipes.
    for (int nModel : {SimModel::kWaveAction, SimModel::kHybrid}) {
        doc.SetSimulationModel(nModel);
        EXPECT_FALSE(doc.IsAskedForByModel(doc.manifoldType));
        EXPECT_FALSE(doc.IsAskedForByModel(doc.headType));
        EXPECT_TRUE(doc.IsAskedForByModel(doc.headerPipes));
        EXPECT_TRUE(doc.IsAskedForByModel(doc.runnerMinArea));
    }
}

#undef KST_DOC
#undef KST_LOW
#undef KST_HIGH

}  // namespace
}  // namespace kst
