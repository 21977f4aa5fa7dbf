/*
 * Field tables become cams through MakeCam, which MakeFullCam extends with the members a plain cam
 * leaves unset. CamRecordText and CamshaftRecordText turn objects into their written text, and
 * Lines and Join take such text apart and put it together again. The ExpectSame functions compare
 * two objects member by member with EXPECT macros, so one run reports each difference instead of
 * stopping at the first.
 */
#pragma once
// Cams for the tests, built from small field tables, and comparisons that
// name the member that differs.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/TextStream.h"
#include "cam/Cam.h"
#include "cam/Camshaft.h"

namespace kst::test {

// One timing set: method and the four events (degrees).
struct TimingSet {
    int method;
    float ivo, ivc, evo, evc;
};

// The defaults alone describe a usable cam, so a test names just the fields it cares about.
// Designated initialisers must follow the declaration order here, so moving a field can break
// callers. typeName is a borrowed pointer and must stay valid until MakeCam has run.
struct CamFields {
    int type = 2;
    const char* typeName = "Street Performance";
    int lifter = 1;
    TimingSet a{kSeatToSeat, 30, 62, 73, 28};
    TimingSet b{kFiftyThou, 0, 32, 43, -2};
    float intakeLift = 0.5f;   // in
    float exhaustLift = 0.5f;  // in
    float intakeAdvance = 0.0f;
    float exhaustAdvance = 0.0f;
    float rampRate = 3.0f;
};

// The method comes first and the limits are set from the same number, so the four events are
// stored under the limits of their own method.
inline void SetSet(CCam& cam, bool bSetA, const TimingSet& s) {
    if (bSetA) {
        cam.SetTimingMethodA(s.method);
        cam.SetLimitsA(s.method);
        cam.ivoA.SetValue(s.ivo);
        cam.ivcA.SetValue(s.ivc);
        cam.evoA.SetValue(s.evo);
        cam.evcA.SetValue(s.evc);
    } else {
        cam.SetTimingMethodB(s.method);
        cam.SetLimitsB(s.method);
        cam.ivoB.SetValue(s.ivo);
        cam.ivcB.SetValue(s.ivc);
        cam.evoB.SetValue(s.evo);
        cam.evcB.SetValue(s.evc);
    }
}

// A complete cam (Validate passes), in inch.
inline CCam MakeCam(const CamFields& f = {}) {
    CCam cam;
    cam.camshaftType.SetValue(f.type, f.typeName, false);
    cam.lifterType.SetValue(f.lifter, CCam::LifterTypeName(f.lifter), false);
    SetSet(cam, true, f.a);
    SetSet(cam, false, f.b);
    cam.intakeValveLift.SetValue(f.intakeLift);
    cam.exhaustValveLift.SetValue(f.exhaustLift);
    cam.intakeAdvance.SetValue(f.intakeAdvance);
    cam.exhaustAdvance.SetValue(f.exhaustAdvance);
    cam.rampRate.SetValue(f.rampRate);
    // Runs after the inputs above are in place; a caller that changes one of them later has to
    // call it again.
    cam.ComputeDerived();
    return cam;
}

// A cam with every kind of member set, for round trips.
inline CCam MakeFullCam() {
    CCam cam = MakeCam({.intakeAdvance = 4.0f, .exhaustAdvance = -2.0f, .rampRate = 4.5f});
    cam.autoRampRate = true;
    cam.liftsFromCamType = true;
    // These texts hold what a line-based record can easily lose: embedded newlines, a blank line
    // in the middle, a backslash and trailing blanks.
    cam.descriptions = {"Small-block V8",          "Street and strip\nwith 10.5:1 compression",
                        "Street High Performance", "Line one\nline two\n\nline four",
                        "Maker \\ Sons",           "",
                        "www.example.org",         "trailing blanks   "};
    // Neighbouring points differ and the two tables use different steps, so shifted or swapped
    // profiles show up. For i = 5 the intake gets 0.005 and the exhaust 35 * 0.0005 = 0.0175.
    for (int i = 0; i < CCam::kProfilePoints; ++i) {
        cam.intakeProfile[i] = 0.001f * static_cast<float>(i % 200);
        cam.exhaustProfile[i] = 0.0005f * static_cast<float>((i * 7) % 300);
    }
    // The two flags differ so that a mix-up of intake and exhaust is noticed.
    cam.intakeProfileValid = true;
    cam.exhaustProfileValid = false;
    cam.intakeLash.SetValue(0.016f);
    cam.exhaustLash.SetValue(0.018f);
    cam.intakeRockerRatio.SetValue(1.5f);
    cam.exhaustRockerRatio.SetValue(1.6f);
    cam.trueIntakeCenterline.SetValue(106.5f);
    cam.trueExhaustCenterline.SetValue(-113.0f);
    return cam;
}

// Test names for parameterised tables from the case's "what" text.
inline std::string SafeName(std::string name) {
    // GoogleTest accepts only letters, digits and underscores in these names and wants them
    // unique: "dots A" becomes "dots_A", and so would "dots-A". The cast matters because isalnum
    // is undefined for negative char values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}
struct WhatName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& param) const {
        return SafeName(param.param.what);
    }
};

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    CTextReader r(text);
    std::string line;
    while (r.ReadLine(line)) out.push_back(line);
    return out;
}

// The last line gets a newline too: {"a", "b"} gives "a\nb\n", and no lines give an empty string.
inline std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

inline std::string CamRecordText(const CCam& cam) {
    CTextWriter w;
    cam.WriteCamRecord(w);
    return w.Text();
}

inline std::string CamshaftRecordText(const CCamshaft& shaft) {
    CTextWriter w;
    shaft.WriteCamshaftRecord(w);
    return w.Text();
}

inline void ExpectSameRecord(const CFloatPtSpec& a, const CFloatPtSpec& b, const char* what,
                             bool bLimits = true) {
    EXPECT_EQ(a.HasValue(), b.HasValue()) << what;
    EXPECT_EQ(a.GetUnits(), b.GetUnits()) << what;
    if (bLimits) {
        EXPECT_FLOAT_EQ(a.GetMin(), b.GetMin()) << what;
        EXPECT_FLOAT_EQ(a.GetMax(), b.GetMax()) << what;
    }
    // Values are compared only when both sides have one; a one-sided value has already failed the
    // HasValue check.
    if (a.HasValue() && b.HasValue()) {
        EXPECT_NEAR(a.GetValue(), b.GetValue(), 1e-4) << what;
    }
}

inline void ExpectSameRecord(const CPartTypeSpec& a, const CPartTypeSpec& b, const char* what) {
    EXPECT_EQ(a.HasValue(), b.HasValue()) << what;
    if (a.HasValue() && b.HasValue()) {
        EXPECT_EQ(a.GetValue(), b.GetValue()) << what;
        EXPECT_EQ(a.GetText(), b.GetText()) << what;
    }
}

// Every stored member (the derived ones are recomputed by callers).
inline void ExpectSameCam(const CCam& a, const CCam& b) {
// #m passes the member's name as the failure text, and the member's type picks the
// ExpectSameRecord overload.
#define KST_SAME(m) ExpectSameRecord(a.m, b.m, #m)
    EXPECT_EQ(a.metricUnits, b.metricUnits);
    KST_SAME(camshaftType);
    KST_SAME(lifterType);
    KST_SAME(intakeAdvance);
    KST_SAME(exhaustAdvance);
    KST_SAME(intakeValveLift);
    KST_SAME(exhaustValveLift);
    KST_SAME(timingMethodA);
    KST_SAME(ivoA);
    KST_SAME(ivcA);
    KST_SAME(evoA);
    KST_SAME(evcA);
    KST_SAME(timingMethodB);
    // The limits of a set without a method are not kept in files.
    const bool bLimitsB = b.timingMethodB.HasValue();
    // Only b decides whether limits count, so the argument order matters: pass the cam read back
    // from a file as b. If just one side has a method, the timingMethodB check above reports it.
    ExpectSameRecord(a.ivoB, b.ivoB, "ivoB", bLimitsB);
    ExpectSameRecord(a.ivcB, b.ivcB, "ivcB", bLimitsB);
    ExpectSameRecord(a.evoB, b.evoB, "evoB", bLimitsB);
    ExpectSameRecord(a.evcB, b.evcB, "evcB", bLimitsB);
    KST_SAME(rampRate);
    KST_SAME(intakeLash);
    KST_SAME(intakeRockerRatio);
    KST_SAME(exhaustLash);
    KST_SAME(exhaustRockerRatio);
    KST_SAME(trueIntakeCenterline);
    KST_SAME(trueExhaustCenterline);
#undef KST_SAME
    EXPECT_EQ(a.liftsFromCamType, b.liftsFromCamType);
    EXPECT_EQ(a.autoRampRate, b.autoRampRate);
    EXPECT_EQ(a.descriptions, b.descriptions);
    EXPECT_EQ(a.intakeProfileValid, b.intakeProfileValid);
    EXPECT_EQ(a.exhaustProfileValid, b.exhaustProfileValid);
    for (int i = 0; i < CCam::kProfilePoints; ++i) {
        EXPECT_NEAR(a.intakeProfile[i], b.intakeProfile[i], 1e-6) << "intake profile " << i;
        EXPECT_NEAR(a.exhaustProfile[i], b.exhaustProfile[i], 1e-6) << "exhaust profile " << i;
    }
}

inline void ExpectSameCamshaft(const CCamshaft& a, const CCamshaft& b) {
    EXPECT_EQ(a.variableValveTiming, b.variableValveTiming);
    ExpectSameRecord(a.activationRpm, b.activationRpm, "activationRpm");
    EXPECT_EQ(a.autoActivationRpm, b.autoActivationRpm);
    ExpectSameCam(a.lowSpeedCam, b.lowSpeedCam);
    ExpectSameCam(a.highSpeedCam, b.highSpeedCam);
}

}  // namespace kst::test
