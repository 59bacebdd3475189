// Counts calls to the global operator new, for benchmarks that report allocations.
//
// Linking velmora_bench_support replaces every form of the global operator
// new/delete (plain, array, nothrow, aligned, sized) with malloc-based ones
// that count each allocation. Typical use:
//
//   bench_support::AllocationScope scope;
//   for (auto _ : state) Frame();
//   state.counters["allocs_per_frame"] = scope.PerIteration(state.iterations());
#pragma once

#include <cstdint>

namespace bench_support {

/// Allocations made through the global operator new since the program started.
uint64_t Allocations() noexcept;

/// Allocations made from its construction on (by any thread).
class AllocationScope {
 public:
  AllocationScope() noexcept : start_(Allocations()) {}

  uint64_t Count() const noexcept { return Allocations() - start_; }

  /// Allocations per iteration (or per operation) so far.
  template <class N>
  double PerIteration(N iterations) const noexcept {
    return static_cast<double>(Count()) / static_cast<double>(iterations);
  }

 private:
  uint64_t start_;
};

}  // namespace bench_support
