// Sweeps of the reference small-block V8 through the wave-action model,
// one point after another and with the points on worker threads.
// Reports wall time per sweep and nanoseconds per pipe-node update
// (counter ns_per_node_update). Run by hand in the build ./run.sh makes
// (RelWithDebInfo, the models at -O3), pinned to one core (taskset -c N):
// the pipe loops take AVX2 where the processor has it, the baseline SSE
// loops elsewhere, with the same results. The _Workers sweeps need the
// cores: run them unpinned.

#include <benchmark/benchmark.h>

#include <memory>

#include "sim/EngKst.h"
#include "sim/tests/ReferenceEngines.h"

namespace {

void Sweep(benchmark::State& state, int nStart, int nFinish, int nStep, int nCycles, int nLevel,
           int nWorkers = 0) {
    auto engine = kst::MakeSmallBlockV8();
    kst::SetSweep(*engine, nStart, nFinish, nStep, nCycles, nLevel);
    auto model = std::make_unique<kst::CEngKst>();
    model->SetPointWorkers(nWorkers);
    long long updates = 0;
    for (auto _ : state) {
        model->LoadFromDoc(*engine);
        const std::uint16_t status = model->Run();
        if (status != 0) state.SkipWithError("run failed");
        updates += model->GetNodeUpdates();
        benchmark::DoNotOptimize(model->GetResult(kst::SimResult::BrakePower, 0));
    }
    state.counters["points"] = model->GetPointCount();
    state.counters["node_updates"] = static_cast<double>(model->GetNodeUpdates());
    state.counters["ns_per_node_update"] = benchmark::Counter(
        static_cast<double>(updates), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 2000 to 8000 rpm in steps of 500 (13 points), 8 cycles.
void BM_V8_13Points_Level2(benchmark::State& s) { Sweep(s, 2000, 8000, 500, 8, 2); }
void BM_V8_13Points_Level3(benchmark::State& s) { Sweep(s, 2000, 8000, 500, 8, 3); }
// The same sweep with its points on the machine's cores less one, as the
// window's runs make it (wall time; not pinned).
void BM_V8_13Points_Level2_Workers(benchmark::State& s) {
    Sweep(s, 2000, 8000, 500, 8, 2, kst::CPointWorkers::DefaultWorkers());
}
void BM_V8_13Points_Level3_Workers(benchmark::State& s) {
    Sweep(s, 2000, 8000, 500, 8, 3, kst::CPointWorkers::DefaultWorkers());
}
// Worst case: 1000 to 14500 in steps of 200 (68 points), 30 cycles, level 3.
void BM_V8_68Points_30Cycles_Level3(benchmark::State& s) { Sweep(s, 1000, 14500, 200, 30, 3); }

}  // namespace

BENCHMARK(BM_V8_13Points_Level2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_V8_13Points_Level3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_V8_13Points_Level2_Workers)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_V8_13Points_Level3_Workers)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_V8_68Points_30Cycles_Level3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
