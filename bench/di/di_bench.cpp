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

// Keeps each benchmark's times per iteration; the ratio printed at the end uses their medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        samples[run.run_name.function_name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
      }
    }
  }
  std::map<std::string, double> Medians() const {
    std::map<std::string, double> medians;
    for (auto [name, values] : samples) {
      std::sort(values.begin(), values.end());
      medians[name] = values[values.size() / 2];
    }
    return medians;
  }
  std::map<std::string, std::vector<double>> samples;
};

}  // namespace
}  // namespace bench_di

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_di::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  double container = 0;
  double hand = 0;
  for (const auto& [name, seconds] : reporter.Medians()) {
    (name.rfind("Container", 0) == 0 ? container : hand) = seconds;
  }
  if (container > 0 && hand > 0) {
    std::printf("\nper binding: container %.1f ns, hand-written %.1f ns, ratio %.2fx (goal: within 3x)\n",
                container * 1e9 / bench_di::kServices, hand * 1e9 / bench_di::kServices, container / hand);
  }
  return 0;
}
