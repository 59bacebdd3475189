// Cost of resuming a waiting task once per frame, next to a plain
// std::function call per waiter, in the same run.
//
// Each benchmark keeps `count` waiters alive and runs one frame per iteration;
// "time/resume" is the time per frame divided by the waiters, "allocs/frame" the
// global operator new calls per frame once warmed up (expected: 0 for all).
// The reference is one frame of the same loop whose one Update callback calls
// `count` std::function objects, as the rx and tween benchmarks measure; the
// frame loop's own callbacks (one per waiter) are shown beside it. After the
// run, the ratios of every task form to the reference are printed, medians of
// the repetitions with their min-max, against the goal of 3x for 100 and
// 1,000 waiters.
//
// Run: build/<dir>/bench/tasks/velmora_bench_tasks
//        --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_report.h"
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

constexpr int64_t kWarmUpFrames = 10;

/// Runs the frames; returns how many ran, warm-up included.
int64_t Measure(benchmark::State& state, Rig& rig, int64_t count) {
  for (int i = 0; i < kWarmUpFrames; ++i) rig.Frame();  // warm up: vectors reach their size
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
  return kWarmUpFrames + frames;
}

/// Each waiter was called (or resumed) once in each frame.
void CheckCalls(benchmark::State& state, int64_t calls, int64_t frames) {
  if (calls != state.range(0) * frames) state.SkipWithError("a waiter missed a frame");
}

void BM_StdFunction(benchmark::State& state) {
  Rig rig;
  int64_t calls = 0;
  std::vector<std::function<void()>> waiters;
  for (int64_t i = 0; i < state.range(0); ++i) waiters.emplace_back([&] { ++calls; });
  const auto handle = rig.loop.Add(core::Phase::Update, [&] {
    for (auto& waiter : waiters) waiter();
  });
  CheckCalls(state, calls, Measure(state, rig, state.range(0)));
}

void BM_FrameCallback(benchmark::State& state) {
  Rig rig;
  int64_t calls = 0;
  std::vector<core::FrameCallbackHandle> handles;
  for (int64_t i = 0; i < state.range(0); ++i) handles.push_back(rig.loop.Add(core::Phase::Update, [&] { ++calls; }));
  CheckCalls(state, calls, Measure(state, rig, state.range(0)));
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
    const int64_t frames = Measure(state, rig, state.range(0));
    // A polled wait is resumed once, at its end.
    CheckCalls(state, resumes, F == Form::WaitUntilFalse ? 0 : frames);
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder(benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();

  using bench_report::Goal;
  bench_report::Summary times("One frame of waiters vs one frame calling as many std::function objects");
  bench_report::Summary allocations("Allocations per frame, steady state");
  for (const char* form :
       {"BM_FrameCallback", "BM_Task_NextFrame", "BM_Task_Yield", "BM_Task_DelayZero", "BM_Task_WaitUntilPoll",
        "BM_Task_NextFrameInScope"}) {
    const bool task = std::string(form) != "BM_FrameCallback";
    for (const char* count : {"1", "100", "1000"}) {
      const std::string name = std::string(form) + "/" + count;
      // The goal is for tasks of the sizes a scene has; one waiter shows the fixed cost.
      const bool judged = task && std::string(count) != "1";
      times.Row(name, recorder.Ratios(name, std::string("BM_StdFunction/") + count),
                judged ? Goal::AtMost(3) : Goal::None());
      allocations.Row(name, recorder.Counter(name, "allocs/frame"), task ? Goal::AtMost(0) : Goal::None(), "");
    }
  }
  times.Print();
  allocations.Print();
  return 0;
}
