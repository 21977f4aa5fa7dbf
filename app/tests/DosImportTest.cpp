// Importing a DOS engine record into an engine document: the values that
// reach the records, clamping and its messages, flow tables of any length,
// and files that are refused without touching the document.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "app/DosImport.h"
#include "app/KestDoc.h"
#include "app/tests/ImportFixtures.h"
#include "base/Assert.h"
#include "base/TextStream.h"

namespace kst {
namespace {

using importtest::DosRecordBuilder;
using importtest::RecordingSink;
using importtest::WriteTempFile;

// Builds DOS engine records in memory, imports them and compares the resulting document with
// expected values. Tests of single values go through ImportBytes, which pairs a new document with
// the outcome of its import; the fixture tests write the bytes to a temporary file and import it
// into a prepared target, whose state and message boxes they then check. A record starts from the
// builder's defaults, so a test sets just the fields it is about. The result owns its document, so
// references into it hold only while the result lives.
struct Imported {
    std::unique_ptr<CKestDoc> doc = std::make_unique<CKestDoc>();
    DosImportOutcome outcome;
    bool bOk = false;
};

// Imports into a document no other test has touched. The return moves the document's pointer along
// with the outcome, so the caller becomes the sole owner; bOk tells a refused record from an
// accepted one whose values were adjusted.
Imported ImportBytes(const std::string& bytes) {
    Imported r;
    r.bOk = ImportDosEngineBytes(bytes, *r.doc, r.outcome);
    return r;
}

// Takes the metric factor back out, so one expected number serves both unit systems: a metric bore
// of 101.6 with a factor of 25.4 gives 4.0, while a domestic record is returned as it stands.
float Domestic(const CFloatPtSpec& spec) {
    return spec.IsDomestic() ? spec.GetValue() : spec.GetValue() / spec.GetFactor();
}

TEST(DosImport, StoresTheRecordsValues) {
    DosRecordBuilder b;
    // The record's codes are not the document's: exhaust style 7 must arrive as 3, throttle 1 as
    // 2, and -1 for the carburetors as "One Cylinder/Carb". Checking the texts beside the numbers
    // catches a code mapped to the wrong name.
    b.Set("accuracy", 1)
        .Set("exhaustStyle", 7)
        .Set("lifters", 1)
        .Set("carbs", -1)
        .Set("throttle", 1);
    b.Notes("350 small block, ported heads");
    const Imported r = ImportBytes(b.Bytes());
    ASSERT_TRUE(r.bOk);
    const CKestDoc& d = *r.doc;
    // No value here lies outside its limits, so an entry in this list would mean that a good value
    // had been changed.
    EXPECT_TRUE(r.outcome.adjustments.Empty());
    EXPECT_EQ(d.cycles.GetValue(), 8);
    EXPECT_EQ(d.accuracyMode.GetValue(), 1);
    EXPECT_EQ(d.accuracyMode.GetText(), "Fine");
    EXPECT_EQ(d.startRpm.GetValue(), 2500);
    EXPECT_EQ(d.finishRpm.GetValue(), 8500);
    EXPECT_EQ(d.rpmStep.GetValue(), 500);
    EXPECT_EQ(d.notes.GetText(), "350 small block, ported heads");
    EXPECT_EQ(d.cylinders.GetValue(), 8);
    EXPECT_FLOAT_EQ(d.bore.GetValue(), 4.0f);
    EXPECT_FLOAT_EQ(d.stroke.GetValue(), 3.48f);
    EXPECT_FLOAT_EQ(d.rodLength.GetValue(), 5.7f);
    // The rod length is the given value and the ratio is worked out from it. With the flag true
    // the ratio would lead instead, and the imported 5.7 could be overwritten.
    EXPECT_FALSE(d.bRodRatioMaster);
    EXPECT_FLOAT_EQ(d.compressionRatio.GetValue(), 10.0f);
    EXPECT_EQ(d.shortBlockType.GetValue(), 525);
    EXPECT_EQ(d.shortBlockType.GetText(), "Custom");
    EXPECT_FLOAT_EQ(d.runnerLength.GetValue(), 6.0f);
    EXPECT_EQ(d.cylindersPerCarb.GetText(), "One Cylinder/Carb");
    EXPECT_EQ(d.throttleStyle.GetValue(), 2);
    EXPECT_FLOAT_EQ(d.inductionFlow.GetValue(), 750.0f);
    EXPECT_FLOAT_EQ(d.pressureDrop.GetValue(), 1.5f);
    EXPECT_EQ(d.exhaustStyle.GetValue(), 3);
    EXPECT_EQ(d.exhaustStyle.GetText(), "Megaphone To Collector");
    EXPECT_FLOAT_EQ(d.headerLength.GetValue(), 30.0f);
    EXPECT_FLOAT_EQ(d.megaphoneEnd.GetValue(), 4.0f);
    EXPECT_EQ(d.fuelType.GetValue(), 1);
    EXPECT_FLOAT_EQ(d.fuel.airFuelRatio.GetValue(), 12.5f);

    EXPECT_EQ(d.headType.GetValue(), 25);
    EXPECT_EQ(d.headType.GetText(), "Custom Airflow");
    // The flow data came out of the record and not from an airflow file, so the path record holds
    // a plain word in place of a path.
    EXPECT_EQ(d.airflowFile.GetPath(), "Imported");
    EXPECT_EQ(d.intakeValves.GetValue(), 1);
    EXPECT_FLOAT_EQ(d.intakeValveDia.GetValue(), 2.02f);
    EXPECT_FLOAT_EQ(d.exhaustValveDia.GetValue(), 1.6f);
    const CCylHeadFlow& flow = d.headFlow;
    EXPECT_FLOAT_EQ(CCylHeadFlow::DomesticValue(flow.TestDiameter(FlowSide::Intake)), 2.02f);
    EXPECT_FLOAT_EQ(CCylHeadFlow::DomesticValue(flow.TestPressureDrop(FlowSide::Exhaust)), 28.0f);
    // Stops the test on a wrong count, since points 0 and 5 are indexed just below.
    ASSERT_EQ(flow.IntakePointCount(), 6);
    EXPECT_FLOAT_EQ(CCylHeadFlow::DomesticValue(flow.Lift(FlowSide::Intake, 0)), 0.1f);
    EXPECT_FLOAT_EQ(CCylHeadFlow::DomesticValue(flow.Flow(FlowSide::Intake, 5)), 250.0f);
    std::uint16_t nCode = 0;
    EXPECT_TRUE(flow.Validate(nCode)) << nCode;

    const CCam& cam = d.camshaft.lowSpeedCam;
    EXPECT_EQ(cam.lifterType.GetText(), "Roller Solid");
    EXPECT_EQ(cam.timingMethodA.GetValue(), kSeatToSeat);
    EXPECT_FLOAT_EQ(cam.ivoA.GetValue(), 20.0f);
    EXPECT_FLOAT_EQ(cam.ivcA.GetValue(), 60.0f);
    EXPECT_FLOAT_EQ(cam.evoA.GetValue(), 60.0f);
    EXPECT_FLOAT_EQ(cam.evcA.GetValue(), 20.0f);
    EXPECT_FLOAT_EQ(cam.intakeValveLift.GetValue(), 0.55f);
    EXPECT_EQ(cam.camshaftType.GetValue(), 14);
    EXPECT_EQ(cam.camshaftType.GetText(), "Imported Cam");
    // Both cams carry the imported type, so neither keeps the name of a part chosen before the
    // import.
    EXPECT_EQ(d.camshaft.highSpeedCam.camshaftType.GetValue(), 14);
    // The lash is kept by the document and by the cam; the exhaust value is compared in both
    // places because the two must agree after an import.
    EXPECT_FLOAT_EQ(d.intakeLash.GetValue(), 0.02f);
    EXPECT_FLOAT_EQ(d.exhaustLash.GetValue(), 0.022f);
    EXPECT_FLOAT_EQ(cam.exhaustLash.GetValue(), 0.022f);
    EXPECT_FLOAT_EQ(d.intakeRocker.GetValue(), 1.5f);
}

// A value outside its record's limits: the record gets the nearest limit and
// the record is named among the adjusted values.
struct ClampCase {
    const char* field;
    double value;
    // Returns float for whole-number records too, so one table and one comparison serve both
    // kinds; counts and rpm steps this small are exact in a float.
    std::function<float(const CKestDoc&)> get;
    float expected;
    const char* label;
};

TEST(DosImport, ClampsEveryValueIntoItsRecord) {
    // Each row breaks one limit by a clear margin. The two cam rows give crank angles, which
    // become events before they are clamped: an opening at 200 is 360 - 200 = 160 before TDC and
    // is held to 80, and a closing at 300 is 300 - 360 = -60 and is held to -15.
    const ClampCase cases[] = {
        {"header", 70.0, [](const CKestDoc& d) { return d.headerLength.GetValue(); }, 60.0f,
         "Header Pipe Length"},
        {"collector", 50.0, [](const CKestDoc& d) { return d.collectorLength.GetValue(); }, 36.0f,
         "Collector Length"},
        {"runnerMin", 0.1, [](const CKestDoc& d) { return d.runnerMinArea.GetValue(); }, 0.5f,
         "Intake Runner Minimum Port Area"},
        {"drop", 1.0, [](const CKestDoc& d) { return d.pressureDrop.GetValue(); }, 1.5f,
         "Pressure Drop"},
        {"cr", 25.0, [](const CKestDoc& d) { return d.compressionRatio.GetValue(); }, 18.0f,
         "Compression Ratio"},
        {"bore", 1.0, [](const CKestDoc& d) { return d.bore.GetValue(); }, 2.0f, "Bore"},
        {"cycles", 1, [](const CKestDoc& d) { return float(d.cycles.GetValue()); }, 3.0f,
         "Number of Simulation Cycles at each RPM"},
        {"step", 100, [](const CKestDoc& d) { return float(d.rpmStep.GetValue()); }, 200.0f,
         "Simulation RPM step size increment"},
        {"cylinders", 16, [](const CKestDoc& d) { return float(d.cylinders.GetValue()); }, 12.0f,
         "Number of Cylinders"},
        {"headerPipes", 0, [](const CKestDoc& d) { return float(d.headerPipes.GetValue()); }, 1.0f,
         "Header Piper per Cylinder"},
        {"intake.valves", 0, [](const CKestDoc& d) { return float(d.intakeValves.GetValue()); },
         1.0f, "Number of Intake Valves per Cylinder"},
        {"exhaust.lash", 0.25, [](const CKestDoc& d) { return d.exhaustLash.GetValue(); }, 0.1f,
         "Exhaust Valve Lash"},
        {"intake.open", 200.0,  // IVO 160 before TDC
         [](const CKestDoc& d) { return d.camshaft.lowSpeedCam.ivoA.GetValue(); }, 80.0f,
         "Nominal Intake Valve Opening"},
        {"exhaust.close", 300.0,  // EVC -60
         [](const CKestDoc& d) { return d.camshaft.lowSpeedCam.evcA.GetValue(); }, -15.0f,
         "Nominal Exhaust Valve Closing"},
    };
    for (const ClampCase& c : cases) {
        // One field is changed per import and the document is new each time, so an adjustment
        // can't be left over from an earlier row.
        const Imported r = ImportBytes(DosRecordBuilder().Set(c.field, c.value).Bytes());
        ASSERT_TRUE(r.bOk) << c.field;
        EXPECT_FLOAT_EQ(c.get(*r.doc), c.expected) << c.field;
        const auto& labels = r.outcome.adjustments.Labels();
        // Must stop the test when nothing was noted, because element 0 of an empty list is read
        // next.
        ASSERT_FALSE(labels.empty()) << c.field;
        // Compares the first label only, which leaves room for further values that had to be
        // adjusted as a consequence.
        EXPECT_EQ(labels[0], c.label) << c.field;
        // The rpm limits are reported through flags of their own, which lead to separate warnings;
        // a clamp of another record must not raise them.
        EXPECT_FALSE(r.outcome.bStartRpmClamped || r.outcome.bFinishRpmClamped);
    }
}

TEST(DosImport, FuelCodes) {
    DosRecordBuilder methanol;
    // For methanol the table is not taken over even though the record asks for it: entry 1 stays 0
    // instead of 12, and the ratio comes out as 6.5, not the 13 of the first entry.
    methanol.Set("fuel", 2).Set("table", 1).AirFuel(0, 13.0f).AirFuel(1, 12.0f);
    const Imported m = ImportBytes(methanol.Bytes());
    EXPECT_EQ(m.doc->fuelType.GetValue(), 10);
    EXPECT_EQ(m.doc->fuelType.GetText(), "Methanol");
    EXPECT_FLOAT_EQ(m.doc->fuel.airFuelRatio.GetValue(), 6.5f);
    EXPECT_FLOAT_EQ(m.doc->fuel.table[1].fRatio, 0.0f);

    DosRecordBuilder table;
    // The first entry doubles as the single ratio. Entry 99 is set as well, so a copy loop that
    // ends early is noticed.
    table.Set("table", 1).AirFuel(0, 13.0f).AirFuel(1, 12.0f).AirFuel(99, 11.5f);
    const Imported t = ImportBytes(table.Bytes());
    EXPECT_EQ(t.doc->fuelType.GetText(), "Gasoline");
    EXPECT_FLOAT_EQ(t.doc->fuel.airFuelRatio.GetValue(), 13.0f);
    EXPECT_FLOAT_EQ(t.doc->fuel.table[1].fRatio, 12.0f);
    EXPECT_FLOAT_EQ(t.doc->fuel.table[99].fRatio, 11.5f);

    // A table ratio beyond the table's range comes in at its nearest limit,
    // named once, so the engine saves and opens again.
    DosRecordBuilder wide;
    // Covers both sides and the edge: 40 comes down to 36, -3 goes up to 1, and 36 is already on
    // the limit and stays.
    wide.Set("table", 1).AirFuel(0, 13.0f).AirFuel(5, 40.0f).AirFuel(6, -3.0f).AirFuel(7, 36.0f);
    const Imported w = ImportBytes(wide.Bytes());
    ASSERT_TRUE(w.bOk);
    EXPECT_FLOAT_EQ(w.doc->fuel.table[5].fRatio, 36.0f);
    EXPECT_FLOAT_EQ(w.doc->fuel.table[6].fRatio, 1.0f);
    EXPECT_FLOAT_EQ(w.doc->fuel.table[7].fRatio, 36.0f);
    EXPECT_EQ(w.outcome.adjustments.Labels(), std::vector<std::string>{"Air/Fuel Ratio Table"});
    CTextWriter writer;
    w.doc->WriteEngine(writer);
    CTextReader reader(writer.Text());
    CKestDoc reopened;
    reopened.bAutoRun = false;
    ASSERT_NO_THROW(reopened.ReadEngine(reader));
    EXPECT_TRUE(reopened.fuel == w.doc->fuel);

    // Without a table the first table value is still the ratio; a 0 there is
    // out of the ratio's limits and adjusted, not stored.
    const Imported z = ImportBytes(DosRecordBuilder().AirFuel(0, 0.0f).Bytes());
    // In the table a 0 marks an unused pair, but as the single ratio it is just a number that is
    // too low, so it is raised to the limit of 1.
    EXPECT_FLOAT_EQ(z.doc->fuel.airFuelRatio.GetValue(), 1.0f);
    EXPECT_EQ(z.outcome.adjustments.Labels().at(0), "Air Fuel Ratio");
}

// Flow tables of every length become points the flow data accept; a table
// that gives no curve leaves the side without flow points (the engine check
// then asks for them) and is reported.
TEST(DosImport, FlowTablesOfAnyLengthBecomeAcceptedPoints) {
    ThrowingAsserts asserts;
    std::vector<std::pair<float, float>> forty;
    for (int i = 1; i <= 40; ++i)
        forty.push_back({0.02f * static_cast<float>(i), 8.0f * static_cast<float>(i)});
    struct Case {
        std::vector<std::pair<float, float>> pairs;
        int points;   // exhaust points afterwards
        bool bNoted;  // "Exhaust Flow Table" among the adjusted values
    };
    // Supplies the point count expected when no curve can be made, so the first two cases follow
    // the document's defaults and not a fixed number.
    const CCylHeadFlow fresh;
    // Forty pairs are thinned to ten without a note, since no value was wrong. A repeated lift of
    // 0.1 costs one of three pairs and is noted, while values out of limits are noted but keep
    // their points.
    const Case cases[] = {
        {{}, fresh.ExhaustPointCount(), true},
        {{{0.1f, 50.0f}}, fresh.ExhaustPointCount(), true},
        {{{0.1f, 50.0f}, {0.2f, 90.0f}}, 2, false},
        {forty, 10, false},
        {{{0.1f, 50.0f}, {0.1f, 60.0f}, {0.3f, 120.0f}}, 2, true},     // lift does not rise
        {{{-0.2f, 50.0f}, {0.3f, 120.0f}, {2.5f, 5000.0f}}, 3, true},  // out of limits
    };
    for (const Case& c : cases) {
        const Imported r = ImportBytes(DosRecordBuilder().Flow(false, c.pairs).Bytes());
        ASSERT_TRUE(r.bOk);
        const CCylHeadFlow& flow = r.doc->headFlow;
        EXPECT_EQ(flow.ExhaustPointCount(), c.points) << c.pairs.size();
        const auto& labels = r.outcome.adjustments.Labels();
        EXPECT_EQ(std::find(labels.begin(), labels.end(), "Exhaust Flow Table") != labels.end(),
                  c.bNoted)
            << c.pairs.size();
        std::uint16_t nCode = 0;
        // Counts the pairs put in, not the points left. The case with the repeated lift still
        // qualifies, as two rising points remain and two are enough for a curve.
        const bool bCurve = c.pairs.size() >= 2;
        EXPECT_EQ(flow.Validate(nCode), bCurve) << c.pairs.size() << " code " << nCode;
        if (!bCurve) {
            EXPECT_EQ(nCode, 52);
        }
        // Flow(false, ...) replaces the exhaust table only, so the intake side must still have the
        // builder's six points.
        EXPECT_EQ(flow.IntakePointCount(), 6);
    }
    // Shows which ten of the forty are kept: the first is lift 0.02 and the last is lift 0.8 with
    // flow 8 * 40 = 320. Taking simply the first ten would end the curve at 0.2.
    const Imported r = ImportBytes(DosRecordBuilder().Flow(false, forty).Bytes());
    EXPECT_FLOAT_EQ(CCylHeadFlow::DomesticValue(r.doc->headFlow.Lift(FlowSide::Exhaust, 0)), 0.02f);
    EXPECT_FLOAT_EQ(CCylHeadFlow::DomesticValue(r.doc->headFlow.Lift(FlowSide::Exhaust, 9)), 0.8f);
    EXPECT_FLOAT_EQ(CCylHeadFlow::DomesticValue(r.doc->headFlow.Flow(FlowSide::Exhaust, 9)),
                    320.0f);
}

// Cut and garbled records never end the process; they import or are refused.
TEST(DosImport, GarbledRecordsImportOrAreRefused) {
    ThrowingAsserts asserts;
    // The fixed seed makes the same bytes come up on each run, so a failing round can be repeated.
    std::mt19937 rng(4929);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string whole = DosRecordBuilder().Bytes();
    auto doc = std::make_unique<CKestDoc>();
    for (int round = 0; round < 60; ++round) {
        std::string bytes = whole;
        // Leaves bytes 0 to 6 whole. A record with a wrong signature is refused outright, and
        // rounds that end there would not exercise the handling of the fields.
        for (std::size_t i = 7; i < bytes.size(); ++i) {
            // Every third round replaces all the remaining bytes; the others replace each byte
            // with a chance of 24 in 256, about one in eleven, so that most of the record stays
            // plausible.
            if (round % 3 == 0 || byte(rng) < 24) bytes[i] = static_cast<char>(byte(rng));
        }
        doc->ClearComponents();
        DosImportOutcome outcome;
        const bool bOk = ImportDosEngineBytes(bytes, *doc, outcome);
        EXPECT_TRUE(bOk || outcome.nMessage == 226);
        // Holds after a refused import as well, so the point count is within its bounds whatever
        // the bytes were.
        for (FlowSide side : {FlowSide::Intake, FlowSide::Exhaust}) {
            EXPECT_GE(doc->headFlow.PointCount(side), CCylHeadFlow::kMinPoints);
            EXPECT_LE(doc->headFlow.PointCount(side), CCylHeadFlow::kMaxPoints);
        }
    }
}

// --- the command on a file ---------------------------------------------------------

class DosImportFile : public ::testing::Test {
protected:
    void SetUp() override {
        target.SetTitle("Kestrune1");
        // Differs from the 4.0 of the builder's record, so a stray import shows up in the bore.
        // The modified flag is cleared last, after the edits made here.
        target.bore.SetValue(4.25f);
        target.SetModifiedFlag(false);
    }
    void ExpectTargetUnchanged() const {
        EXPECT_EQ(target.GetTitle(), "Kestrune1");
        EXPECT_FLOAT_EQ(target.bore.GetValue(), 4.25f);
        // An import would turn this 1 into 525.
        EXPECT_EQ(target.shortBlockType.GetValue(), 1);
        EXPECT_FALSE(target.IsModified());
    }
    CKestDoc target;
    RecordingSink sink;
};

TEST_F(DosImportFile, RefusedFilesLeaveTheDocumentAlone) {
    const std::string whole = DosRecordBuilder().Bytes();
    struct Case {
        std::string name;
        std::string bytes;
        std::uint16_t message;
    };
    const Case cases[] = {
        {"wrong.kvr", DosRecordBuilder().Signature("XXDef").Bytes(), 226},
        {"short.kvr", whole.substr(0, whole.size() - 1), 226},
        {"empty.kvr", "", 226},
        {"native.kvr", "3.0\r\n1\r\n0\r\n0\r\n", 226},
    };
    for (const Case& c : cases) {
        // Empties the list so that the count of one below belongs to this file alone.
        sink.boxes.clear();
        EXPECT_FALSE(ImportDosEngineFile(WriteTempFile(c.name, c.bytes), target)) << c.name;
        ASSERT_EQ(sink.boxes.size(), 1u) << c.name;
        EXPECT_EQ(sink.boxes[0].text, "Invalid Kestrune DOS file.");
        ExpectTargetUnchanged();
    }
    DosImportOutcome outcome;
    // The added suffix names a file that was never written. It gives message 43, apart from the
    // 226 of a file that exists but is no DOS record.
    EXPECT_FALSE(ImportDosEngineFile(WriteTempFile("x", "") + ".missing", target, outcome));
    EXPECT_EQ(outcome.nMessage, 43);
    ExpectTargetUnchanged();
}

TEST_F(DosImportFile, ImportsIntoTheDocument) {
    const std::string path = WriteTempFile("engine.kvr", DosRecordBuilder().Bytes());
    // Starts from the other model, so the wave-action model found afterwards must have been set by
    // the import.
    target.SetSimulationModel(SimModel::kFillingEmptying);
    ASSERT_TRUE(ImportDosEngineFile(path, target));
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(target.GetTitle(), "Kestrune1");
    EXPECT_TRUE(target.IsModified());
    EXPECT_EQ(target.GetSimulationModel(), SimModel::kWaveAction);
    EXPECT_FLOAT_EQ(target.bore.GetValue(), 4.0f);
    EXPECT_EQ(target.shortBlockType.GetValue(), 525);
    // The rod ratio follows from the imported rod length.
    EXPECT_NEAR(target.rodRatio.GetValue(), 5.7f / 3.48f, 0.001f);
    // The cam's derived values were recomputed from the imported events.
    EXPECT_TRUE(target.camshaft.lowSpeedCam.intakeDuration.HasValue());
}

TEST_F(DosImportFile, RpmClampsWarnEachAndOtherClampsAreNamedOnce) {
    DosRecordBuilder b;
    b.Set("start", 500).Set("finish", 15000).Set("header", 70.0).Set("collector", 50.0);
    const std::string path = WriteTempFile("clamped.kvr", b.Bytes());
    ASSERT_TRUE(ImportDosEngineFile(path, target));
    // One warning for each rpm limit plus a single summary for the header and collector lengths
    // makes three; the boxes are indexed next, so a wrong count has to stop the test.
    ASSERT_EQ(sink.boxes.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sink.boxes[i].icon, MsgIcon::Warning);
        EXPECT_EQ(sink.boxes[i].text.rfind("The imported file has a value that is out of range", 0),
                  0u);
    }
    const std::string& last = sink.boxes[2].text;
    EXPECT_EQ(last.rfind("The imported file had one or more values out of the program's", 0), 0u);
    EXPECT_NE(last.find("\nHeader Pipe Length\nCollector Length"), std::string::npos);
    EXPECT_EQ(target.startRpm.GetValue(), 1000);
    EXPECT_EQ(target.finishRpm.GetValue(), 14500);
    EXPECT_FLOAT_EQ(target.headerLength.GetValue(), 60.0f);
    EXPECT_FLOAT_EQ(target.collectorLength.GetValue(), 36.0f);
}

TEST_F(DosImportFile, CancelOnAnRpmWarningImportsNothing) {
    const std::string path =
        WriteTempFile("start.kvr", DosRecordBuilder().Set("start", 500).Bytes());
    // Answers the first warning with Cancel. The question has to come before the target is
    // changed, or the refusal could not leave it as it was.
    sink.answers = {IDCANCEL};
    EXPECT_FALSE(ImportDosEngineFile(path, target));
    EXPECT_EQ(sink.boxes.size(), 1u);
    ExpectTargetUnchanged();
}

TEST_F(DosImportFile, AMetricDocumentStaysMetric) {
    target.SetMetricUnits(1);
    const std::string path = WriteTempFile("engine.kvr", DosRecordBuilder().Bytes());
    ASSERT_TRUE(ImportDosEngineFile(path, target));
    EXPECT_EQ(target.IsForeignUnits(), 1);
    EXPECT_TRUE(target.bore.IsForeign());
    // The record is in inches and the shown value is converted: 4.0 * 25.4 = 101.6.
    EXPECT_NEAR(target.bore.GetValue(), 101.6f, 0.001f);
    EXPECT_NEAR(Domestic(target.headerLength), 30.0f, 0.0001f);
}

TEST_F(DosImportFile, BlankNotesImportAsNoNotes) {
    // Gives the document notes beforehand, so the test also shows that an import without notes
    // removes the old ones instead of leaving them.
    target.notes.SetFromString("old notes", false);
    const std::string path =
        WriteTempFile("engine.kvr", DosRecordBuilder().Notes(std::string(312, ' ')).Bytes());
    ASSERT_TRUE(ImportDosEngineFile(path, target));
    EXPECT_FALSE(target.notes.HasValue());
}

}  // namespace
}  // namespace kst
