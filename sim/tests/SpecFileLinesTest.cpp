// The engine value records' own lines of the engine file: exact forms,
// round trips of value and has-value state, refusal of bad lines.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/TextStream.h"
#include "base/tests/TempPath.h"
#include "sim/FileSpec.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/NotesSpec.h"
#include "sim/PartTypeSpec.h"
#include "sim/SpecLines.h"
#include "sim/SpecUnits.h"

namespace kst {
namespace {

CFloatPtSpec Bore() { return CFloatPtSpec("Bore", kUnitInch, 3.0f, 7.5f, kUnitMillimeter, 25.4f); }

std::string Written(const CSimSpec& spec) {
    CTextWriter w;
    spec.Write(w);
    return w.Text();
}

std::string Str(const CSimSpec& spec) {
    std::string s;
    spec.GetString(s);
    return s;
}

// The message number a read of `text` raises, 0 when it succeeds.
int ReadError(CSimSpec& spec, const std::string& text) {
    CTextReader r(text);
    try {
        spec.Read(r);
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
    return 0;
}

TEST(SpecFileLines, ExactFormsOfEachKind) {
    CFloatPtSpec bore = Bore();
    bore.SetValue(4.0f);
    CFloatPtSpec boreNone = Bore();
    CIntegerSpec cyl("Number of Cylinders", 1, 12);
    cyl.SetValue(8);
    CPartTypeSpec head("Cylinder Head Type", 1, 25);
    head.SetValue(3, "Wedge", false);
    CPartTypeSpec headNoName("Cylinder Head Type", 1, 25);
    CFileSpec flow("Airflow File");
    flow.SetFromString("/data/heads/ported.kfw", false);
    CFileSpec flowNone("Airflow File");
    CNotesSpec notes("Notes");
    notes.SetFromString("  two\nlines", false);
    CNotesSpec notesNone("Notes");

    struct Case {
        const CSimSpec* spec;
        const char* want;
    } cases[] = {
        {&bore, "1 4.000000\n"},
        {&boreNone, "0 3.000000\n"},
        {&cyl, "8\n"},
        {&head, "Wedge\n3\n"},
        {&flow, "1\n/data/heads/ported.kfw\n"},
        {&flowNone, "0\n***\n"},
        {&notes, "1 11\n  two\nlines\n"},
        {&notesNone, "0 3\n***\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Written(*c.spec), c.want);
    EXPECT_EQ(Written(headNoName).substr(0, 17), "*** No Value ***\n");

    bore.ConvertToForeign();
    EXPECT_EQ(Written(bore), "1 101.599998\n");  // the current unit, float value
}

// One record of each kind in two states, and a factory for a fresh reader.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<CSimSpec>()> make;
    std::function<void(CSimSpec&)> fill;
};

std::vector<KindCase> Kinds() {
    return {
        {"float", [] { return std::make_unique<CFloatPtSpec>(Bore()); },
         [](CSimSpec& s) { static_cast<CFloatPtSpec&>(s).SetValue(4.125f); }},
        {"integer", [] { return std::make_unique<CIntegerSpec>("Number of Cylinders", 1, 12); },
         [](CSimSpec& s) { static_cast<CIntegerSpec&>(s).SetValue(6); }},
        {"part type", [] { return std::make_unique<CPartTypeSpec>("Manifold Type", 1, 32); },
         [](CSimSpec& s) {
             static_cast<CPartTypeSpec&>(s).SetValue(32, "Custom Tunnel Ram", false);
         }},
        {"part type, empty name",
         [] { return std::make_unique<CPartTypeSpec>("Fuel Type", 1, 21); },
         [](CSimSpec& s) {
             CPartTypeSpec& p = static_cast<CPartTypeSpec&>(s);
             CTextReader r("*** No Value ***\n4\n");
             p.Read(r);  // the only way to an empty name with a value
         }},
        {"file", [] { return std::make_unique<CFileSpec>("Cam Data File"); },
         [](CSimSpec& s) {
             s.SetFromString(
                 "/home/racer/cams/a very long name that runs well past seventy-nine characters of "
                 "a line.cam",
                 false);
         }},
        {"notes", [] { return std::make_unique<CNotesSpec>("Notes"); },
         [](CSimSpec& s) { s.SetFromString("\n\n  starts with breaks\nand blanks  \n", false); }},
        {"notes, accented", [] { return std::make_unique<CNotesSpec>("Notes"); },
         [](CSimSpec& s) {
             s.SetFromString(
                 "Cam 280\xC2\xB0 \xE2\x80\x94 Ren\xC3\xA9"
                 "e's build",
                 false);
         }},
    };
}

// Reads a record as the file readers do: a choice through ReadChoice, which
// takes a nameless choice back as unset.
void ReadAsFilesDo(CSimSpec& spec, CTextReader& r) {
    if (auto* choice = dynamic_cast<CPartTypeSpec*>(&spec)) spec_lines::ReadChoice(*choice, r);
    else spec.Read(r);
}

TEST(SpecFileLines, ValueAndHasValueSurviveForEveryKind) {
    for (const auto& k : Kinds()) {
        for (bool withValue : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (withValue ? " with value" : " without value"));
            auto original = k.make();
            k.fill(*original);
            if (!withValue) original->ClearValue();
            auto text = Written(*original);
            text += "next\n";  // the record reads its own lines only
            auto copy = k.make();
            CTextReader r(text);
            copy->Read(r);
            // A whole-number line has no has-value flag: it reads back holding
            // the number. A choice without value is written nameless, which
            // the file readers take back unset (the next test).
            const bool bWhole = dynamic_cast<CIntegerSpec*>(copy.get()) != nullptr;
            const bool bChoice = dynamic_cast<CPartTypeSpec*>(copy.get()) != nullptr;
            if (withValue || !bChoice) {
                EXPECT_EQ(copy->HasValue(), withValue || bWhole);
            }
            if (withValue) {
                EXPECT_EQ(Str(*copy), Str(*original));
            }
            EXPECT_EQ(r.ReadLineOrThrow(), "next");
        }
    }
}

// The format has a number on an integer's line and on a choice's second
// line. A record without value writes the number it holds: an integer
// line has no flag, so it reads back with that number; a choice without
// value is written nameless and the file readers take it back unset.
TEST(SpecFileLines, RecordsWithoutValueWriteTheNumberTheyHold) {
    CIntegerSpec cyl("Number of Cylinders", 1, 12);
    EXPECT_EQ(Written(cyl), "1\n");  // never set: the minimum
    cyl.SetValue(8);
    cyl.ClearValue();
    EXPECT_EQ(Written(cyl), "8\n");
    CIntegerSpec back("Number of Cylinders", 1, 12);
    EXPECT_EQ(ReadError(back, Written(cyl)), 0);
    EXPECT_EQ(back.GetValue(), 8);

    CPartTypeSpec head("Cylinder Head Type", 1, 25);
    EXPECT_EQ(Written(head), "*** No Value ***\n1\n");
    head.SetValue(3, "Wedge", false);
    head.ClearValue();
    EXPECT_EQ(Written(head), "*** No Value ***\n3\n");
    CPartTypeSpec headBack("Cylinder Head Type", 1, 25);
    CTextReader r(Written(head));
    spec_lines::ReadChoice(headBack, r);
    EXPECT_FALSE(headBack.HasValue());
}

// Every line a record writes opens in a reader that takes only what the
// format has ("***" only where a text stands); the "***" number lines of
// older builds still open, outside that strict reading.
TEST(SpecFileLines, EveryRecordLineOpensInAStrictReader) {
    for (const auto& k : Kinds()) {
        for (bool withValue : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (withValue ? " with value" : " without value"));
            auto original = k.make();
            k.fill(*original);
            if (!withValue) original->ClearValue();
            auto copy = k.make();
            CTextReader r(Written(*original));
            const spec_lines::CStrictNumberLines strict;
            EXPECT_NO_THROW(ReadAsFilesDo(*copy, r));
            EXPECT_TRUE(r.AtEnd());
        }
    }
    const struct {
        const char* text;
        bool bChoice;
    } olderLines[] = {{"***\n", false}, {"Wedge\n***\n", true}, {"*** No Value ***\n***\n", true}};
    for (const auto& older : olderLines) {
        SCOPED_TRACE(older.text);
        std::unique_ptr<CSimSpec> spec;
        if (older.bChoice) spec = std::make_unique<CPartTypeSpec>("Cylinder Head Type", 1, 25);
        else spec = std::make_unique<CIntegerSpec>("Number of Cylinders", 1, 12);
        EXPECT_EQ(ReadError(*spec, older.text), 0);
        EXPECT_FALSE(spec->HasValue());
        const spec_lines::CStrictNumberLines strict;
        EXPECT_EQ(ReadError(*spec, older.text), 45);
    }
}

TEST(SpecFileLines, RoundTripThroughADiskFile) {
    // On disk the lines end in CR LF; a notes text with line breaks must
    // count its characters the same way on both sides.
    const auto path = test::UniqueTempPath("kst_spec_lines_roundtrip");
    CTextWriter w;
    std::vector<std::unique_ptr<CSimSpec>> originals;
    for (const auto& k : Kinds()) {
        originals.push_back(k.make());
        k.fill(*originals.back());
        originals.back()->Write(w);
    }
    w.SaveToFile(path);
    CTextReader r = CTextReader::FromFile(path);
    std::size_t i = 0;
    for (const auto& k : Kinds()) {
        SCOPED_TRACE(k.name);
        auto copy = k.make();
        copy->Read(r);
        EXPECT_TRUE(copy->HasValue());
        EXPECT_EQ(Str(*copy), Str(*originals[i++]));
    }
    EXPECT_TRUE(r.AtEnd());

    // A character Windows-1252 cannot hold is saved as '?', still one
    // character, so the count stays right and the file still reads.
    CNotesSpec arrow("Notes");
    arrow.SetFromString("a \xE2\x86\x92 b\nend", false);
    CTextWriter w2;
    arrow.Write(w2);
    w2.WriteLine("next");
    w2.SaveToFile(path);
    CTextReader r2 = CTextReader::FromFile(path);
    CNotesSpec back("Notes");
    back.Read(r2);
    EXPECT_EQ(back.GetText(), "a ? b\nend");
    EXPECT_EQ(r2.ReadLineOrThrow(), "next");
    std::filesystem::remove(path);
}

TEST(SpecFileLines, BadLinesAreRefusedAndLeaveTheRecord) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CSimSpec>()> make;
        std::string text;
        int want;
    } cases[] = {
        {"bore above range", [] { return std::make_unique<CFloatPtSpec>(Bore()); }, "1 8.000000\n",
         47},
        {"bore nan", [] { return std::make_unique<CFloatPtSpec>(Bore()); }, "1 nan\n", 47},
        {"bore inf", [] { return std::make_unique<CFloatPtSpec>(Bore()); }, "1 inf\n", 47},
        {"bore one item", [] { return std::make_unique<CFloatPtSpec>(Bore()); }, "1\n", 45},
        {"bore three items", [] { return std::make_unique<CFloatPtSpec>(Bore()); }, "1 4.0 5\n",
         45},
        {"bore flag text", [] { return std::make_unique<CFloatPtSpec>(Bore()); }, "x 4.0\n", 45},
        {"bore value text", [] { return std::make_unique<CFloatPtSpec>(Bore()); }, "1 4,5\n", 45},
        {"bore at end", [] { return std::make_unique<CFloatPtSpec>(Bore()); }, "", 45},
        {"cylinders out", [] { return std::make_unique<CIntegerSpec>("Cylinders", 1, 12); }, "13\n",
         47},
        {"cylinders huge", [] { return std::make_unique<CIntegerSpec>("Cylinders", 1, 12); },
         "99999999999\n", 47},
        {"cylinders text", [] { return std::make_unique<CIntegerSpec>("Cylinders", 1, 12); },
         "abc\n", 45},
        {"cylinders empty", [] { return std::make_unique<CIntegerSpec>("Cylinders", 1, 12); }, "\n",
         45},
        {"head number out", [] { return std::make_unique<CPartTypeSpec>("Head", 1, 25); },
         "Wedge\n0\n", 47},
        {"head no number", [] { return std::make_unique<CPartTypeSpec>("Head", 1, 25); }, "Wedge\n",
         45},
        {"head number text", [] { return std::make_unique<CPartTypeSpec>("Head", 1, 25); },
         "Wedge\nthree\n", 45},
        {"file flag text", [] { return std::make_unique<CFileSpec>("Airflow File"); },
         "yes\n/a.kfw\n", 45},
        {"file no path", [] { return std::make_unique<CFileSpec>("Airflow File"); }, "1\n", 45},
        {"notes short", [] { return std::make_unique<CNotesSpec>("Notes"); }, "1 20\nshort\n", 45},
        {"notes no line end", [] { return std::make_unique<CNotesSpec>("Notes"); }, "1 3\nabcd\n",
         45},
        {"notes negative", [] { return std::make_unique<CNotesSpec>("Notes"); }, "1 -1\nabc\n", 45},
        {"notes one number", [] { return std::make_unique<CNotesSpec>("Notes"); }, "1\nabc\n", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto spec = c.make();
        const std::string before = Str(*spec);
        EXPECT_EQ(ReadError(*spec, c.text), c.want);
        EXPECT_FALSE(spec->HasValue());
        EXPECT_EQ(Str(*spec), before);
    }
}

TEST(SpecFileLines, ReadingSemanticsOfFlagsAndNames) {
    // A real line with flag 0 stores the number but no value.
    CFloatPtSpec bore = Bore();
    EXPECT_EQ(ReadError(bore, "0 4.500000\n"), 0);
    EXPECT_FALSE(bore.HasValue());
    EXPECT_FLOAT_EQ(bore.GetValue(), 4.5f);
    // The value is read in the reading record's current unit.
    bore.ConvertToForeign();
    EXPECT_EQ(ReadError(bore, "1 101.600000\n"), 0);
    EXPECT_FLOAT_EQ(bore.GetValue(), 101.6f);
    EXPECT_EQ(ReadError(bore, "1 4.000000\n"), 47);

    // No-value notes and file lines leave the reading record as it was.
    CNotesSpec notes("Notes");
    notes.SetFromString("kept", false);
    EXPECT_EQ(ReadError(notes, "0 3\n***\n"), 0);
    EXPECT_EQ(Str(notes), "kept");
    CFileSpec file("Airflow File");
    file.SetFromString("/kept.kfw", false);
    EXPECT_EQ(ReadError(file, "0\n***\n"), 0);
    EXPECT_EQ(Str(file), "/kept.kfw");

    // The no-name line reads back as an empty name, with a value.
    CPartTypeSpec fuel("Fuel Type", 1, 21);
    EXPECT_EQ(ReadError(fuel, "*** No Value ***\n4\n"), 0);
    EXPECT_EQ(fuel.GetText(), "");
    EXPECT_TRUE(fuel.IsValid());
    EXPECT_EQ(Written(fuel), "*** No Value ***\n4\n");

    // Trailing blanks of names and paths are trimmed; long lines read whole.
    CPartTypeSpec head("Cylinder Head Type", 1, 25);
    const std::string longName(200, 'N');
    EXPECT_EQ(ReadError(head, longName + "   \n7\n"), 0);
    EXPECT_EQ(head.GetText(), longName);
    EXPECT_EQ(head.GetValue(), 7);
    EXPECT_EQ(ReadError(file, "1\n/a b/c.kfw  \r\n"), 0);
    EXPECT_EQ(Str(file), "/a b/c.kfw");

    // A line break inside a name cannot split the record's lines.
    CPartTypeSpec broken("Cylinder Head Type", 1, 25);
    broken.SetValue(2, "two\nlines", false);
    CPartTypeSpec back("Cylinder Head Type", 1, 25);
    EXPECT_EQ(ReadError(back, Written(broken)), 0);
    EXPECT_EQ(back.GetText(), "two lines");
}

TEST(SpecFileLines, TruncatedAndGarbledInputNeverCrashes) {
    std::string text;
    {
        CTextWriter w;
        for (const auto& k : Kinds()) {
            auto s = k.make();
            k.fill(*s);
            s->Write(w);
        }
        text = w.Text();
    }
    const auto readAll = [](const std::string& t) {
        CTextReader r(t);
        try {
            for (const auto& k : Kinds()) {
                auto s = k.make();
                s->Read(r);
                s->AssertValid();
            }
        } catch (const CFileException& e) {
            EXPECT_TRUE(e.GetMessageNumber() == 45 || e.GetMessageNumber() == 47);
        }
    };
    for (std::size_t n = 0; n <= text.size(); ++n) readAll(text.substr(0, n));
    const char garbage[] = {'x', '\n', '-', '9', '\0', '\xff', ' ', '.'};
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (char g : garbage) {
            std::string t = text;
            t[i] = g;
            readAll(t);
        }
    }
}

TEST(SpecFileLines, CommaLocaleWritesAndReadsTheSameLines) {
    const auto writeAll = [] {
        CTextWriter w;
        CFloatPtSpec bore = Bore();
        bore.SetValue(4.125f);
        bore.Write(w);
        CFloatPtSpec ratio("Rod Ratio", kUnitPlain3, 1.0f, 3.0f, kUnitPlain3, 1.0f);
        ratio.SetValue(1.75f);
        ratio.Write(w);
        std::string shown;
        bore.GetStringWithUnits(shown);
        w.WriteLine(shown);
        return w.Text();
    };
    const std::string inC = writeAll();
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    const std::string inGerman = writeAll();
    CFloatPtSpec back = Bore();
    const int err = ReadError(back, inGerman);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(inGerman, inC);
    EXPECT_EQ(inC, "1 4.125000\n1 1.750000\n4.125 in\n");
    EXPECT_EQ(err, 0);
    EXPECT_FLOAT_EQ(back.GetValue(), 4.125f);
}

}  // namespace
}  // namespace kst
