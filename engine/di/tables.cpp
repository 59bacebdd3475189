// The container's storage: block memory, the lookup table and the set of AsSingle classes.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

#include "engine/di/detail/container_impl.h"

namespace engine::di::detail {

BlockResource::~BlockResource() {
  for (void* block : blocks_) {
    ::operator delete(block);
  }
}

void* BlockResource::do_allocate(std::size_t bytes, std::size_t alignment) {
  auto padFor = [alignment](const char* at) {
    return (alignment - reinterpret_cast<std::uintptr_t>(at) % alignment) % alignment;
  };
  if (bytes + alignment > kBlockSize / 4) {
    char* large = static_cast<char*>(::operator new(bytes + alignment));
    blocks_.push_back(large);
    return large + padFor(large);
  }
  if (!next_ || padFor(next_) + bytes > left_) {
    next_ = static_cast<char*>(::operator new(kBlockSize));
    blocks_.push_back(next_);
    left_ = kBlockSize;
  }
  const std::size_t used = padFor(next_) + bytes;
  void* at = next_ + (used - bytes);
  next_ += used;
  left_ -= used;
  return at;
}

namespace {

// Slots are given once per type for the whole program, from any thread.
std::uint32_t SlotOf(const TypeKey& type) {
  std::atomic_ref<std::uint32_t> slot(type.slot);
  std::uint32_t value = slot.load(std::memory_order_relaxed);
  if (value == 0) {
    static std::atomic<std::uint32_t> next{1};
    const std::uint32_t fresh = next.fetch_add(1, std::memory_order_relaxed);
    if (slot.compare_exchange_strong(value, fresh, std::memory_order_relaxed)) {
      value = fresh;
    }
  }
  return value;
}

}  // namespace

void EntryTable::IndexBySlot(const TypeKey& type, std::uint32_t node) {
  const std::uint32_t slot = SlotOf(type);
  if (slot >= bySlot_.size()) {
    bySlot_.resize(std::max<std::size_t>({std::size_t{slot} + 1, bySlot_.size() * 2, 64}), 0);
  }
  bySlot_[slot] = node + 1;
}

EntryTable::List* EntryTable::FindHashed(const KeyView& key) {
  if (slots_.empty()) {
    return nullptr;
  }
  const std::size_t hash = HashOf(key);
  const std::size_t mask = slots_.size() - 1;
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

EntryTable::List& EntryTable::FindOrAdd(const TypeKey& type, const BindingId& id) {
  const KeyView key{&type, id.View()};
  if ((nodes_.size() + 1) * 4 > slots_.size() * 3) {
    Grow();
  }
  const std::size_t hash = HashOf(key);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.node == kEmpty) {
      const auto node = static_cast<std::uint32_t>(nodes_.size());
      slot = {hash, node};
      List& list = nodes_.emplace_back(&type, &id, memory_).list;
      if (key.id.IsNone()) {
        IndexBySlot(type, node);
      }
      return list;
    }
    if (slot.hash == hash && Same(nodes_[slot.node], key)) {
      return nodes_[slot.node].list;
    }
  }
}

bool SingleSet::Mark(const TypeKey& type) {
  if ((size_ + 1) * 2 > slots_.size()) {
    Rehash(std::max<std::size_t>(64, slots_.size() * 2));
  }
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = (type.hash ^ (type.hash >> 29)) & mask;; at = (at + 1) & mask) {
    if (!slots_[at]) {
      slots_[at] = &type;
      ++size_;
      return true;
    }
    // The hash first: comparing type_info objects compares their names.
    if (slots_[at] == &type || (slots_[at]->hash == type.hash && *slots_[at]->info == *type.info)) {
      return false;
    }
  }
}

void SingleSet::Reserve(std::size_t more) {
  std::size_t slots = std::max<std::size_t>(64, slots_.size());
  while ((size_ + more) * 2 > slots) {
    slots *= 2;
  }
  if (slots != slots_.size()) {
    Rehash(slots);
  }
}

void SingleSet::Rehash(std::size_t slots) {
  std::pmr::vector<const TypeKey*> old = std::move(slots_);
  slots_ = std::pmr::vector<const TypeKey*>(slots, nullptr, old.get_allocator());
  size_ = 0;
  for (const TypeKey* key : old) {
    if (key) {
      Mark(*key);
    }
  }
}

void EntryTable::Reserve(std::size_t more) {
  if ((nodes_.size() + more) * 4 > slots_.size() * 3) {
    Grow(nodes_.size() + more);
  }
}

void EntryTable::Grow(std::size_t atLeast) {
  std::size_t size = std::max<std::size_t>(64, slots_.size() * 2);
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
    std::size_t at = slot.hash & mask;
    while (slots_[at].node != kEmpty) {
      at = (at + 1) & mask;
    }
    slots_[at] = slot;
  }
}

}  // namespace engine::di::detail
