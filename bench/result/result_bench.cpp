// Making, copying and testing results, beside a std::variant doing the same
// work; allocations per iteration counted by the shared counting operator new.
// A result must allocate nothing (its payloads here allocate nothing either:
// an int, a shared pointer and an exception pointer made before the loop).
// Prints the medians of the time ratios against the variant, and the
// allocations against their goal of none, after the table.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "bench/support/bench_report.h"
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

/// Runs the loop and reports allocations per iteration; `body` says whether its answers were right.
template <class Fn>
void Measure(benchmark::State& state, Fn&& body) {
  body(0);  // warm-up: the shared payloads exist before counting
  const bench_support::AllocationScope allocations;
  int i = 0;
  int64_t wrong = 0;
  for (auto _ : state) wrong += body(++i) ? 0 : 1;
  state.counters["allocs_per_iter"] = allocations.PerIteration(state.iterations());
  if (wrong != 0) state.SkipWithError("wrong answers");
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
    return ok == ((i & 1) != 0) && err != ok && (value == SharedPayload()) == ok && (error == SharedError()) == err;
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
    return ok == ((i & 1) != 0) && err != ok && (value == SharedPayload()) == ok && (error == SharedError()) == err;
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
    return (i & 1) ? out == 2 * i && sum == i : out == -1 && sum == -1;
  });
}

void BM_VoidResult(benchmark::State& state) {
  using V = VoidResult<std::exception_ptr>;
  Measure(state, [](int i) {
    const V v = (i & 1) ? V::Ok() : V::Err(SharedError());
    const V copy = v;
    benchmark::DoNotOptimize(copy.IsOk());
    return copy.IsOk() == ((i & 1) != 0);
  });
}

BENCHMARK(BM_VariantReference);
BENCHMARK(BM_Result);
BENCHMARK(BM_ResultChain);
BENCHMARK(BM_VoidResult);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  using bench_report::Goal;
  bench_report::Summary summary("Results against std::variant doing the same work (time ratio), and allocations");
  for (const char* name : {"BM_Result", "BM_ResultChain", "BM_VoidResult"}) {
    summary.Row(std::string(name) + " time", recorder.Ratios(name, "BM_VariantReference"), Goal::None());
  }
  for (const char* name : {"BM_Result", "BM_ResultChain", "BM_VoidResult"}) {
    summary.Row(std::string(name) + " allocations per iteration", recorder.Counter(name, "allocs_per_iter"),
                Goal::AtMost(0), "");
  }
  summary.Print();
  return 0;
}
