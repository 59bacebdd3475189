// Cost of the reactive layer's hot paths next to plain std::function calls in
// the same run, and allocations in steady state.
//
//   velmora_bench_rx                  all benchmarks, then the summary table
//   velmora_bench_rx --benchmark_filter=Subject
//
// The summary prints nanoseconds per delivery (one subscriber called once),
// the ratio to a std::function call, and allocations per operation counted by
// the shared allocation counter.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/alloc_counter.h"
#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/every_update.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/select.h"
#include "engine/rx/subject.h"
#include "engine/rx/where.h"

namespace {

using namespace engine;

template <class Fn>
double AllocationsPerOp(int ops, Fn&& fn) {
  const bench_support::AllocationScope scope;
  for (int i = 0; i < ops; ++i) fn(i);
  return scope.PerIteration(ops);
}

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameSubscribers = 200;

// ---- fixtures shared by the benchmarks and the allocation counts -----------

struct FunctionLoop {
  explicit FunctionLoop(int n) {
    for (int i = 0; i < n; ++i) calls.emplace_back([this](int v) { sum += v; });
  }
  void Run(int v) {
    for (auto& f : calls) f(v);
  }
  std::vector<std::function<void(int)>> calls;
  int64_t sum = 0;
};

struct SubjectFanOut {
  explicit SubjectFanOut(int n) {
    for (int i = 0; i < n; ++i) subscriptions.push_back(subject.Subscribe([this](int v) { sum += v; }));
  }
  rx::Subject<int> subject;
  std::vector<rx::Disposable> subscriptions;
  int64_t sum = 0;
};

struct Pipeline {
  Pipeline() {
    subscription = (subject | rx::Where([](int v) { return v >= 0; }) | rx::Select([](int v) { return v * 2; }) |
                    rx::DistinctUntilChanged())
                       .Subscribe([this](int v) { sum += v; });
  }
  rx::Subject<int> subject;
  rx::Disposable subscription;
  int64_t sum = 0;
};

struct UpdateFrame {
  UpdateFrame() : loop(std::make_shared<core::FakeSystemClock>()), scheduler(loop) {
    for (int i = 0; i < kFrameSubscribers; ++i)
      subscriptions.push_back(rx::EveryUpdate(scheduler).Subscribe([this](int64_t f) { sum += f; }));
    for (int i = 0; i < 10; ++i) loop.Tick(kFrame);  // warm-up: every buffer at its size
  }
  core::FrameLoop loop;
  rx::MainThreadScheduler scheduler;
  std::vector<rx::Disposable> subscriptions;
  int64_t sum = 0;
};

struct CallbackFrame {
  CallbackFrame() : loop(std::make_shared<core::FakeSystemClock>()) {
    for (int i = 0; i < kFrameSubscribers; ++i)
      handles.push_back(loop.Add(core::Phase::Update, [this] { sum += loop.GetClocks().FrameCount(); }));
    for (int i = 0; i < 10; ++i) loop.Tick(kFrame);
  }
  core::FrameLoop loop;
  std::vector<core::FrameCallbackHandle> handles;
  int64_t sum = 0;
};

struct FrameFunctionLoop {
  FrameFunctionLoop() {
    for (int i = 0; i < kFrameSubscribers; ++i) calls.emplace_back([this](int64_t f) { sum += f; });
  }
  void Run(int64_t frame) {
    for (auto& f : calls) f(frame);
  }
  std::vector<std::function<void(int64_t)>> calls;
  int64_t sum = 0;
};

// ---- benchmarks ------------------------------------------------------------

void BM_StdFunctionCalls(benchmark::State& state) {
  FunctionLoop f(static_cast<int>(state.range(0)));
  int v = 0;
  for (auto _ : state) f.Run(++v);
  benchmark::DoNotOptimize(f.sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunctionCalls)->Arg(1)->Arg(10)->Arg(100);

void BM_SubjectOnNext(benchmark::State& state) {
  SubjectFanOut s(static_cast<int>(state.range(0)));
  int v = 0;
  for (auto _ : state) s.subject.OnNext(++v);
  benchmark::DoNotOptimize(s.sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubjectOnNext)->Arg(1)->Arg(10)->Arg(100);

void BM_PipelineWhereSelectDistinct(benchmark::State& state) {
  Pipeline p;
  int v = 0;
  for (auto _ : state) p.subject.OnNext(++v);
  benchmark::DoNotOptimize(p.sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PipelineWhereSelectDistinct);

void BM_FrameStdFunctionCalls200(benchmark::State& state) {
  FrameFunctionLoop f;
  int64_t frame = 0;
  for (auto _ : state) f.Run(++frame);
  benchmark::DoNotOptimize(f.sum);
  state.SetItemsProcessed(state.iterations() * kFrameSubscribers);
}
BENCHMARK(BM_FrameStdFunctionCalls200);

void BM_FrameLoopCallbacks200(benchmark::State& state) {
  CallbackFrame f;
  for (auto _ : state) f.loop.Tick(kFrame);
  benchmark::DoNotOptimize(f.sum);
  state.SetItemsProcessed(state.iterations() * kFrameSubscribers);
}
BENCHMARK(BM_FrameLoopCallbacks200);

void BM_FrameEveryUpdate200(benchmark::State& state) {
  UpdateFrame f;
  for (auto _ : state) f.loop.Tick(kFrame);
  benchmark::DoNotOptimize(f.sum);
  state.SetItemsProcessed(state.iterations() * kFrameSubscribers);
}
BENCHMARK(BM_FrameEveryUpdate200);

// ---- summary ---------------------------------------------------------------

/// Prints as usual and keeps the CPU time per iteration of each run by name.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration) nanos[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nanos;  // time unit: ns (the default)
};

void PrintRow(const char* what, double rx, double reference, const char* target) {
  std::printf("%-44s %9.2f %12.2f %8.2f   %s\n", what, rx, reference, reference > 0 ? rx / reference : 0.0, target);
}

void PrintSummary(const CollectingReporter& r) {
  auto at = [&](const std::string& name) {
    auto it = r.nanos.find(name);
    return it == r.nanos.end() ? 0.0 : it->second;
  };
  std::printf("\nns per delivery (one subscriber called once)\n");
  std::printf("%-44s %9s %12s %8s   %s\n", "case", "rx", "std::function", "ratio", "target");
  for (int n : {1, 10, 100}) {
    const std::string suffix = "/" + std::to_string(n);
    const std::string label = "Subject::OnNext, " + std::to_string(n) + " subscriber" + (n == 1 ? "" : "s");
    PrintRow(label.c_str(), at("BM_SubjectOnNext" + suffix) / n, at("BM_StdFunctionCalls" + suffix) / n, "<= 3x");
  }
  const double plainFrame = at("BM_FrameStdFunctionCalls200") / kFrameSubscribers;
  PrintRow("frame, 200 EveryUpdate subscribers", at("BM_FrameEveryUpdate200") / kFrameSubscribers, plainFrame,
           "(whole frame / 200)");
  PrintRow("frame, 200 frame-loop callbacks", at("BM_FrameLoopCallbacks200") / kFrameSubscribers, plainFrame,
           "(reference)");
  PrintRow("Where | Select | DistinctUntilChanged", at("BM_PipelineWhereSelectDistinct"),
           at("BM_StdFunctionCalls/1"), "(3 operators, 1 subscriber)");

  std::printf("\nallocations per operation, steady state (target 0)\n");
  {
    SubjectFanOut s(10);
    s.subject.OnNext(0);
    std::printf("%-44s %9.3f\n", "Subject::OnNext, 10 subscribers", AllocationsPerOp(10000, [&](int i) {
                  s.subject.OnNext(i);
                }));
  }
  {
    Pipeline p;
    p.subject.OnNext(0);
    std::printf("%-44s %9.3f\n", "Where | Select | DistinctUntilChanged", AllocationsPerOp(10000, [&](int i) {
                  p.subject.OnNext(i);
                }));
  }
  {
    UpdateFrame f;
    std::printf("%-44s %9.3f\n", "frame with 200 EveryUpdate subscribers",
                AllocationsPerOp(1000, [&](int) { f.loop.Tick(kFrame); }));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
