#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/TextStream.h"
#include "base/tests/TempPath.h"
#include "sim/SimInterface.h"

namespace kst {
namespace {

using test::CRecordingSink;

struct CountingProgress : CRunProgress {
    void Begin(const char* pszTitle, int nRange) override {
        title = pszTitle;
        range = nRange;
        ++begun;
    }
    void SetPosition(int nPercent) override { positions.push_back(nPercent); }
    void End() override { ++ended; }
    std::string title;
    int range = 0;
    int begun = 0;
    int ended = 0;
    std::vector<int> positions;
};

class ProgressScope {
public:
    explicit ProgressScope(CRunProgress* p) { CKestDoc::SetRunProgress(p); }
    ~ProgressScope() { CKestDoc::SetRunProgress(nullptr); }
};

std::unique_ptr<CKestDoc> Demo() {
    auto doc = std::make_unique<CKestDoc>();
    doc->bAutoRun = false;
    BuildDemoEngine(*doc);
    return doc;
}

class RunEveryModel : public testing::TestWithParam<int> {};

// The store holds exactly what the interface gives, slot by slot, and the
// progress display moves once per RPM point.
TEST_P(RunEveryModel, StoresWhatTheInterfaceGives) {
    CRecordingSink sink;
    CountingProgress progress;
    ProgressScope scope(&progress);
    auto doc = Demo();
    doc->SetMetricUnits(1);
    doc->SetSimulationModel(GetParam());
    CSimInterface* sim = CSimInterface::ForModel(GetParam());
    ASSERT_NE(sim, nullptr);

    ASSERT_TRUE(doc->RunSimulation(true, true)) << (sink.shown.empty() ? "" : sink.shown[0].text);
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(doc->IsForeignUnits(), 1);
    EXPECT_NEAR(doc->bore.GetValue(), 101.6f, 1e-3f);

    const CSimResults& r = doc->GetSimResults();
    const int n = r.Count();
    const int expected = GetParam() == 2 ? 28 : 13;  // fixed grid, or 2500..8500 by 500
    EXPECT_EQ(n, expected);
    EXPECT_EQ(progress.title, "Simulation Progress");
    EXPECT_EQ(progress.range, 100);
    EXPECT_EQ(progress.begun, 1);
    EXPECT_EQ(progress.ended, 1);
    // The wave-action sweep reports once per RPM point; the fixed-grid
    // sweep once per point of its 29-point grid (500 to 14500 rpm, of which
    // the store keeps 1000 and up), and the hybrid runs both sweeps. The
    // older wave-action model reports nothing. Within a sweep the position
    // only grows, from 0 toward 100.
    const int reports = static_cast<int>(progress.positions.size());
    const int kFixedGrid = 29;
    const int sweeps[] = {0, n, kFixedGrid, n + kFixedGrid, n, 0};  // by selector
    EXPECT_EQ(reports, sweeps[GetParam()]);
    for (std::size_t i = 0; i < progress.positions.size(); ++i) {
        EXPECT_GE(progress.positions[i], 0);
        EXPECT_LT(progress.positions[i], 100);
    }
    EXPECT_TRUE(progress.positions.empty() || progress.positions[0] == 0);

    float first = 0, last = 0;
    int count = 0;
    sim->GetRpmRange(doc.get(), &first, &last, &count);
    std::array<float, 68> buffer{};
    sim->GetRpm(buffer.data(), 68, first, last);
    for (int i = 0; i < n; ++i) EXPECT_EQ(r.Curve(1)[i], buffer[static_cast<std::size_t>(i)]);
    const std::pair<SimResult, int> slots[] = {
        {SimResult::BrakePower, 2},
        {SimResult::BrakePower85, 18},
        {SimResult::Torque, 3},
        {SimResult::Torque85, 23},
        {SimResult::MinIntakePressure, 4},
        {SimResult::Boost, 5},
        {SimResult::VolEff, 6},
        {SimResult::Bmep, 8},
        {SimResult::IndicatedPower, 10},
        {SimResult::LossPower, 12},
        {SimResult::FrictionPower, 11},
        {SimResult::MechEff, 13},
        {SimResult::Airflow, 14},
        {SimResult::ImepForce, 15},
        {SimResult::PistonSpeed, 16},
        {SimResult::Imep, 7},
        {SimResult::LossMep, 17},
        {SimResult::FrictionMep, 9},
    };
    for (const auto& [slot, type] : slots) {
        buffer.fill(-1.0f);
        sim->GetResult(slot, buffer.data(), 68, first, last);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(r.Curve(type)[i], buffer[static_cast<std::size_t>(i)]) << "type " << type;
    }
    bool bPower = false;
    for (int i = 0; i < n; ++i) bPower = bPower || r.Curve(2)[i] > 0.0f;
    EXPECT_TRUE(bPower);

    if (sim->HasCrankAngleData()) {
        std::array<int, 68> counts{};
        sim->GetCrankAngleCounts(counts.data(), n);
        EXPECT_GT(doc->GetResultCount(24, 0), 0);
        for (int point = 0; point < n; ++point)
            EXPECT_EQ(r.CrankCount(point), counts[static_cast<std::size_t>(point)]);
        // Every trace of every point, sample for sample.
        std::array<float, 720> trace{};
        for (int type = CSimResults::kFirstTrace; type <= CSimResults::kLastTrace; ++type) {
            for (int point = 0; point < n; ++point) {
                trace.fill(-1.0f);
                sim->GetCrankAngleTrace(static_cast<SimTrace>(type), trace.data(), point, 720);
                const float* stored = doc->GetResultArray(type, point);
                int nDiffer = 0;
                for (int i = 0; i < 720; ++i)
                    nDiffer += stored[i] != trace[static_cast<std::size_t>(i)];
                EXPECT_EQ(nDiffer, 0) << "trace " << type << " at point " << point;
            }
        }
        // The row of a crank angle brackets it in the point's angle trace.
        const float* angle = doc->GetResultArray(24, 0);
        const int samples = doc->GetResultCount(24, 0);
        ASSERT_GE(samples, 3);
        const float probe = 0.5f * (angle[1] + angle[2]);
        const int row = doc->FindCrankAngleRow(0, probe);
        EXPECT_LE(angle[row], probe);
        EXPECT_LT(probe, angle[row + 1]);
    } else {
        for (int point = 0; point < n; ++point) EXPECT_EQ(r.CrankCount(point), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Selectors, RunEveryModel, testing::Values(1, 2, 3, 4, 5));

TEST(RunControl, IncompleteEngineShowsOnlyWhenAsked) {
    CRecordingSink sink;
    CKestDoc doc;
    doc.shortBlockType.SetValue(525, "Custom", false);
    doc.GetSimResults().SetCount(3);
    EXPECT_FALSE(doc.RunSimulation(false, true));
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(doc.GetResultCount(2, 0), 0);
    EXPECT_FALSE(doc.RunSimulation(true, true));
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].text, "Valid Bore value Required");
    EXPECT_EQ(sink.shown[0].caption, "Incomplete Engine");
}

TEST(RunControl, QuietRunsShowNoProgress) {
    CRecordingSink sink;
    CountingProgress progress;
    ProgressScope scope(&progress);
    auto doc = Demo();
    g_bQuietRun = true;
    const bool bOk = doc->RunSimulation(true, false);
    g_bQuietRun = false;
    EXPECT_TRUE(bOk);
    EXPECT_EQ(progress.begun, 0);
    EXPECT_TRUE(progress.positions.empty());
}

// An imported profile that never lifts the valve cannot run: the model's
// message is shown and the results of the earlier engine are gone.
TEST(RunControl, FailedRunShowsItsMessageAndEmptiesTheResults) {
    CRecordingSink sink;
    auto doc = Demo();
    ASSERT_TRUE(doc->RunSimulation(true, true));
    ASSERT_GT(doc->GetResultCount(2, 0), 0);
    doc->camshaft.lowSpeedCam.intakeProfileValid = true;
    doc->camshaft.lowSpeedCam.intakeProfile.fill(0.0f);
    doc->RecalculateEngine();
    std::uint16_t code = 0;
    ASSERT_TRUE(doc->ValidateEngine(code)) << code;
    EXPECT_FALSE(doc->RunSimulation(true, false));
    EXPECT_TRUE(sink.shown.empty());
    doc->SetMetricUnits(1);  // the failed run gives the units back as it found them
    EXPECT_FALSE(doc->RunSimulation(true, true));
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].caption, "Simulation Run Time Error");
    EXPECT_EQ(doc->IsForeignUnits(), 1);
    EXPECT_NEAR(doc->bore.GetValue(), 101.6f, 1e-3f);
    EXPECT_EQ(doc->GetResultCount(2, 0), 0);
}

TEST(RunControl, AutoRunRunsAfterEveryChange) {
    CRecordingSink sink;
    auto doc = Demo();
    doc->bAutoRun = true;
    EXPECT_TRUE(doc->SelectComponent(33561));  // another compression ratio
    EXPECT_EQ(doc->GetResultCount(2, 0), 13);
    EXPECT_TRUE(sink.shown.empty());
}

TEST(RunControl, InductionFactorFollowsTheRatingDrop) {
    CKestDoc doc;
    doc.inductionFlow.SetValue(600.0f);
    doc.pressureDrop.SetValue(3.0f);
    doc.ConvertInductionFlow();
    EXPECT_NEAR(doc.fInductionFactor, 0.0228625f, 1e-6f);
    doc.pressureDrop.SetValue(1.5f);
    doc.ConvertInductionFlow();
    EXPECT_NEAR(doc.fInductionFactor, 0.0323276f, 1e-6f);
}

TEST(RunDriver, PrintsCsvForTheDemoEngineAndRefusesBadInput) {
    CRecordingSink sink;
    std::ostringstream out, err;
    ASSERT_EQ(RunDriverMain({"--model", "2", "--time"}, out, err), 0) << err.str();
    EXPECT_NE(err.str().find(" ms (model 2)\n"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().rfind("open ", 0), 0u) << err.str();
    const std::vector<std::string> lines = test::SplitLines(out.str());
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], "rpm,power_hp,torque_lbft,vol_eff_pct,bmep_psi,imep_psi,airflow_cfm");
    EXPECT_EQ(lines[1].rfind("1000,", 0), 0u);

    // The same engine saved by the driver and run from its file, with the
    // model the file names: the same figures as the run that saved it.
    const std::string path = test::UniqueTempPath("kst-kstrun-demo").string() + ".kvr";
    std::ostringstream saved, saveErr;
    ASSERT_EQ(RunDriverMain({"--model", "1", "--save", path}, saved, saveErr), 0) << saveErr.str();
    std::ostringstream fromFile, fileErr;
    ASSERT_EQ(RunDriverMain({path}, fromFile, fileErr), 0) << fileErr.str();
    EXPECT_EQ(test::SplitLines(fromFile.str()).size(), 14u);  // 2500 to 8500 rpm
    EXPECT_EQ(fromFile.str(), saved.str());

    // "--save" with only the engine file after it names no output: refused
    // with the usage line, and the engine file is not replaced by the
    // demonstration engine. "--save" without any name is refused too.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "mine\r\n";
    const std::vector<std::vector<std::string>> refused = {
        {"--save", path}, {"--save"}, {"--save", "--model", "1"}};
    for (const std::vector<std::string>& args : refused) {
        std::ostringstream csv, usage;
        EXPECT_EQ(RunDriverMain(args, csv, usage), 2) << args.size();
        EXPECT_NE(usage.str().find("usage: kstrun"), std::string::npos) << usage.str();
        EXPECT_TRUE(csv.str().empty());
    }
    EXPECT_EQ(ReadFileBytes(path), "mine\r\n");
    std::remove(path.c_str());
    std::ostringstream unsaved, unsavedErr;
    EXPECT_EQ(RunDriverMain({"--save", "/nonexistent/dir/engine.kvr"}, unsaved, unsavedErr), 1);
    EXPECT_NE(unsavedErr.str().find("Unable to"), std::string::npos) << unsavedErr.str();

    std::ostringstream out2, err2;
    EXPECT_EQ(RunDriverMain({"--model", "9"}, out2, err2), 2);
    EXPECT_EQ(RunDriverMain({"/nonexistent/engine.kvr"}, out2, err2), 1);
    EXPECT_NE(err2.str().find("Unable to Open the Selected File"), std::string::npos);
    EXPECT_TRUE(out2.str().empty());
}

// The whole usage, asked for, goes to standard output with status 0.
TEST(RunDriver, HelpIsTheWholeUsageOnStandardOutput) {
    std::ostringstream out, err;
    EXPECT_EQ(RunDriverMain({"--help"}, out, err), 0);
    EXPECT_TRUE(err.str().empty()) << err.str();
    for (const char* phrase : {"usage: kstrun", "--import-cam FILE", "--report out.html",
                               "5  the older wave-action model", "Exit status"})
        EXPECT_NE(out.str().find(phrase), std::string::npos) << phrase;
}

// A model that takes no forced induction gives way to the filling/emptying
// model on an engine with a blower, as the form's model buttons do; the
// message says so on its one numbered line.
TEST(RunDriver, WaveActionOnABlownEngineRunsTheFillingEmptyingModel) {
    const std::string engine =
        std::string(KST_BUILD_DATA_DIR) + "/Engine Files/Supercharged Big-Block V8.kvr";
    for (const char* model : {"1", "3", "4"}) {
        std::ostringstream out, err;
        ASSERT_EQ(RunDriverMain({"--model", model, "--time", engine}, out, err), 0) << err.str();
        EXPECT_NE(err.str().find(" ms (model 2)\n"), std::string::npos) << model << err.str();
        EXPECT_NE(err.str().find("does not support forced induction"), std::string::npos)
            << err.str();
        EXPECT_EQ(test::SplitLines(out.str()).size(), 29u) << model;
    }
    std::ostringstream out, err;
    ASSERT_EQ(RunDriverMain({"--model", "5", "--time", engine}, out, err), 0) << err.str();
    EXPECT_NE(err.str().find(" ms (model 5)\n"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace kst
