// Every cam reader on damaged input: a numbered file error or a whole,
// consistent result, never a crash, a hang or a half-read object.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "cam/tests/CamFixtures.h"

namespace kst {
namespace {

using test::CamRecordText;
using test::CamshaftRecordText;
using test::Join;
using test::Lines;
using test::MakeCam;
using test::MakeFullCam;

// A legacy cam record with an intake and an exhaust advance.
std::string LegacyText(const CCam& cam, const char* version) {
    // Line order matters to the callers: those that need a record with a single advance delete a
    // line by its index, so a line added or moved ahead of the exhaust advance would make them cut
    // the wrong one.
    CTextWriter w;
    w.WriteLine(version);
    w.WriteLine("0");
    cam.camshaftType.Write(w);
    cam.lifterType.Write(w);
    cam.timingMethodA.Write(w);
    for (const CFloatPtSpec* p :
         {&cam.intakeAdvance, &cam.exhaustAdvance, &cam.intakeValveLift, &cam.exhaustValveLift})
        p->Write(w);
    WriteBoolLine(cam.liftsFromCamType, w);
    for (const CFloatPtSpec* p : {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA}) p->Write(w);
    // Only the first character counts, so "4.2", "4.05" and "4.06" give the same long layout,
    // while "3.08" stops after the set A events.
    if (version[0] == '4') {
        cam.timingMethodB.Write(w);
        for (const CFloatPtSpec* p : {&cam.ivoB, &cam.ivcB, &cam.evoB, &cam.evcB}) p->Write(w);
        cam.rampRate.Write(w);
        WriteBoolLine(cam.autoRampRate, w);
        for (const std::string& d : cam.descriptions) WriteTextLine(d, w);
    }
    return w.Text();
}

CCamshaft MakeShaft() {
    CCamshaft s;
    s.lowSpeedCam = MakeFullCam();
    s.highSpeedCam =
        MakeCam({.a = {kFiftyThou, 12, 44, 55, 8}, .b = {kSeatToSeat, 40, 72, 83, 36}});
    s.variableValveTiming = true;
    s.activationRpm.SetValue(6000);
    return s;
}

// One reader: the text it reads and how it reads into a camshaft (cam
// readers read into the low-speed cam).
struct ReaderCase {
    const char* what;
    // Plain function pointers, so the lambdas in the table can't capture; each text is built when
    // a test asks for it, not when the table is initialised.
    std::string (*text)();
    void (*read)(CCamshaft&, CTextReader&);
};

const ReaderCase kReaders[] = {
    {"current cam", [] { return CamRecordText(MakeFullCam()); },
     [](CCamshaft& s, CTextReader& r) { s.lowSpeedCam.ReadCamRecord(r); }},
    {"legacy cam 4.2", [] { return LegacyText(MakeFullCam(), "4.2"); },
     [](CCamshaft& s, CTextReader& r) { s.lowSpeedCam.ReadLegacyCamRecord(r); }},
    {"legacy cam 3.08 one advance",
     [] {
         std::vector<std::string> l = Lines(LegacyText(MakeCam(), "3.08"));
         l.erase(l.begin() + 9);  // the exhaust advance line
         return Join(l);
     },
     [](CCamshaft& s, CTextReader& r) { s.lowSpeedCam.ReadLegacyCamRecordSingleAdvance(r); }},
    {"camshaft", [] { return CamshaftRecordText(MakeShaft()); },
     [](CCamshaft& s, CTextReader& r) { s.ReadCamshaftRecord(r); }},
    {"legacy camshaft",
     [] {
         const CCamshaft s = MakeShaft();
         return std::string("4.11\n1\n1 6000.000000\n0\n") + LegacyText(s.lowSpeedCam, "4.2") +
                LegacyText(s.highSpeedCam, "4.05");
     },
     [](CCamshaft& s, CTextReader& r) { s.ReadLegacyCamshaftRecord(r); }},
    {"single legacy cam",
     [] {
         std::vector<std::string> l = Lines(LegacyText(MakeFullCam(), "4.06"));
         l.erase(l.begin() + 9);
         return Join(l);
     },
     [](CCamshaft& s, CTextReader& r) { s.ReadLegacySingleCam(r); }},
};

// Reads `text`; on failure checks the message and that nothing changed,
// on success that the result writes and reads back.
const CCamshaft& Pristine() {
    static const CCamshaft shaft = MakeShaft();
    return shaft;
}

const std::string& PristineText() {
    // Reference for "nothing changed": camshafts are compared through their written record, so a
    // change to something the record does not hold would go unnoticed.
    static const std::string text = CamshaftRecordText(Pristine());
    return text;
}

// Either outcome can pass, since damage may still leave a readable record. A failed assertion
// leaves only this function, so a caller's loop goes on to its next input.
void ReadOnce(const ReaderCase& reader, const std::string& text, const std::string& where) {
    // Starts from a filled camshaft, so a reader that clears or overwrites values before it fails
    // is caught; an empty target would hide the clearing.
    CCamshaft target = Pristine();
    const std::string& before = PristineText();
    CTextReader r(text);
    try {
        reader.read(target, r);
    } catch (const CFileException& e) {
        const std::uint16_t m = e.GetMessageNumber();
        ASSERT_TRUE(m == 45 || m == 47 || m == 50) << reader.what << " " << where << ": " << m;
        ASSERT_EQ(CamshaftRecordText(target), before) << reader.what << " " << where;
        return;
    }
    // The whole camshaft is written in the current format, even after a reader that fills only the
    // low-speed cam. A value the damaged text slipped in but the current reader refuses shows up
    // as a throw here; equality is not checked.
    CCamshaft again;
    CTextReader back(CamshaftRecordText(target));
    ASSERT_NO_THROW(again.ReadCamshaftRecord(back)) << reader.what << " " << where;
}

class CamReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CamReaders, ReadTheirOwnTextWhole) {
    const ReaderCase& reader = GetParam();
    CCamshaft target;
    CTextReader r(reader.text());
    ASSERT_NO_THROW(reader.read(target, r));
    // The reader must stop exactly at the end of its record. The truncation test builds on this:
    // with nothing left over, a text with fewer lines always lacks something.
    EXPECT_TRUE(r.AtEnd());
}

TEST_P(CamReaders, RefuseEveryTruncation) {
    const ReaderCase& reader = GetParam();
    const std::vector<std::string> lines = Lines(reader.text());
    // n stays below the line count, so the complete record is not tried, and n = 0 gives an empty
    // text. Above 100 lines only each 13th cut is tried.
    for (std::size_t n = 0; n<lines.size(); n += lines.size()> 100 ? 13 : 1) {
        CCamshaft target = Pristine();
        const std::string& before = PristineText();
        CTextReader r(Join({lines.begin(), lines.begin() + static_cast<long>(n)}));
        try {
            reader.read(target, r);
            ADD_FAILURE() << reader.what << ": " << n << " lines read as a whole record";
        } catch (const CFileException& e) {
            // Missing lines must give exactly this error, a stricter check than in ReadOnce, which
            // lets three numbers pass.
            EXPECT_EQ(e.GetMessageNumber(), FileError::Read) << reader.what << " " << n;
        }
        ASSERT_EQ(CamshaftRecordText(target), before) << reader.what << " " << n;
    }
    // Cut inside the last line's characters as well.
    const std::string text = reader.text();
    ReadOnce(reader, text.substr(0, text.size() - 3), "cut in the last line");
}

TEST_P(CamReaders, SurviveGarbledLines) {
    const ReaderCase& reader = GetParam();
    const std::vector<std::string> lines = Lines(reader.text());
    const char* rubbish[] = {"",   "x",   "1 1 1", "-1e40", "1 nan", "*** No Value ***",
                             "-1", "3.0", "\xff"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // In a record of over 100 lines, indices 0 to 40 are all damaged, then just 62, 93, 124
        // and so on.
        if (lines.size() > 100 && i % 31 != 0 && i > 40) continue;  // long profile runs: a sample
        for (const char* junk : rubbish) {
            std::vector<std::string> damaged = lines;
            damaged[i] = junk;
            ReadOnce(reader, Join(damaged), "line " + std::to_string(i) + " = " + junk);
        }
    }
}

TEST_P(CamReaders, SurviveRandomBytes) {
    const ReaderCase& reader = GetParam();
    const std::string text = reader.text();
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps modulo 2^32 by definition. The shift drops the low eight bits,
        // which repeat with short periods in this kind of generator.
        seed = seed * 1103515245u + 12345u;  // a fixed sequence: failures repeat
        return seed >> 8;
    };
    for (int round = 0; round < 150; ++round) {
        std::string damaged = text;
        const int flips = 1 + static_cast<int>(next() % 6);
        for (int k = 0; k < flips; ++k)
            damaged[next() % damaged.size()] = static_cast<char>(next() % 256);
        // The replacements above keep the length, so the start position lies inside the text;
        // erase cuts a count of up to 39 short at the end.
        if (next() % 4 == 0) damaged.erase(next() % damaged.size(), next() % 40);
        ReadOnce(reader, damaged, "round " + std::to_string(round));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CamReaders, ::testing::ValuesIn(kReaders), test::WhatName());

}  // namespace
}  // namespace kst
