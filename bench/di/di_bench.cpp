// Container start against hand-written wiring of the same objects.
//
// 500 services (services.h), each an interface with one class that takes two earlier services;
// every fifth binding is a non-lazy single (100 of them), the rest lazy singles. One iteration
// builds the container, starts it, asks for all 500 once and tears down; the hand-written side
// makes the same objects in dependency order, reads them back and drops them.
// The goal: the container within 3x of the hand-written wiring.
//
// Run: build/<dir>/bench/di/velmora_bench_di --benchmark_enable_random_interleaving=true
// (each side is repeated five times; the ratio uses the medians).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/di/services.h"
#include "bench/support/bench_report.h"

namespace bench_di {
namespace {

void Container(benchmark::State& state) {
  for (auto _ : state) {
    auto container = di::Container::Create();
    BindAll(*container, Parts{});
    container->Start();
    benchmark::DoNotOptimize(ResolveAll(*container, Parts{}));
  }
  state.SetItemsProcessed(state.iterations() * kServices);
}

void HandWritten(benchmark::State& state) {
  for (auto _ : state) {
    auto wiring = std::make_unique<Wiring>();
    MakeAll(*wiring, Parts{});
    benchmark::DoNotOptimize(ReadAll(*wiring, Parts{}));
  }
  state.SetItemsProcessed(state.iterations() * kServices);
}

// The machine is shared: the ratio uses the median of several repetitions of each.
BENCHMARK(Container)->Name("Container/500 bindings, 100 non-lazy")->Repetitions(5);
BENCHMARK(HandWritten)->Name("HandWritten/500 objects")->Repetitions(5);

}  // namespace
}  // namespace bench_di

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  const std::string container = "Container/500 bindings, 100 non-lazy";
  const std::string hand = "HandWritten/500 objects";
  std::vector<double> perBinding;
  for (const double ns : recorder.RealNs(container)) perBinding.push_back(ns / bench_di::kServices);
  bench_report::Summary summary("Container start against hand-written wiring of the same objects");
  summary.Row("container / hand-written", recorder.Ratios(container, hand), bench_report::Goal::AtMost(3));
  summary.Row("container, per binding", perBinding, bench_report::Goal::None(), " ns");
  summary.Print();
  return 0;
}
