#pragma once
/// Internal: one binding statement as the container stores it, and the provider
/// contract that makes its object. Included by the binding templates only.

#include <cstdint>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <memory_resource>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/di/binding_id.h"

namespace engine::di {
class Container;
class InjectContext;
}  // namespace engine::di

namespace engine::di::detail {

/// A type with its hash, both worked out while compiling.
struct TypeKey {
  const std::type_info* info;
  std::size_t hash;
  /// A small number given to the type when it is first bound (0 until then): the
  /// containers index their plain bindings by it instead of hashing.
  mutable std::uint32_t slot = 0;
};

template <class T>
inline constexpr TypeKey kTypeKey{&typeid(T), TypeHash<T>()};

template <class T>
constexpr const TypeKey& TypeKeyOf() {
  return kTypeKey<T>;
}

enum class DepKind : std::uint8_t { Required, Optional, All, Lazy };

/// One dependency: its type, its id and how it is asked for.
struct DepKey {
  const TypeKey* type;
  IdView id;
  DepKind kind;
};

/// Turns a pointer to the binding's concrete object into a pointer to one contract.
using UpcastFn = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

/// The contract is the concrete type itself: the pointer stays as it is.
std::shared_ptr<void> SameObject(const std::shared_ptr<void>& object);

/// Shares ownership with `object` and points at its C part; a plain pointer cast, so a
/// binding costs no shared_ptr<C> or shared_ptr<P> of its own.
template <class C, class P>
std::shared_ptr<void> Upcast(const std::shared_ptr<void>& object) {
  return std::shared_ptr<void>(object, static_cast<C*>(static_cast<P*>(object.get())));
}

template <class C, class P>
constexpr UpcastFn UpcastOf() {
  if constexpr (std::is_same_v<C, P>) {
    return &SameObject;
  } else {
    return &Upcast<C, P>;
  }
}

struct ContractSlot {
  const TypeKey* type;
  UpcastFn upcast;  ///< null until the concrete type is known
};

class Resolver;
struct BindingRecord;

/// Receives the dependencies a provider will ask for, for the validation pass.
class DependencySink {
 public:
  /// `forwardsRequester`: the lookup is made for whoever asked for this binding
  /// (FromResolve, sub-container), not for the binding's own class.
  virtual void Need(Container& where, const DepKey& key, bool forwardsRequester) = 0;

 protected:
  ~DependencySink() = default;
};

class Provider {
 public:
  virtual ~Provider() = default;
  /// Makes the binding's object; the result points at the binding's concrete type.
  virtual std::shared_ptr<void> Create(Resolver& resolver, const InjectContext& context) const = 0;
  virtual void Dependencies(Container& owner, const BindingRecord& record, DependencySink& sink) const {
    (void)owner;
    (void)record;
    (void)sink;
  }
  /// True when the container itself constructs the concrete type (counts for AsSingle).
  virtual bool BuiltByContainer() const { return false; }
};

/// A list that keeps its first element inline: most statements have one contract and most
/// contracts one binding, so the usual case allocates nothing.
template <class T>
class InlineList {
 public:
  explicit InlineList(std::pmr::memory_resource* memory) : more_(memory) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return i == 0 ? first_ : more_[i - 1]; }
  const T& operator[](std::size_t i) const { return i == 0 ? first_ : more_[i - 1]; }
  void push_back(const T& value) {
    if (size_ == 0) {
      first_ = value;
    } else {
      more_.push_back(value);
    }
    ++size_;
  }
  void clear() {
    size_ = 0;
    more_.clear();
  }
  /// Makes `value` the only element.
  void assign_one(const T& value) {
    first_ = value;
    size_ = 1;
    more_.clear();
  }

  template <class List, class V>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;
    Iterator() = default;
    Iterator(List* list, std::size_t at) : list_(list), at_(at) {}
    V& operator*() const { return (*list_)[at_]; }
    V* operator->() const { return &(*list_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

   private:
    List* list_ = nullptr;
    std::size_t at_ = 0;
  };
  using iterator = Iterator<InlineList, T>;
  using const_iterator = Iterator<const InlineList, const T>;
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  T first_{};
  std::size_t size_ = 0;
  std::pmr::vector<T> more_;
};

enum class Scope : std::uint8_t { Transient, Single, Cached };
enum class RecordKind : std::uint8_t { Binding, Decorate, SubContainer };

/// The parts of a statement that few statements use.
struct RecordExtras {
  std::vector<const std::type_info*> injectedInto;
  std::function<bool(const InjectContext&)> when;
  /// Builds the sub-container of ByInstaller / ByMethod when the statement is taken in.
  std::function<void(Container&)> buildSub;
  std::string error;  ///< a fault found while the statement was written
};

struct BindingRecord {
  explicit BindingRecord(std::pmr::memory_resource* memory) : contracts(memory) {}

  // Read by every lookup: kept together at the front.
  RecordKind kind = RecordKind::Binding;
  Scope scope = Scope::Transient;
  bool conditional = false;  ///< has WhenInjectedInto or When
  bool constructing = false;
  std::uint32_t liveContracts = 0;
  std::shared_ptr<void> instance;
  InlineList<ContractSlot> contracts;

  std::uint8_t sources = 0;
  bool fromInstance = false;
  bool nonLazy = false;
  bool ifNotBound = false;
  bool rebind = false;
  bool committed = false;  ///< the binding statement has ended
  bool kept = false;       ///< taken in by the container (not skipped, not faulty)
  std::size_t order = 0;
  Container* owner = nullptr;
  BindingId id;
  const std::type_info* concrete = nullptr;
  const TypeKey* concreteKey = nullptr;

  const Provider* provider = nullptr;
  std::unique_ptr<Provider> ownedProvider;
  const Provider* defaultProvider = nullptr;  ///< building the concrete type, when it can be built

  /// A sub-container whose lifecycle runs with this container's: made by CreateSubContainer,
  /// or by the statement (ByInstaller / ByMethod).
  std::shared_ptr<Container> sub;
  const TypeKey* decorated = nullptr;  ///< Decorate records: the contract they wrap
  std::unique_ptr<RecordExtras> extras;

  RecordExtras& Extras() {
    if (!extras) {
      extras = std::make_unique<RecordExtras>();
    }
    return *extras;
  }
  void SetSource(const Provider* source) {
    provider = source;
    ++sources;
  }
  void SetSource(std::unique_ptr<Provider> source) {
    ownedProvider = std::move(source);
    SetSource(ownedProvider.get());
  }
};

}  // namespace engine::di::detail
