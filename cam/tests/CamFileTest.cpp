// Cam and camshaft records and files: layout, round trips, the legacy
// generations, and refusal of damaged or foreign input without a change to
// the cam that was read into.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/MessageSink.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "base/tests/TempPath.h"
#include "cam/CamFileFormat.h"
#include "cam/tests/CamFixtures.h"

namespace kst {
namespace {

namespace fs = std::filesystem;
using test::CamRecordText;
using test::CamshaftRecordText;
using test::ExpectSameCam;
using test::ExpectSameCamshaft;
using test::Join;
using test::Lines;
using test::MakeCam;
using test::MakeFullCam;

// A legacy cam record as older versions wrote it (texts unescaped).
std::string LegacyCamText(const CCam& cam, const char* version, bool bSingleAdvance) {
    // The version picks the layout. A 4.2 record goes on after set A with set B, the ramp rate and
    // the texts, while 3.05, 3.06 and 3.10 records stop after set A.
    const bool bSetB = cam_file::LegacyCamHasSetB(version);
    CTextWriter w;
    w.WriteLine(version);
    w.WriteLine(cam.metricUnits ? "1" : "0");
    // The units line above keeps the cam's own setting, but the values below are written in inch,
    // so the conversion is done on a copy and the caller's cam stays as it is.
    CCam c(cam);
    c.SetUnits(0);
    c.camshaftType.Write(w);
    c.lifterType.Write(w);
    c.timingMethodA.Write(w);
    c.intakeAdvance.Write(w);
    // The single-advance layout leaves this line out, which moves everything after it up by one.
    // Its reader gives the intake advance to both sides.
    if (!bSingleAdvance) c.exhaustAdvance.Write(w);
    c.intakeValveLift.Write(w);
    c.exhaustValveLift.Write(w);
    WriteBoolLine(c.liftsFromCamType, w);
    for (const CFloatPtSpec* p : {&c.ivoA, &c.ivcA, &c.evoA, &c.evcA}) p->Write(w);
    if (bSetB) {
        c.timingMethodB.Write(w);
        for (const CFloatPtSpec* p : {&c.ivoB, &c.ivcB, &c.evoB, &c.evcB}) p->Write(w);
        c.rampRate.Write(w);
        WriteBoolLine(c.autoRampRate, w);
        for (const std::string& d : c.descriptions) WriteTextLine(d, w);
    }
    return w.Text();
}

// The version passed in is that of the camshaft header alone. The two cams carry different headers
// of their own, so a reader has to take each cam's generation from that cam's first line.
std::string LegacyCamshaftText(const CCamshaft& s, const char* version, bool bSingleAdvance) {
    CTextWriter w;
    w.WriteLine(version);
    WriteBoolLine(s.variableValveTiming, w);
    s.activationRpm.Write(w);
    WriteBoolLine(s.autoActivationRpm, w);
    return w.Text() + LegacyCamText(s.lowSpeedCam, "4.2", bSingleAdvance) +
           LegacyCamText(s.highSpeedCam, "4.06", bSingleAdvance);
}

// Turns the outcome of a read into a number the tests can compare: 0 for success, otherwise the
// message number of the file exception. Other exception types pass through and fail the test.
std::uint16_t ReadCamError(const std::string& text, CCam& cam) {
    CTextReader r(text);
    try {
        cam.ReadCamRecord(r);
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
    return 0;
}

CCamshaft MakeCamshaft() {
    CCamshaft s;
    s.lowSpeedCam = MakeFullCam();
    // The high speed cam has the timing methods of MakeCam's defaults swapped, set A at 0.050-inch
    // and set B seat-to-seat, so mixing up the two cams or the two sets shows in a comparison.
    s.highSpeedCam = MakeCam({.type = 13,
                              .typeName = "Custom high lobe",
                              .lifter = 3,
                              .a = {kFiftyThou, 12, 44, 55, 8},
                              .b = {kSeatToSeat, 40, 72, 83, 36},
                              .intakeLift = 0.62f,
                              .exhaustLift = 0.6f});
    s.variableValveTiming = true;
    s.autoActivationRpm = true;
    s.activationRpm.SetValue(6500);
    return s;
}

// A folder for one test, emptied before use and deleted with the object. Its name comes from the
// running test, so it must be created inside a test body: current_test_info() is null elsewhere.
class TempDir {
public:
    TempDir() {
        m_path =
            test::UniqueTempPath(std::string("kst_cam_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an aborted run would otherwise be found by tests that expect a file to be
        // missing.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempDir() { fs::remove_all(m_path); }
    fs::path operator/(const std::string& name) const { return m_path / name; }

private:
    fs::path m_path;
};

void WriteRaw(const fs::path& path, const std::string& text) {
    // Binary mode keeps LF and control bytes exactly as given. The temporary stream closes at the
    // end of the statement, so the file is complete when the caller opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// ---------------------------------------------------------------------------

TEST(CamFile, CurrentRecordLayout) {
    CCam cam = MakeCam({.intakeAdvance = 4.0f});
    cam.SetUnits(1);  // lifts 12.7 mm
    const std::vector<std::string> lines = Lines(CamRecordText(cam));
    // Other tests build on this count and on the line positions: the damage table indexes into the
    // record, and the camshaft test counts two records of 761 lines.
    ASSERT_EQ(lines.size(), 761u);
    EXPECT_EQ(lines[0], "3.0");
    EXPECT_EQ(lines[1], "1");                   // metric
    EXPECT_EQ(lines[2], "Street Performance");  // type name, then its number
    EXPECT_EQ(lines[3], "2");
    EXPECT_EQ(lines[6], "Seat-To-Seat");
    // A number record is a mark and a value with six decimals. Mark 1 means the value is set; with
    // mark 0 the number is still stored, but the value does not count as valid.
    EXPECT_EQ(lines[8], "1 4.000000");    // intake advance
    EXPECT_EQ(lines[10], "1 0.500000");   // intake lift in inch
    EXPECT_EQ(lines[13], "1 30.000000");  // set A IVO
    EXPECT_EQ(lines[17], "0.050-inch");
    // The stars stand for an empty text because each text takes one line. A description that
    // really is "***" therefore has to be written differently, which the awkward texts case
    // covers.
    EXPECT_EQ(lines[25], "***");                       // empty description
    // Compared exactly on purpose: converting the member to inch and back while writing could
    // change its last digits.
    EXPECT_EQ(cam.intakeValveLift.GetValue(), 12.7f);  // writing leaves the mm value alone
}

struct RoundTripCase {
    const char* what;
    // A plain function pointer, so the cam is built when the test runs and not while the table is
    // set up. The lambdas in the table can convert to it because they capture nothing.
    CCam (*make)();
};

class CamRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CamRoundTrip, ReadsBackEveryStoredMember) {
    const CCam original = GetParam().make();
    CCam read;
    // Set beforehand so that the check for false below proves that reading clears the flag.
    read.modified = true;
    ASSERT_EQ(ReadCamError(CamRecordText(original), read), 0);
    ExpectSameCam(read, original);
    EXPECT_FALSE(read.modified);
    // Nothing drifts from one generation to the next.
    CCam again;
    ASSERT_EQ(ReadCamError(CamRecordText(read), again), 0);
    // Compared with the first read, not with the original: storing six decimals may round a value
    // once, but after that the text has to stay the same.
    EXPECT_EQ(CamRecordText(again), CamRecordText(read));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CamRoundTrip,
    ::testing::Values(RoundTripCase{"full", [] { return MakeFullCam(); }},
                      RoundTripCase{"metric",
                                    [] {
                                        CCam c = MakeFullCam();
                                        c.SetUnits(1);
                                        // 13.37 mm is 0.52637795... inch and is stored as
                                        // 0.526378, so this case goes through the rounding that a
                                        // value like 12.7 mm (0.5 inch) would miss.
                                        c.intakeValveLift.SetValue(13.37f);
                                        return c;
                                    }},
                      RoundTripCase{"new", [] { return CCam(); }},
                      RoundTripCase{"unset choices",
                                    [] {
                                        CCam c = MakeFullCam();
                                        c.camshaftType.ClearValue();
                                        c.lifterType.ClearValue();
                                        c.timingMethodB.ClearValue();
                                        return c;
                                    }},
                      RoundTripCase{"awkward texts",
                                    [] {
                                        CCam c = MakeFullCam();
                                        // A 300-character name, like the 1500-character
                                        // description below, must come back whole and not be cut
                                        // at some buffer length.
                                        c.camshaftType.SetValue(13, std::string(300, 'N').c_str(),
                                                                false);
                                        // Each text collides with the format somewhere: the mark
                                        // for an empty text, a backslash followed by n that must
                                        // not become a line break, and real breaks that must not
                                        // split the single line a text is given. Blanks and tabs
                                        // must not be trimmed away either.
                                        c.descriptions = {"***",
                                                          "\\n is not a break",
                                                          "\n\nleading breaks",
                                                          "tab\there",
                                                          "   ",
                                                          "ends in a break\n",
                                                          "C:\\cams\\x",
                                                          std::string(1500, 'd')};
                                        return c;
                                    }},
                      RoundTripCase{"fifty-thou set A",
                                    [] {
                                        // Both sets use the other method than MakeCam's defaults,
                                        // so the event limits have to follow each set's own method
                                        // line.
                                        return MakeCam({.a = {kFiftyThou, -25, -10, 105, 50},
                                                        .b = {kSeatToSeat, -10, 0, 125, -15}});
                                    }}),
    test::WhatName());

TEST(CamFile, AnUnsetChoiceStaysUnset) {
    CCam original = MakeCam();
    original.camshaftType.ClearValue();
    CCam read = MakeCam();  // has a type before reading
    ASSERT_EQ(ReadCamError(CamRecordText(original), read), 0);
    EXPECT_FALSE(read.camshaftType.HasValue());
    std::uint16_t code = 0;
    EXPECT_FALSE(read.Validate(code));
    // Reading accepts a record without a camshaft type; Validate is the step that refuses it, with
    // 27.
    EXPECT_EQ(code, 27);
}

TEST(CamFile, OlderFilesWriteAnUnsetChoiceWithANumber) {
    // The no-name line followed by a number, as older versions wrote a
    // cam without type or without a second method.
    std::vector<std::string> lines =
        Lines(CamRecordText(MakeCam({.b = {kFiftyThou, -20, -5, 100, -20}})));
    lines[2] = "*** No Value ***";
    lines[3] = "1";
    lines[17] = "*** No Value ***";
    lines[18] = "2";
    CCam read;
    ASSERT_EQ(ReadCamError(Join(lines), read), 0);
    EXPECT_FALSE(read.camshaftType.HasValue());
    EXPECT_FALSE(read.timingMethodB.HasValue());
    EXPECT_FLOAT_EQ(read.ivoB.GetValue(), -20.0f);
    std::uint16_t code = 0;
    EXPECT_FALSE(read.Validate(code));
    EXPECT_EQ(code, 27);
}

TEST(CamFile, EventsOfASetWithoutMethodOpenAgain) {
    // Set B lost its method but keeps 0.050-inch events that the
    // seat-to-seat limits would refuse.
    CCam original = MakeCam({.b = {kFiftyThou, -20, -5, 100, -20}});
    // Cleared only after the events were set, since they were entered under the 0.050-inch limits.
    original.timingMethodB.ClearValue();
    CCam read;
    ASSERT_EQ(ReadCamError(CamRecordText(original), read), 0);
    EXPECT_FALSE(read.timingMethodB.HasValue());
    EXPECT_FLOAT_EQ(read.ivoB.GetValue(), -20.0f);
    // With no method the lower IVO limit is -25, so the stored -20 fits. Limits left over from a
    // seat-to-seat set would refuse the record.
    EXPECT_FLOAT_EQ(read.ivoB.GetMin(), -25.0f);
    EXPECT_TRUE(read.evcB.HasValue());
}

// One line of a valid record replaced; the expected message and no change.
struct DamageCase {
    const char* what;
    int line;  // 0-based physical line
    const char* text;
    std::uint16_t message;
};

class CamDamagedLine : public ::testing::TestWithParam<DamageCase> {};

TEST_P(CamDamagedLine, IsRefusedAndTheCamKeepsItsContent) {
    const DamageCase& c = GetParam();
    // Set A is 0.050-inch here, where IVO ends at 50. The 60 in the table would pass under
    // seat-to-seat timing, which goes up to 80, so that case also checks which limits are in
    // force.
    CCam source = MakeCam({.a = {kFiftyThou, 10, 40, 50, 5}, .b = {kSeatToSeat, 30, 62, 73, 28}});
    std::vector<std::string> lines = Lines(CamRecordText(source));
    lines[c.line] = c.text;
    // The target differs from the source, so lines taken over before the damaged one was reached
    // would show up in the text comparison.
    CCam target = MakeFullCam();
    const std::string before = CamRecordText(target);
    EXPECT_EQ(ReadCamError(Join(lines), target), c.message);
    EXPECT_EQ(CamRecordText(target), before);
}

// Three messages are told apart: 50 for a header the reader does not take, 45 for a line that does
// not parse, and 47 for one that parses but breaks a limit. So "inf" gives 47 and "0.1x" gives 45.
// A mark of 0 does not exempt a number from its limits, and "3.00" is refused although it equals
// 3.0 as a number.
INSTANTIATE_TEST_SUITE_P(
    Table, CamDamagedLine,
    ::testing::Values(DamageCase{"legacy header on a current record", 0, "4.2", 50},
                      DamageCase{"unknown header", 0, "3.00", 50},
                      DamageCase{"units 2", 1, "2", 47},
                      DamageCase{"units not a number", 1, "metric", 45},
                      DamageCase{"type number out of range", 3, "29", 47},
                      DamageCase{"method 3", 7, "3", 47},
                      // Set A is 0.050-inch: its limits apply before the events are read.
                      DamageCase{"IVO 60 under 0.050-inch", 13, "1 60.000000", 47},
                      DamageCase{"unmarked value out of range", 13, "0 60.000000", 47},
                      DamageCase{"lift 2 in", 10, "1 2.000000", 47},
                      DamageCase{"number record with one item", 11, "1", 45},
                      DamageCase{"ramp rate 7", 23, "1 7.000000", 47},
                      DamageCase{"flag not a number", 24, "yes", 45},
                      DamageCase{"profile not a number", 40, "0.1x", 45},
                      DamageCase{"profile infinite", 41, "inf", 47},
                      DamageCase{"profile far below the base circle", 42, "-3.7e24", 47},
                      DamageCase{"profile below the base circle", 43, "-0.010000", 47},
                      DamageCase{"profile beyond any cam's lift", 400, "5.7e32", 47},
                      DamageCase{"rocker ratio 3", 756, "1 3.000000", 47}),
    test::WhatName());

TEST(CamFile, HeaderMayCarryBlanksAroundIt) {
    for (const char* header : {"3.0   ", "  3.0", "\t3.0\t"}) {
        std::vector<std::string> lines = Lines(CamRecordText(MakeCam()));
        lines[0] = header;
        CCam cam;
        EXPECT_EQ(ReadCamError(Join(lines), cam), 0) << header;
    }
}

// --- legacy generations -------------------------------------------------------

TEST(CamLegacy, OldRecordsGiveSetBTheOtherMethod) {
    struct Case {
        const char* version;
        int methodA;
        int expectedB;
    };
    // These records hold set A only, so the reader gives set B the opposite method: seat-to-seat
    // in A makes B 0.050-inch, and the other way round.
    for (const Case& c :
         {Case{"3.06", kSeatToSeat, kFiftyThou}, Case{"3.05", kFiftyThou, kSeatToSeat},
          Case{"3.10", kSeatToSeat, kFiftyThou}}) {
        CCam source = MakeCam({.a = {c.methodA, 10, 40, 50, 5}});
        // The target starts with seat-to-seat in both sets and a text of its own, which shows what
        // the reader replaces and what it leaves alone.
        CCam target =
            MakeCam({.a = {kSeatToSeat, 30, 62, 73, 28}, .b = {kSeatToSeat, 70, 90, 110, 60}});
        target.descriptions[1] = "kept";
        CTextReader r(LegacyCamText(source, c.version, true));
        target.ReadLegacyCamRecordSingleAdvance(r);
        EXPECT_EQ(target.timingMethodA.GetValue(), c.methodA) << c.version;
        EXPECT_EQ(target.timingMethodB.GetValue(), c.expectedB) << c.version;
        // The limits have to move together with the method: IVO goes up to 50 at 0.050-inch and up
        // to 80 seat-to-seat.
        EXPECT_FLOAT_EQ(target.ivoB.GetMax(), c.expectedB == kFiftyThou ? 50.0f : 80.0f);
        EXPECT_EQ(target.descriptions[1], "kept");
        EXPECT_FLOAT_EQ(target.ivcA.GetValue(), 40.0f);
    }
}

TEST(CamLegacy, NewerRecordsHoldBothSetsAndTheirTextsAsWritten) {
    CCam source = MakeCam({.intakeAdvance = 3.0f, .exhaustAdvance = -1.0f, .rampRate = 4.5f});
    // The path contains a backslash followed by n, which a reader that undoes escapes would turn
    // into a line break.
    source.descriptions[4] = "C:\\new maker";  // older versions wrote no escapes
    source.autoRampRate = true;
    for (bool bSingle : {true, false}) {
        CCam target;
        target.intakeLash.SetValue(0.02f);
        CTextReader r(LegacyCamText(source, "4.2", bSingle));
        if (bSingle) target.ReadLegacyCamRecordSingleAdvance(r);
        else target.ReadLegacyCamRecord(r);
        EXPECT_EQ(target.descriptions[4], "C:\\new maker");
        EXPECT_FLOAT_EQ(target.ivoB.GetValue(), 0.0f);
        EXPECT_EQ(target.timingMethodB.GetValue(), kFiftyThou);
        EXPECT_FLOAT_EQ(target.rampRate.GetValue(), 4.5f);
        EXPECT_TRUE(target.autoRampRate);
        EXPECT_FLOAT_EQ(target.intakeAdvance.GetValue(), 3.0f);
        // With one advance line the exhaust side takes the intake's 3; with two it keeps its own
        // -1.
        EXPECT_FLOAT_EQ(target.exhaustAdvance.GetValue(), bSingle ? 3.0f : -1.0f);
        EXPECT_FLOAT_EQ(target.intakeLash.GetValue(), 0.02f);  // legacy records hold no lash
        // Nothing may be left over: a reader that expected the other layout would be one line off
        // here.
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(CamLegacy, HeadersAreCheckedPerGeneration) {
    CCam cam;
    CTextReader current(CamRecordText(MakeCam()));
    // Caught by hand rather than with EXPECT_THROW because the message number matters too.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        cam.ReadLegacyCamRecord(current);
        ADD_FAILURE() << "a current record read as a legacy one";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetMessageNumber(), 50);
    }
    std::vector<std::string> lines = Lines(LegacyCamText(MakeCam(), "4.2", true));
    // Only the header is changed, so the refusal must come from the version and not from the rest
    // of the record.
    lines[0] = "4.12";
    CTextReader unknown(Join(lines));
    try {
        cam.ReadLegacyCamRecordSingleAdvance(unknown);
        ADD_FAILURE() << "unknown version accepted";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetMessageNumber(), 50);
    }
}

// --- camshaft records ---------------------------------------------------------

TEST(CamshaftFile, RecordRoundTripsInsideOtherLines) {
    const CCamshaft original = MakeCamshaft();
    CTextWriter w;
    w.WriteLine("before");
    original.Write(w);
    w.WriteLine("after");
    // One line before, four camshaft lines (header, valve timing flag, activation rpm, automatic
    // flag), two cam records and one line after: 1528 in all.
    EXPECT_EQ(Lines(w.Text()).size(), 1u + 4 + 2 * 761 + 1);

    CTextReader r(w.Text());
    EXPECT_EQ(r.ReadLineOrThrow(), "before");
    CCamshaft read;
    read.Read(r);
    // Read has to stop right behind its own last line, so that a record can sit in the middle of a
    // larger file.
    EXPECT_EQ(r.ReadLineOrThrow(), "after");
    ExpectSameCamshaft(read, original);
}

TEST(CamshaftFile, OlderHeadersWithCurrentCamsAreRead) {
    // 4.11 also heads legacy camshafts in a test below, so that header alone does not tell which
    // generation the cams inside belong to.
    for (const char* header : {"4.11", "4.10"}) {
        std::vector<std::string> lines = Lines(CamshaftRecordText(MakeCamshaft()));
        lines[0] = header;
        CCamshaft read;
        CTextReader r(Join(lines));
        read.ReadCamshaftRecord(r);
        EXPECT_TRUE(read.variableValveTiming) << header;
    }
    std::vector<std::string> lines = Lines(CamshaftRecordText(MakeCamshaft()));
    // 4.2 is a legacy camshaft header, so this reader refuses it even though the cams that follow
    // are current ones.
    lines[0] = "4.2";
    CCamshaft read;
    CTextReader r(Join(lines));
    EXPECT_THROW(read.ReadCamshaftRecord(r), CFileException);
}

TEST(CamshaftFile, ActivationRpmOutsideItsLimitsIsRefused) {
    // The limits are 2500 and 7500, both allowed: 2499 is just under the lower one and 9000 well
    // over the upper one.
    for (const char* line : {"1 9000.000000", "1 2499.000000"}) {
        std::vector<std::string> lines = Lines(CamshaftRecordText(MakeCamshaft()));
        lines[2] = line;
        CCamshaft read;
        const std::string before = CamshaftRecordText(read);
        CTextReader r(Join(lines));
        try {
            read.ReadCamshaftRecord(r);
            ADD_FAILURE() << line;
        } catch (const CFileException& e) {
            EXPECT_EQ(e.GetMessageNumber(), 47) << line;
        }
        // The flag on the line before the rpm has been read by the time the rpm fails, and it must
        // not have reached the object.
        EXPECT_EQ(CamshaftRecordText(read), before) << line;
    }
}

// The record's limits decide, not the steps of the lists that pick it: a
// value between the steps reads and writes back as it stands.
TEST(CamshaftFile, ActivationRpmBetweenTheListStepsReads) {
    const struct {
        const char* line;
        bool bValue;
        float fRpm;
    } cases[] = {
        {"1 5250.000000", true, 5250.0f},
        {"1 2500.500000", true, 2500.5f},
        {"1 7500.000000", true, 7500.0f},
        {"0 5250.000000", false, 5250.0f},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = Lines(CamshaftRecordText(MakeCamshaft()));
        lines[2] = c.line;
        CCamshaft read;
        CTextReader r(Join(lines));
        ASSERT_NO_THROW(read.ReadCamshaftRecord(r)) << c.line;
        EXPECT_EQ(read.activationRpm.IsValid(), c.bValue) << c.line;
        EXPECT_FLOAT_EQ(read.activationRpm.GetValue(), c.fRpm) << c.line;
        // The written line has to match the input, including the 0 mark with its 5250, so an unset
        // value keeps its number through a load and save.
        EXPECT_EQ(Lines(CamshaftRecordText(read))[2], c.line);
    }
}

TEST(CamshaftFile, LegacyCamshaftsReadEitherAdvanceLayout) {
    CCamshaft source = MakeCamshaft();
    // Differs from the intake advance of 4, so the two layouts give different exhaust results
    // below.
    source.lowSpeedCam.exhaustAdvance.SetValue(-3.0f);
    for (bool bSingle : {false, true}) {
        CCamshaft read;
        CTextReader r(LegacyCamshaftText(source, "4.11", bSingle));
        // The reader is not told which advance layout it gets and has to work that out from the
        // text. A wrong choice would shift the lines of each cam by one, which the end check and
        // the high speed values would reveal.
        read.ReadLegacyCamshaftRecord(r);
        EXPECT_TRUE(r.AtEnd()) << bSingle;
        EXPECT_TRUE(read.variableValveTiming);
        EXPECT_FLOAT_EQ(read.activationRpm.GetValue(), 6500.0f);
        EXPECT_FLOAT_EQ(read.lowSpeedCam.exhaustAdvance.GetValue(), bSingle ? 4.0f : -3.0f);
        EXPECT_FLOAT_EQ(read.highSpeedCam.ivoA.GetValue(), 12.0f);
        EXPECT_EQ(read.highSpeedCam.timingMethodA.GetValue(), kFiftyThou);
        EXPECT_EQ(read.highSpeedCam.camshaftType.GetText(), "Custom high lobe");
    }
}

// --- files ----------------------------------------------------------------------

class RecordingSink : public MessageSink {
public:
    int Show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        return IDOK;
    }
    std::vector<MessageBoxRequest> shown;
};

TEST(CamFiles, ASavedCamOpensWhereverACamFileIsAccepted) {
    TempDir dir;
    CCam cam = MakeFullCam();
    cam.modified = true;
    // Starts at 1 so that the check for 0 proves a successful save resets it.
    std::uint16_t message = 1;
    ASSERT_TRUE(cam.SaveCamFile(dir / "street.cam", message));
    EXPECT_EQ(message, 0);
    EXPECT_FALSE(cam.modified);

    CCam asCam;
    ASSERT_TRUE(asCam.LoadCamFile(dir / "street.cam", message));
    ExpectSameCam(asCam, cam);

    // Starts fully filled: loading a single cam has to switch variable valve timing off and empty
    // the high speed cam, not just replace the low speed one.
    CCamshaft shaft = MakeCamshaft();
    ASSERT_TRUE(shaft.LoadLegacyCamFile(dir / "street.cam", message)) << message;
    ExpectSameCam(shaft.lowSpeedCam, cam);
    EXPECT_FALSE(shaft.variableValveTiming);
    EXPECT_FALSE(shaft.highSpeedCam.camshaftType.HasValue());

    CCamshaft byExtension;
    // The same bytes under an upper-case name: the extension is matched without regard to case.
    WriteRaw(dir / "UPPER.CAM", ReadFileBytes(dir / "street.cam"));
    ASSERT_TRUE(byExtension.LoadByExtension(dir / "UPPER.CAM", message));
    ExpectSameCam(byExtension.lowSpeedCam, cam);
}

TEST(CamFiles, AnOldCamFileOpensInBothPlaces) {
    TempDir dir;
    const CCam source = MakeCam({.intakeAdvance = 2.0f});
    // A single-advance record, so the exhaust advance checked below can only come from the
    // intake's 2.
    WriteRaw(dir / "old.cam", LegacyCamText(source, "4.05", true));
    std::uint16_t message = 0;
    CCam cam;
    ASSERT_TRUE(cam.LoadCamFile(dir / "old.cam", message)) << message;
    EXPECT_FLOAT_EQ(cam.exhaustAdvance.GetValue(), 2.0f);
    CCamshaft shaft;
    ASSERT_TRUE(shaft.LoadLegacyCamFile(dir / "old.cam", message)) << message;
    EXPECT_FLOAT_EQ(shaft.lowSpeedCam.ivoA.GetValue(), 30.0f);
}

TEST(CamFiles, CamshaftFilesByExtension) {
    TempDir dir;
    const CCamshaft source = MakeCamshaft();
    ASSERT_TRUE(source.SaveCamshaftFile(dir / "pair.kcm"));
    WriteRaw(dir / "pair.VCM", LegacyCamshaftText(source, "4.2", false));
    WriteRaw(dir / "notes.txt", "3.0\n");
    std::uint16_t message = 0;
    CCamshaft kcm;
    ASSERT_TRUE(kcm.LoadByExtension(dir / "pair.kcm", message));
    ExpectSameCamshaft(kcm, source);
    CCamshaft vcm;
    ASSERT_TRUE(vcm.LoadByExtension(dir / "pair.VCM", message)) << message;
    EXPECT_EQ(vcm.highSpeedCam.camshaftType.GetText(), "Custom high lobe");
    CCamshaft other = source;
    // The extension decides, not the content: the text begins with a valid cam header and is still
    // turned down. Message 0 with a false result means there is nothing to report.
    EXPECT_FALSE(other.LoadByExtension(dir / "notes.txt", message));
    EXPECT_EQ(message, 0);
    ExpectSameCamshaft(other, source);
}

TEST(CamFiles, FailuresAreShownOnceAndChangeNothing) {
    TempDir dir;
    const std::string text = CamshaftRecordText(MakeCamshaft());
    WriteRaw(dir / "cut.kcm", text.substr(0, text.size() / 2));
    // The length is given because the text contains a NUL, where the string would otherwise end:
    // four characters, the NUL and two control bytes make 7.
    WriteRaw(dir / "binary.kcm", std::string("3.0\n\0\x01\x02", 7));

    RecordingSink sink;
    // The loads below have no message parameter and report through the sink, one request for each
    // failure in the order of the calls.
    MessageSink* previous = SetMessageSink(&sink);
    CCamshaft shaft = MakeCamshaft();
    const std::string before = CamshaftRecordText(shaft);
    EXPECT_FALSE(shaft.LoadCamshaftFile(dir / "cut.kcm"));
    EXPECT_FALSE(shaft.LoadCamshaftFile(dir / "binary.kcm"));
    EXPECT_FALSE(shaft.LoadCamshaftFile(dir / "missing.kcm"));
    EXPECT_FALSE(shaft.LoadLegacyCamshaftFile(dir / "cut.kcm"));  // "3.0" is no legacy header
    // Restored before the checks: a failing ASSERT leaves the test at once, and the global pointer
    // would then refer to a sink that no longer exists.
    SetMessageSink(previous);

    EXPECT_EQ(CamshaftRecordText(shaft), before);
    ASSERT_EQ(sink.shown.size(), 4u);
    EXPECT_NE(sink.shown[0].text.find("Unable to Read"), std::string::npos);
    // A file with NUL bytes is no cam file at all: a file of another kind.
    EXPECT_EQ(sink.shown[1].number, 50);
    EXPECT_NE(sink.shown[2].text.find("Unable to Open"), std::string::npos);
    EXPECT_NE(sink.shown[3].text.find("was not created"), std::string::npos);
}

TEST(CamFiles, AFailedSaveIsReportedAndTheCamStaysModified) {
    TempDir dir;
    CCam cam = MakeCam();
    ASSERT_TRUE(cam.SaveCamFile(dir / "keep.cam"));
    // Taken before the failing save, so the last check can show that the earlier file was left
    // untouched.
    const std::string old = ReadFileBytes(dir / "keep.cam");
    std::uint16_t message = 0;
    cam.modified = true;
    EXPECT_FALSE(cam.SaveCamFile(dir / "no such folder" / "x.cam", message));
    EXPECT_NE(message, 0);
    EXPECT_TRUE(cam.modified);
    // On disk: CR LF line ends, the same lines.
    EXPECT_NE(old.find("3.0\r\n"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dir / "keep.cam"), old);
}

TEST(CamFiles, NumbersIgnoreTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = old ? old : "C";
    // Both locales write a decimal comma. setlocale returns null and changes nothing when a locale
    // is not installed, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    const CCam original = MakeFullCam();
    const std::string text = CamRecordText(original);
    CCam read;
    const std::uint16_t message = ReadCamError(text, read);
    // Writing and reading both ran under the comma locale. It is put back before the first check
    // so that later tests do not inherit it.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(message, 0);
    // A writer that followed the locale would give "1 0,500000" here. The text is checked as well
    // because a reader and writer that both used the comma would still agree with each other.
    EXPECT_NE(text.find("1 0.500000"), std::string::npos);
    ExpectSameCam(read, original);
}

}  // namespace
}  // namespace kst
