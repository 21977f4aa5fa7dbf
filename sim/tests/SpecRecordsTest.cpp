// Values, text entry, display and unit conversion of the engine value records.

#include <gtest/gtest.h>

#include <string>

#include "base/Assert.h"
#include "sim/FileSpec.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/NotesSpec.h"
#include "sim/PartTypeSpec.h"
#include "sim/SpecUnits.h"

namespace kst {
namespace {

// Drives the engine value records through their public calls and checks what they store, show and
// refuse. Most float tests start from Bore(), 3.0 to 7.5 in with 25.4 mm to the inch, or from
// Efficiency(), whose two unit ids are equal so that conversion cannot interfere. Bore() hands out
// a new record with no value set, so a test that needs a value sets one first. Str, StrUnits and
// Prompt read text through the CSimSpec base, which lets the same helpers serve float, integer,
// part, file and notes records.
CFloatPtSpec Bore() { return CFloatPtSpec("Bore", kUnitInch, 3.0f, 7.5f, kUnitMillimeter, 25.4f); }
CFloatPtSpec Efficiency() {
    return CFloatPtSpec("Intercooler Efficiency", kUnitPercent, 0.0f, 150.0f, kUnitPercent, 1.0f);
}

std::string Str(const CSimSpec& spec) {
    std::string s = "garbage";  // GetString must empty the target first
    spec.GetString(s);
    return s;
}
// The seed text shows that GetStringWithUnits also replaces what the target held instead of
// appending to it.
std::string StrUnits(const CSimSpec& spec) {
    std::string s = "garbage";
    spec.GetStringWithUnits(s);
    return s;
}
std::string Prompt(const CSimSpec& spec) {
    std::string s;
    spec.GetPrompt(s);
    return s;
}

// The rows stand in id order because the loop index serves both as unit id and as position in the
// array. A new unit needs its row here at the place its id gives it.
TEST(SpecUnits, TableRowsMatchTheirIds) {
    struct Row {
        int id;
        const char* text;
        const char* format;
    } rows[] = {
        {kUnitNone, " ", "%.2f"},
        {kUnitPlain2, " ", "%.2f"},
        {kUnitPlain3, " ", "%.3f"},
        {kUnitPlain4, " ", "%.4f"},
        {kUnitPercent, "%", "%.1f"},
        {kUnitInch, "in", "%.3f"},
        {kUnitCentimeter, "cm", "%.1f"},
        {kUnitMillimeter, "mm", "%.2f"},
        {kUnitSquareInch, "sqin", "%.2f"},
        {kUnitSquareMm, "sqmm", "%.2f"},
        {kUnitCubicInch, "ci", "%.1f"},
        {kUnitCubicCm, "cc", "%.2f"},
        {kUnitDegree, "Deg", "%.1f"},
        {kUnitRpm, "rpm", "%.0f"},
        {kUnitInHg, "inHg", "%.2f"},
        {kUnitInH2O, "inH2O", "%.1f"},
        {kUnitCmHg, "cmHg", "%.3f"},
        {kUnitCmH2O, "cmH2O", "%.2f"},
        {kUnitPsi, "psi", "%.1f"},
        {kUnitCfm, "cfm", "%.1f"},
        {kUnitLitrePerMin, "l/min", "%.3f"},
        {kUnitLbsPerMin, "lbs/min", "%.1f"},
        {kUnitKgPerMin, "kg/min", "%.3f"},
        {kUnitHorsepower, "HP", "%.1f"},
    };
    // Has to be fatal: with fewer rows than kUnitCount the loop below would read past the end of
    // the array.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kUnitCount));
    for (int i = 0; i < kUnitCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].id, i);
        ASSERT_NE(FindUnitRow(i), nullptr);
        EXPECT_EQ(FindUnitRow(i)->nId, i);
        EXPECT_STREQ(GetUnitText(i), rows[i].text);
        EXPECT_STREQ(GetUnitFormat(i), rows[i].format);
    }
    // The nearest ids outside the table on both sides, -1 and kUnitCount, have no row.
    EXPECT_EQ(FindUnitRow(-1), nullptr);
    EXPECT_EQ(FindUnitRow(kUnitCount), nullptr);
}

// The range 0 to 150 contains zero, so "abc" cannot be refused by the range check: the parser
// itself must tell a typed zero from text that merely converts to zero. Trailing text after a
// number is ignored, so "12abc" gives 12, and 1e39 is refused because it exceeds the largest
// float.
TEST(FloatPtSpec, NumberParseTellsZeroFromNonsense) {
    struct Case {
        std::string text;
        bool accepted;
        float value;
    } cases[] = {
        {"0", true, 0.0f},
        {"0.0", true, 0.0f},
        {"-0", true, 0.0f},
        {"000", true, 0.0f},
        {"abc", false, 0.0f},
        {" ", false, 0.0f},
        {"0x", false, 0.0f},
        {"", false, 0.0f},
        {"12abc", true, 12.0f},
        {"  42.5", true, 42.5f},
        {std::string(100, '0'), true, 0.0f},
        {std::string(101, '0'), false, 0.0f},
        {"inf", false, 0.0f},
        {"nan", false, 0.0f},
        {"1e39", false, 0.0f},
        {"150.00001", true, 150.00001f},
        {"150.0001", false, 0.0f},
        {"-0.00001", true, -0.00001f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CFloatPtSpec spec = Efficiency();
        // No row yields 75, so an unwanted store shows up. It also sets the has-value state, which
        // a refused entry must leave alone.
        spec.SetValue(75.0f);
        EXPECT_EQ(spec.SetFromString(c.text.c_str(), true), c.accepted);
        EXPECT_FLOAT_EQ(spec.GetValue(), 75.0f) << "check only must not store";
        // The flag true only checks and false also stores; both must give the same verdict on the
        // same text.
        EXPECT_EQ(spec.SetFromString(c.text.c_str(), false), c.accepted);
        EXPECT_FLOAT_EQ(spec.GetValue(), c.accepted ? c.value : 75.0f);
        EXPECT_TRUE(spec.HasValue());
    }
}

// An entry 0.00001 beyond a limit is accepted and one 0.0001 beyond it is refused, at the minimum
// and the maximum alike.
TEST(FloatPtSpec, RangeMarginAtBothLimits) {
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {
        {"7.50001", true}, {"7.5001", false}, {"2.99999", true},
        {"2.9999", false}, {"3", true},       {"7.5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CFloatPtSpec bore = Bore();
        EXPECT_EQ(bore.SetFromString(c.text, false), c.accepted);
        if (c.accepted) {
            // Floats near 7.5 lie about 0.0000005 apart and this comparison allows four such
            // steps, so 7.50001 pulled back to 7.5 would fail here.
            EXPECT_FLOAT_EQ(bore.GetValue(), std::stof(c.text)) << "stored as typed";
            EXPECT_TRUE(bore.IsValid());
        } else {
            EXPECT_FALSE(bore.HasValue());
        }
    }
}

// Number format, unit text and the limits in the prompt all follow the current unit: 4.0 in shows
// three decimals, 101.6 mm shows two, and the limits 3.0 and 7.5 in become 76.20 and 190.50 mm.
TEST(FloatPtSpec, DisplayAndPromptInBothUnits) {
    CFloatPtSpec bore = Bore();
    EXPECT_EQ(Str(bore), "***");
    EXPECT_FALSE(bore.IsValid());
    bore.SetValue(4.0f);
    EXPECT_EQ(Str(bore), "4.000");
    EXPECT_EQ(StrUnits(bore), "4.000 in");
    EXPECT_EQ(Prompt(bore), "Enter Bore Value Within Range: 3.000 to 7.500 in");
    bore.ConvertToForeign();
    EXPECT_EQ(Str(bore), "101.60");
    EXPECT_EQ(StrUnits(bore), "101.60 mm");
    EXPECT_EQ(Prompt(bore), "Enter Bore Value Within Range: 76.20 to 190.50 mm");

    CFloatPtSpec cr("Compression Ratio", kUnitPlain2, 3.0f, 18.0f, kUnitPlain2, 1.0f);
    cr.SetValue(10.5f);
    // The text of a plain unit is one space, and it follows the separating space, hence two
    // trailing blanks.
    EXPECT_EQ(StrUnits(cr), "10.50  ");
}

TEST(FloatPtSpec, ConversionRoundTripAndClamping) {
    CFloatPtSpec bore = Bore();
    bore.SetValue(4.0f);
    // The argument says whether the target is the domestic unit: false converts to millimetres,
    // true back to inches.
    bore.ConvertUnits(false);
    EXPECT_TRUE(bore.IsForeign());
    EXPECT_EQ(bore.GetUnits(), kUnitMillimeter);
    EXPECT_NEAR(bore.GetValue(), 101.6f, 1e-4f);
    bore.ConvertToForeign();  // already foreign: no change
    // Applying the factor a second time would give 2580.64.
    EXPECT_NEAR(bore.GetValue(), 101.6f, 1e-4f);
    bore.ConvertUnits(true);
    EXPECT_TRUE(bore.IsDomestic());
    EXPECT_NEAR(bore.GetValue(), 4.0f, 1e-6f);
    EXPECT_TRUE(bore.HasValue());

    // Values at the limits come back inside them, in both directions.
    for (float v : {3.0f, 7.5f, 7.50001f, 2.99999f}) {
        SCOPED_TRACE(v);
        CFloatPtSpec b = Bore();
        b.SetValue(v);
        // The excess grows with the factor: 7.50001 in would become about 190.50025 mm, over the
        // limit of 190.5, so conversion has to bring the result back inside.
        b.ConvertToForeign();
        EXPECT_TRUE(b.IsValid());
        CFloatPtSpec copy(b);  // copying runs the invariant check
        EXPECT_TRUE(copy.HasValue());
        b.ConvertToDomestic();
        EXPECT_TRUE(b.IsValid());
        // These bounds allow no margin, so a value entered slightly outside the range ends up
        // within it after the round trip.
        EXPECT_GE(b.GetValue(), 3.0f);
        EXPECT_LE(b.GetValue(), 7.5f);
    }

    // Equal unit ids: the factor is never applied and the unit never moves.
    CFloatPtSpec flow("Induction Flow", kUnitCfm, 40.0f, 7000.0f, kUnitCfm, 1.0f);
    flow.SetValue(650.0f);
    flow.ConvertToForeign();
    EXPECT_FLOAT_EQ(flow.GetValue(), 650.0f);
    // With one id for both units the record is domestic and foreign at once, so neither query can
    // stand for the negation of the other.
    EXPECT_TRUE(flow.IsDomestic() && flow.IsForeign());

    // The has-value state is not touched by conversion.
    CFloatPtSpec empty = Bore();
    empty.ConvertToForeign();
    EXPECT_FALSE(empty.HasValue());
    // A record without a value still holds a number, here its minimum of 3.0 in, and that number
    // is converted along with the unit.
    EXPECT_FLOAT_EQ(empty.GetValue(), 76.2f);
}

// The unit has to change before the range check: 100 lies outside 3.0 to 7.5 in but inside the
// millimetre limits, and 4.5 lies below the minimum of 76.2 mm but inside the inch limits.
TEST(FloatPtSpec, SetValueInUnitsConvertsFirst) {
    CFloatPtSpec bore = Bore();
    bore.SetValueInUnits(100.0f, false);
    EXPECT_TRUE(bore.IsForeign());
    EXPECT_FLOAT_EQ(bore.GetValue(), 100.0f);
    bore.SetValueInUnits(4.5f, true);
    EXPECT_TRUE(bore.IsDomestic());
    EXPECT_FLOAT_EQ(bore.GetValue(), 4.5f);
}

TEST(FloatPtSpec, IncrementStopsExactlyAtTheLimits) {
    struct Case {
        float start, delta, want;
    } cases[] = {
        {4.0f, 0.25f, 4.25f}, {7.4f, 0.25f, 7.5f},  {3.1f, -0.25f, 3.0f},
        {4.0f, 0.0f, 4.0f},   {4.0f, 100.0f, 7.5f}, {4.0f, -100.0f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start + c.delta);
        CFloatPtSpec bore = Bore();
        bore.SetValue(c.start);
        // Clearing drops only the has-value state and keeps the number, so the offset below starts
        // from c.start and must mark the record as set again.
        bore.ClearValue();
        OffsetSpecValue(bore, c.delta);
        EXPECT_FLOAT_EQ(bore.GetValue(), c.want);
        EXPECT_TRUE(bore.HasValue());
    }
    CFloatPtSpec bore = Bore();
    bore.ConvertToForeign();
    bore.SetValue(100.0f);
    bore.Increment(500.0f);
    // Compared exactly, because an increment past the limit must end on the limit itself and not
    // on a rounded neighbour.
    EXPECT_EQ(bore.GetValue(), bore.GetMax());
    EXPECT_FLOAT_EQ(bore.GetValue(), 190.5f);
}

TEST(FloatPtSpec, SetLimitsThatExcludeTheValueDropIt) {
    CFloatPtSpec bore = Bore();
    bore.SetValue(4.0f);
    bore.SetLimits(3.0f, 5.0f);  // still inside: kept
    EXPECT_TRUE(bore.IsValid());
    EXPECT_FLOAT_EQ(bore.GetValue(), 4.0f);

    bore.ConvertToForeign();
    // Limits are given in inches even while the record shows millimetres. The held 101.6 mm is 4.0
    // in, below the new minimum of 4.5, so the value is dropped and the record falls back to 4.5 *
    // 25.4 = 114.3 mm.
    bore.SetLimits(4.5f, 6.0f);
    EXPECT_FALSE(bore.HasValue());
    EXPECT_FLOAT_EQ(bore.GetValue(), 4.5f * 25.4f);  // minimum of the current unit
    EXPECT_FLOAT_EQ(bore.GetMaxDomestic(), 6.0f);
    EXPECT_FLOAT_EQ(bore.GetMax(), 6.0f * 25.4f);
    EXPECT_EQ(Str(bore), "***");
}

// The second argument is the number of decimals to keep, so 2.345 with 2 becomes 2.35.
TEST(FloatPtSpec, RoundedSetters) {
    CFloatPtSpec eff = Efficiency();
    eff.SetValueRounded(2.345f, 2);
    EXPECT_NEAR(eff.GetValue(), 2.35f, 1e-6f);
    EXPECT_TRUE(eff.SetFromStringRounded("12.3456", 1));
    EXPECT_NEAR(eff.GetValue(), 12.3f, 1e-6f);
    EXPECT_FALSE(eff.SetFromStringRounded("abc", 1));
    EXPECT_FALSE(eff.SetFromStringRounded("150.06", 1));  // rounds to 150.1: out of range
    EXPECT_NEAR(eff.GetValue(), 12.3f, 1e-6f);
    // As typed, 150.04 is over the limit; it passes because rounding to 150.0 comes before the
    // range check.
    EXPECT_TRUE(eff.SetFromStringRounded("150.04", 1));
    EXPECT_NEAR(eff.GetValue(), 150.0f, 1e-6f);

    // A limit off the decimal grid: 76.2 mm rounded to whole millimetres
    // must stay a valid value instead of ending in an assertion.
    CFloatPtSpec bore = Bore();
    bore.ConvertToForeign();
    bore.SetValueRounded(76.3f, 0);
    EXPECT_TRUE(bore.IsValid());
    // Rounding 76.3 to no decimals gives 76, below the minimum of 76.2, so the limit is stored in
    // its place.
    EXPECT_FLOAT_EQ(bore.GetValue(), 76.2f);
}

TEST(FloatPtSpec, CopyAndAssignmentCarryEverything) {
    CFloatPtSpec bore = Bore();
    bore.SetValue(4.25f);
    bore.ConvertToForeign();
    CFloatPtSpec copy(bore);
    EXPECT_TRUE(copy.HasValue());
    EXPECT_STREQ(copy.GetLabel(), "Bore");
    EXPECT_EQ(copy.GetUnits(), kUnitMillimeter);
    EXPECT_EQ(Str(copy), Str(bore));

    CFloatPtSpec other("Stroke", kUnitInch, 2.5f, 11.0f, kUnitMillimeter, 25.4f);
    // The target starts with another label and other limits, so anything the assignment failed to
    // carry over would show in the prompt.
    other = bore;
    EXPECT_STREQ(other.GetLabel(), "Bore");
    EXPECT_EQ(Prompt(other), Prompt(bore));
    CFloatPtSpec& self = other;
    other = self;
    EXPECT_EQ(Str(other), Str(bore));

    // Having no value is part of the copied state: the number held underneath must not turn into a
    // value in the copy.
    CFloatPtSpec noValue = Bore();
    CFloatPtSpec copyNoValue(noValue);
    EXPECT_FALSE(copyNoValue.HasValue());
}

TEST(FloatPtSpec, ProgrammingErrorsAssert) {
    // While the guard is in scope a failed assertion throws, which lets the test go on after each
    // one.
    ThrowingAsserts guard;
    CFloatPtSpec bore = Bore();
    // An out-of-range number passed in by code is an assertion failure, whereas the same number
    // typed as text is simply refused with false.
    EXPECT_THROW(bore.SetValue(8.0f), AssertionFailureException);
    EXPECT_THROW(bore.SetLimits(5.0f, 4.0f), AssertionFailureException);
    EXPECT_THROW(bore.SetFromString(nullptr, true), AssertionFailureException);
    EXPECT_THROW(CFloatPtSpec("X", 99, 0.0f, 1.0f, kUnitNone, 1.0f), AssertionFailureException);
    EXPECT_FALSE(bore.HasValue());
}

// Text without digits reads as 0, as atoi does, and only the range decides: "abc" is refused for 1
// to 12 but stored as 0 for 0 to 5. The float record, by contrast, refuses such text even where
// zero is in range.
TEST(IntegerSpec, TextEntryAsAtoi) {
    struct Case {
        int min, max;
        const char* text;
        bool accepted;
        int value;
    } cases[] = {
        {1, 12, "8", true, 8},  {1, 12, "abc", false, 1}, {0, 5, "abc", true, 0},
        {1, 12, "", false, 1},  {1, 12, "13", false, 1},  {1, 12, "7x", true, 7},
        {1, 12, " 4", true, 4}, {1, 12, "-3", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CIntegerSpec spec("Number of Cylinders", c.min, c.max);
        spec.SetValue(c.min);
        // The record now holds the minimum but counts as unset, so both a store and a change of
        // state can be seen.
        spec.ClearValue();
        EXPECT_EQ(spec.SetFromString(c.text, true), c.accepted);
        EXPECT_FALSE(spec.HasValue());
        EXPECT_EQ(spec.SetFromString(c.text, false), c.accepted);
        EXPECT_EQ(spec.HasValue(), c.accepted);
        EXPECT_EQ(spec.GetValue(), c.accepted ? c.value : c.min);
    }
    CIntegerSpec cyl("Number of Cylinders", 1, 12);
    EXPECT_EQ(Prompt(cyl), "Enter Number of Cylinders Value Within Range: 1 to 12");
    EXPECT_EQ(Str(cyl), "***");
    cyl.SetValue(8);
    EXPECT_EQ(Str(cyl), "8");
    cyl.SetLimits(1, 6);
    // The held 8 is outside 1 to 6, so the value is dropped and the number becomes the new
    // minimum.
    EXPECT_FALSE(cyl.HasValue());
    EXPECT_EQ(cyl.GetValue(), 1);
    CIntegerSpec copy(cyl);
    EXPECT_EQ(copy.GetMax(), 6);
}

TEST(PartTypeSpec, SelectionAndTypedNames) {
    CPartTypeSpec head("Cylinder Head Type", 1, 25);
    EXPECT_EQ(Prompt(head), "Select or Enter Cylinder Head Type");
    EXPECT_EQ(Str(head), "***");
    EXPECT_FALSE(head.SetValue(3, "", false));
    EXPECT_FALSE(head.SetValue(3, nullptr, false));
    EXPECT_FALSE(head.SetValue(26, "Wedge", false));
    EXPECT_FALSE(head.SetValue(0, "Wedge", false));
    // A final true only checks the choice, so the record is still unset on the next line.
    EXPECT_TRUE(head.SetPart(3, "Wedge", true));
    EXPECT_FALSE(head.HasValue());
    EXPECT_TRUE(head.SetValue(3, "Wedge", false));
    EXPECT_TRUE(head.IsValid());
    EXPECT_EQ(head.GetValue(), 3);
    EXPECT_EQ(Str(head), "Wedge");

    EXPECT_FALSE(head.SetFromString("", false));
    EXPECT_TRUE(head.SetFromString("My Own Head", false));
    // A typed name carries no number of its own and takes the highest one allowed, here 25. The
    // limits 1 to 10 set below therefore exclude it and drop the choice.
    EXPECT_EQ(head.GetValue(), 25);
    EXPECT_EQ(head.GetText(), "My Own Head");

    head.SetLimits(1, 10);
    EXPECT_FALSE(head.HasValue());
    EXPECT_EQ(head.GetValue(), 1);

    ThrowingAsserts guard;
    // Part numbers start at 1, so a minimum of 0 asserts, as does a minimum above the maximum.
    EXPECT_THROW(CPartTypeSpec("Bad", 0, 5), AssertionFailureException);
    EXPECT_THROW(CPartTypeSpec("Bad", 6, 5), AssertionFailureException);
}

TEST(FileAndNotesSpec, TextEntry) {
    CFileSpec file("Airflow File");
    EXPECT_EQ(Prompt(file), "Open or Save Airflow File");
    EXPECT_EQ(Str(file), "***");
    EXPECT_FALSE(file.SetFromString("", false));
    EXPECT_TRUE(file.SetFromString("/home/a/heads.kfw", false));
    EXPECT_TRUE(file.IsValid());
    EXPECT_EQ(Str(file), "/home/a/heads.kfw");
    file.SetText("");
    // Storing an empty text leaves the record invalid; typed entry refuses an empty text outright.
    EXPECT_FALSE(file.IsValid());
    EXPECT_FALSE(file.IsNotes());

    CNotesSpec notes("Notes");
    EXPECT_TRUE(notes.IsNotes());
    EXPECT_EQ(Prompt(notes), "Enter or Modify Notes Text");
    EXPECT_FALSE(notes.SetFromString("", false));
    EXPECT_TRUE(notes.SetFromString("line 1\nline 2", false));
    EXPECT_EQ(StrUnits(notes), "line 1\nline 2");
    notes.ClearValue();
    EXPECT_EQ(Str(notes), "***");
    // Clearing keeps the text: GetText still returns it, while the display shows the no-value
    // mark.
    EXPECT_EQ(notes.GetText(), "line 1\nline 2");
}

// A record type has to override text entry, display and the validity check, since the base
// versions assert. IsNotes has a usable default of false, and a null label asserts.
TEST(SimSpec, BaseSlotsAreStubs) {
    ThrowingAsserts guard;
    CSimSpec base("Base");
    std::string s;
    EXPECT_THROW(base.SetFromString("1", true), AssertionFailureException);
    EXPECT_THROW(base.GetString(s), AssertionFailureException);
    EXPECT_THROW(base.IsValid(), AssertionFailureException);
    EXPECT_FALSE(base.IsNotes());
    EXPECT_THROW(base.SetLabel(nullptr), AssertionFailureException);
}

}  // namespace
}  // namespace kst
