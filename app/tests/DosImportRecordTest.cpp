// The DOS engine record: every field at its offset, the translations into
// this program's terms, and cut or garbled records.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "app/DosRecord.h"
#include "app/ImportedEngine.h"
#include "app/tests/ImportFixtures.h"
#include "base/FileError.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/SpecUnits.h"

namespace kst {
namespace {

using importtest::DosRecordBuilder;

// Runs both stages, parsing and mapping, and returns the message number of the refusal, or 0 when
// the record is accepted. Another kind of exception is not caught and fails the test that called
// it.
std::uint16_t ParseError(const std::string& bytes) {
    try {
        (void)MapDosRecord(ParseDosEngineRecord(bytes));
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
    return 0;
}

// Each field gets a value no other field holds, so a field read from the
// wrong offset shows as a wrong value.
TEST(DosRecord, DecodesEveryFieldAtItsOffset) {
    DosRecordBuilder b;
    // The order of these names must match gotShorts below, and that of reals must match gotReals,
    // since values and fields are paired by index alone.
    const char* shorts[] = {"cycles",  "accuracy",      "start",         "finish",
                            "step",    "cylinders",     "exhaustStyle",  "headerPipes",
                            "carbs",   "throttle",      "fuel",          "table",
                            "lifters", "intake.valves", "exhaust.valves"};
    const char* reals[] = {"bore",
                           "stroke",
                           "rod",
                           "pin",
                           "cr",
                           "runner",
                           "runnerBegin",
                           "runnerMin",
                           "exhaustPort",
                           "header",
                           "headerInlet",
                           "headerExit",
                           "collector",
                           "collectorInlet",
                           "collectorExit",
                           "megaphone",
                           "megaphoneEnd",
                           "throttleBore",
                           "flow",
                           "drop",
                           "intake.diameter",
                           "intake.bench1",
                           "intake.bench2",
                           "intake.centerline",
                           "intake.lash",
                           "intake.rocker",
                           "intake.lift",
                           "intake.open",
                           "intake.close",
                           "exhaust.diameter",
                           "exhaust.bench1",
                           "exhaust.bench2",
                           "exhaust.centerline",
                           "exhaust.lash",
                           "exhaust.rocker",
                           "exhaust.lift",
                           "exhaust.open",
                           "exhaust.close"};
    // Gives -300, -307 and so on down to -398 for the fifteenth field. The values are negative, so
    // a field read as unsigned would show too.
    int n = 0;
    for (const char* f : shorts) b.Set(f, -300 - 7 * n++);
    // Counting starts again at 0 because the check below expects 1000.5 plus the index, up to
    // 1037.5 for the last of the 38 fields. The air/fuel entries run from 50.25 to 149.25 and so
    // cannot be mistaken for these.
    n = 0;
    for (const char* f : reals) b.Set(f, 1000.5 + n++);
    for (int i = 0; i < 100; ++i) b.AirFuel(i, 50.25f + static_cast<float>(i));
    b.Notes("notes at 79");
    b.Flow(true, {{0.125f, 11.0f}, {0.25f, 22.0f}});
    b.Flow(false, {{0.375f, 33.0f}});

    // The record is parsed but not mapped: the values are chosen to be distinct, not to make sense
    // as an engine.
    const DosEngineRecord r = ParseDosEngineRecord(b.Bytes());
    const std::int16_t gotShorts[] = {
        r.nCycles,    r.nAccuracy,     r.nStartRpm,    r.nFinishRpm,     r.nRpmStep,
        r.nCylinders, r.nExhaustStyle, r.nHeaderPipes, r.nCarbLayout,    r.nThrottleStyle,
        r.nFuel,      r.nCustomTable,  r.nLifters,     r.intake.nValves, r.exhaust.nValves};
    for (int i = 0; i < static_cast<int>(std::size(gotShorts)); ++i)
        EXPECT_EQ(gotShorts[i], -300 - 7 * i) << shorts[i];
    const float gotReals[] = {r.fBore,
                              r.fStroke,
                              r.fRodLength,
                              r.fPinOffset,
                              r.fCompressionRatio,
                              r.fRunnerLength,
                              r.fRunnerBeginArea,
                              r.fRunnerMinArea,
                              r.fExhaustPortArea,
                              r.fHeaderLength,
                              r.fHeaderInlet,
                              r.fHeaderExit,
                              r.fCollectorLength,
                              r.fCollectorInlet,
                              r.fCollectorExit,
                              r.fMegaphoneLength,
                              r.fMegaphoneEnd,
                              r.fThrottleBore,
                              r.fInductionFlow,
                              r.fPressureDrop,
                              r.intake.fValveDiameter,
                              r.intake.fBenchValue1,
                              r.intake.fBenchValue2,
                              r.intake.fCenterline,
                              r.intake.fLash,
                              r.intake.fRockerRatio,
                              r.intake.fValveLift,
                              r.intake.fOpenAngle,
                              r.intake.fCloseAngle,
                              r.exhaust.fValveDiameter,
                              r.exhaust.fBenchValue1,
                              r.exhaust.fBenchValue2,
                              r.exhaust.fCenterline,
                              r.exhaust.fLash,
                              r.exhaust.fRockerRatio,
                              r.exhaust.fValveLift,
                              r.exhaust.fOpenAngle,
                              r.exhaust.fCloseAngle};
    for (int i = 0; i < static_cast<int>(std::size(gotReals)); ++i)
        EXPECT_FLOAT_EQ(gotReals[i], 1000.5f + static_cast<float>(i)) << reals[i];
    EXPECT_FLOAT_EQ(r.afAirFuel[0], 50.25f);
    EXPECT_FLOAT_EQ(r.afAirFuel[99], 149.25f);
    // The text has 11 characters, so the twelfth is the blank that pads the field. The parsed
    // record keeps the full 312 bytes; trimming belongs to the mapping.
    EXPECT_EQ(r.notes.substr(0, 12), "notes at 79 ");
    EXPECT_EQ(r.notes.size(), 312u);
    // In the raw record the first pair given to the builder sits at index 1, whereas the mapped
    // flow table starts at index 0.
    EXPECT_FLOAT_EQ(r.intake.afFlowLift[1], 0.125f);
    EXPECT_FLOAT_EQ(r.intake.afFlowValue[2], 22.0f);
    EXPECT_FLOAT_EQ(r.exhaust.afFlowLift[1], 0.375f);
    EXPECT_FLOAT_EQ(r.exhaust.afFlowValue[1], 33.0f);
}

// A signature that is wrong or one letter short is refused, while further letters after DRDef do
// no harm.
TEST(DosRecord, RefusesWrongSignatureAndEveryCutLength) {
    EXPECT_EQ(ParseError(DosRecordBuilder().Signature("XXDef").Bytes()), 226);
    EXPECT_EQ(ParseError(DosRecordBuilder().Signature("DRDe").Bytes()), 226);
    EXPECT_EQ(ParseError(DosRecordBuilder().Signature("DRDefXY").Bytes()), 0);
    // The built record has exactly the smallest accepted length: the loop below expects each
    // shorter one to be refused, and the last check shows that extra bytes at the end are ignored.
    const std::string whole = DosRecordBuilder().Bytes();
    // Each cut length in its own string, so a read past the end is caught by
    // the sanitizers rather than landing in the rest of the buffer.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const std::string cut = whole.substr(0, n);
        // ASSERT rather than EXPECT, so a fault in the length check stops at the first bad length
        // instead of reporting one failure for each byte of the record.
        ASSERT_EQ(ParseError(cut), 226) << n;
    }
    EXPECT_EQ(ParseError(whole + "trailing bytes"), 0);
}

TEST(DosRecord, GarbledRecordsDecodeOrAreRefused) {
    // The fixed seed makes the byte sequence repeatable, so a failing round can be run again.
    std::mt19937 rng(20261231);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string whole = DosRecordBuilder().Bytes();
    for (int round = 0; round < 200; ++round) {
        std::string bytes = whole;
        // Starts behind the five signature letters. With those garbled, nearly all rounds would
        // end at the signature check and the fields would go untested.
        for (std::size_t i = 5; i < bytes.size(); ++i) {
            // Even rounds replace each byte after the signature. Odd rounds replace about one in
            // sixteen (16 of 256 draws), which leaves the record mostly intact, so that damage in
            // single fields is tried as well.
            if (round % 2 == 0 || byte(rng) < 16) bytes[i] = static_cast<char>(byte(rng));
        }
        const std::uint16_t code = ParseError(bytes);
        // Random bytes may happen to form an acceptable record, so 0 is as good as 226. What the
        // test excludes is another message number, another exception or a crash.
        EXPECT_TRUE(code == 0 || code == 226) << code;
    }
}

TEST(DosRecord, NonFiniteValuesAreRefused) {
    // Single-precision bit patterns: all exponent bits set with an empty mantissa is infinity, and
    // a mantissa bit on top of that makes a NaN.
    const unsigned kNaN = 0x7FC00000u, kInf = 0x7F800000u, kMinusInf = 0xFF800000u;
    const char* fields[] = {"bore",          "drop",        "megaphoneEnd",  "intake.open",
                            "exhaust.close", "intake.lash", "exhaust.bench2"};
    for (const char* field : fields) {
        for (unsigned bits : {kNaN, kInf, kMinusInf})
            EXPECT_EQ(ParseError(DosRecordBuilder().SetBits(field, bits).Bytes()), 226) << field;
    }
    // A NaN among the flow pairs the import takes, and in the air/fuel table
    // when the table is used.
    EXPECT_EQ(ParseError(DosRecordBuilder().Flow(true, {{0.1f, 50.0f}, {0.2f, NAN}}).Bytes()), 226);
    // The table flag is what makes entry 50 count: the same entry is ignored in the next check,
    // where the flag is not set.
    EXPECT_EQ(ParseError(DosRecordBuilder().Set("table", 1).AirFuel(50, INFINITY).Bytes()), 226);
    // Values the import does not take may be anything.
    EXPECT_EQ(ParseError(DosRecordBuilder().AirFuel(50, NAN).Bytes()), 0);
    // Entry 0 normally supplies the single air/fuel ratio even without the table. Fuel 2 does not
    // take it from there, so a NaN in that place is accepted.
    EXPECT_EQ(ParseError(DosRecordBuilder().Set("fuel", 2).AirFuel(0, NAN).Bytes()), 0);
}

// One record field, the code written into it and the part type expected from the mapping.
struct CodeCase {
    const char* field;
    int code;
    int expected;
};

TEST(DosRecord, TranslatesCodesToPartTypes) {
    // Unlisted codes fall to a default instead of being refused: exhaust style 7 or -1 gives 3,
    // carburetor layout 4 gives 2, lifters -1 gives 2 and fuel 3 gives 1. For accuracy the test is
    // zero or not, so -5 gives the same type as 1.
    const CodeCase cases[] = {
        {"exhaustStyle", 0, 1},  {"exhaustStyle", 1, 2}, {"exhaustStyle", 7, 3},
        {"exhaustStyle", -1, 3}, {"accuracy", 1, 1},     {"accuracy", -5, 1},
        {"accuracy", 0, 2},      {"carbs", -1, 1},       {"carbs", 0, 2},
        {"carbs", 4, 2},         {"lifters", 1, 3},      {"lifters", 0, 2},
        {"lifters", -1, 2},      {"fuel", 2, 10},        {"fuel", 1, 1},
        {"fuel", 3, 1},
    };
    for (const CodeCase& c : cases) {
        const ImportedEngine e =
            MapDosRecord(ParseDosEngineRecord(DosRecordBuilder().Set(c.field, c.code).Bytes()));
        const std::string f = c.field;
        // The last branch takes whatever name is left as the fuel. A case for a new field needs
        // its own branch here, or it would be compared with the fuel type.
        const int got = f == "exhaustStyle" ? e.nExhaustStyleType
                        : f == "accuracy"   ? e.nAccuracyType
                        : f == "carbs"      ? e.nCarbLayoutType
                        : f == "lifters"    ? e.nLifterType
                                            : e.nFuelType;
        EXPECT_EQ(got, c.expected) << c.field << " " << c.code;
    }
}

// Carburetor code -1 is the layout with one cylinder per carburetor. There the throttle codes 0
// and 1 become types 1 and 2; with another layout the optional stays empty, so the caller can tell
// that there is no style to store.
TEST(DosRecord, ThrottleStyleOnlyWithOneCylinderPerCarburetor) {
    auto map = [](int carbs, int throttle) {
        return MapDosRecord(ParseDosEngineRecord(
            DosRecordBuilder().Set("carbs", carbs).Set("throttle", throttle).Bytes()));
    };
    EXPECT_EQ(map(-1, 1).nThrottleStyleType, 2);
    EXPECT_EQ(map(-1, 0).nThrottleStyleType, 1);
    EXPECT_FALSE(map(1, 1).nThrottleStyleType.has_value());
}

TEST(DosRecord, EventsComeFromTheRecordsCrankScale) {
    const ImportedEngine e = MapDosRecord(ParseDosEngineRecord(DosRecordBuilder().Bytes()));
    // The record holds absolute crank angles, while the engine wants degrees from the nearest dead
    // centre. Openings are counted before it and closings after it, so the subtraction changes
    // sides: 360 - 340 for the intake opening, but 600 - 540 for its closing.
    EXPECT_FLOAT_EQ(e.intake.fOpening, 20.0f);   // 360 - 340
    EXPECT_FLOAT_EQ(e.intake.fClosing, 60.0f);   // 600 - 540
    EXPECT_FLOAT_EQ(e.exhaust.fOpening, 60.0f);  // 180 - 120
    EXPECT_FLOAT_EQ(e.exhaust.fClosing, 20.0f);  // 380 - 360
    EXPECT_FLOAT_EQ(e.intake.fTestDiameter, 2.02f);
    EXPECT_FLOAT_EQ(e.intake.fTestPressure, 28.0f);
    EXPECT_FLOAT_EQ(e.exhaust.fLash, 0.022f);
}

TEST(DosRecord, FuelAndAirFuelTable) {
    DosRecordBuilder methanol;
    // The table flag is set as well, to show that the fuel wins: the ratio is 6.5 rather than the
    // 13.0 of entry 0, and no table is passed on.
    methanol.Set("fuel", 2).Set("table", 1).AirFuel(0, 13.0f);
    const ImportedEngine m = MapDosRecord(ParseDosEngineRecord(methanol.Bytes()));
    EXPECT_FLOAT_EQ(m.fAirFuelRatio, 6.5f);
    EXPECT_FALSE(m.tableRatios.has_value());

    DosRecordBuilder table;
    table.Set("table", 1).AirFuel(0, 13.0f).AirFuel(99, 11.0f);
    const ImportedEngine t = MapDosRecord(ParseDosEngineRecord(table.Bytes()));
    // With a table in use, the single ratio is still filled, from entry 0.
    EXPECT_FLOAT_EQ(t.fAirFuelRatio, 13.0f);
    // Must stop the test when it fails, since the lines below dereference the optional.
    ASSERT_TRUE(t.tableRatios.has_value());
    EXPECT_FLOAT_EQ((*t.tableRatios)[0], 13.0f);
    EXPECT_FLOAT_EQ((*t.tableRatios)[99], 11.0f);

    // Without the table flag, entry 0 alone supplies the ratio and the other 99 entries are
    // dropped.
    const ImportedEngine g =
        MapDosRecord(ParseDosEngineRecord(DosRecordBuilder().AirFuel(0, 12.8f).Bytes()));
    EXPECT_FLOAT_EQ(g.fAirFuelRatio, 12.8f);
    EXPECT_FALSE(g.tableRatios.has_value());
}

TEST(DosRecord, FlowTableEndsAtTheFirstPairWithoutLift) {
    struct Case {
        std::vector<std::pair<float, float>> pairs;
        int expected;
    };
    // Holds 45 pairs despite its name, more than the 40 a mapped table takes. The lifts rise from
    // 0.02 to 0.90, and the last pair expected to survive is 0.80 with a flow of 400.
    std::vector<std::pair<float, float>> forty;
    for (int i = 1; i <= 45; ++i)
        forty.push_back({0.02f * static_cast<float>(i), 10.0f * static_cast<float>(i)});
    // In the third case the pair with zero lift ends the table although a usable pair follows, so
    // the count is 2 and not 3.
    const Case cases[] = {
        {{}, 0},
        {{{0.1f, 50.0f}}, 1},
        {{{0.1f, 50.0f}, {0.2f, 90.0f}, {0.0f, 300.0f}, {0.4f, 200.0f}}, 2},
        {forty, 40},
    };
    for (const Case& c : cases) {
        const ImportedEngine e =
            MapDosRecord(ParseDosEngineRecord(DosRecordBuilder().Flow(false, c.pairs).Bytes()));
        // Checked with ASSERT because the loop reads as many entries as expected, and a shorter
        // table would otherwise add a failure for each missing one.
        ASSERT_EQ(e.exhaust.flow.nCount, c.expected);
        for (int i = 0; i < c.expected; ++i) {
            EXPECT_FLOAT_EQ(e.exhaust.flow.afLift[i], c.pairs[i].first);
            EXPECT_FLOAT_EQ(e.exhaust.flow.afFlow[i], c.pairs[i].second);
        }
        // The exhaust table was replaced, so the intake must still have the six pairs the builder
        // gives it by default.
        EXPECT_EQ(e.intake.flow.nCount, 6);
    }
}

TEST(DosRecord, NotesFromTheDosCharacterSet) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    // Fields of blanks or of zero bytes both count as no notes. Trailing blanks, tabs and line
    // ends are dropped, and CR LF becomes a single LF. Bytes from 0x80 up are code page 437: 0x82
    // is an e with acute accent and becomes the two UTF-8 bytes C3 A9, while box-drawing
    // characters take three bytes each.
    const Case cases[] = {
        {std::string(312, ' '), ""},
        {std::string(312, '\0'), ""},
        {"350 SBC  ", "350 SBC"},
        {"line one\r\nline two\n", "line one\nline two"},
        {"caf\x82 \xF8 \xAB\t", "caf\xC3\xA9 \xC2\xB0 \xC2\xBD"},
        {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
    };
    // Each text is converted directly and again through a whole record. The second way adds the
    // padding of the 312-byte field, which must not show up in the result.
    for (const Case& c : cases) {
        EXPECT_EQ(DosNotesToUtf8(c.bytes), c.expected);
        const ImportedEngine e =
            MapDosRecord(ParseDosEngineRecord(DosRecordBuilder().Notes(c.bytes).Bytes()));
        EXPECT_EQ(e.notes, c.expected);
    }
}

TEST(ImportAdjustments, ClampsIntoTheRecordsLimitsAndNotesEachLabelOnce) {
    // The limits are 3 to 60 inches. The return value of SetFloat tells whether the number went in
    // as given, and false also means that the label was noted.
    CFloatPtSpec length("Header Pipe Length", kUnitInch, 3.0f, 60.0f, kUnitMillimeter, 25.4f);
    CIntegerSpec cylinders("Number of Cylinders", 1, 12);
    CImportAdjustments adjust;
    EXPECT_TRUE(adjust.SetFloat(length, 30.0f));
    EXPECT_TRUE(adjust.Empty());
    EXPECT_FALSE(adjust.SetFloat(length, 70.0f));
    EXPECT_FLOAT_EQ(length.GetValue(), 60.0f);
    EXPECT_FALSE(adjust.SetFloat(length, 1.0f));
    EXPECT_FLOAT_EQ(length.GetValue(), 3.0f);
    // A NaN has no nearest limit to be moved to, so the record is left without a value rather than
    // with a made-up one.
    EXPECT_FALSE(adjust.SetFloat(length, NAN));
    EXPECT_FALSE(length.HasValue());
    EXPECT_FALSE(adjust.SetInteger(cylinders, 16));
    EXPECT_EQ(cylinders.GetValue(), 12);
    // A later value that fits is stored normally but does not take back the label noted for 16.
    EXPECT_TRUE(adjust.SetInteger(cylinders, 4));
    // Two labels after four adjustments: the three on the pipe length count once. They keep the
    // order in which they were first noted, and the message lists them in that order.
    ASSERT_EQ(adjust.Labels().size(), 2u);
    EXPECT_EQ(adjust.Labels()[0], "Header Pipe Length");

    const MessageBoxRequest box = adjust.BuildMessage();
    EXPECT_NE(box.text.find("range limits. These values have been adjusted."), std::string::npos);
    EXPECT_NE(box.text.find("\nHeader Pipe Length\nNumber of Cylinders"), std::string::npos);
    EXPECT_EQ(box.icon, MsgIcon::Information);
}

TEST(ImportAdjustments, StoresDomesticValuesIntoAMetricRecord) {
    CFloatPtSpec bore("Bore", kUnitInch, 2.0f, 7.5f, kUnitMillimeter, 25.4f);
    // Puts the record into millimetres, where its limits would be 50.8 to 190.5. An imported 4.0
    // is in inches, so the record has to return to inches before the value is checked; otherwise a
    // good bore would be clamped and reported.
    bore.ConvertToForeign();
    CImportAdjustments adjust;
    EXPECT_TRUE(adjust.SetFloat(bore, 4.0f));
    EXPECT_TRUE(bore.IsDomestic());
    EXPECT_FLOAT_EQ(bore.GetValue(), 4.0f);
}

}  // namespace
}  // namespace kst
