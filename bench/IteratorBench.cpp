// The iterator loop (Prepare, then NextTest to the end of both phases, with
// the hand-over between them) on the street V8 of the examples, opened from
// its engine file and run with the fixed-grid model:
//  - BareRuns: the document's own runs of the same engine, 1250 in a row,
//    the cost the loop adds to;
//  - TessickCamSearch: the Tessick's cam search, +-16 deg in steps of 8,
//    then +-4 in steps of 2 around the best (1250 tests);
//  - MorvaneCamTimingPreset: the Morvane's "Cam Timing" preset, +-24 in 8,
//    then +-4 in 1 (8962 tests when no range meets a record limit);
//  - MorvaneCamTimingOnWorkers/N: the same preset with its runs on N worker
//    threads (wall time: the counters are per second of real time).
// The counters give simulations per second, the time per test, and the
// process's peak resident memory. TessickLoop... time the loop alone, with
// a run that simulates nothing, on one thread and with workers.
//   build/bench/IteratorBench --benchmark_repetitions=3

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "app/KestDoc.h"
#include "iterator/Iterator.h"
#include "iterator/IteratorRun.h"
#include "iterator/RunPool.h"

namespace {

using namespace kst;

std::unique_ptr<CKestDoc> StreetV8() {
    auto doc = std::make_unique<CKestDoc>();
    const std::filesystem::path path = std::filesystem::path(KST_SOURCE_DIR) / "data" /
                                       "Engine Files" / "Small-Block V8 Street.kvr";
    std::uint16_t nMessage = 0;
    if (!doc->ReadEngineFile(path, nMessage)) return nullptr;
    doc->bAutoRun = false;
    doc->SetSimulationModel(SimModel::kFillingEmptying);
    doc->UpdateDerivedSpecs();
    if (!doc->RunSimulation(false, false)) return nullptr;
    return doc;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Report(benchmark::State& state, std::int64_t nTests) {
    const double n = static_cast<double>(nTests) * static_cast<double>(state.iterations());
    state.counters["tests"] = static_cast<double>(nTests);
    state.counters["sims_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["per_test"] =
        benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_MB"] = PeakMegabytes();
}

void BareRuns(benchmark::State& state) {
    auto doc = StreetV8();
    if (!doc) {
        state.SkipWithError("the street V8 did not open and run");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 1250; ++i) benchmark::DoNotOptimize(doc->RunSimulation(false, false));
    }
    Report(state, 1250);
}
BENCHMARK(BareRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

// Both phases of a cam search to the end on `nWorkers` worker threads (0:
// every run on this thread); the number of tests run.
std::int64_t CamSearch(CKestDoc& doc, float fTol1, float fStep1, float fTol2, float fStep2,
                       int nWorkers = 0) {
    CIterator one, two;
    for (CIterator* it : {&one, &two}) {
        it->AttachBaseline(doc);
        it->SetCamRanges(it == &one ? fTol1 : fTol2, it == &one ? fStep1 : fStep2, 0.0f, 500.0f);
        it->EnableCamParams(true);
        it->SetCriterion(2);
        const float fPeak = doc.GetPeakRpm(2);
        it->SetRpmRange(std::max(1000.0f, fPeak - 500.0f), std::min(14500.0f, fPeak + 500.0f));
        it->Prepare();
    }
    CIteratorRun run(one, two);
    run.SetHandOver(CIteratorRun::HandOver::FirstGroup);
    run.SetWorkers(nWorkers);
    if (run.Begin() != 0) return 0;
    while (run.IsRunning()) run.Step();
    return one.CompletedTests() + two.CompletedTests();
}

// Times a cam search of the street V8 (tolerance and step of each phase) on
// `nWorkers` worker threads; without simulation each run keeps the
// baseline's results, so only the loop's own work is timed.
void TimeCamSearch(benchmark::State& state, float fTol1, float fStep1, float fTol2, float fStep2,
                   int nWorkers, bool bSimulate = true) {
    auto doc = StreetV8();
    if (!doc) {
        state.SkipWithError("the street V8 did not open and run");
        return;
    }
    g_bQuietRun = true;
    const CIterator::Runner previous =
        bSimulate ? CIterator::Runner{} : CIterator::SetRunner([](CKestDoc&) { return true; });
    std::int64_t nTests = 0;
    for (auto _ : state) nTests = CamSearch(*doc, fTol1, fStep1, fTol2, fStep2, nWorkers);
    if (!bSimulate) CIterator::SetRunner(previous);
    Report(state, nTests);
}

void TessickCamSearch(benchmark::State& state) { TimeCamSearch(state, 16, 8, 4, 2, 0); }
BENCHMARK(TessickCamSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

void MorvaneCamTimingPreset(benchmark::State& state) { TimeCamSearch(state, 24, 8, 4, 1, 0); }
BENCHMARK(MorvaneCamTimingPreset)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same preset with its runs on worker threads (the argument: how many;
// the last is the machine's cores less one, the iterator window's default).
void MorvaneCamTimingOnWorkers(benchmark::State& state) {
    TimeCamSearch(state, 24, 8, 4, 1, static_cast<int>(state.range(0)));
    state.counters["workers"] = static_cast<double>(state.range(0));
}
BENCHMARK(MorvaneCamTimingOnWorkers)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(CRunPool::DefaultWorkers())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The loop alone: the same Tessick search with a run that simulates
// nothing (the engine keeps the baseline's results), so what is timed is
// writing each combination, its derived values, the engine check, the
// score and the copies of kept results.
void TessickLoopWithoutSimulation(benchmark::State& state) {
    TimeCamSearch(state, 16, 8, 4, 2, 0, false);
}
BENCHMARK(TessickLoopWithoutSimulation)->Unit(benchmark::kMillisecond);

// The loop's own work with the runs on workers: the same search with a run
// that simulates nothing, on the default number of workers. What is timed
// is this thread's part (taking each combination, its check and copy,
// recording, scoring, kept copies) with the hand-over to the workers.
void TessickLoopOnWorkersWithoutSimulation(benchmark::State& state) {
    TimeCamSearch(state, 16, 8, 4, 2, CRunPool::DefaultWorkers(), false);
}
BENCHMARK(TessickLoopOnWorkersWithoutSimulation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
