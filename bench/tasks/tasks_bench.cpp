// Cost of resuming a waiting task once per frame, next to a plain
// std::function call per waiter, in the same run.
//
// Each benchmark keeps `count` waiters alive and runs one frame per iteration;
// "time/resume" is the time per frame divided by the waiters, "allocs/frame" the
// global operator new calls per frame once warmed up (expected: 0 for all).
// The reference is one frame of the same loop whose one Update callback calls
// `count` std::function objects, as the rx and tween benchmarks measure; the
// frame loop's own callbacks (one per waiter) are shown beside it. After the
// run, the ratios of every task form to the reference are printed, from the
// medians of the repetitions.
//
// Run: build/<dir>/bench/tasks/velmora_bench_tasks
//        --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/alloc_counter.h"
#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"

namespace {

using namespace engine;

struct Rig {
  Rig() : loop(std::make_shared<core::FakeSystemClock>()), scheduler(loop) {}
  void Frame() { loop.Tick(1.0 / 60.0); }
  core::FrameLoop loop;
  tasks::Scheduler scheduler;
};

enum class Form { NextFrame, Yield, DelayZero, WaitUntilFalse, NextFrameInScope };

// One coroutine per form, each with the one await it measures, so its frame
// holds that one awaiter as a task looping on one wait does (a single
// coroutine for all forms would carry all four awaiters in every frame).
template <Form F>
tasks::Task<> Waiter(const bool& stop, int64_t& resumes) {
  if constexpr (F == Form::NextFrame || F == Form::NextFrameInScope) {
    while (!stop) {
      co_await tasks::NextFrame();
      ++resumes;
    }
  } else if constexpr (F == Form::Yield) {
    while (!stop) {
      co_await tasks::Yield();
      ++resumes;
    }
  } else if constexpr (F == Form::DelayZero) {
    while (!stop) {
      co_await tasks::Delay(0);  // ends at the next frame: one resume per frame
      ++resumes;
    }
  } else {
    co_await tasks::WaitUntil([&] { return stop; });  // polled every frame, resumed once at the end
  }
}

void Measure(benchmark::State& state, Rig& rig, int64_t count) {
  for (int i = 0; i < 10; ++i) rig.Frame();  // warm up: vectors reach their size
  const bench_support::AllocationScope allocations;
  int64_t frames = 0;
  for (auto _ : state) {
    rig.Frame();
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(allocations.PerIteration(frames));
  // Seconds per resume (or per callback call), shown with an SI prefix ("35n" is 35 ns).
  state.counters["time/resume"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_StdFunction(benchmark::State& state) {
  Rig rig;
  int64_t calls = 0;
  std::vector<std::function<void()>> waiters;
  for (int64_t i = 0; i < state.range(0); ++i) waiters.emplace_back([&] { ++calls; });
  const auto handle = rig.loop.Add(core::Phase::Update, [&] {
    for (auto& waiter : waiters) waiter();
  });
  Measure(state, rig, state.range(0));
  benchmark::DoNotOptimize(calls);
}

void BM_FrameCallback(benchmark::State& state) {
  Rig rig;
  int64_t calls = 0;
  std::vector<core::FrameCallbackHandle> handles;
  for (int64_t i = 0; i < state.range(0); ++i) handles.push_back(rig.loop.Add(core::Phase::Update, [&] { ++calls; }));
  Measure(state, rig, state.range(0));
  benchmark::DoNotOptimize(calls);
}

template <Form F>
void BM_Task(benchmark::State& state) {
  Rig rig;
  bool stop = false;
  int64_t resumes = 0;
  std::vector<tasks::Task<>> waiters;
  {
    // As in a scene: the waits take a scope's token that can be cancelled, and
    // resume in that scope.
    tasks::CancellationTokenSource source;
    std::optional<tasks::CancellationScope> scope;
    if constexpr (F == Form::NextFrameInScope) scope.emplace(source.Token());
    for (int64_t i = 0; i < state.range(0); ++i) waiters.push_back(Waiter<F>(stop, resumes));
    scope.reset();
    Measure(state, rig, state.range(0));
    stop = true;
    rig.Frame();  // every waiter ends before the rig (and the source) goes
  }
  benchmark::DoNotOptimize(resumes);
}

BENCHMARK(BM_StdFunction)->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_FrameCallback)->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_Task<Form::NextFrame>)->Name("BM_Task_NextFrame")->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_Task<Form::Yield>)->Name("BM_Task_Yield")->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_Task<Form::DelayZero>)->Name("BM_Task_DelayZero")->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_Task<Form::WaitUntilFalse>)->Name("BM_Task_WaitUntilPoll")->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_Task<Form::NextFrameInScope>)->Name("BM_Task_NextFrameInScope")->Arg(1)->Arg(100)->Arg(1000);

/// Prints the usual table, keeping each run's time per frame for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      samples[run.run_name.str()].push_back(run.GetAdjustedRealTime());
      allocs[run.run_name.str()] = run.counters.at("allocs/frame").value;
    }
  }
  /// The median of the repetitions; 0 when the benchmark did not run.
  double Time(const std::string& name) const {
    const auto it = samples.find(name);
    if (it == samples.end()) return 0;
    std::vector<double> sorted = it->second;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
  std::map<std::string, std::vector<double>> samples;
  std::map<std::string, double> allocs;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;  // plain text: the ratios below are read by people and scripts alike
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nOne frame of waiters vs one frame calling as many std::function objects (medians):\n");
  for (const char* form :
       {"BM_FrameCallback", "BM_Task_NextFrame", "BM_Task_Yield", "BM_Task_DelayZero", "BM_Task_WaitUntilPoll",
        "BM_Task_NextFrameInScope"}) {
    for (const char* count : {"1", "100", "1000"}) {
      const std::string task = std::string(form) + "/" + count;
      const std::string reference = std::string("BM_StdFunction/") + count;
      const double time = reporter.Time(task);
      const double base = reporter.Time(reference);
      if (time == 0 || base == 0) continue;
      std::printf("  %-28s time ratio %5.2fx   allocs/frame %.2f (reference %.2f)\n", task.c_str(), time / base,
                  reporter.allocs[task], reporter.allocs[reference]);
    }
  }
  return 0;
}
