/*
 * Lets report tests set up an engine in memory and watch what the report code asks of it. Tests
 * fill the public maps and fields of the fake source, partly through its helper methods, and the
 * report code reads them back through the CReportSource overrides, where a missing record is a
 * null pointer. The message log and the scratch folders change settings that outlive them, so each
 * acts from construction to destruction and must stay alive while the code under test runs.
 */
#pragma once
// A small engine for the report tests: records by label, two cams by member
// number, flow records, results and a scripted run without nitrous; and a
// message sink that keeps what it was asked to show.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/MessageSink.h"
#include "base/Paths.h"
#include "base/tests/TempPath.h"
#include "report/ReportSource.h"
#include "report/ReportSpecs.h"
#include "sim/FileSpec.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/NotesSpec.h"
#include "sim/PartTypeSpec.h"
#include "sim/SpecUnits.h"

namespace kst::test {

// Installs itself as the message sink and puts the previous one back at its end, so nested logs
// must end in reverse order. It cannot be copied, because the installed pointer is the address of
// this one object and a copy would restore the sink a second time.
class CMessageLog : public MessageSink {
public:
    // Members are built in declaration order, so texts is ready before this call makes the log
    // reachable.
    CMessageLog() : m_previous(SetMessageSink(this)) {}
    ~CMessageLog() override { SetMessageSink(m_previous); }
    CMessageLog(const CMessageLog&) = delete;
    CMessageLog& operator=(const CMessageLog&) = delete;
    int Show(const MessageBoxRequest& request) override {
        texts.push_back(request.text);
        // Answers every request with OK, whatever buttons it offers.
        return IDOK;
    }
    // Counts messages that contain the fragment, not occurrences: a message holding it twice adds
    // 1.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (const std::string& t : texts) n += t.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> texts;

private:
    MessageSink* m_previous;
};

class CFakeReportSource : public CReportSource {
public:
    CFakeReportSource() {
        // The arrays have no initial values of their own, so without this an unset curve would
        // hold indeterminate floats.
        for (auto& curve : curves) curve.fill(0.0f);
    }

    // Records (labels must be string literals: records keep the pointer).
    CFloatPtSpec& Float(const char* label, int nUnit, float value, bool bHasValue = true) {
        auto spec =
            std::make_unique<CFloatPtSpec>(label, nUnit, -100000.0f, 100000.0f, nUnit, 1.0f);
        // Without a value the record is still found by its label, which lets a test tell an unset
        // record from a missing one.
        if (bHasValue) spec->SetValue(value);
        // The reference is taken before the pointer moves into the map and stays good afterwards,
        // since the object itself does not move. Adding the same label again destroys the old
        // record and ends the reference.
        auto& ref = *spec;
        records[label] = std::move(spec);
        return ref;
    }
    void Part(const char* label, int id, const char* name) {
        auto spec = std::make_unique<CPartTypeSpec>(label, 1, 100);
        spec->SetValue(id, name, false);
        records[label] = std::move(spec);
    }
    void Integer(const char* label, int value) {
        auto spec = std::make_unique<CIntegerSpec>(label, 0, 100000);
        spec->SetValue(value);
        records[label] = std::move(spec);
    }
    void Text(const char* label, const std::string& text, bool bNotes) {
        std::unique_ptr<CSimSpec> spec;
        if (bNotes) spec = std::make_unique<CNotesSpec>(label);
        else spec = std::make_unique<CFileSpec>(label);
        spec->SetFromString(text.c_str(), false);
        records[label] = std::move(spec);
    }
    CFloatPtSpec& CamFloat(bool bHigh, int nMember, float value) {
        // All cam records share one label, because they are looked up by speed and member number.
        auto spec = std::make_unique<CFloatPtSpec>("cam", kUnitDegree, -1000.0f, 1000.0f,
                                                   kUnitDegree, 1.0f);
        spec->SetValue(value);
        auto& ref = *spec;
        cam[bHigh][nMember] = std::move(spec);
        return ref;
    }

    std::string ReportTitle() const override { return title; }
    CReportSpecs& ReportSettings() override { return settings; }
    const CSimSpec* FindRecord(std::string_view label) const override {
        // The map compares std::string keys only, so the view is copied into one for the search.
        // The source keeps ownership of the record returned.
        auto it = records.find(std::string(label));
        return it == records.end() ? nullptr : it->second.get();
    }
    const CSimSpec* FindFlowRecord(std::string_view label, int nPoint) const override {
        // Flow records are keyed by label and point together: label "A" at point 3 is "A#3". No
        // helper adds them, so a test must write keys of this form into flow itself.
        auto it = flow.find(std::string(label) + "#" + std::to_string(nPoint));
        return it == flow.end() ? nullptr : it->second.get();
    }
    std::string FlowNotes(int nWhich) const override { return flowNotes[nWhich]; }
    const CSimSpec* CamRecord(bool bHighSpeed, int nMember) const override {
        auto it = cam[bHighSpeed].find(nMember);
        return it == cam[bHighSpeed].end() ? nullptr : it->second.get();
    }
    bool CamHasProfile(bool bHighSpeed, bool bIntake) const override {
        // The second index runs against the flag: intake is 0 and exhaust is 1, so profile[1][0]
        // is the high-speed intake.
        return profile[bHighSpeed][bIntake ? 0 : 1];
    }
    bool VariableValveTiming() const override { return vvt; }
    int SimulationModel() const override { return model; }
    int ForcedInductionKind() const override { return forcedKind; }
    bool HasCompressionData() const override { return compressionData; }
    int CompressionRatioMethod() const override { return compressionMethod; }
    float RecomputedInductionFlowCoefficient() override { return coefficient; }
    // The kind is not range checked and must be 0 to 23. The pointer stays valid as long as this
    // object.
    const float* ResultCurve(int nKind) const override { return curves[nKind].data(); }
    int ResultPointCount() const override { return pointCount; }
    bool RunNitrousBaseline(int nFuelType, ReportBaseline& out) override {
        // Noted before the success check, so failed runs are logged too. On failure the output is
        // left untouched.
        baselineFuels.push_back(nFuelType);
        if (!baselineSucceeds) return false;
        out = baselineResult;
        return true;
    }
    bool SaveChartPictures(const std::array<std::filesystem::path, 4>& paths) override {
        ++pictureSaves;
        // Writes no picture and reports failure, leaving only the count for a test to check.
        return false;
    }

    std::string title = "Dyno Test";
    CReportSpecs settings;
    std::map<std::string, std::unique_ptr<CSimSpec>> records;
    std::map<std::string, std::unique_ptr<CSimSpec>> flow;
    std::array<std::string, 2> flowNotes;
    std::array<std::map<int, std::unique_ptr<CSimSpec>>, 2> cam;
    bool profile[2][2] = {{false, false}, {false, false}};
    bool vvt = false;
    int model = 1;
    int forcedKind = 0;
    bool compressionData = false;
    int compressionMethod = 2;
    float coefficient = 0.0f;
    std::array<std::array<float, kResultPoints>, 24> curves;
    int pointCount = 28;  // points the "run" computed
    bool baselineSucceeds = true;
    ReportBaseline baselineResult;
    std::vector<int> baselineFuels;
    int pictureSaves = 0;
};

// Data root and per-user folder in a scratch folder for the life of the object.
class CScratchFolders {
public:
    // Creates the shipped report folder but not the user's, which User() merely names. The
    // destructor clears both paths instead of restoring earlier ones, so two of these objects must
    // not overlap.
    CScratchFolders() : root(UniqueTempPath("kst_report")) {
        std::filesystem::create_directories(root / "data" / "Manuals & Videos" / "Sollent");
        SetDataRoot(root / "data");
        SetUserDataDir(root / "user");
    }
    ~CScratchFolders() {
        SetDataRoot({});
        SetUserDataDir({});
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the program.
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path Shipped() const { return root / "data" / "Manuals & Videos" / "Sollent"; }
    std::filesystem::path User() const { return root / "user" / "Sollent"; }
    std::filesystem::path root;
};

}  // namespace kst::test
