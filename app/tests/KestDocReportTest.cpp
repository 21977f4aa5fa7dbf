/*
 * Expands report macros for a demonstration engine and checks both the record look-ups behind them
 * and the HTML written to disk. A document source answers the look-ups, the report fills a
 * template from those answers, and the tests read the output file back. Some tests first write a
 * small template of their own into the user report folder, so that the exact output can be
 * compared. The data paths are shared by the whole process, so the fixture points them at a
 * temporary folder and resets them after each test. The last test reaches the same report through
 * the command-line run driver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/KestDoc.h"
#include "app/KestDocReport.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/Paths.h"
#include "base/TextStream.h"
#include "base/tests/TempPath.h"
#include "chart/ChartSlots.h"
#include "report/KestReport.h"
#include "report/ReportSpecs.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

// The first underscore-and-capitals word of a text, or nothing.
std::string FirstMacroName(const std::string& text) {
    // The bound keeps text[i + 1] inside the string, so an empty or one-character text falls
    // straight through to the empty result.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // An underscore followed by another underscore is passed over, so a name is taken from the
        // last underscore before its letters: "[_NOTES]" gives "_NOTES", and so does "[__NOTES]".
        if (text[i] != '_' || !IsMacroNameChar(text[i + 1]) || text[i + 1] == '_') continue;
        std::size_t end = i + 1;
        while (end < text.size() && IsMacroNameChar(text[end])) ++end;
        return text.substr(i, end - i);
    }
    return {};
}

// Counts the look-ups of the report table that the document cannot answer.
class CSpySource : public CKestDocReportSource {
public:
    using CKestDocReportSource::CKestDocReportSource;
    // The answer of the base class is returned unchanged, so the report behaves as with the
    // ordinary source while failed look-ups are noted.
    const CSimSpec* FindRecord(std::string_view label) const override {
        const CSimSpec* p = CKestDocReportSource::FindRecord(label);
        if (p == nullptr) missing.emplace_back(label);
        return p;
    }
    const CSimSpec* FindFlowRecord(std::string_view label, int nPoint) const override {
        const CSimSpec* p = CKestDocReportSource::FindFlowRecord(label, nPoint);
        if (p == nullptr) missing.emplace_back(label);
        return p;
    }
    // A cam look-up has no label, so the member number stands in for one in the failure text.
    const CSimSpec* CamRecord(bool bHighSpeed, int nMember) const override {
        const CSimSpec* p = CKestDocReportSource::CamRecord(bHighSpeed, nMember);
        if (p == nullptr) missing.push_back("cam member " + std::to_string(nMember));
        return p;
    }
    // Mutable because the look-ups that fill it are const overrides.
    mutable std::vector<std::string> missing;
};

class KestDocReport : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = test::UniqueTempPath("kst_docreport");
        SetUserDataDir(m_root / "user");
        SetDataRoot(fs::path(KST_SOURCE_DIR) / "data");
        BuildDemoEngine(doc);
        doc.SetTitle("Demo 350");
        doc.reportSpecs.SetDefaults("Demo 350");
    }
    void TearDown() override {
        // The paths go back to empty before the folder is deleted, so later tests in the process
        // do not inherit a folder that is gone. The error_code form of remove_all reports a failed
        // deletion without throwing out of the teardown.
        SetUserDataDir({});
        SetDataRoot({});
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    fs::path m_root;
    CKestDoc doc;
};

TEST_F(KestDocReport, EveryRecordTheMacrosReadIsInTheDocument) {
    CSpySource source(doc);
    CKestReport report(&source, &doc.reportSpecs);
    for (const std::string& name : CKestReport::MacroNames()) {
        // These three names are not expanded here; the template test below looks for the glossary
        // in the finished report.
        if (name == "_INCLUDEATBOTTOM" || name == "_TABLEOFCONTENTS" || name == "_GLOSSARY")
            continue;
        std::string text;
        EXPECT_TRUE(report.Expand(name, text)) << name;
    }
    // front() on an empty vector would be undefined, but the streamed part of a gtest expectation
    // is evaluated only when it fails, and then the vector has an entry.
    EXPECT_TRUE(source.missing.empty()) << source.missing.front();
}

TEST_F(KestDocReport, TheShippedTemplateLeavesNoMacroNameBehind) {
    test::CRecordingSink sink;
    ASSERT_TRUE(doc.RunSimulation(true, true));
    // The notes hold user text that looks like a macro. It must reach the page as text, with its
    // underscores written as &#95;, which is also why FirstMacroName finds nothing in the output.
    doc.notes.SetFromString("Cam _NOT_A_MACRO typed as text", false);
    CKestDocReportSource source(doc);
    CKestReport report(&source, &doc.reportSpecs);
    ASSERT_TRUE(report.GenerateReport());
    EXPECT_TRUE(sink.shown.empty()) << sink.shown.front().text;
    const std::string html =
        ReadFileBytes(CReportSpecs::UserReportFolder() / "DefaultFileOutput.html");
    EXPECT_EQ(FirstMacroName(html), "");
    EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(html.find("Cam &#95;NOT&#95;A&#95;MACRO typed as text"), std::string::npos);
    EXPECT_NE(html.find("Demo 350"), std::string::npos);
    EXPECT_NE(html.find("Glossary"), std::string::npos);
    // The logo is beside the report, for a browser that opens it.
    EXPECT_TRUE(fs::exists(CReportSpecs::UserReportFolder() / "DefaultLogo.bmp"));
}

TEST_F(KestDocReport, TheNitrousBaselineLeavesTheDocumentAsItWas) {
    test::CRecordingSink sink;
    doc.SetSimulationModel(2);                // the filling-and-emptying model burns the nitrous
    ASSERT_TRUE(doc.SelectComponent(32830));  // "Gas/Nitrous", 200 HP of nitrous
    ASSERT_TRUE(doc.RunSimulation(true, true));
    // Clearing the flag after the run lets the later IsModified check speak for the report alone.
    doc.SetModifiedFlag(false);
    const std::string before = test::EngineText(doc);
    // Copies all 68 slots of the power curve, beyond the 13 points of the demo's sweep, so a
    // baseline that wrote anywhere in the array would show.
    const std::vector<float> power(doc.GetResultCurve(2, 0), doc.GetResultCurve(2, 0) + 68);

    fs::create_directories(CReportSpecs::UserReportFolder());
    // The bars split the output into power, gasoline power and gain for the first RPM point, which
    // the parsing below relies on.
    WriteFileAtomically(CReportSpecs::UserReportFolder() / "DefaultFileInput.html",
                        "_HP1|_HPGAS1|_HPNINC1");
    CKestDocReportSource source(doc);
    CKestReport report(&source, &doc.reportSpecs);
    ASSERT_TRUE(report.GenerateReport());
    EXPECT_TRUE(report.nitrousBaseline);
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(test::EngineText(doc), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(std::vector<float>(doc.GetResultCurve(2, 0), doc.GetResultCurve(2, 0) + 68), power);
    EXPECT_EQ(doc.fuel.nitrousFlow.GetValue(), 200.0f);
    EXPECT_EQ(doc.fuelType.GetValue(), 6);

    // The baseline is the same engine on gasoline without nitrous, and the
    // gain is the engine less its baseline.
    CKestDoc reference;
    // The copy comes first because it replaces the records; the fuel pick then changes only the
    // reference. The curves are compared exactly, so the model must give identical numbers for
    // identical input.
    reference.CopyEngine(doc);
    ASSERT_TRUE(reference.SelectComponent(32826));  // "Gasoline", no nitrous
    EXPECT_EQ(reference.fuel.nitrousFlow.GetValue(), 0.0f);
    ASSERT_TRUE(reference.RunSimulation(true, true));
    for (int i = 0; i < 68; ++i) {
        EXPECT_EQ(report.baseline.power[i], reference.GetResultCurve(2, 0)[i]) << i;
        EXPECT_EQ(report.baseline.torque[i], reference.GetResultCurve(3, 0)[i]) << i;
        EXPECT_EQ(report.baseline.rpm[i], reference.GetResultCurve(1, 0)[i]) << i;
    }
    const std::string text =
        ReadFileBytes(CReportSpecs::UserReportFolder() / "DefaultFileOutput.html");
    // For an output of "480|330|150" the first and last bars cut out 480, 330 and 150.
    const auto bar1 = text.find('|'), bar2 = text.rfind('|');
    const int hp = std::stoi(text.substr(0, bar1));
    const int gas = std::stoi(text.substr(bar1 + 1, bar2 - bar1 - 1));
    const int gain = std::stoi(text.substr(bar2 + 1));
    EXPECT_EQ(gas, static_cast<int>(std::lround(report.baseline.power[0])));
    // Rounding each number by itself can shift the difference by one: 300.4 less 200.6 is 99.8,
    // printed as 100, while 300 less 201 gives 99.
    EXPECT_NEAR(hp - gas, gain, 1);

    // A baseline run that fails shows its message; the macros read as
    // without nitrous and the engine is still the user's.
    doc.startRpm.SetValue(doc.finishRpm.GetValue());  // the engine check refuses the sweep
    // A new report object starts without the baseline flag that the first one has set.
    CKestReport failing(&source, &doc.reportSpecs);
    EXPECT_TRUE(failing.GenerateReport());
    EXPECT_FALSE(failing.nitrousBaseline);
    // The sink was empty up to here and is not cleared, so the single message belongs to the
    // refused baseline.
    EXPECT_EQ(sink.shown.size(), 1u);
    const std::string after =
        ReadFileBytes(CReportSpecs::UserReportFolder() / "DefaultFileOutput.html");
    EXPECT_EQ(after.substr(after.rfind('|') + 1), "0");
    // A refused run of the document itself would empty its results, so the kept curve shows that
    // the refusal stayed with the baseline.
    EXPECT_EQ(std::vector<float>(doc.GetResultCurve(2, 0), doc.GetResultCurve(2, 0) + 68), power);
}

// Engine files are Windows-1252; the report is UTF-8 and says so.
TEST_F(KestDocReport, TextsFromAnEngineFileReachTheReportAsUtf8) {
    // The bytes C3 BC are the UTF-8 form of code FC, and C2 A9 that of A9. A hex escape swallows
    // every hex digit after it, so each one here is followed by a character that is not one.
    doc.notes.SetFromString("Kopf \xC2\xA9 M\xC3\xBCller, 5\xC2\xB0 advance", false);
    const fs::path file = m_root / "engine.kvr";
    fs::create_directories(m_root);
    ASSERT_TRUE(doc.WriteEngineFile(file, false));
    const std::string bytes = ReadFileBytes(file);
    ASSERT_NE(bytes.find("Kopf \xA9 M\xFCller"), std::string::npos);  // on disk: Windows-1252
    // Reading into a second document makes the notes come from the file's bytes and not from
    // memory.
    CKestDoc read;
    ASSERT_TRUE(read.ReadEngineFile(file));
    fs::create_directories(CReportSpecs::UserReportFolder());
    WriteFileAtomically(CReportSpecs::UserReportFolder() / "DefaultFileInput.html", "[_NOTES]");
    CKestDocReportSource source(read);
    CKestReport report(&source, &read.reportSpecs);
    ASSERT_TRUE(report.GenerateReport());
    EXPECT_EQ(ReadFileBytes(CReportSpecs::UserReportFolder() / "DefaultFileOutput.html"),
              "[Kopf \xC2\xA9 M\xC3\xBCller, 5\xC2\xB0 advance]");
}

// A chart view that draws a small bitmap.
class CPictureView : public IChartSlotView {
public:
    // Two bytes are enough, since the test checks only that the picture exists and is named.
    bool ExportPicture(const fs::path& path) override {
        WriteFileAtomically(path, "BM");
        return true;
    }
    void OnCrankAngle(int) override {}
    int XAxisType() const override { return 1; }
};

TEST_F(KestDocReport, TheReportNamesThePicturesOfTheChartViewsItHas) {
    fs::create_directories(CReportSpecs::UserReportFolder());
    WriteFileAtomically(CReportSpecs::UserReportFolder() / "DefaultFileInput.html",
                        "[_LEFTCHARTFILE][_RIGHTCHARTFILE][_RIGHTPORTPRESSURES]");
    // A picture left from an earlier report is not this engine's.
    WriteFileAtomically(CReportSpecs::UserReportFolder() / "DefaultRightTopChart.bmp", "old");
    CPictureView left;
    // Slot 0 is the left chart. No other view is registered, so the two right-hand macros must
    // expand to nothing.
    ASSERT_EQ(TakeChartSlot(doc, left), 0);
    CKestDocReportSource source(doc);
    CKestReport report(&source, &doc.reportSpecs);
    ASSERT_TRUE(report.GenerateReport());
    ReleaseChartSlot(doc, left);
    EXPECT_EQ(ReadFileBytes(CReportSpecs::UserReportFolder() / "DefaultFileOutput.html"),
              "[DefaultLeftChart.bmp][][]");
    EXPECT_TRUE(fs::exists(CReportSpecs::UserReportFolder() / "DefaultLeftChart.bmp"));
    // The stale picture is removed as well as left unnamed.
    EXPECT_FALSE(fs::exists(CReportSpecs::UserReportFolder() / "DefaultRightTopChart.bmp"));
}

TEST_F(KestDocReport, TheRunDriverWritesTheReportOfItsRun) {
    fs::create_directories(m_root / "out");
    const fs::path html = m_root / "out" / "report.html";
    std::ostringstream out, err;
    ASSERT_EQ(RunDriverMain({"--report", html.string()}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("rpm,power_hp"), std::string::npos);  // the CSV as without the flag
    const std::string text = ReadFileBytes(html);
    EXPECT_NE(text.find("Demonstration Engine"), std::string::npos);
    EXPECT_NE(text.find("4.000 in"), std::string::npos);
    EXPECT_EQ(FirstMacroName(text), "");
    EXPECT_NE(text.find("img src=\"DefaultLogo.bmp\""), std::string::npos);
    EXPECT_TRUE(fs::exists(m_root / "out" / "DefaultLogo.bmp"));
    // The report is built in a ".part" file beside it, which must be gone after success.
    EXPECT_FALSE(fs::exists(m_root / "out" / "report.html.part"));

    // A report that cannot be written is an error, not an empty success.
    EXPECT_EQ(RunDriverMain({"--report", (m_root / "none" / "r.html").string()}, out, err), 1);
    EXPECT_NE(err.str().find("Unable to Open the Sollent Output File"), std::string::npos);

    // A report made read-only is refused and kept, as "--save" refuses a
    // read-only engine file (the superuser too); a folder of its
    // intermediate file's name stays.
    fs::permissions(html, fs::perms::owner_read | fs::perms::group_read);
    // Fresh streams are needed because err already holds the same message from the failed run
    // above.
    std::ostringstream out2, err2;
    EXPECT_EQ(RunDriverMain({"--report", html.string()}, out2, err2), 1);
    EXPECT_NE(err2.str().find("Unable to Open the Sollent Output File"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(html), text);
    // Write permission returns first, so that the next refusal can come only from the folder
    // standing in the intermediate file's place.
    fs::permissions(html, fs::perms::owner_all);
    fs::create_directory(m_root / "out" / "report.html.part");
    std::ostringstream out3, err3;
    EXPECT_EQ(RunDriverMain({"--report", html.string()}, out3, err3), 1);
    EXPECT_EQ(ReadFileBytes(html), text);
    EXPECT_TRUE(fs::is_directory(m_root / "out" / "report.html.part"));
}

}  // namespace
}  // namespace kst
