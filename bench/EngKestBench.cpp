// Fixed-grid model scenarios on the reference 350 ci V8:
//  - one fixed-grid run over the 28-point grid (1000 to 14500 rpm) through
//    the interface, set-up included;
//  - 1000 such runs in a row (runs per second, as an iterator drives them);
//  - one hybrid run (wave-action sweep 2000 to 8000 rpm in steps of 500,
//    8 cycles, mesh level 2, plus the fixed grid).
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// for medians.

#include <benchmark/benchmark.h>

#include "sim/HybridSimInterface.h"
#include "sim/VardelInterface.h"
#include "sim/tests/ReferenceEngines.h"

namespace {

using namespace kst;

void FixedGridRun(benchmark::State& state) {
    auto v8 = MakeSmallBlockV8();
    CVardelInterface& v = CVardelInterface::Instance();
    for (auto _ : state) {
        const auto status = v.Run(v8.get());
        benchmark::DoNotOptimize(status);
    }
    state.counters["runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FixedGridRun)->Unit(benchmark::kMillisecond);

void FixedGrid1000Runs(benchmark::State& state) {
    auto v8 = MakeSmallBlockV8();
    CVardelInterface& v = CVardelInterface::Instance();
    float power[kSimGridPoints];
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const auto status = v.Run(v8.get());
            benchmark::DoNotOptimize(status);
            v.GetResult(SimResult::BrakePower, power, kSimGridPoints, 1000.0f, 14500.0f);
            benchmark::DoNotOptimize(power);
        }
    }
    state.counters["runs_per_s"] = benchmark::Counter(
        1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FixedGrid1000Runs)->Unit(benchmark::kMillisecond)->Iterations(1);

void HybridRun(benchmark::State& state) {
    auto v8 = MakeSmallBlockV8();
    SetSweep(*v8, 2000, 8000, 500, 8, 2);
    CHybridSimInterface& h = CHybridSimInterface::Instance();
    for (auto _ : state) {
        const auto status = h.Run(v8.get());
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(HybridRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
