#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/ImportFixtures.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/FileError.h"
#include "base/TextStream.h"
#include "base/tests/TempPath.h"
#include "catalog/PartCat.h"

namespace kst {
namespace {

namespace fs = std::filesystem;
using test::CRecordingSink;
using test::EngineText;
using test::SplitLines;

// A record's value text and has-value state as a file gives it back: as it
// was, except that a whole-number line carries no has-value flag (the
// format has a plain number there), so a whole number without value comes
// back holding the number it had.
std::string StateThroughAFile(const CSimSpec& s) {
    std::string t;
    s.GetString(t);
    const auto* whole = dynamic_cast<const CIntegerSpec*>(&s);
    if (whole != nullptr && !whole->HasValue())
        return std::string(s.GetLabel()) + "=" + std::to_string(whole->GetValue());
    return std::string(s.GetLabel()) + (s.HasValue() ? "=" : "~") + t;
}

class EngineFile : public testing::Test {
protected:
    void SetUp() override {
        m_dir = test::UniqueTempPath("kst-enginefile");
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Path(const char* name) const { return m_dir / name; }
    void WriteText(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string ReadBytes(const fs::path& path) { return ReadFileBytes(path); }

    static std::unique_ptr<CKestDoc> Demo() {
        auto doc = std::make_unique<CKestDoc>();
        doc->bAutoRun = false;
        BuildDemoEngine(*doc);
        return doc;
    }

    // Reads `text` into a document built like `doc` was; the message number
    // of the failure, or 0.
    static std::uint16_t ReadInto(CKestDoc& doc, const std::string& text) {
        try {
            CTextReader reader(text);
            auto fresh = std::make_unique<CKestDoc>();
            fresh->ReadEngine(reader);
            doc.CopyEngine(*fresh);
            return 0;
        } catch (const CFileException& e) {
            return e.GetMessageNumber();
        }
    }

    CRecordingSink m_sink;
    fs::path m_dir;
};

struct Variant {
    const char* name;
    std::function<void(CKestDoc&)> build;
};

// Engines the catalog builds, each saved and opened again: the same records,
// has-value states and derived values.
TEST_F(EngineFile, EveryCatalogEngineRoundTrips) {
    const Variant variants[] = {
        {"demo", [](CKestDoc&) {}},
        {"turbo", [](CKestDoc& d) { d.SelectComponent(33695); }},
        {"centrifugal",
         [](CKestDoc& d) {
             d.SelectComponent(33740);
             d.SelectComponent(34530);
         }},
        {"roots", [](CKestDoc& d) { d.SelectComponent(33760); }},
        {"variableTiming", [](CKestDoc& d) { d.SelectComponent(34893); }},
        {"otherFuel", [](CKestDoc& d) { d.SelectComponent(32835); }},
        {"fiftyThou", [](CKestDoc& d) { d.SelectComponent(32901); }},
        {"fourValve",
         [](CKestDoc& d) {
             d.SelectComponent(32809);
             d.SelectComponent(34111);
         }},
        {"megaphone",
         [](CKestDoc& d) {
             d.SelectComponent(34612);
             d.SelectComponent(35110);
             d.SelectComponent(35130);
         }},
        {"fixedGrid",
         [](CKestDoc& d) {
             d.SetSimulationModel(2);
             d.SelectComponent(34790);
         }},
        {"metric", [](CKestDoc& d) { d.SetMetricUnits(1); }},
        {"notesAndNoValues",
         [](CKestDoc& d) {
             d.notes.SetFromString("a\n\n  b", false);
             d.manifoldType = CPartTypeSpec("Manifold Type", 1, 32);  // never chosen
             d.carburetors.ClearValue();
             d.cycles.ClearValue();
             d.collectorExit.ClearValue();
             d.camFile.SetText("street.kcm");
             d.fuel.bCustomTable = true;
             d.fuel.table[3] = {3500.0f, 12.75f};
         }},
        {"calculator",
         [](CKestDoc& d) {
             d.bCompressionFromCalc = true;
             d.nCompressionMethod = 1;
             d.chamberVolume.SetValue(64.0f);
             d.gasketThickness.SetValue(0.039f);
             d.deckDistance.SetValue(0.02f);
             d.domeVolume.SetValue(0.0f);
             d.reliefVolume.SetValue(5.0f);
         }},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        auto doc = Demo();
        v.build(*doc);
        doc->RecalculateEngine();
        const std::string text = EngineText(*doc);
        const fs::path path = Path("engine.kvr");
        ASSERT_TRUE(doc->WriteEngineFile(path, false));

        CKestDoc opened;
        opened.bAutoRun = false;
        ASSERT_TRUE(opened.ReadEngineFile(path)) << m_sink.shown.size();
        EXPECT_EQ(opened.IsForeignUnits(), doc->IsForeignUnits());
        EXPECT_EQ(EngineText(opened), text);
        // Every record of the document, value text and has-value state alike.
        std::vector<std::string> before, after;
        doc->ForEachRecord(
            [&before](const CSimSpec& s) { before.push_back(StateThroughAFile(s)); });
        opened.bAutoRun = false;
        opened.RecalculateEngine();
        opened.ForEachRecord([&after](const CSimSpec& s) {
            std::string t;
            s.GetString(t);
            after.push_back(std::string(s.GetLabel()) + (s.HasValue() ? "=" : "~") + t);
        });
        EXPECT_EQ(after, before);
    }
    EXPECT_FALSE(m_sink.Saw("File Error"));
}

TEST_F(EngineFile, LinesAreDomesticCrLfAndLocaleIndependent) {
    auto doc = Demo();
    doc->SetMetricUnits(1);
    const fs::path path = Path("metric.kvr");
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(doc->WriteEngineFile(Path("c.kvr"), false));
    const bool bComma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ASSERT_TRUE(doc->WriteEngineFile(path, false));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes, ReadBytes(Path("c.kvr")));
    CKestDoc opened;
    opened.bAutoRun = false;
    const bool bRead = opened.ReadEngineFile(path);
    std::setlocale(LC_ALL, saved.c_str());
    if (!bComma) std::cout << "de_DE.UTF-8 is not installed: the comma locale was not exercised\n";

    EXPECT_EQ(bytes.rfind("3.0\r\n", 0), 0u);
    EXPECT_NE(bytes.find("\r\n1 4.000000\r\n"), std::string::npos);  // the bore in inches
    for (std::size_t i = 1; i + 1 < bytes.size(); ++i) {
        const bool bDecimalComma = bytes[i] == ',' &&
                                   std::isdigit(static_cast<unsigned char>(bytes[i - 1])) &&
                                   std::isdigit(static_cast<unsigned char>(bytes[i + 1]));
        ASSERT_FALSE(bDecimalComma) << bytes.substr(i - 10, 20);
    }
    ASSERT_TRUE(bRead);
    EXPECT_EQ(opened.IsForeignUnits(), 1);
    EXPECT_NEAR(opened.bore.GetValue(), 101.6f, 1e-3f);
    // LF-only files read the same.
    std::string lf;
    for (char c : bytes) {
        if (c != '\r') lf += c;
    }
    CKestDoc fromLf;
    EXPECT_EQ(ReadInto(fromLf, Cp1252ToUtf8(lf)), 0);
    EXPECT_EQ(EngineText(fromLf), EngineText(opened));
}

TEST_F(EngineFile, TruncatedAtAnyLineIsRefusedAndTheDocumentKept) {
    auto source = Demo();
    const std::vector<std::string> lines = SplitLines(EngineText(*source));
    auto doc = Demo();
    doc->notes.SetFromString("kept", false);
    const std::string before = EngineText(*doc);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::uint16_t code = ReadInto(*doc, test::JoinLines(lines, n));
        ASSERT_EQ(code, 45) << "cut after " << n << " lines";
    }
    EXPECT_EQ(EngineText(*doc), before);
    EXPECT_EQ(ReadInto(*doc, test::JoinLines(lines, lines.size())), 0);
}

TEST_F(EngineFile, GarbledLinesGetAFileMessage) {
    auto source = Demo();
    const std::vector<std::string> lines = SplitLines(EngineText(*source));
    auto doc = Demo();
    const std::string before = EngineText(*doc);
    const std::string longLine(3000, '9');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Every line garbled three ways; a very long number on some of them.
        std::vector<std::string> garbage = {"x@#", "", "1e39 nan"};
        if (i % 25 == 0) garbage.push_back(longLine);
        for (const std::string& bad : garbage) {
            std::vector<std::string> edited = lines;
            edited[i] = bad;
            const std::uint16_t code = ReadInto(*doc, test::JoinLines(edited, edited.size()));
            if (code == 0) {  // a text line (a name, a path) takes anything
                doc->CopyEngine(*source);
                continue;
            }
            EXPECT_GE(code, 45) << "line " << i + 1;
            EXPECT_LE(code, 50) << "line " << i + 1;
        }
    }
    EXPECT_EQ(EngineText(*doc), before);
}

struct BadEdit {
    const char* name;
    std::size_t line;  // 1-based
    const char* text;
    std::uint16_t code;
};

TEST_F(EngineFile, HeaderLinesAndLimitsAreChecked) {
    auto doc = Demo();
    const std::vector<std::string> lines = SplitLines(EngineText(*doc));
    // Line 11 is "Simulation Finish RPM" (after the two lines of the
    // accuracy part type); line 15 is the bore.
    ASSERT_EQ(lines[10], "8500");
    ASSERT_EQ(lines[14], "1 4.000000");
    const BadEdit edits[] = {
        {"padded version", 1, " 3.0 ", 0},
        {"tab version", 1, "3.0\t", 0},
        {"version 3.00", 1, "3.00", 48},
        {"version 2.8", 1, "2.8", 48},
        {"model 0", 2, "0", 47},
        {"model 4", 2, "4", 47},
        {"rpm index 68", 3, "68", 47},
        {"units 2", 4, "2", 47},
        {"finish 14500", 11, "14500", 0},
        {"finish 14600", 11, "14600", 47},
        {"bore 2.0", 15, "1 2.000000", 0},
        {"bore 1.9", 15, "1 1.900000", 47},
        {"bore no value", 15, "0 8.0", 47},
        {"bore word", 15, "1 four", 45},
    };
    for (const BadEdit& e : edits) {
        std::vector<std::string> edited = lines;
        edited[e.line - 1] = e.text;
        CKestDoc target;
        EXPECT_EQ(ReadInto(target, test::JoinLines(edited, edited.size())), e.code) << e.name;
    }
    // The notes header: a length past the end of the file, or a length that
    // does not end on a line end.
    std::size_t notesLine = lines.size();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == "0 3" && lines[i + 1] == "***") notesLine = i;
    }
    ASSERT_LT(notesLine, lines.size());
    for (const char* header : {"1 99999999999", "1 2", "1 -5", "1"}) {
        std::vector<std::string> notes = lines;
        notes[notesLine] = header;
        CKestDoc target;
        EXPECT_EQ(ReadInto(target, test::JoinLines(notes, notes.size())), 45) << header;
    }
    // A real record with flag 0 reads back without value.
    std::vector<std::string> edited = lines;
    edited[14] = "0 4.000000";
    CKestDoc target;
    ASSERT_EQ(ReadInto(target, test::JoinLines(edited, edited.size())), 0);
    EXPECT_FALSE(target.bore.HasValue());
}

// The custom table's ratios are air/fuel ratios: 0 marks an unused pair,
// anything else must lie within the table's limits (1 to 36, those of its
// editor, wider than the single ratio's 25).
TEST_F(EngineFile, CustomAirFuelRatiosAreHeldToTheRecordsLimits) {
    auto doc = Demo();
    doc->fuel.bCustomTable = true;
    doc->fuel.table[3] = {3500.0f, 12.75f};
    const std::vector<std::string> lines = SplitLines(EngineText(*doc));
    const auto pair = std::find(lines.begin(), lines.end(), "3500.000000 12.750000");
    ASSERT_NE(pair, lines.end());
    const std::size_t at = static_cast<std::size_t>(pair - lines.begin());
    struct Case {
        const char* ratio;
        std::uint16_t code;
    };
    const Case cases[] = {
        {"12.75", 0},  {"0", 0},     {"1.0", 0},   {"25.5", 0}, {"36.0", 0}, {"0.000001", 47},
        {"-12.5", 47}, {"1e30", 47}, {"36.5", 47}, {"0.9", 47}, {"nan", 47},
    };
    for (const Case& c : cases) {
        std::vector<std::string> edited = lines;
        edited[at] = std::string("3500.000000 ") + c.ratio;
        CKestDoc target;
        EXPECT_EQ(ReadInto(target, test::JoinLines(edited, edited.size())), c.code) << c.ratio;
    }
}

TEST_F(EngineFile, EmptyBinaryAndMissingFilesAreRefused) {
    auto doc = Demo();
    const std::string before = EngineText(*doc);
    struct Case {
        const char* name;
        std::string bytes;
        std::uint16_t code;
    };
    const Case cases[] = {
        {"empty", "", 45},
        // Bytes no text file holds make a file of another kind, as a
        // version line of another program does.
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\x00\x00\x00",
                     10),
         48},
        {"DOS engine record", importtest::DosRecordBuilder().Bytes(), 48},
        {"long line", std::string(1 << 20, 'A') + "\r\n", 48},
        {"only version", "3.0\r\n", 45},
    };
    for (const Case& c : cases) {
        const fs::path path = Path(c.name);
        WriteText(path, c.bytes);
        std::uint16_t code = 0;
        EXPECT_FALSE(doc->ReadEngineFile(path, code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    std::uint16_t code = 0;
    EXPECT_FALSE(doc->ReadEngineFile(Path("absent.kvr"), code));
    EXPECT_EQ(code, 43);
    EXPECT_EQ(EngineText(*doc), before);
    // Opening a bad file through the framework override shows the message.
    WriteText(Path("bad.kvr"), "2.8\r\n");
    EXPECT_FALSE(doc->OnOpenDocument(Path("bad.kvr")));
    EXPECT_TRUE(m_sink.Saw("Invalid File Version"));
    EXPECT_EQ(EngineText(*doc), before);
}

TEST_F(EngineFile, CustomHeadOpensWithoutAutomaticValveSizes) {
    auto doc = Demo();
    doc->bAutoValveSizes = true;
    ASSERT_TRUE(doc->headType.SetValue(25, "Custom Airflow", false));
    ASSERT_TRUE(doc->WriteEngineFile(Path("custom.kvr"), false));
    EXPECT_NE(ReadBytes(Path("custom.kvr")).find("3.0\r\n1\r\n0\r\n0\r\n1\r\n"), std::string::npos);
    CKestDoc opened;
    ASSERT_TRUE(opened.ReadEngineFile(Path("custom.kvr")));
    EXPECT_FALSE(opened.bAutoValveSizes);
}

// The RPM point the views show is kept by the file and survives the run
// that opening starts.
TEST_F(EngineFile, TheShownRpmPointSurvivesASaveAndAnOpen) {
    auto doc = Demo();
    doc->bAutoRun = true;
    ASSERT_TRUE(doc->RunSimulation(true, true));
    doc->SetCurrentRpmIndex(5);
    ASSERT_TRUE(doc->OnSaveDocument(Path("point.kvr")));
    CKestDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(Path("point.kvr")));
    EXPECT_EQ(opened.GetResultCount(2, 0), 13);
    EXPECT_EQ(opened.SelectedRpmIndex(), 5);
    // A run with fewer points shows its last one.
    opened.bAutoRun = false;
    opened.SetCurrentRpmIndex(20);
    opened.startRpm.SetValue(7000);
    ASSERT_TRUE(opened.RunSimulation(true, true));
    EXPECT_EQ(opened.GetResultCount(2, 0), 4);
    EXPECT_EQ(opened.SelectedRpmIndex(), 3);
    opened.ClearComponents();
    EXPECT_EQ(opened.SelectedRpmIndex(), 0);
}

TEST_F(EngineFile, AppendKeepsWhatTheFileHeld) {
    auto doc = Demo();
    WriteText(Path("entry.txt"), "X\r\n");
    ASSERT_TRUE(doc->WriteEngineFile(Path("entry.txt"), true));
    const std::string bytes = ReadBytes(Path("entry.txt"));
    EXPECT_EQ(bytes.rfind("X\r\n3.0\r\n", 0), 0u);
    CTextReader reader(Cp1252ToUtf8(bytes));
    reader.ReadLineOrThrow();
    CKestDoc appended;
    appended.ReadEngine(reader);
    EXPECT_EQ(EngineText(appended), EngineText(*doc));
}

TEST_F(EngineFile, SaveWithoutResultsAsksAndWritesTheConfiguredRange) {
    auto doc = Demo();
    const fs::path path = Path("norun.kvr");
    m_sink.answers = {IDCANCEL};
    EXPECT_FALSE(doc->OnSaveDocument(path));
    EXPECT_TRUE(m_sink.Saw("Simulation results are missing"));
    EXPECT_FALSE(fs::exists(path));
    doc->SetModifiedFlag();
    EXPECT_TRUE(doc->OnSaveDocument(path));
    EXPECT_FALSE(doc->IsModified());
    const std::string bytes = ReadBytes(path);
    // Thirteen result lines for 2500 to 8500 in 500 rpm steps.
    EXPECT_NE(bytes.find("\r\n13\r\n2500 0.000000 0.000000\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n8500 0.000000 0.000000\r\n"), std::string::npos);
    CKestDoc opened;
    opened.bAutoRun = false;
    EXPECT_TRUE(opened.OnOpenDocument(path));
    EXPECT_FALSE(opened.IsModified());
    // An incomplete engine is not saved.
    CKestDoc incomplete;
    EXPECT_FALSE(incomplete.OnSaveDocument(Path("incomplete.kvr")));
    EXPECT_FALSE(fs::exists(Path("incomplete.kvr")));
}

TEST_F(EngineFile, FailedSaveLeavesTheOldFileWhole) {
    auto doc = Demo();
    const fs::path path = Path("old.kvr");
    WriteText(path, "old contents\r\n");
    // A disk that takes no more than 64 bytes: the new text cannot be written.
    struct rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::uint16_t code = 0;
    const bool bSaved = doc->WriteEngineFile(path, false, code);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(code, 44);
    EXPECT_EQ(ReadBytes(path), "old contents\r\n");
    EXPECT_EQ(doc->IsForeignUnits(), 0);
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

TEST(EngineFlowAndCamFiles, OpenAndSaveThroughTheDocument) {
    test::CRecordingSink sink;
    const std::filesystem::path dir = test::UniqueTempPath("kst-flow-cam-files");
    std::filesystem::create_directories(dir);
    CKestDoc doc;
    doc.bAutoRun = false;
    BuildDemoEngine(doc);
    doc.headFlow.SetDescription("Ported 23-degree heads");
    ASSERT_TRUE(doc.SaveAirflowFile(dir / "heads.kfw"));
    EXPECT_EQ(doc.airflowFile.GetPath(), (dir / "heads.kfw").string());
    ASSERT_TRUE(doc.SaveCamFile(dir / "street.cam"));

    CKestDoc other;
    other.bAutoRun = false;
    BuildDemoEngine(other);
    other.bAutoValveSizes = true;
    other.camshaft.lowSpeedCam.ivoA.SetValue(30.0f);
    ASSERT_TRUE(other.OpenAirflowFile(dir / "heads.kfw"));
    EXPECT_EQ(other.headType.GetValue(), 25);
    EXPECT_EQ(other.headType.GetText(), "Ported 23-degree heads");
    EXPECT_FALSE(other.bAutoValveSizes);
    EXPECT_TRUE(other.IsModified());
    ASSERT_TRUE(other.OpenCamFile(dir / "street.cam"));
    EXPECT_FLOAT_EQ(other.camshaft.lowSpeedCam.ivoA.GetValue(), 20.0f);
    EXPECT_EQ(other.camFile.GetPath(), (dir / "street.cam").string());

    // Files that are not what they claim leave the engine as it was.
    std::ofstream(dir / "bad.kfw", std::ios::binary) << "not an airflow file\r\n";
    std::ofstream(dir / "bad.cam", std::ios::binary) << "9.9\r\n";
    const std::string before = test::EngineText(other);
    sink.shown.clear();
    EXPECT_FALSE(other.OpenAirflowFile(dir / "bad.kfw"));
    EXPECT_FALSE(other.OpenCamFile(dir / "bad.cam"));
    EXPECT_FALSE(other.OpenCamFile(dir / "bad.xyz"));
    EXPECT_EQ(sink.shown.size(), 3u);
    EXPECT_EQ(test::EngineText(other), before);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// Older files wrote a choice never made as the no-name line followed by a
// number. Such a choice reads back unset, so the engine check still asks
// for it instead of running with a nameless part.
TEST(EngineFileChoices, ANamelessChoiceReadsBackUnset) {
    test::CRecordingSink sink;
    CKestDoc demo;
    demo.bAutoRun = false;
    BuildDemoEngine(demo);
    demo.SetSimulationModel(SimModel::kFillingEmptying);
    const std::vector<std::string> lines = test::SplitLines(test::EngineText(demo));
    struct Case {
        const char* name;  // the choice's name line in the demo engine's file
        std::uint16_t code;
    };
    const Case cases[] = {
        {"Single-Plane Max-Flow", 13},  // manifold
        {"Gasoline (Detonation Free)", 14},
        {"Stock Manifolds, Mufflers W/Cat", 26},  // exhaust system
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> edited = lines;
        std::size_t at = 0;
        while (at < edited.size() && edited[at] != c.name) ++at;
        ASSERT_LT(at + 1, edited.size());
        edited[at] = "*** No Value ***";  // the number on the next line stays
        CTextReader reader(test::JoinLines(edited, edited.size()));
        CKestDoc opened;
        ASSERT_NO_THROW(opened.ReadEngine(reader));
        std::uint16_t code = 0;
        EXPECT_FALSE(opened.ValidateEngine(code));
        EXPECT_EQ(code, c.code);
    }
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

std::vector<std::string> RecordStates(CKestDoc& doc) {
    std::vector<std::string> states;
    doc.ForEachRecord([&states](const CSimSpec& s) {
        std::string t;
        s.GetString(t);
        states.push_back(std::string(s.GetLabel()) + (s.HasValue() ? "=" : "~") + t);
    });
    return states;
}

std::vector<std::string> RecordStatesThroughAFile(CKestDoc& doc) {
    std::vector<std::string> states;
    doc.ForEachRecord([&states](const CSimSpec& s) { states.push_back(StateThroughAFile(s)); });
    return states;
}

// Two file lines alike: the same text, or the same numbers where a value
// shown in metric units came back through two unit conversions (a float
// of six decimals may then move in its last place).
bool SameLine(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::istringstream sa(a), sb(b);
    double x = 0.0, y = 0.0;
    bool any = false;
    while (sa >> x) {
        if (!(sb >> y) || std::fabs(x - y) > 2e-6 * std::max(1.0, std::fabs(x))) return false;
        any = true;
    }
    return any && sa.eof() && !(sb >> y);
}

// Every single catalog choice made on the demo engine, in both unit systems:
// the engine file reads back without a message to the same file lines, the
// same records with their has-value states, and the same completeness.
TEST(EngineFileCatalog, EveryEntryChosenOnTheDemoEngineRoundTrips) {
    test::CRecordingSink sink;
    test::CThrowingAsserts asserts;
    CKestDoc demo;
    demo.bAutoRun = false;
    BuildDemoEngine(demo);
    CKestDoc doc;
    int nRoundTrips = 0;
    for (int metric = 0; metric < 2; ++metric) {
        for (const PartCatGroupInfo& group : PartCatGroups()) {
            for (const PartCatEntry& entry : PartCatGroupEntries(group.m_eGroup)) {
                SCOPED_TRACE(testing::Message() << "entry " << entry.m_nID << " in "
                                                << group.m_pszTitle << (metric ? ", metric" : ""));
                doc.CopyEngine(demo);
                doc.bAutoRun = false;
                doc.SetMetricUnits(metric);
                const std::string unchanged = test::EngineText(doc);
                const bool bPairSecond = group.m_eGroup == PartCatGroup::VariableTimingCams &&
                                         (entry.m_nID - group.m_nFirstID) % 2 == 1;
                const bool bApplied = doc.SelectComponent(entry.m_nID);
                // The second entries of the variable-timing pairs are no
                // command of their own; the tool entries (custom port flow,
                // custom and imported cam) need their dialogs. Neither
                // changes the engine here.
                EXPECT_FALSE(bApplied && bPairSecond);
                EXPECT_EQ(doc.IsCommandEnabled(entry.m_nID),
                          bApplied);  // disabled when it does nothing
                if (!bApplied) {
                    EXPECT_EQ(test::EngineText(doc), unchanged);
                    continue;
                }
                doc.RecalculateEngine();
                const std::string text = test::EngineText(doc);
                CKestDoc opened;
                CTextReader reader(text);
                try {
                    opened.ReadEngine(reader);
                } catch (const CFileException& e) {
                    ADD_FAILURE() << "file message " << e.GetMessageNumber();
                    continue;
                }
                opened.bAutoRun = false;
                EXPECT_EQ(opened.IsForeignUnits(), metric);
                // Line by line, so a difference names its place in the file.
                const std::vector<std::string> written = test::SplitLines(text);
                const std::vector<std::string> reread = test::SplitLines(test::EngineText(opened));
                ASSERT_EQ(reread.size(), written.size());
                for (std::size_t i = 0; i < written.size(); ++i) {
                    if (!SameLine(written[i], reread[i])) {
                        ADD_FAILURE() << "line " << i + 1 << ": wrote \"" << written[i]
                                      << "\", read back \"" << reread[i] << "\"";
                        break;
                    }
                }
                const std::vector<std::string> before = RecordStatesThroughAFile(doc);
                opened.RecalculateEngine();
                EXPECT_EQ(RecordStates(opened), before);
                std::uint16_t nBefore = 0, nAfter = 0;
                EXPECT_EQ(opened.ValidateEngine(nAfter), doc.ValidateEngine(nBefore));
                EXPECT_EQ(nAfter, nBefore);
                ++nRoundTrips;
            }
        }
    }
    EXPECT_GT(nRoundTrips, 2 * 1200);  // all but the pair and tool entries, twice
    EXPECT_FALSE(sink.Saw("File Error"));
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// Each of the document's real records at its lowest and its highest value,
// shown in either unit system: the file holds it in domestic units with six
// decimals, and it must read back inside the record's limits.
TEST(EngineFileLimits, EveryRealRecordAtItsLimitsReadsBack) {
    test::CRecordingSink sink;
    CKestDoc demo;
    demo.bAutoRun = false;
    BuildDemoEngine(demo);
    std::size_t nRecords = 0;
    demo.ForEachFloat([&nRecords](CFloatPtSpec&) { ++nRecords; });
    ASSERT_GT(nRecords, 50u);
    for (int metric = 0; metric < 2; ++metric) {
        for (std::size_t k = 0; k < nRecords; ++k) {
            for (bool bHigh : {false, true}) {
                CKestDoc doc;
                doc.CopyEngine(demo);
                std::size_t i = 0;
                float fSet = 0.0f;
                std::string label;
                doc.ForEachFloat([&](CFloatPtSpec& spec) {
                    if (i++ != k) return;
                    spec.ConvertUnits(true);
                    fSet = bHigh ? spec.GetMaxDomestic() : spec.GetMinDomestic();
                    spec.SetValue(fSet);
                    label = spec.GetLabel();
                });
                // Derived values the file does not hold: recomputed on opening.
                const bool bNotInFile = label.find("Taper Angle") != std::string::npos ||
                                        label.rfind("720-Based", 0) == 0 ||
                                        label == "Cylinder Volume" || label == "Total Block Volume";
                if (bNotInFile) continue;
                doc.SetMetricUnits(metric);
                SCOPED_TRACE(testing::Message()
                             << label << (bHigh ? " at its highest" : " at its lowest")
                             << (metric ? ", metric" : ""));
                CTextReader reader(test::EngineText(doc));
                CKestDoc opened;
                try {
                    opened.ReadEngine(reader);
                } catch (const CFileException& e) {
                    ADD_FAILURE() << "file message " << e.GetMessageNumber();
                    continue;
                }
                i = 0;
                opened.ForEachFloat([&](CFloatPtSpec& spec) {
                    if (i++ != k) return;
                    spec.ConvertUnits(true);
                    EXPECT_TRUE(spec.HasValue());
                    EXPECT_NEAR(spec.GetValue(), fSet, 1e-5f * std::max(1.0f, std::fabs(fSet)));
                });
            }
        }
    }
}

}  // namespace
}  // namespace kst
