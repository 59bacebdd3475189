// Counts calls to the global operator new, for benchmarks that report allocations,
// and the bytes they hold, for tests that check memory is given back.
//
// Linking velmora_bench_support (or compiling alloc_counter.cpp into a test of
// its own) replaces every form of the global operator new/delete (plain, array,
// nothrow, aligned, sized) with malloc-based ones that count each allocation
// and the usable bytes of every block not yet deleted. Typical use:
//
//   bench_support::AllocationScope scope;
//   for (auto _ : state) Frame();
//   state.counters["allocs_per_frame"] = scope.PerIteration(state.iterations());
#pragma once

#include <cstdint>

namespace bench_support {

/// Allocations made through the global operator new since the program started.
uint64_t Allocations() noexcept;

/// Bytes held by blocks from the global operator new that were not deleted yet
/// (their usable size, which may round the requested size up).
int64_t LiveBytes() noexcept;

/// The most LiveBytes() has been since the program started or since the last
/// ResetPeakLiveBytes(), which sets it to LiveBytes().
int64_t PeakLiveBytes() noexcept;
void ResetPeakLiveBytes() noexcept;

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
