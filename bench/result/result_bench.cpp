// Making, copying and testing results, beside a std::variant doing the same
// work; allocations per iteration counted by the shared counting operator new.
// A result must allocate nothing (its payloads here allocate nothing either:
// an int, a shared pointer and an exception pointer made before the loop).
// Prints the time ratios against the variant after the table.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/testing/alloc_counter.h"
#include "foundations/result/result.h"

namespace {

using Brovik::Common::Result;
using Brovik::Common::VoidResult;

struct Payload {
  int id = 0;
};

const std::exception_ptr& SharedError() {
  static const std::exception_ptr error = std::make_exception_ptr(std::runtime_error("failed"));
  return error;
}
const std::shared_ptr<Payload>& SharedPayload() {
  static const auto payload = std::make_shared<Payload>(Payload{3});
  return payload;
}

/// Runs the loop and reports allocations per iteration.
template <class Fn>
void Measure(benchmark::State& state, Fn&& body) {
  body(0);  // warm-up: the shared payloads exist before counting
  const bench_support::AllocationScope allocations;
  int i = 0;
  for (auto _ : state) body(++i);
  state.counters["allocs_per_iter"] = allocations.PerIteration(state.iterations());
}

// One iteration: make an Ok or an Err (alternating), copy it, test it and read its side.
template <class R>
[[gnu::noinline]] R Make(int i) {
  return (i & 1) ? R::Ok(SharedPayload()) : R::Err(SharedError());
}

void BM_Result(benchmark::State& state) {
  using R = Result<std::shared_ptr<Payload>, std::exception_ptr>;
  Measure(state, [](int i) {
    const R made = Make<R>(i);
    const R copy = made;
    std::shared_ptr<Payload> value;
    const bool ok = copy.TryUnwrap(value);
    std::exception_ptr error;
    const bool err = copy.TryGetErr(error);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(err);
    benchmark::DoNotOptimize(value);
  });
}

using Variant = std::variant<std::shared_ptr<Payload>, std::exception_ptr>;
[[gnu::noinline]] Variant MakeVariant(int i) {
  return (i & 1) ? Variant(SharedPayload()) : Variant(SharedError());
}

void BM_VariantReference(benchmark::State& state) {
  Measure(state, [](int i) {
    const Variant made = MakeVariant(i);
    const Variant copy = made;
    std::shared_ptr<Payload> value;
    const bool ok = copy.index() == 0;
    if (ok) value = std::get<0>(copy);
    std::exception_ptr error;
    const bool err = copy.index() == 1;
    if (err) error = std::get<1>(copy);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(err);
    benchmark::DoNotOptimize(value);
  });
}

void BM_ResultChain(benchmark::State& state) {
  using R = Result<int, std::exception_ptr>;
  Measure(state, [](int i) {
    const R r = (i & 1) ? R::Ok(i) : R::Err(SharedError());
    int sum = 0;
    const int out = r.Do([&](int v) { sum += v; }).OrDo([&] { --sum; }).Map([](int v) { return v * 2; }).OrLazy([] {
      return -1;
    });
    benchmark::DoNotOptimize(out);
    benchmark::DoNotOptimize(sum);
  });
}

void BM_VoidResult(benchmark::State& state) {
  using V = VoidResult<std::exception_ptr>;
  Measure(state, [](int i) {
    const V v = (i & 1) ? V::Ok() : V::Err(SharedError());
    const V copy = v;
    benchmark::DoNotOptimize(copy.IsOk());
  });
}

BENCHMARK(BM_VariantReference);
BENCHMARK(BM_Result);
BENCHMARK(BM_ResultChain);
BENCHMARK(BM_VoidResult);

/// Keeps each run's time and counters for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
      const auto found = run.counters.find("allocs_per_iter");
      if (found != run.counters.end()) allocs_[run.benchmark_name()] = found->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double reference = times_["BM_VariantReference"];
    std::printf("\nratios against BM_VariantReference (same run):\n");
    for (const auto& [name, time] : times_) {
      std::printf("  %-22s time %.2fx  allocations/iter %.3f\n", name.c_str(), reference > 0 ? time / reference : 0,
                  allocs_[name]);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> allocs_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
