// The recycling list of 10,000 rows scrolled for 600 frames: a drag stroke
// starts a fling that a geometric drag of 1 keeps at one speed, so every
// frame moves the rows and recycles one or two views. Measured after a
// warm-up (the pool holds every view it needs by then) beside the same
// test bed's frame without a list; prints the cost per frame, the ratio and
// the allocations per frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_bed.h"
#include "ui/lists/infinite/infinite_list_test_kit.h"

namespace {

using Plugins::RxInfiniteListV3::testkit::ListScene;
using Plugins::RxInfiniteListV3::testkit::ListSceneOptions;

constexpr int kFrames = 600;
constexpr int kWarmUp = 240;

/// A list of rows 0 to 9,999, flung up at about 12 canvas units per frame.
struct FlungList {
  engine::testing::TestBed bed;
  ListScene list{bed, ListSceneOptions{.linearDrag = 0, .geometricDrag = 1, .lastIndex = 9999}};

  FlungList() {
    list.conf->record = false;
    list.conf->calls.reserve(64);
    bed.RunFrames(1);
    engine::scene::Input& input = bed.GetInput();
    const engine::core::Vector2 from{540, 760};
    input.PointerDown(from);
    bed.RunFrames(1);
    for (int i = 1; i <= 20; ++i) {
      input.PointerMove(from + engine::core::Vector2{0, 12.0f * static_cast<float>(i)});
      bed.RunFrames(1);
    }
    input.PointerUp(from + engine::core::Vector2{0, 240});
    bed.RunFrames(1);
  }
};

void BM_EmptyTestBedFrame(benchmark::State& state) {
  engine::testing::TestBed bed;
  for (int i = 0; i < kWarmUp; ++i) bed.RunFrames(1);
  const bench_support::AllocationScope allocations;
  for (auto _ : state) bed.RunFrames(1);
  state.counters["allocs_per_frame"] = allocations.PerIteration(state.iterations());
}

void BM_FlungListOf10000Rows(benchmark::State& state) {
  FlungList flung;
  for (int i = 0; i < kWarmUp; ++i) flung.bed.RunFrames(1);
  const int before = flung.list.controller->SpawnedItems().front().Index;
  const bench_support::AllocationScope allocations;
  for (auto _ : state) flung.bed.RunFrames(1);
  state.counters["allocs_per_frame"] = allocations.PerIteration(state.iterations());
  state.counters["rows_passed"] = flung.list.controller->SpawnedItems().front().Index - before;
  state.counters["views"] = static_cast<double>(flung.list.pool->NumMade());
  flung.list.conf->calls.clear();
}

BENCHMARK(BM_EmptyTestBedFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_FlungListOf10000Rows)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(3);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      auto& best = times[run.run_name.function_name];
      const double t = run.GetAdjustedRealTime();
      if (best == 0 || t < best) best = t;
      auto it = run.counters.find("allocs_per_frame");
      if (it != run.counters.end()) allocations[run.run_name.function_name] = it->second.value;
    }
  }
  std::map<std::string, double> times;
  std::map<std::string, double> allocations;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double empty = reporter.times["BM_EmptyTestBedFrame"];
  const double list = reporter.times["BM_FlungListOf10000Rows"];
  if (empty > 0 && list > 0) {
    std::printf("\nlist frame: %.2f us, empty frame: %.2f us, list / empty: %.1fx, list's own cost: %.2f us per frame\n",
                list, empty, list / empty, list - empty);
    std::printf("allocations per frame: list %.3f, empty %.3f\n", reporter.allocations["BM_FlungListOf10000Rows"],
                reporter.allocations["BM_EmptyTestBedFrame"]);
  }
  return 0;
}
