// The foreign cam readers on files written from field tables: what each
// format's fields turn into, the extension dispatch, and every reader on
// truncated and garbled copies of its fixtures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/TempPath.h"
#include "cam/CamImportPrint.h"
#include "cam/ImportCam.h"
#include "cam/tests/CamImportFixtures.h"

namespace kst {
namespace {

using test::LiftTable;
using test::RampLobe;

CamImportResult Read(CamImportFormat format, const std::string& bytes) {
    return ReadCamImport(format, bytes);
}

// A lobe table turned so that its peak is at `peak` instead of 180.
LiftTable Shifted(const LiftTable& t, int by) {
    LiftTable s{};
    for (int i = 0; i < 360; ++i)
        s[static_cast<std::size_t>(((i + by) % 360 + 360) % 360)] = t[static_cast<std::size_t>(i)];
    return s;
}

void ExpectTable(const LiftTable& expected, const std::array<float, 360>& got, float tol = 1e-5f) {
    for (int i = 0; i < 360; ++i) {
        ASSERT_NEAR(expected[static_cast<std::size_t>(i)], got[static_cast<std::size_t>(i)], tol)
            << "index " << i;
    }
}

TEST(CamImportFormat, ExtensionPicksTheReaderInAnyCase) {
    const struct {
        const char* name;
        CamImportFormat format;
    } kCases[] = {
        {"a.cpp", CamImportFormat::CamProPlus}, {"a.CPP", CamImportFormat::CamProPlus},
        {"a.p01", CamImportFormat::CamPro},     {"a.PRO", CamImportFormat::CamPro},
        {"a.p", CamImportFormat::CamPro},       {"a.s96", CamImportFormat::S96},
        {"a.S96", CamImportFormat::S96},        {"TEST.C01", CamImportFormat::CamDoctor},
        {"a.c5", CamImportFormat::CamDoctor},   {"a.c10", CamImportFormat::CamDoctor},
        {"a.c0", CamImportFormat::None},        {"a.c00", CamImportFormat::None},
        {"a.cam", CamImportFormat::None},       {"a.c", CamImportFormat::None},
        {"a.c1x", CamImportFormat::None},       {"a.kcm", CamImportFormat::None},
        {"noextension", CamImportFormat::None}, {"dir.p01/file", CamImportFormat::None},
    };
    for (const auto& c : kCases) EXPECT_EQ(c.format, CamImportFormatOf(c.name)) << c.name;
    EXPECT_EQ(cam_import::kNotACamFile, Read(CamImportFormat::None, "x").code);
}

// --- Cam Doctor ------------------------------------------------------------------

TEST(CamDoctorReader, ReadsBothColumnsWithAndWithoutHeaderInInchesAndMillimetres) {
    test::CamDoctorFields f;
    f.intake = Shifted(RampLobe(110, 180, 250, 0.42f), -60);  // peak at 120
    f.exhaust = RampLobe(100, 170, 240, 0.40f);
    const struct {
        bool header, mm;
        const char* lineEnd;
    } kCases[] = {
        {true, false, "\r\n"}, {true, true, "\r\n"}, {false, false, "\r\n"}, {false, false, "\n"}};
    for (const auto& c : kCases) {
        f.header = c.header;
        f.millimetres = c.mm;
        f.lineEnd = c.lineEnd;
        const CamImportResult r = Read(CamImportFormat::CamDoctor, test::CamDoctorFile(f));
        ASSERT_EQ(0, r.code) << c.header << c.mm;
        ASSERT_EQ(2u, r.lobes.size());
        EXPECT_EQ("Intake", r.lobes[0].name);
        EXPECT_EQ("Exhaust", r.lobes[1].name);
        const float tol = c.mm ? 2e-5f : 1e-5f;
        // Every table is turned to put its peak at 180.
        ExpectTable(RampLobe(110, 180, 250, 0.42f), r.lobes[0].lift, tol);
        ExpectTable(Shifted(RampLobe(100, 170, 240, 0.40f), 10), r.lobes[1].lift, tol);
        EXPECT_NEAR(0.42f, r.lobes[0].maxLobeLift, tol);
        EXPECT_NEAR(0.40f, r.lobes[1].maxLobeLift, tol);
        EXPECT_FLOAT_EQ(1.0f, r.lobes[0].baseCircle);
        EXPECT_FLOAT_EQ(0.03f, r.lobes[0].lash);
        EXPECT_FLOAT_EQ(1.5f, r.lobes[0].rockerRatio);
    }
}

TEST(CamDoctorReader, AFileThatEndsEarlyOrHasNoRowsIsRefused) {
    test::CamDoctorFields f;
    f.intake = RampLobe(110, 180, 250, 0.4f);
    f.exhaust = f.intake;
    const std::string whole = test::CamDoctorFile(f);
    // Cut inside row 200 of 360.
    const std::size_t row200 = whole.find("\r\n", whole.size() * 200 / 376);
    for (const std::string& bytes :
         {whole.substr(0, row200), std::string("1\r\n2\r\n"), std::string("")}) {
        const CamImportResult r = Read(CamImportFormat::CamDoctor, bytes);
        EXPECT_EQ(cam_import::kUnreadable, r.code);
        EXPECT_TRUE(r.lobes.empty());
    }
    // A last row without its line end still reads.
    EXPECT_EQ(0, Read(CamImportFormat::CamDoctor, whole.substr(0, whole.size() - 2)).code);
}

TEST(CamDoctorReader, NumberTokensStopAt255Characters) {
    // A 300-digit run is two tokens: the first 255 digits (a number far too
    // big for a lift, refused) — never a read past the token limit.
    std::string s = "Title\r\n" + std::string(300, '1') + " 0\r\n";
    EXPECT_EQ(cam_import::kUnreadable, Read(CamImportFormat::CamDoctor, s).code);
}

// --- Cam Pro -------------------------------------------------------------------

TEST(CamProReader, EveryVersionWithAndWithoutMarker) {
    // Marker bytes the fixture writes: 01 00 'A' 00.
    const float kVersions[] = {1.01f, 1.02f, 1.20f, 1.21f, 1.22f, 1.23f, 100.1f, 100.22f, 100.23f};
    for (float version : kVersions) {
        for (bool marker : {false, true}) {
            test::CamProFields f;
            f.version = version;
            f.marker = marker;
            f.lobes[0] = RampLobe(110, 180, 250, 0.45f);
            f.lobes[1] = RampLobe(105, 180, 255, 0.43f);
            f.start[0] = -30.0f;  // value i goes to index i + 30
            f.start[1] = 12.7f;   // to index i - 12
            const bool fixed = version > 1.02f;
            f.count[0] = fixed ? 0 : 7;
            f.count[1] = fixed ? 0 : 3;
            f.baseLift[0] = 0.004f;
            f.baseLift[1] = 0.006f;
            const bool corrected = version > 1.01f && version != 1.20f;
            const CamImportResult r = Read(CamImportFormat::CamPro, test::CamProFile(f));
            ASSERT_EQ(0, r.code) << version << " marker " << marker;
            ASSERT_EQ(2u, r.lobes.size());
            EXPECT_EQ("Intake", r.lobes[0].name);
            EXPECT_EQ("Exhaust", r.lobes[1].name);
            EXPECT_EQ("TEST GRIND 280", r.lobes[0].description);
            EXPECT_EQ(r.lobes[0].description, r.lobes[1].description);
            // The end offsets are absolute: the 1.x versions place their base
            // lift behind the data only without the marker, 100.x only with
            // it. Other combinations read, but their base lift lands inside
            // the lifts.
            const bool bLayoutMatches = version < 100.0f ? !marker : marker;
            if (corrected && !bLayoutMatches) continue;
            for (int k = 0; k < 2; ++k) {
                LiftTable expected = f.lobes[k];
                if (!corrected) {
                    // The base lift stays in the values.
                    for (float& v : expected) v += f.baseLift[k];
                }
                ExpectTable(expected, r.lobes[static_cast<std::size_t>(k)].lift, 2e-6f);
            }
        }
    }
}

// The marker as files hold it (bytes that are not text) and as a dump
// writes it (literal dots) reads alike; a description that only starts with
// such a letter is no marker.
TEST(CamProReader, MarkerOfEitherFormAndLookalikeDescriptions) {
    const struct {
        const char* what;
        bool marker;
        std::string bytes;
        char letter;
        std::string description;
    } cases[] = {
        {"binary A", true, std::string("\x01\0\0\0", 4), 'A', "TEST GRIND 280"},
        {"dots A", true, "....", 'A', "TEST GRIND 280"},
        {"dots B", true, "....", 'B', "TEST GRIND 280"},
        {"text around B", true, "x1?z", 'B', "TEST GRIND 280"},
        {"no marker, ..A. text", false, "", 'A', "..A. GRIND 280"},
        {"no marker, ..B text", false, "", 'A', "XXB GRIND"},
    };
    for (const auto& c : cases) {
        for (float version : {1.01f, 1.20f}) {  // short and fixed layouts
            test::CamProFields f;
            f.version = version;
            f.marker = c.marker;
            f.markerBytes = c.bytes;
            f.markerLetter = c.letter;
            f.description = c.description;
            f.lobes[0] = RampLobe(110, 180, 250, 0.45f);
            f.lobes[1] = RampLobe(105, 180, 255, 0.43f);
            f.count[0] = version > 1.02f ? 0 : 7;
            const CamImportResult r = Read(CamImportFormat::CamPro, test::CamProFile(f));
            ASSERT_EQ(0, r.code) << c.what << " " << version;
            ASSERT_EQ(2u, r.lobes.size());
            EXPECT_EQ(c.description, r.lobes[0].description) << c.what;
            ExpectTable(f.lobes[1], r.lobes[1].lift, 2e-6f);
        }
    }
}

TEST(CamProReader, UnknownVersionsCountsAndAnglesAreRefused) {
    test::CamProFields f;
    f.lobes[0] = RampLobe(110, 180, 250, 0.45f);
    f.lobes[1] = f.lobes[0];
    std::string good = test::CamProFile(f);
    ASSERT_EQ(0, Read(CamImportFormat::CamPro, good).code);
    auto with = [&](std::size_t at, float v) {
        std::string b = good;
        test::PutSingle(b, at, v);
        return b;
    };
    const std::size_t base = 960;
    const std::vector<std::string> bad = {
        with(base, 1.10f),                // no such version
        with(base, NAN),                  //
        with(base + 4, NAN),              // N1
        with(base + 4, -1.0f),            //
        with(base + 4, 3.0e9f),           // far beyond the file
        with(base + 8, INFINITY),         // start angle S
        with(base + 8, 1.0e6f),           //
        with(base + 1464, NAN),           // N2
        with(base + 1464 + 20, NAN),      // a lift value
        good.substr(0, good.size() - 1),  // the base lift cut off
        good.substr(0, base + 2),         //
        std::string(),                    //
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const CamImportResult r = Read(CamImportFormat::CamPro, bad[i]);
        EXPECT_EQ(cam_import::kUnreadable, r.code) << "case " << i;
        EXPECT_TRUE(r.lobes.empty());
    }
}

// --- Cam Pro Plus ------------------------------------------------------------------

test::CamProPlusFields ThreeLobes(char letter) {
    test::CamProPlusFields f;
    f.letter = letter;
    test::CamProPlusLobe a;
    a.lift = RampLobe(110, 180, 250, 0.44f);
    a.open = 30;
    a.close = 70;
    a.centerline = 106.0f;
    a.halfCenterline = 55.0f;
    test::CamProPlusLobe b = a;
    b.kind = 0;
    b.open = 70;
    b.close = 30;
    b.baseLift = 0.01f;
    test::CamProPlusLobe c = a;
    c.shaft = 2;
    c.centerline = 104.0f;
    c.baseLift = 2.0f;  // out of range: taken as 0
    f.lobes = {a, b, c};
    return f;
}

TEST(CamProPlusReader, EveryLayoutReadsNamesCentrelinesAndBaseLift) {
    for (char letter : {'B', 'C', 'D', 'E', 'F'}) {
        const test::CamProPlusFields f = ThreeLobes(letter);
        test::CamProPlusFields g = f;
        if (letter == 'F') g.slotCount = 5;  // spare descriptor slots before the lifts
        const std::string bytes = test::CamProPlusFile(g);
        const CamImportResult r = Read(CamImportFormat::CamProPlus, bytes);
        ASSERT_EQ(0, r.code) << letter;
        ASSERT_EQ(3u, r.lobes.size());
        // 26-byte descriptors have no centreline: twice the half-centreline.
        // A 30-byte descriptor's centreline at +28 ends 2 bytes into the
        // next descriptor, so only the last one reads as written.
        const bool thirty = letter >= 'D';
        if (!thirty) {
            EXPECT_EQ("Shaft: 1 , Intake , CL: 110.00, O:  30, C:  70", r.lobes[0].name) << letter;
            EXPECT_EQ("Shaft: 1 , Exhaust , CL: 110.00, O:  70, C:  30", r.lobes[1].name);
        } else {
            EXPECT_EQ(0u, r.lobes[0].name.rfind("Shaft: 1 , Intake , CL: ", 0)) << r.lobes[0].name;
            EXPECT_EQ(0u, r.lobes[1].name.rfind("Shaft: 1 , Exhaust , CL: ", 0)) << r.lobes[1].name;
        }
        EXPECT_EQ(thirty ? "Shaft: 2 , Intake , CL: 104.00, O:  30, C:  70"
                         : "Shaft: 2 , Intake , CL: 110.00, O:  30, C:  70",
                  r.lobes[2].name);
        EXPECT_EQ("TEST GRIND SET", r.lobes[2].description);
        LiftTable expected = RampLobe(110, 180, 250, 0.44f);
        expected[0] = 0.0f;
        expected[359] = 0.0f;
        for (const CamLobe& lobe : r.lobes) ExpectTable(expected, lobe.lift, 2e-6f);
        EXPECT_NEAR(0.44f, r.lobes[1].maxLobeLift, 1e-6f);
    }
}

TEST(CamProPlusReader, ACentrelineOutsideAHalfTurnIsTwiceTheHalfCentreline) {
    test::CamProPlusFields f = ThreeLobes('E');
    f.lobes.resize(1);
    f.lobes[0].centerline = 500.0f;
    const CamImportResult r = Read(CamImportFormat::CamProPlus, test::CamProPlusFile(f));
    ASSERT_EQ(0, r.code);
    EXPECT_EQ("Shaft: 1 , Intake , CL: 110.00, O:  30, C:  70", r.lobes[0].name);
}

TEST(CamProPlusReader, DamagedHeadersAreRefusedWith222) {
    const std::string good = test::CamProPlusFile(ThreeLobes('D'));
    ASSERT_EQ(0, Read(CamImportFormat::CamProPlus, good).code);
    auto edited = [&](auto change) {
        std::string b = good;
        change(b);
        return b;
    };
    const std::size_t countAt = test::CamProPlusCountAt('D');
    const std::vector<std::string> bad = {
        good.substr(0, 1861),
        edited([](std::string& b) { b[5] = '4'; }),  // "C2Dat4"
        edited([](std::string& b) { b[7] = 'A'; }),
        edited([](std::string& b) { b[7] = '\xC4'; }),
        edited([&](std::string& b) { test::PutInt16(b, countAt, 0); }),
        edited([&](std::string& b) { test::PutInt16(b, countAt, 97); }),
        edited([&](std::string& b) { test::PutInt16(b, countAt, -3); }),
        edited([&](std::string& b) { test::PutInt16(b, countAt + 2, -1); }),  // negative slots
        edited(
            [&](std::string& b) { test::PutInt16(b, countAt + 2, 32767); }),  // far beyond the file
        edited(
            [&](std::string& b) { test::PutSingle(b, countAt + 4 + 3 * 30 + 8, NAN); }),  // a lift
        good.substr(0, good.size() - 2880),  // the last lobe's lifts missing
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const CamImportResult r = Read(CamImportFormat::CamProPlus, bad[i]);
        EXPECT_EQ(cam_import::kInvalidCamProPlus, r.code) << "case " << i;
        EXPECT_TRUE(r.lobes.empty());
    }
    // A half-centreline that is not a number, where the name needs it.
    std::string b = test::CamProPlusFile(ThreeLobes('B'));
    test::PutSingle(b, test::CamProPlusCountAt('B') + 4 + 4, NAN);
    EXPECT_EQ(222, Read(CamImportFormat::CamProPlus, b).code);
    // A 'C' file needs 1878 bytes, an 'E' file 1910.
    EXPECT_EQ(222, Read(CamImportFormat::CamProPlus, edited([](std::string& file) {
                            file[7] = 'E';
                            file.resize(1909);
                        }))
                       .code);
}

// --- S96 --------------------------------------------------------------------------------

TEST(S96Reader, KeepsTheLast360LiftsWithThePeakAt180) {
    // 360 lifts with the peak at line 300: every lift is kept (the last 36
    // lines are not dropped) and turned to put the peak at 180.
    const LiftTable lobe = Shifted(RampLobe(110, 180, 250, 0.41f), 120);
    std::vector<float> lines(lobe.begin(), lobe.end());
    for (const auto& header :
         {std::vector<std::string>{}, std::vector<std::string>{"S96 lobe", "lift  angle"}}) {
        const CamImportResult r = Read(CamImportFormat::S96, test::S96File(lines, header));
        ASSERT_EQ(0, r.code);
        ASSERT_EQ(1u, r.lobes.size());
        EXPECT_EQ("Lobe1", r.lobes[0].name);
        EXPECT_EQ("S96 Lobe Data.", r.lobes[0].description);
        LiftTable expected = RampLobe(110, 180, 250, 0.41f);
        for (float& v : expected) {
            v = std::round(v * 1e5f) / 1e5f;  // as the file writes it
            v = v < 0.006f ? 0.0f : v;
        }
        expected[0] = 0.0f;
        ExpectTable(expected, r.lobes[0].lift, 1e-5f);
        EXPECT_NEAR(0.41f, r.lobes[0].maxLobeLift, 1e-5f);
    }
}

TEST(S96Reader, ShortLongAndFlatTopFiles) {
    // 100 lines: the table's first 260 entries are base circle before them.
    std::vector<float> few(100, 0.0f);
    for (int i = 0; i < 100; ++i)
        few[static_cast<std::size_t>(i)] = 0.3f - 0.005f * static_cast<float>(std::abs(i - 50));
    CamImportResult r = Read(CamImportFormat::S96, test::S96File(few));
    ASSERT_EQ(0, r.code);
    EXPECT_NEAR(0.3f, r.lobes[0].lift[180], 1e-6f);
    EXPECT_NEAR(0.3f - 0.005f * 40, r.lobes[0].lift[140], 1e-5f);
    // 500 lines: only the last 360 count.
    std::vector<float> many(500, 0.0f);
    many[20] = 0.9f;  // dropped with the first 140 lines
    many[400] = 0.35f;
    r = Read(CamImportFormat::S96, test::S96File(many));
    ASSERT_EQ(0, r.code);
    EXPECT_NEAR(0.35f, r.lobes[0].maxLobeLift, 1e-6f);
    EXPECT_NEAR(0.35f, r.lobes[0].lift[180], 1e-6f);
    // Equal peaks: the last one in the file goes to 180.
    std::vector<float> flat(360, 0.0f);
    flat[200] = 0.3f;
    flat[210] = 0.3f;
    flat[205] = 0.1f;
    r = Read(CamImportFormat::S96, test::S96File(flat));
    EXPECT_NEAR(0.1f, r.lobes[0].lift[175], 1e-6f);
    // Nothing that reads as a number: nothing to import.
    EXPECT_EQ(cam_import::kUnreadable, Read(CamImportFormat::S96, "lift\r\nangle\r\n").code);
    EXPECT_EQ(cam_import::kUnreadable, Read(CamImportFormat::S96, "").code);
}

TEST(CamImportPrint, OneCsvLineALobeOrTheMessageAndExitCode1) {
    const std::filesystem::path dir = test::UniqueTempPath("kst_camprint");
    std::filesystem::create_directories(dir);
    test::CamProPlusFields f = ThreeLobes('C');
    std::ofstream(dir / "set.CPP", std::ios::binary) << test::CamProPlusFile(f);
    std::ostringstream out;
    EXPECT_EQ(0, PrintCamImport(dir / "set.CPP", out));
    std::istringstream lines(out.str());
    std::string line;
    int nLines = 0;
    while (std::getline(lines, line)) {
        ++nLines;
        EXPECT_EQ(0u, line.find("\"Shaft: ")) << line;
        EXPECT_EQ(361, std::count(line.begin(), line.end(), ',') - 4)
            << line;  // 362 fields; 4 commas in the name
        EXPECT_NE(std::string::npos, line.find("\",0.440000,0.000000,")) << line;
    }
    EXPECT_EQ(3, nLines);
    std::ofstream(dir / "lobe.cam") << "1 2\r\n";
    std::ostringstream none;
    EXPECT_EQ(1, PrintCamImport(dir / "lobe.cam", none));
    EXPECT_EQ(1, PrintCamImport(dir / "missing.s96", none));
    EXPECT_TRUE(none.str().empty());
    std::filesystem::remove_all(dir);
}

// A lift no cam can have, anywhere in one lobe of any format, refuses the
// file with that format's failure code (the import shows 238, or 222 for
// Cam Pro Plus); lifts at the limits still read.
TEST(CamImportReaders, LiftsOutsideWhatACamCanHaveRefuseTheFile) {
    const struct {
        const char* what;
        float lift;  // written at one index of the intake lobe
        std::uint16_t code;
    } lifts[] = {
        {"huge", 5.7e32f, cam_import::kUnreadable},
        {"far below the base circle", -4.5e36f, cam_import::kUnreadable},
        {"just beyond the records' maximum", CamLobe::kMaxLift * 1.01f, cam_import::kUnreadable},
        {"at the records' maximum", CamLobe::kMaxLift, 0},
    };
    for (const auto& l : lifts) {
        SCOPED_TRACE(l.what);
        LiftTable lobe = RampLobe(110, 180, 250, 0.4f);
        lobe[200] = l.lift;
        test::CamDoctorFields d;
        d.intake = lobe;
        d.exhaust = RampLobe(100, 170, 240, 0.4f);
        EXPECT_EQ(Read(CamImportFormat::CamDoctor, test::CamDoctorFile(d)).code, l.code);

        test::CamProFields p;
        p.version = 1.01f;  // no base-lift correction to lift a negative value to 0
        p.lobes[0] = lobe;
        p.lobes[1] = d.exhaust;
        EXPECT_EQ(Read(CamImportFormat::CamPro, test::CamProFile(p)).code, l.code);

        std::vector<float> s96(lobe.begin(), lobe.end());
        // S96 reads lifts below 0.006 as 0: only a high one is damage there.
        const std::uint16_t s96Code = l.lift < 0.0f ? 0 : l.code;
        EXPECT_EQ(Read(CamImportFormat::S96, test::S96File(s96)).code, s96Code);

        // Cam Pro Plus lifts below its base lift read as 0, too.
        test::CamProPlusFields c = ThreeLobes('E');
        c.lobes[1].lift[200] = l.lift;
        const std::uint16_t cppCode =
            l.lift < 0.0f ? 0 : (l.code == 0 ? 0 : cam_import::kInvalidCamProPlus);
        const CamImportResult r = Read(CamImportFormat::CamProPlus, test::CamProPlusFile(c));
        EXPECT_EQ(r.code, cppCode);
        EXPECT_EQ(r.lobes.empty(), cppCode != 0);
    }
    // A Cam Pro single that is no number at all.
    test::CamProFields p;
    p.lobes[0] = RampLobe(110, 180, 250, 0.4f);
    p.lobes[0][10] = std::nanf("");
    EXPECT_EQ(Read(CamImportFormat::CamPro, test::CamProFile(p)).code, cam_import::kUnreadable);
}

// --- damaged copies of every fixture ------------------------------------------------------

std::vector<std::pair<CamImportFormat, std::string>> AllFixtures() {
    std::vector<std::pair<CamImportFormat, std::string>> all;
    test::CamDoctorFields d;
    d.intake = RampLobe(110, 180, 250, 0.4f);
    d.exhaust = RampLobe(100, 170, 240, 0.4f);
    all.emplace_back(CamImportFormat::CamDoctor, test::CamDoctorFile(d));
    d.header = false;
    all.emplace_back(CamImportFormat::CamDoctor, test::CamDoctorFile(d));
    for (float v : {1.01f, 1.02f, 1.21f, 1.23f, 100.23f}) {
        test::CamProFields p;
        p.version = v;
        p.marker = v > 100.0f;
        p.lobes[0] = d.intake;
        p.lobes[1] = d.exhaust;
        p.count[0] = v <= 1.02f ? 5 : 0;
        all.emplace_back(CamImportFormat::CamPro, test::CamProFile(p));
    }
    for (char letter : {'B', 'D', 'E'})
        all.emplace_back(CamImportFormat::CamProPlus, test::CamProPlusFile(ThreeLobes(letter)));
    all.emplace_back(CamImportFormat::S96,
                     test::S96File(std::vector<float>(d.intake.begin(), d.intake.end())));
    return all;
}

// A damaged file reads whole or not at all: the format's failure code and no
// lobe, or lobes whose lifts are all lifts a cam can have.
void ExpectWholeOrNothing(CamImportFormat format, const std::string& bytes, const char* what,
                          std::size_t n) {
    const CamImportResult r = Read(format, bytes);
    if (r.code != 0) {
        EXPECT_TRUE(r.code == cam_import::kUnreadable || r.code == cam_import::kInvalidCamProPlus)
            << what << n;
        EXPECT_TRUE(r.lobes.empty()) << what << n;
        return;
    }
    ASSERT_FALSE(r.lobes.empty()) << what << n;
    for (const CamLobe& lobe : r.lobes) {
        for (float v : lobe.lift) ASSERT_TRUE(v >= 0.0f && v <= CamLobe::kMaxLift) << what << n;
        EXPECT_EQ(lobe.lift[180], lobe.maxLobeLift) << what << n;
    }
}

TEST(CamImportReaders, TruncatedCopiesOfEveryFixture) {
    for (const auto& [format, bytes] : AllFixtures()) {
        // Every length near the ends and a stride through the middle.
        for (std::size_t n = 0; n < bytes.size(); n += (n < 64 || bytes.size() - n < 64) ? 1 : 7) {
            ExpectWholeOrNothing(format, bytes.substr(0, n), "cut at ", n);
        }
    }
}

TEST(CamImportReaders, GarbledCopiesOfEveryFixture) {
    std::mt19937 random(20261231u);
    for (const auto& [format, bytes] : AllFixtures()) {
        for (std::size_t run = 0; run < 300; ++run) {
            std::string b = bytes;
            const int nChanges = 1 + static_cast<int>(random() % 16);
            for (int i = 0; i < nChanges; ++i) {
                b[random() % b.size()] = static_cast<char>(random() & 0xFF);
            }
            ExpectWholeOrNothing(format, b, "run ", run);
        }
    }
}

}  // namespace
}  // namespace kst
