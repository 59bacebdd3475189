// The container's storage: block memory, type slots, the lookup table.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/di/detail/container_impl.h"

namespace engine::di::detail {

namespace {

// Freed blocks kept for the next container made on this thread, up to a small bound. None under
// the address sanitizer, so that it still sees a container's memory go.
struct BlockCache {
#if defined(__SANITIZE_ADDRESS__)
  static constexpr std::size_t kMax = 0;
#else
  static constexpr std::size_t kMax = 8;
#endif
  // An array needs at least one element, so a bound of 0 still declares one, which is then left
  // unused.
  void* blocks[kMax > 0 ? kMax : 1];
  std::size_t count = 0;
  bool open = true;  ///< false once the thread's cache is gone (a container ending after it)
  ~BlockCache() {
    open = false;
    while (count > 0) {
      ::operator delete(blocks[--count]);
    }
  }
};
// Blocks are kept without their size and are shared by BlockResource and ObjectArena, so
// kBlockSize and kArenaBlock must stay equal.
thread_local BlockCache tBlockCache;

}  // namespace

// Standard blocks go to this thread's cache while it has room. Large ones vary in size, so they go
// straight back to the heap.
BlockResource::~BlockResource() {
  BlockCache& cache = tBlockCache;
  for (void* block : blocks_) {
    if (cache.open && BlockCache::kMax - cache.count > 0) {
      cache.blocks[cache.count++] = block;
    } else {
      ::operator delete(block);
    }
  }
  for (void* block : large_) {
    ::operator delete(block);
  }
}

void* BlockResource::do_allocate(std::size_t bytes, std::size_t alignment) {
  // Bytes to skip to reach the next aligned address: for address 13 and alignment 8 it is 8 - 5 =
  // 3. The outer modulo turns a full step of 8 into 0 when the address is already aligned.
  auto padFor = [alignment](const char* at) {
    return (alignment - reinterpret_cast<std::uintptr_t>(at) % alignment) % alignment;
  };
  // A request above half a block gets its own allocation, with the alignment added as room for
  // padding. Whatever passes this test is certain to fit in a fresh block.
  if (bytes + alignment > kBlockSize / 2) {
    char* large = static_cast<char*>(::operator new(bytes + alignment));
    large_.push_back(large);
    return large + padFor(large);
  }
  // The unused tail of the current block is given up here. With 100 bytes left, a request for 100
  // that needs 4 of padding takes a new block.
  if (!next_ || padFor(next_) + bytes > left_) {
    BlockCache& cache = tBlockCache;
    next_ = static_cast<char*>(cache.count > 0 ? cache.blocks[--cache.count] : ::operator new(kBlockSize));
    blocks_.push_back(next_);
    left_ = kBlockSize;
  }
  const std::size_t used = padFor(next_) + bytes;
  void* at = next_ + (used - bytes);
  next_ += used;
  left_ -= used;
  return at;
}

// The arena's blocks share the block cache: a scene reload frees one container's objects and
// builds the next one's.
constexpr std::size_t kArenaBlock = 32 * 1024;
// The head of a block links it to the one before; objects start after it, aligned.
constexpr std::size_t kArenaHead = alignof(std::max_align_t);
// Lets AllocateInNewBlock skip a bounds check: the largest object, its worst padding and the link
// at the head fit together in one block.
static_assert(ObjectArena::kLargest + alignof(std::max_align_t) + kArenaHead <= kArenaBlock);

// A null arena is a valid result: Allocate and Free then use the global operator new and delete.
ObjectArena* ObjectArena::Create() {
#if defined(__SANITIZE_ADDRESS__)
  return nullptr;
#else
  return new ObjectArena();
#endif
}

namespace {
// Allocate and Free both choose their path by this test, so an object must be freed with the same
// arena, size and alignment it was allocated with.
bool InArena(const ObjectArena* arena, std::size_t bytes, std::size_t alignment) {
  return arena && bytes <= ObjectArena::kLargest && alignment <= alignof(std::max_align_t);
}
}  // namespace

void* ObjectArena::Allocate(ObjectArena* arena, std::size_t bytes, std::size_t alignment) {
  if (!InArena(arena, bytes, alignment)) {
    return alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(bytes)
                                                         : ::operator new(bytes, std::align_val_t(alignment));
  }
  // Each object in the arena counts as one reference, which keeps the blocks alive until the last
  // is freed. Only the count is atomic; next_ and end_ are plain, so two threads must not allocate
  // from one arena at once.
  arena->refs_.fetch_add(1, std::memory_order_relaxed);
  // Rounds up to the alignment, which must be a power of two: 20 with alignment 8 gives (20 + 7) &
  // ~7 = 24.
  const std::uintptr_t at = (arena->next_ + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
  if (at + bytes <= arena->end_) [[likely]] {
    arena->next_ = at + bytes;
    return reinterpret_cast<void*>(at);
  }
  return arena->AllocateInNewBlock(bytes, alignment);
}

void ObjectArena::Free(ObjectArena* arena, void* at, std::size_t bytes, std::size_t alignment) noexcept {
  if (InArena(arena, bytes, alignment)) {
    // The object's bytes are not reused by themselves; the memory goes when the whole arena does.
    arena->Release();
  } else if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    // The unsized forms: clang declares the sized ones only with -fsized-deallocation.
    ::operator delete(at);
  } else {
    ::operator delete(at, std::align_val_t(alignment));
  }
}

void* ObjectArena::AllocateInNewBlock(std::size_t bytes, std::size_t alignment) {
  BlockCache& cache = tBlockCache;
  void* block = cache.count > 0 ? cache.blocks[--cache.count] : ::operator new(kArenaBlock);
  *static_cast<void**>(block) = lastBlock_;
  lastBlock_ = block;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  next_ = start + kArenaHead;
  end_ = start + kArenaBlock;
  const std::uintptr_t at = (next_ + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
  next_ = at + bytes;
  return reinterpret_cast<void*>(at);
}

void ObjectArena::Release() noexcept {
  // The acquire and release order makes the writes of other threads to their objects visible to
  // the thread that drops the last reference, before it gives the memory away.
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) != 1) {
    return;
  }
  BlockCache& cache = tBlockCache;
  for (void* block = lastBlock_; block;) {
    // Read the link first: after the hand-over the block may no longer be touched.
    void* before = *static_cast<void**>(block);
    if (cache.open && BlockCache::kMax - cache.count > 0) {
      cache.blocks[cache.count++] = block;
    } else {
      ::operator delete(block);
    }
    block = before;
  }
  delete this;
}

namespace {

// Every copy of a type's key (one per shared object at worst) gets the type's one slot.
struct SlotRegistry {
  std::mutex mutex;
  // Keyed by hash alone, so different types may share a key; comparing the type_info tells them
  // apart.
  std::unordered_multimap<std::size_t, std::pair<const std::type_info*, std::uint32_t>> byHash;
  std::atomic<std::uint32_t> count{0};
};

SlotRegistry& Registry() {
  static SlotRegistry* registry = new SlotRegistry();  // never destroyed: containers may outlive statics
  return *registry;
}

}  // namespace

std::uint32_t AssignSlot(const TypeKey& type) {
  SlotRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  std::atomic_ref<std::uint32_t> slot(type.slot);
  // Looks again under the lock, since another thread may have assigned the slot while this one
  // waited.
  if (const std::uint32_t given = slot.load(std::memory_order_relaxed); given != 0) {
    return given;
  }
  std::uint32_t value = 0;
  auto [at, end] = registry.byHash.equal_range(type.hash);
  for (; at != end; ++at) {
    if (*at->second.first == *type.info) {
      value = at->second.second;
      break;
    }
  }
  if (value == 0) {
    // Slots count from 1, which leaves 0 to mean that none was given yet.
    value = registry.count.load(std::memory_order_relaxed) + 1;
    registry.byHash.emplace(type.hash, std::make_pair(type.info, value));
    registry.count.store(value, std::memory_order_relaxed);
  }
  slot.store(value, std::memory_order_relaxed);
  return value;
}

std::uint32_t SlotCount() { return Registry().count.load(std::memory_order_relaxed); }

EntryTable::List* EntryTable::FindHashed(const KeyView& key) {
  if (slots_.empty()) {
    return nullptr;
  }
  const std::size_t hash = HashOf(key);
  const std::size_t mask = slots_.size() - 1;
  // Linear probing: the size is a power of two, so the mask wraps the index, and the load limit
  // kept by FindOrAdd leaves an empty slot to end the loop on a miss.
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.node == kEmpty) {
      return nullptr;
    }
    if (slot.hash == hash && Same(nodes_[slot.node], key)) {
      return &nodes_[slot.node].list;
    }
  }
}

// Keys without an id are indexed directly by type slot; keys with an id go through the hash table.
// Both kinds keep their lists in nodes_.
EntryTable::List& EntryTable::FindOrAdd(const TypeKey& type, const BindingId& id) {
  if (id.IsNone()) {
    const std::uint32_t slot = SlotOf(type);
    if (List* list = FindBySlot(slot)) {
      return *list;
    }
    if (slot >= bySlot_.size()) {
      bySlot_.resize(std::max<std::size_t>({std::size_t{slot} + 1, bySlot_.size() * 2, 64}), 0);
    }
    // Stores the node's index plus one, so that 0 can mean no bindings.
    bySlot_[slot] = static_cast<std::uint32_t>(nodes_.size()) + 1;
    return nodes_.emplace_back(&type, &id, IdView::Kind::None, memory_).list;
  }
  const KeyView key{&type, id.View()};
  // Keeps the table at most three quarters full: of 16 slots a 12th key still fits (48 > 48 is
  // false), a 13th grows it. An empty table grows here too, before the mask is taken from its
  // size.
  if ((hashed_ + 1) * 4 > slots_.size() * 3) {
    Grow();
  }
  const std::size_t hash = HashOf(key);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.node == kEmpty) {
      slot = {hash, static_cast<std::uint32_t>(nodes_.size())};
      ++hashed_;
      return nodes_.emplace_back(&type, &id, key.id.kind, memory_).list;
    }
    if (slot.hash == hash && Same(nodes_[slot.node], key)) {
      return nodes_[slot.node].list;
    }
  }
}

void EntryTable::Reserve(std::size_t more) {
  // Types not seen before get the next slots, so this covers every statement waiting.
  const std::size_t want = std::size_t{SlotCount()} + more + 1;
  if (want > bySlot_.size()) {
    bySlot_.resize(want, 0);
  }
}

void EntryTable::Grow(std::size_t atLeast) {
  // Doubling from 16 keeps the size a power of two. An empty table asked for 100 keys ends at 256,
  // because 128 slots hold only 96.
  std::size_t size = std::max<std::size_t>(16, slots_.size() * 2);
  while (atLeast * 4 > size * 3) {
    size *= 2;
  }
  std::pmr::vector<Slot> old = std::move(slots_);
  slots_ = std::pmr::vector<Slot>(size, memory_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.node == kEmpty) {
      continue;
    }
    // The stored hash is enough to place a slot again, and the keys are already distinct, so none
    // are compared.
    std::size_t at = slot.hash & mask;
    while (slots_[at].node != kEmpty) {
      at = (at + 1) & mask;
    }
    slots_[at] = slot;
  }
}

}  // namespace engine::di::detail
