#pragma once
/// Internal: the container's tables and the helpers shared by container.cpp,
/// lifecycle.cpp and validation.cpp. Not for use outside engine/di.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/di/container.h"

namespace engine::di {
namespace detail {

/// The decorators stacked on one contract of one binding, and their result when it is shared.
struct Decoration {
  std::vector<BindingRecord*> decorators;
  std::shared_ptr<void> cached;
};

/// One contract of one binding, as the lookup table holds it.
struct Entry {
  BindingRecord* record;
  std::uint32_t slot;
  Decoration* decoration;
};

struct KeyView {
  const TypeKey* type;
  IdView id;
};

/// Objects in fixed chunks of 64 from the container's memory: stable addresses, cheap indexing.
template <class T>
class ChunkedStore {
 public:
  explicit ChunkedStore(std::pmr::memory_resource* memory) : memory_(memory), chunks_(memory) {}
  ChunkedStore(const ChunkedStore&) = delete;
  ChunkedStore& operator=(const ChunkedStore&) = delete;
  ~ChunkedStore() {
    for (std::size_t i = size_; i-- > 0;) {
      (*this)[i].~T();
    }
  }

  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return chunks_[i >> kShift][i & kMask]; }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if ((size_ & kMask) == 0) {
      chunks_.push_back(static_cast<T*>(memory_->allocate(sizeof(T) << kShift, alignof(T))));
    }
    T* at = &chunks_[size_ >> kShift][size_ & kMask];
    new (at) T(std::forward<Args>(args)...);
    ++size_;
    return *at;
  }

 private:
  static constexpr std::size_t kShift = 6;
  static constexpr std::size_t kMask = (std::size_t{1} << kShift) - 1;
  std::pmr::memory_resource* memory_;
  std::pmr::vector<T*> chunks_;
  std::size_t size_ = 0;
};

/// The type's slot: one small number per type for the whole program (tables.cpp), the same
/// for every copy of its key, given on first use.
std::uint32_t AssignSlot(const TypeKey& type);
/// How many slots have been given so far.
std::uint32_t SlotCount();
inline std::uint32_t SlotOf(const TypeKey& type) {
  const std::uint32_t slot = std::atomic_ref<std::uint32_t>(type.slot).load(std::memory_order_relaxed);
  return slot != 0 ? slot : AssignSlot(type);
}

/// The lookup table: (type, id) to the entries bound for it, in binding order. Bindings without
/// an id (nearly all of them) sit in a flat array indexed by the type's slot; those with an id in
/// open addressing over a flat array of (hash, node) pairs. Nodes are never removed (Rebind
/// empties a list).
class EntryTable {
 public:
  using List = InlineList<Entry>;

  explicit EntryTable(std::pmr::memory_resource* memory)
      : memory_(memory), slots_(memory), nodes_(memory), bySlot_(memory) {}

  List* Find(const KeyView& key) {
    if (key.id.IsNone()) {
      return FindBySlot(SlotOf(*key.type));
    }
    return FindHashed(key);
  }
  /// A binding without an id, when the type has a slot already (for a short path that makes no call).
  List* FindPlain(const TypeKey& type) {
    return FindBySlot(std::atomic_ref<std::uint32_t>(type.slot).load(std::memory_order_relaxed));
  }
  /// `id` must outlive the table (it is the id of a statement, kept in its record).
  List& FindOrAdd(const TypeKey& type, const BindingId& id);
  /// Makes room for `more` keys beyond those held, so taking them in does not grow the tables step by step.
  void Reserve(std::size_t more);

 private:
  struct Node {
    Node(const TypeKey* type, const BindingId* id, IdView::Kind idKind, std::pmr::memory_resource* memory)
        : type(type), id(id), idKind(idKind), list(memory) {}
    const TypeKey* type;
    const BindingId* id;
    IdView::Kind idKind;
    List list;
  };
  struct Slot {
    std::size_t hash = 0;
    std::uint32_t node = kEmpty;
  };
  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};

  List* FindBySlot(std::uint32_t slot) {
    if (slot < bySlot_.size() && bySlot_[slot] != 0) {
      return &nodes_[bySlot_[slot] - 1].list;
    }
    return nullptr;
  }
  static std::size_t HashOf(const KeyView& key) {
    std::size_t hash = key.type->hash ^ (key.id.hash + 0x9e3779b97f4a7c15ull + (key.type->hash << 6));
    return hash ^ (hash >> 29);
  }
  static bool Same(const Node& node, const KeyView& key) {
    return (node.type == key.type || *node.type->info == *key.type->info) && node.idKind == key.id.kind &&
           node.id->View() == key.id;
  }
  void Grow(std::size_t atLeast = 0);
  List* FindHashed(const KeyView& key);

  std::pmr::memory_resource* memory_;
  std::pmr::vector<Slot> slots_;  ///< bindings with an id
  ChunkedStore<Node> nodes_;
  std::pmr::vector<std::uint32_t> bySlot_;  ///< bindings without an id: type slot to node index + 1
  std::size_t hashed_ = 0;                  ///< nodes in slots_
};

/// The classes built AsSingle in one container, by type slot.
class SingleSet {
 public:
  explicit SingleSet(std::pmr::memory_resource* memory) : marks_(memory) {}
  /// False when the class was already marked.
  bool Mark(const TypeKey& type) {
    const std::uint32_t slot = SlotOf(type);
    if (slot >= marks_.size()) {
      marks_.resize(std::max<std::size_t>({std::size_t{slot} + 1, marks_.size() * 2, 64}), 0);
    }
    if (marks_[slot] != 0) {
      return false;
    }
    marks_[slot] = 1;
    return true;
  }
  /// Makes room for `more` classes not seen before.
  void Reserve(std::size_t more) {
    const std::size_t want = std::size_t{SlotCount()} + more + 1;
    if (want > marks_.size()) {
      marks_.resize(want, 0);
    }
  }

 private:
  std::pmr::vector<std::uint8_t> marks_;
};

/// Bump allocation in fixed blocks, all freed together. Fixed blocks (rather than a geometric
/// buffer) stay under the allocator's mmap threshold, so building a container makes no system calls;
/// a few freed blocks are kept per thread for the next container (a scene reload builds the same
/// tables again), which also spares the allocator's sweep of its small free lists.
class BlockResource final : public std::pmr::memory_resource {
 public:
  BlockResource() = default;
  BlockResource(const BlockResource&) = delete;
  BlockResource& operator=(const BlockResource&) = delete;
  ~BlockResource() override;

 private:
  static constexpr std::size_t kBlockSize = 32 * 1024;
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::vector<void*> blocks_;  ///< of kBlockSize
  std::vector<void*> large_;   ///< larger requests, each on its own
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

/// The container's share of its object arena.
struct ArenaHold {
  ArenaHold() = default;
  ArenaHold(const ArenaHold&) = delete;
  ArenaHold& operator=(const ArenaHold&) = delete;
  ~ArenaHold() {
    if (arena) {
      arena->Release();
    }
  }
  ObjectArena* arena = ObjectArena::Create();
};

std::string NameOf(const BindingRecord& record);
/// The contracts of a statement with its id: "ns::IFoo, ns::IBar with id \"x\"".
std::string Describe(const BindingRecord& record);
std::string MissingText(const TypeKey& type, const IdView& id, const std::vector<std::string>& chain);
std::string AmbiguousText(const TypeKey& type, const IdView& id, std::size_t count,
                          const std::vector<std::string>& chain);
/// `chain` ends with the object met a second time.
std::string CycleText(const std::vector<std::string>& chain);
bool IsLifecycleContract(const TypeKey& type);

}  // namespace detail

struct Container::Impl {
  // The tables grow while installing and are dropped together with the container, so they
  // take their memory from blocks instead of an allocation per entry.
  detail::BlockResource memory;
  detail::ArenaHold objects;  ///< the shared objects it builds (they may outlive it)
  detail::ChunkedStore<detail::BindingRecord> records{&memory};
  std::size_t finalised = 0;
  bool finalising = false;
  detail::EntryTable entries{&memory};
  detail::SingleSet singles{&memory};
  std::deque<detail::Decoration> decorations;
  std::pmr::vector<detail::BindingRecord*> created{&memory};  ///< shared objects in the order they were made
  std::pmr::vector<detail::BindingRecord*> subs{&memory};     ///< statements holding a sub-container, in order
  std::pmr::vector<detail::BindingRecord*> nonLazy{&memory};  ///< non-lazy statements, in order
  /// Statements that were handed an instance but not taken in (skipped or faulty): teardown lets go of
  /// these and of those still waiting, and so need not walk every statement.
  std::pmr::vector<detail::BindingRecord*> instancesLeftOut{&memory};
  std::vector<std::function<void()>> queued;
  std::vector<std::shared_ptr<IDisposable>> disposables;
  std::vector<std::shared_ptr<IValidatable>> validatableInstallers;
  std::unordered_map<std::type_index, int> executionOrder;
  std::shared_ptr<Instantiator> instantiator;

  detail::EntryTable::List* Find(const detail::KeyView& key) { return entries.Find(key); }
};

/// The one friend of Container through which the implementation files reach its insides.
struct ContainerAccess {
  using Impl = Container::Impl;
  static Container::Impl& ImplOf(Container& container) { return *container.impl_; }
  static Container* Parent(const Container& container) { return container.LookupParent(); }
  static void Finalise(Container& container, std::vector<std::string>& errors) { container.FinaliseInto(errors); }
  static void SetState(Container& container, ContainerState state) { container.state_ = state; }
  /// Throws one BindingError with every fault, one per line.
  static void ThrowIfAny(const std::vector<std::string>& errors);

  static bool ConditionHolds(const detail::BindingRecord& record, const std::type_info* requester);
  /// The entry's object as its contract (decorators applied).
  static std::shared_ptr<void> Provide(const detail::Entry& entry, const std::type_info* requester);
  /// The record's object: its shared one, or a new one kept in `made` (transient).
  static const std::shared_ptr<void>& ProvideRecord(detail::BindingRecord& record, const std::type_info* requester,
                                                    std::shared_ptr<void>& made);
  static void FinaliseRecord(Container& container, detail::BindingRecord& record, std::vector<std::string>& errors);
  static std::shared_ptr<void> ResolveOne(Container& container, const detail::DepKey& key,
                                          const std::type_info* requester) {
    return container.ResolveOne(*key.type, key.id, key.kind == detail::DepKind::Optional, requester);
  }
  /// Container::ResolveOne beyond its short path: ancestors, conditions, several bindings, faults.
  static std::shared_ptr<void> ResolveOneSlow(Container& container, const detail::TypeKey& type,
                                              const detail::IdView& id, bool optional,
                                              const std::type_info* requester);

  /// Every object bound to contract I in the container's tree (sub-containers at the place they
  /// were made), each once, in binding order.
  template <class I>
  static std::vector<std::shared_ptr<I>> Gather(Container& container) {
    std::vector<std::shared_ptr<I>> out;
    std::unordered_set<const void*> seen;
    GatherInto(container, detail::TypeKeyOf<I>(), [&](std::shared_ptr<void> object) {
      auto typed = std::static_pointer_cast<I>(std::move(object));
      if (seen.insert(typed.get()).second) {
        out.push_back(std::move(typed));
      }
    });
    return out;
  }
  static void GatherInto(Container& container, const detail::TypeKey& key,
                         const std::function<void(std::shared_ptr<void>)>& add);

  /// The chain of objects being built on this thread, outermost first.
  static std::vector<std::string> CurrentChain();
};

}  // namespace engine::di
