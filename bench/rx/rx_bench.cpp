// Cost of the reactive layer's hot paths next to plain std::function calls in
// the same run, and allocations in steady state.
//
//   velmora_bench_rx                  all benchmarks, then the summary table
//   velmora_bench_rx --benchmark_filter=Subject
//
// The summary prints the ratio to std::function calls per delivery (one
// subscriber called once), medians of the repetitions with their min-max and
// the goals, and allocations per operation counted by the shared allocation
// counter.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_report.h"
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

// Reads the allocation counter once before the loop and once after it, so whatever the fixture
// allocated while being built stays out of the figure. The index passed to fn runs from 0 to ops -
// 1, and ops must be above zero because it is the divisor.
template <class Fn>
double AllocationsPerOp(int ops, Fn&& fn) {
  const bench_support::AllocationScope scope;
  for (int i = 0; i < ops; ++i) fn(i);
  return scope.PerIteration(ops);
}

constexpr double kFrame = 1.0 / 60.0;
// Shared by all three frame fixtures, so their ratios compare equal numbers of deliveries. The
// benchmark names and the summary labels spell out 200 and have to change with it.
constexpr int kFrameSubscribers = 200;

// ---- fixtures shared by the benchmarks and the allocation counts -----------

struct FunctionLoop {
  // The lambdas hold this, so the fixture must stay where it was built: a copy or a moved object
  // would keep adding to the old sum. The same goes for the other fixtures here.
  explicit FunctionLoop(int n) {
    for (int i = 0; i < n; ++i) calls.emplace_back([this](int v) { sum += v; });
  }
  void Run(int v) {
    for (auto& f : calls) f(v);
  }
  std::vector<std::function<void(int)>> calls;
  int64_t sum = 0;
};

// Has the same subscriber body as FunctionLoop, so the difference in time between the two is the
// cost of the delivery itself.
struct SubjectFanOut {
  explicit SubjectFanOut(int n) {
    for (int i = 0; i < n; ++i) subscriptions.push_back(subject.Subscribe([this](int v) { sum += v; }));
  }
  // Declared before the subscriptions, so it is destroyed after them and the disposables go while
  // the subject still exists.
  rx::Subject<int> subject;
  std::vector<rx::Disposable> subscriptions;
  int64_t sum = 0;
};

struct Pipeline {
  Pipeline() {
    // With the rising, non-negative values the benchmark sends, no operator drops anything and
    // each value takes the full path: 3 passes Where, becomes 6, differs from the earlier 4 and is
    // added to the sum.
    subscription = (subject | rx::Where([](int v) { return v >= 0; }) | rx::Select([](int v) { return v * 2; }) |
                    rx::DistinctUntilChanged())
                       .Subscribe([this](int v) { sum += v; });
  }
  rx::Subject<int> subject;
  rx::Disposable subscription;
  int64_t sum = 0;
};

struct UpdateFrame {
  // The scheduler is built on the loop, so the loop has to be declared first; members are
  // initialised in declaration order.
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

// The same 200 callbacks registered on the frame loop directly, without the reactive layer.
// Comparing it with UpdateFrame separates the cost of EveryUpdate from that of the tick.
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

// Baseline for both frame fixtures. It has no frame loop at all, so their ratios to it include the
// tick's own overhead.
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

/// Every subscriber saw every value: the sum of 1..values, once per subscriber.
void CheckDeliveries(benchmark::State& state, int64_t sum, int64_t values, int64_t subscribers) {
  // Holds only if the values started at 1 and rose by 1: 10 subscribers and 4 values give 10 * 4 *
  // 5 / 2 = 100. A run marked with an error is not recorded, so its summary row has no figure from
  // it.
  if (sum != subscribers * values * (values + 1) / 2) state.SkipWithError("a delivery was lost");
}

void BM_StdFunctionCalls(benchmark::State& state) {
  FunctionLoop f(static_cast<int>(state.range(0)));
  int v = 0;
  // Incremented before the call, so the values are 1 to v and v ends as their count, as
  // CheckDeliveries expects.
  for (auto _ : state) f.Run(++v);
  benchmark::DoNotOptimize(f.sum);
  CheckDeliveries(state, f.sum, v, state.range(0));
  // An item is one delivery, not one iteration, so the item rates of different subscriber counts
  // can be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunctionCalls)->Arg(1)->Arg(10)->Arg(100);

void BM_SubjectOnNext(benchmark::State& state) {
  SubjectFanOut s(static_cast<int>(state.range(0)));
  int v = 0;
  for (auto _ : state) s.subject.OnNext(++v);
  benchmark::DoNotOptimize(s.sum);
  CheckDeliveries(state, s.sum, v, state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The same arguments as the baseline, because PrintSummary pairs the two benchmarks by the "/1",
// "/10" and "/100" at the end of their names.
BENCHMARK(BM_SubjectOnNext)->Arg(1)->Arg(10)->Arg(100);

void BM_PipelineWhereSelectDistinct(benchmark::State& state) {
  Pipeline p;
  int v = 0;
  for (auto _ : state) p.subject.OnNext(++v);
  benchmark::DoNotOptimize(p.sum);
  // Twice the sum of 1 to v is v * (v + 1): for v = 3, 2 + 4 + 6 = 12 = 3 * 4. The cast makes the
  // product 64-bit.
  if (p.sum != static_cast<int64_t>(v) * (v + 1)) state.SkipWithError("the pipeline lost a value");  // each value doubled
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PipelineWhereSelectDistinct);

void BM_FrameStdFunctionCalls200(benchmark::State& state) {
  FrameFunctionLoop f;
  int64_t frame = 0;
  for (auto _ : state) f.Run(++frame);
  benchmark::DoNotOptimize(f.sum);
  CheckDeliveries(state, f.sum, frame, kFrameSubscribers);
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
  // The sum already holds the constructor's ten warm-up ticks, so it is not compared with a closed
  // formula as the plain loop's is.
  for (auto _ : state) f.loop.Tick(kFrame);
  benchmark::DoNotOptimize(f.sum);
  state.SetItemsProcessed(state.iterations() * kFrameSubscribers);
}
BENCHMARK(BM_FrameEveryUpdate200);

// ---- summary ---------------------------------------------------------------

std::vector<double> PerDelivery(const std::vector<double>& nanos, int deliveries) {
  std::vector<double> out;
  // The recorded time covers a whole iteration: 300 ns with 10 deliveries becomes 30 ns each.
  for (const double ns : nanos) out.push_back(ns / deliveries);
  return out;
}

// Must run after the benchmarks, since the timing rows come from the recorder. A benchmark left
// out by a filter gives an empty row, while the allocation counts below run their own fixtures
// whatever the filter.
void PrintSummary(const bench_report::Recorder& r) {
  using bench_report::Goal;
  bench_report::Summary ratios("rx against std::function calls, time per delivery (one subscriber called once)");
  // Both sides make n deliveries per iteration, so the ratio of iteration times is already the
  // ratio per delivery.
  for (int n : {1, 10, 100}) {
    const std::string suffix = "/" + std::to_string(n);
    ratios.Row("Subject::OnNext, " + std::to_string(n) + " subscriber" + (n == 1 ? "" : "s"),
               r.Ratios("BM_SubjectOnNext" + suffix, "BM_StdFunctionCalls" + suffix), Goal::AtMost(3));
  }
  ratios.Row("frame, 200 EveryUpdate subscribers",
             r.Ratios("BM_FrameEveryUpdate200", "BM_FrameStdFunctionCalls200"), Goal::None());
  ratios.Row("frame, 200 frame-loop callbacks", r.Ratios("BM_FrameLoopCallbacks200", "BM_FrameStdFunctionCalls200"),
             Goal::None());
  // One value makes one delivery here, hence the single-subscriber baseline.
  ratios.Row("Where | Select | DistinctUntilChanged (3 operators)",
             r.Ratios("BM_PipelineWhereSelectDistinct", "BM_StdFunctionCalls/1"), Goal::None());
  ratios.Row("Subject::OnNext, 10 subscribers, ns per delivery", PerDelivery(r.RealNs("BM_SubjectOnNext/10"), 10),
             Goal::None(), " ns");
  ratios.Row("frame, 200 EveryUpdate subscribers, ns per delivery",
             PerDelivery(r.RealNs("BM_FrameEveryUpdate200"), kFrameSubscribers), Goal::None(), " ns");
  ratios.Print();

  bench_report::Summary allocations("Allocations per operation, steady state");
  {
    SubjectFanOut s(10);
    // One delivery before counting keeps any first-use allocation out of the steady-state figure.
    s.subject.OnNext(0);
    allocations.Row("Subject::OnNext, 10 subscribers", {AllocationsPerOp(10000, [&](int i) { s.subject.OnNext(i); })},
                    Goal::AtMost(0), "");
  }
  {
    Pipeline p;
    // The counted loop starts with 0 again, which DistinctUntilChanged drops as a repeat; the
    // other 9,999 values reach the subscriber.
    p.subject.OnNext(0);
    allocations.Row("Where | Select | DistinctUntilChanged",
                    {AllocationsPerOp(10000, [&](int i) { p.subject.OnNext(i); })}, Goal::AtMost(0), "");
  }
  {
    // Needs no priming call, because the constructor has already run ten ticks.
    UpdateFrame f;
    allocations.Row("frame with 200 EveryUpdate subscribers",
                    {AllocationsPerOp(1000, [&](int) { f.loop.Tick(kFrame); })}, Goal::AtMost(0), "");
  }
  allocations.Print();
}

}  // namespace

// Benchmark flags are consumed first, and an argument left over ends the program with 1. A missed
// goal shows only in the printed summary and does not change the exit code.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  PrintSummary(recorder);
  benchmark::Shutdown();
  return 0;
}
