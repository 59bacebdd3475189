// The counting replacements of the global allocation functions.

#include "engine/testing/alloc_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// The counters are plain statistics that order no other memory, so relaxed operations suffice.
// Their constant initialisation makes them ready for allocations made while other globals are
// still being constructed.
std::atomic<uint64_t> gAllocations{0};
std::atomic<int64_t> gLiveBytes{0};
std::atomic<int64_t> gPeakBytes{0};

// Books a fresh block and hands the same pointer back. A null pointer passes through uncounted, so
// a failed allocation changes none of the counters.
void* Counted(void* p) noexcept {
  if (p != nullptr) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // The usable size is booked, not the requested one, because Release gets only the pointer and
    // must subtract exactly what was added here.
    const auto size = static_cast<int64_t>(malloc_usable_size(p));
    // fetch_add returns the total before the addition, so size is added again to get the total
    // that includes this block.
    const int64_t live = gLiveBytes.fetch_add(size, std::memory_order_relaxed) + size;
    int64_t peak = gPeakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the peak never goes down here: with live 140 and peak
    // 100, if another thread stores 150 first, the retry sees 150 and stops.
    while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
  }
  return p;
}

// malloc(0) may return null, which the callers would take for exhausted memory, so an empty
// request asks for one byte.
void* Allocate(std::size_t size) noexcept { return Counted(std::malloc(size == 0 ? 1 : size)); }

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  // posix_memalign wants a multiple of sizeof(void*); any power of two above it will do.
  std::size_t align = static_cast<std::size_t>(alignment);
  if (align < sizeof(void*)) align = sizeof(void*);
  void* p = nullptr;
  // posix_memalign reports failure through its result, not through p, so p is passed on only when
  // the result is 0.
  return Counted(posix_memalign(&p, align, size == 0 ? 1 : size) == 0 ? p : nullptr);
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  // The size has to be read before free, while the block is still valid.
  gLiveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

namespace bench_support {

uint64_t Allocations() noexcept { return gAllocations.load(std::memory_order_relaxed); }

int64_t LiveBytes() noexcept { return gLiveBytes.load(std::memory_order_relaxed); }

int64_t PeakLiveBytes() noexcept { return gPeakBytes.load(std::memory_order_relaxed); }

void ResetPeakLiveBytes() noexcept { gPeakBytes.store(gLiveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace bench_support

// Every allocation form goes through Allocate or AllocateAligned and every
// release through Release (free), so any new may meet any delete without a mismatch.
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  // The throwing forms may not return null, so a failed allocation becomes bad_alloc; the nothrow
  // forms hand the null on.
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = AllocateAligned(size, alignment)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* p = AllocateAligned(size, alignment)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
// The size argument is ignored, since Release asks the allocator for the block's size.
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
