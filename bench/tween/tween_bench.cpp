// One frame of 1,000 running tweens, beside a plain loop of 1,000 std::function
// calls doing the same writes; allocations per frame counted by the shared
// counting operator new. Prints the cost ratios after the table (medians of
// the repetitions, min-max, against the goal of 3x) and the allocations.
//
// Run: build/<dir>/bench/tween/velmora_bench_tween
//        --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
// Comparing two builds on a shared machine: run each in turn as
//   setarch -R taskset -c <core> <binary> --benchmark_repetitions=10 --benchmark_min_time=0.05
// and compare the fastest repetitions; without the fixed layout and core the
// same program's time moved between about 10 and 17 us from run to run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_report.h"
#include "engine/testing/alloc_counter.h"
#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace {

using engine::core::FakeSystemClock;
using engine::core::FrameLoop;
using engine::tween::TweenManager;

constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60;

/// Runs the timed loop and reports allocations per iteration.
template <class Fn>
void Measure(benchmark::State& state, Fn&& frame) {
  for (int i = 0; i < 120; ++i) frame();  // warm-up: pools and vectors reach their size
  const bench_support::AllocationScope allocations;
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] = allocations.PerIteration(state.iterations());
}

void BM_PlainStdFunctionCalls(benchmark::State& state) {
  std::vector<float> values(kTweens);
  std::vector<std::function<void()>> calls;
  for (auto& v : values) calls.emplace_back([p = &v] { *p += 0.001f; });
  Measure(state, [&] {
    for (auto& call : calls) call();
    benchmark::DoNotOptimize(values.data());
  });
}

void BM_RunningTweensFrame(benchmark::State& state) {
  FrameLoop loop(std::make_shared<FakeSystemClock>());
  TweenManager tweens(loop);
  tweens.SetCapacity(kTweens, 0);
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    float* p = &values[static_cast<size_t>(i)];
    // Endless loops of different lengths keep every tween running.
    tweens.To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 0.5 + 0.001 * i).SetLoops(-1);
  }
  Measure(state, [&] {
    loop.Tick(kFrame);
    benchmark::DoNotOptimize(values.data());
  });
}

void BM_RecyclingTweensFrame(benchmark::State& state) {
  // 1,000 short tweens (5 to 33 frames) running at any time; each one that
  // completes starts its successor from its callback, so some 50 slots are
  // recycled and refilled every frame.
  FrameLoop loop(std::make_shared<FakeSystemClock>());
  TweenManager tweens(loop);
  // Room for every tween twice: a successor takes its slot before the
  // completed tween's slot is recycled at the end of the update.
  tweens.SetCapacity(2 * kTweens, 0);
  std::vector<float> values(kTweens);
  int started = 0;
  std::function<void(float*)> start = [&](float* p) {
    const double frames = 5 + static_cast<double>(started++ % 29);
    tweens.To([p] { return *p; }, [p](float v) { *p = v; }, *p + 1, frames * kFrame)
        .OnComplete([&start, p] { start(p); });
  };
  for (auto& v : values) start(&v);
  Measure(state, [&] {
    loop.Tick(kFrame);
    benchmark::DoNotOptimize(values.data());
  });
}

void BM_RunningSequencesFrame(benchmark::State& state) {
  // 200 endless sequences of five tweens each: 1,000 tweens in sequences.
  FrameLoop loop(std::make_shared<FakeSystemClock>());
  TweenManager tweens(loop);
  tweens.SetCapacity(kTweens, 200);
  std::vector<float> values(kTweens);
  for (int s = 0; s < 200; ++s) {
    auto seq = tweens.CreateSequence();
    for (int k = 0; k < 5; ++k) {
      float* p = &values[static_cast<size_t>(s * 5 + k)];
      seq.Append(tweens.To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 0.1 + 0.001 * s));
    }
    seq.SetLoops(-1);
  }
  Measure(state, [&] {
    loop.Tick(kFrame);
    benchmark::DoNotOptimize(values.data());
  });
}

BENCHMARK(BM_PlainStdFunctionCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningTweensFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecyclingTweensFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningSequencesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  using bench_report::Goal;
  bench_report::Summary times("One frame of 1,000 tweens against 1,000 std::function calls");
  bench_report::Summary allocations("Allocations per frame");
  for (const std::string& name : recorder.Names()) {
    if (name == "BM_PlainStdFunctionCalls") continue;
    times.Row(name, recorder.Ratios(name, "BM_PlainStdFunctionCalls"), Goal::AtMost(3));
    allocations.Row(name, recorder.Counter(name, "allocs_per_frame"), Goal::AtMost(0), "");
  }
  times.Print();
  allocations.Print();
  return 0;
}
