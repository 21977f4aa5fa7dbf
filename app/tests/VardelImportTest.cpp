// Importing the sibling simulator's engine files: the sections of every
// version, the translation of part-type numbers, and files that are refused
// without touching the document.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/KestDoc.h"
#include "app/VardelImport.h"
#include "app/tests/ImportFixtures.h"
#include "base/Assert.h"
#include "base/FileError.h"
#include "base/TextStream.h"

namespace kst {
namespace {

using importtest::RecordingSink;
using importtest::SiblingFileBuilder;
using importtest::WriteTempFile;

// Engine files are made as text by SiblingFileBuilder, which lays out the sections of a given
// version and lets a test replace a line by its key. Most tests pass that text through Read into a
// fresh CKestDoc and check either the message number or the fields that arrived. The fixture tests
// at the end go through ImportVardelEngineFile with a real temporary file, and check the message
// box and whether the target document changed. The version string steers both sides: builder and
// reader must agree on which sections are there, because the format is read in line order.
constexpr const char* kVersions[] = {"4.2",  "4.11", "4.10", "4.06", "4.05",
                                     "3.10", "3.08", "3.07", "3.06", "3.05"};

// Reads the text into a fresh document; the message number, 0 on success.
std::uint16_t Read(const std::string& text, CKestDoc& doc,
                   VardelFileKind kind = VardelFileKind::SportCompact) {
    CTextReader reader(text);
    // Only CFileException becomes a message number; another kind of exception leaves this helper
    // and fails the calling test.
    try {
        ReadVardelEngine(reader, kind, doc);
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
    return 0;
}

// The fixture has no state of its own; it binds the version string as the test parameter.
class VardelVersions : public ::testing::TestWithParam<const char*> {};

TEST_P(VardelVersions, ReadsTheSectionsOfItsVersion) {
    const std::string version = GetParam();
    const SiblingFileBuilder file(version);
    // A lower rank means a newer version, so the comparisons below read "this new or newer".
    const int rank = VardelVersionRank(version);
    CKestDoc doc;
    ASSERT_EQ(Read(file.Text(), doc), 0);
    EXPECT_EQ(doc.GetSimulationModel(), SimModel::kFillingEmptying);
    EXPECT_FLOAT_EQ(doc.fuel.nitrousFlow.GetValue(), 0.0f);
    // HasValue shows that the zero flow was really set and is not just an unset field.
    EXPECT_TRUE(doc.fuel.nitrousFlow.HasValue());
    EXPECT_EQ(doc.IsForeignUnits(), 0);
    EXPECT_EQ(doc.shortBlockType.GetValue(), 525);
    EXPECT_FLOAT_EQ(doc.bore.GetValue(), 3.5f);
    EXPECT_EQ(doc.cylinders.GetValue(), 4);
    // Head type 25 turns the file's automatic valve sizes off.
    EXPECT_FALSE(doc.bAutoValveSizes);
    // Ranks below 3 are the versions from 4.10 up. A 4.06 file has no rod length line, so the
    // field must stay unset.
    EXPECT_EQ(doc.rodLength.HasValue(), rank < 3);
    // 14 is the document's number, not the file's: the Sport Compact table maps file number 1 to
    // it, as TranslatesTypeNumbers checks.
    EXPECT_EQ(doc.manifoldType.GetValue(), 14);
    EXPECT_EQ(doc.manifoldType.GetText(), "Sport Compact Runners");
    EXPECT_EQ(doc.fuelType.GetValue(), 1);
    EXPECT_EQ(doc.forcedType.GetValue(), 1);
    const CCam& cam = doc.camshaft.lowSpeedCam;
    EXPECT_FLOAT_EQ(cam.ivoA.GetValue(), 20.0f);
    EXPECT_FLOAT_EQ(cam.evcA.GetValue(), 20.0f);
    EXPECT_FLOAT_EQ(cam.exhaustValveLift.GetValue(), 0.44f);
    // The same boundary as for the rod length: the high-speed cam is filled from the camshaft
    // section, which files of rank 3 and above lack.
    EXPECT_EQ(doc.camshaft.highSpeedCam.camshaftType.HasValue(), rank <= 2);
    EXPECT_EQ(doc.airflowFile.GetPath(), "heads.sfw");
    EXPECT_EQ(doc.headFlow.IntakePointCount(), 4);
    EXPECT_FLOAT_EQ(CCylHeadFlow::DomesticValue(doc.headFlow.Flow(FlowSide::Exhaust, 3)), 160.0f);
    EXPECT_EQ(doc.headFlow.Description(), "Sport Heads");
    EXPECT_FLOAT_EQ(doc.combustionSpace.GetValue(), 50.0f);
    EXPECT_EQ(doc.notes.GetText(), "svd notes");
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, VardelVersions, ::testing::ValuesIn(kVersions),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "4.2" becomes "v4_2". Names must also stay distinct, which
                             // the replaced dots allow.
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return "v" + name;
                         });

TEST(VardelImport, SectionsFollowTheVersion) {
    struct Case {
        const char* version;
        bool rod, calc, results, report, camshaft, flowNotes;
    };
    // Going down the rows, sections drop out: rod length and camshaft after 4.10, report after
    // 4.06, flow notes after 4.05, results after 3.08 and the calc section after 3.07.
    const Case cases[] = {
        {"4.2", true, true, true, true, true, true},
        {"4.10", true, true, true, true, true, true},
        {"4.06", false, true, true, true, false, true},
        {"4.05", false, true, true, false, false, true},
        {"3.10", false, true, true, false, false, false},
        {"3.08", false, true, true, false, false, false},
        {"3.07", false, true, false, false, false, false},
        {"3.05", false, false, false, false, false, false},
    };
    // This loop checks what the builder writes. That the reader expects the same sections is
    // covered by VardelVersions, where each of these texts must read with 0.
    for (const Case& c : cases) {
        const SiblingFileBuilder f(c.version);
        EXPECT_EQ(f.Has("rodLength"), c.rod) << c.version;
        EXPECT_EQ(f.Has("calc.flag"), c.calc) << c.version;
        EXPECT_EQ(f.Has("resultCount"), c.results) << c.version;
        EXPECT_EQ(f.Has("report.0"), c.report) << c.version;
        EXPECT_EQ(f.Has("camshaft.version"), c.camshaft) << c.version;
        EXPECT_EQ(f.Has("flow.notes"), c.flowNotes) << c.version;
    }
    // The result block holds 2N lines: one more or one fewer breaks the order.
    CKestDoc doc;
    // The block is built for N = 2, that is 4 lines. A count of 3 makes the reader take 6 and
    // swallow two lines of what follows; a count of 1 leaves two behind. Which later line then
    // fails is not fixed, so just a nonzero number is asked for, while a count of 0 is refused
    // outright with 47.
    EXPECT_NE(Read(SiblingFileBuilder("3.08").Set("resultCount", "3").Text(), doc), 0);
    EXPECT_NE(Read(SiblingFileBuilder("3.08").Set("resultCount", "1").Text(), doc), 0);
    EXPECT_EQ(Read(SiblingFileBuilder("3.08").Set("resultCount", "0").Text(), doc), 47);
}

TEST(VardelImport, VersionLine) {
    struct Case {
        const char* line;
        std::uint16_t svd, vrd;
    };
    // Blanks and tabs around the version are ignored, but the rest must match a known version
    // exactly: "4.20" is not "4.2", and "4.12" is refused although it lies between two known ones.
    // The message depends on the kind, 227 for Sport Compact and 228 for Vardel.
    const Case cases[] = {
        {" 4.2 ", 0, 0},    {"4.11\t", 0, 0}, {"4.12", 227, 228},  {"3.0", 227, 228},
        {"4.20", 227, 228}, {"", 227, 228},   {"4.2 x", 227, 228},
    };
    for (const Case& c : cases) {
        const std::string text = SiblingFileBuilder("4.2").Set("version", c.line).Text();
        CKestDoc svd, vrd;
        EXPECT_EQ(Read(text, svd, VardelFileKind::SportCompact), c.svd) << c.line;
        EXPECT_EQ(Read(text, vrd, VardelFileKind::Vardel), c.vrd) << c.line;
    }
    // Versions order as decimals, not by their parts: 4.2 is newer than 4.10 and so has the lower
    // rank.
    EXPECT_LT(VardelVersionRank("4.2"), VardelVersionRank("4.10"));
}

TEST(VardelImport, TranslatesTypeNumbers) {
    struct Case {
        VardelFileKind kind;
        const char* key;
        const char* number;
        int expected;  // -1: refused with 47
    };
    const VardelFileKind S = VardelFileKind::SportCompact, V = VardelFileKind::Vardel;
    // The same file number can mean different parts in the two kinds: fuel 10 stays 10 for S,
    // while V writes that fuel as 7. The cases sit at the edges of each table, such as S manifolds
    // 1 to 18 becoming 14 to 31, with 0 and 19 refused. Forced induction 31 is unchanged but 32
    // becomes 36. A table may also have a gap inside it, as for V manifold 7.
    const Case cases[] = {
        {S, "manifold.number", "1", 14},  {S, "manifold.number", "18", 31},
        {S, "manifold.number", "19", -1}, {S, "manifold.number", "0", -1},
        {V, "manifold.number", "4", 32},  {V, "manifold.number", "12", 1},
        {V, "manifold.number", "17", 13}, {V, "manifold.number", "7", -1},
        {V, "manifold.number", "18", -1}, {S, "fuel2.number", "10", 10},
        {S, "fuel2.number", "11", -1},    {V, "fuel2.number", "3", 4},
        {V, "fuel2.number", "7", 10},     {V, "fuel2.number", "8", -1},
        {S, "forced.number", "31", 31},   {S, "forced.number", "32", 36},
        {S, "forced.number", "93", 97},   {S, "forced.number", "94", -1},
    };
    for (const Case& c : cases) {
        CKestDoc doc;
        const std::uint16_t code =
            Read(SiblingFileBuilder("4.2").Set(c.key, c.number).Text(), doc, c.kind);
        // A refused file has no translated type to look at, so the case ends with the message
        // number.
        if (c.expected < 0) {
            EXPECT_EQ(code, 47) << c.key << " " << c.number;
            continue;
        }
        ASSERT_EQ(code, 0) << c.key << " " << c.number;
        const std::string key = c.key;
        // Any key other than the first two is taken as forced induction, so a case with a new key
        // needs its own branch here.
        const CPartTypeSpec& spec = key == "manifold.number" ? doc.manifoldType
                                    : key == "fuel2.number"  ? doc.fuelType
                                                             : doc.forcedType;
        EXPECT_EQ(spec.GetValue(), c.expected) << c.key << " " << c.number;
    }
    // A negative number must give an empty optional and not be used as an index into the table.
    EXPECT_FALSE(TranslateVardelType(VardelFuelTable(V), -3).has_value());
    // An unset number stays unset; a missing name stays empty.
    CKestDoc doc;
    ASSERT_EQ(Read(SiblingFileBuilder("4.2")
                       .Set("manifold.number", "***")
                       .Set("fuel2.name", "*** No Value ***")
                       .Text(),
                   doc),
              0);
    // Number and name are independent: the manifold loses its number, while the fuel keeps number
    // 1 with an empty name.
    EXPECT_FALSE(doc.manifoldType.HasValue());
    EXPECT_EQ(doc.fuelType.GetText(), "");
    EXPECT_EQ(doc.fuelType.GetValue(), 1);
}

TEST(VardelImport, UnitsFlagIsAppliedAtTheEnd) {
    CKestDoc metric;
    // The bore is written in inches even with the metric flag set: 3.5 x 25.4 = 88.9 mm. Applying
    // the flag before the fields were read would take 3.5 as millimetres.
    ASSERT_EQ(Read(SiblingFileBuilder("4.11").Set("units", "1").Text(true), metric), 0);
    EXPECT_EQ(metric.IsForeignUnits(), 1);
    EXPECT_NEAR(metric.bore.GetValue(), 88.9f, 0.001f);
    CKestDoc bad;
    // The flag takes 0 or 1; a 2 refuses the whole file.
    EXPECT_EQ(Read(SiblingFileBuilder("4.11").Set("units", "2").Text(), bad), 47);
    CKestDoc range;
    EXPECT_EQ(Read(SiblingFileBuilder("4.11").Set("bore", "1 9.000000").Text(), range), 47);
}

// Every cut of the file and every line replaced by junk: a message, never a
// crash; the readers below the import (cam, flow, chart, report) included.
TEST(VardelImport, CutAndGarbledFilesAreRefused) {
    const SiblingFileBuilder file("4.2");
    // A failed assertion inside a reader now throws, so it shows up in this test. The earlier
    // reporter is kept because the setting outlives the test and has to be put back at the end.
    kst::AssertionReporter previous = SetAssertionReporter(&ThrowingAssertionReporter);
    // The cuts run from an empty text to one line short of the whole file; the complete file would
    // read with 0.
    for (std::size_t n = 0; n < file.LineCount(); ++n) {
        CKestDoc doc;
        const std::uint16_t code = Read(file.FirstLines(n), doc);
        EXPECT_NE(code, 0) << n;
    }
    // The fixed seed makes each run draw the same junk and the same cuts, so a failure can be
    // repeated. Both draws in the loop share the generator, and adding another one changes all
    // later choices.
    std::mt19937 rng(117);
    // Covers text that is no number, an empty line, a negative, a NaN, a value beyond the range of
    // float (1e39), the marker for a missing name, and a version string that is valid on one line
    // but out of place on others.
    const char* junk[] = {"x", "", "-99999", "1 nan", "1 1e39", "99 99", "*** No Value ***", "4.2"};
    const std::string full = file.Text();
    for (std::size_t n = 0; n < file.LineCount(); ++n) {
        std::vector<std::string> lines;
        CTextReader reader(full);
        std::string line;
        while (reader.ReadLine(line)) lines.push_back(line);
        // Exactly one line changes and the line count stays the same, so the reader meets the junk
        // at the place of line n.
        lines[n] = junk[rng() % std::size(junk)];
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        CKestDoc doc;
        (void)Read(text, doc);  // a message or a read; the point is that it returns
        // The length is at most size - 1, so at least one character is missing, and the cut may
        // fall in the middle of a line.
        const std::string cut = full.substr(0, rng() % full.size());
        CKestDoc doc2;
        EXPECT_NE(Read(cut, doc2), 0);
    }
    SetAssertionReporter(previous);
}

class VardelImportFile : public ::testing::Test {
protected:
    // The bore of 4.25 differs from the 3.5 in the built files, which tells an imported document
    // from an untouched one. The modified flag is cleared last, so that a set flag later on comes
    // from the import and not from this setup.
    void SetUp() override {
        target.SetTitle("Kestrune2");
        target.bore.SetValue(4.25f);
        target.SetModifiedFlag(false);
    }
    CKestDoc target;
    RecordingSink sink;
};

TEST_F(VardelImportFile, ImportsAndAsksForTheInductionAndExhaustChoices) {
    // Both kinds read the same text, and the file is called .svd both times: the kind argument
    // decides how it is read, not the extension.
    for (VardelFileKind kind : {VardelFileKind::SportCompact, VardelFileKind::Vardel}) {
        sink.boxes.clear();
        const std::string path = WriteTempFile("engine.svd", SiblingFileBuilder("4.06").Text(true));
        ASSERT_TRUE(ImportVardelEngineFile(path, kind, target));
        // The import replaces the engine but keeps the title of the document it goes into.
        EXPECT_EQ(target.GetTitle(), "Kestrune2");
        EXPECT_TRUE(target.IsModified());
        EXPECT_EQ(target.GetSimulationModel(), SimModel::kFillingEmptying);
        EXPECT_FLOAT_EQ(target.bore.GetValue(), 3.5f);
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_NE(sink.boxes[0].text.find("after importing a Vardel file"), std::string::npos);
        // Cleared so that the second pass has to set the flag itself.
        target.SetModifiedFlag(false);
    }
}

TEST_F(VardelImportFile, RefusedFilesLeaveTheDocumentAlone) {
    struct Case {
        const char* name;
        std::string text;
        VardelFileKind kind;
        const char* message;
    };
    // The first two fail at the version line and name the kind of file. The third has a valid
    // version but ends after 40 lines, so it fails later, as a read error.
    const Case cases[] = {
        {"v.svd", SiblingFileBuilder("4.2").Set("version", "4.12").Text(),
         VardelFileKind::SportCompact, "Invalid Sport-Compact Vardel file."},
        {"v.vrd", SiblingFileBuilder("4.2").Set("version", "5.0").Text(), VardelFileKind::Vardel,
         "Invalid Vardel file."},
        {"cut.svd", SiblingFileBuilder("4.2").FirstLines(40), VardelFileKind::SportCompact,
         "Unable to Read from the Selected File"},
    };
    for (const Case& c : cases) {
        // The sink collects boxes across cases; emptying it lets the count of 1 stand for this
        // import alone.
        sink.boxes.clear();
        EXPECT_FALSE(ImportVardelEngineFile(WriteTempFile(c.name, c.text), c.kind, target));
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].text, c.message);
        // The cut file fails after part of it has been read, yet none of that may show in the
        // target.
        EXPECT_FLOAT_EQ(target.bore.GetValue(), 4.25f);
        EXPECT_FALSE(target.IsModified());
    }
    std::uint16_t nMessage = 0;
    // Adding a suffix to the path of a file just written gives a name in an existing directory
    // with no file behind it. This overload hands the message number back through its last
    // argument.
    EXPECT_FALSE(ImportVardelEngineFile(WriteTempFile("x", "") + ".missing",
                                        VardelFileKind::SportCompact, target, nMessage));
    EXPECT_EQ(nMessage, 43);
}

}  // namespace
}  // namespace kst
