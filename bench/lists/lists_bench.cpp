// The recycling list of 10,000 rows scrolled for 600 frames: a drag stroke
// starts a fling that a geometric drag of 1 keeps at one speed, so every
// frame moves the rows and recycles one or two views. Measured after a
// warm-up (the pool holds every view it needs by then) beside the same
// test bed's frame without a list; prints the cost per frame, the ratio and
// the allocations per frame (medians of the repetitions, min-max).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_report.h"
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  using bench_report::Goal;
  std::vector<double> own;
  const auto& list = recorder.RealNs("BM_FlungListOf10000Rows");
  const auto& empty = recorder.RealNs("BM_EmptyTestBedFrame");
  for (size_t i = 0; i < list.size() && i < empty.size(); ++i) own.push_back((list[i] - empty[i]) / 1e3);
  bench_report::Summary summary("A flung list of 10,000 rows, one frame");
  summary.Row("list frame / empty frame", recorder.Ratios("BM_FlungListOf10000Rows", "BM_EmptyTestBedFrame"),
              Goal::None());
  summary.Row("the list's own cost per frame", own, Goal::None(), " us");
  summary.Row("allocations per frame, list", recorder.Counter("BM_FlungListOf10000Rows", "allocs_per_frame"),
              Goal::None(), "");
  summary.Print();
  return 0;
}
