#pragma once
/// Factories and memory pools that the container can bind.
///
/// A pool keeps the objects it made: `Spawn` hands out an inactive one (or makes a
/// new one), `Despawn` takes it back. Items that derive from `IPoolable<Args...>`
/// hear `OnSpawned(args...)` and `OnDespawned()`. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/di/type_name.h"

namespace engine::di {

/// Creates a new T from the given arguments on each call (through the container when bound with BindFactory).
template <class T, class... Args>
class Factory {
 public:
  using CreateFn = std::function<std::shared_ptr<T>(Args...)>;
  explicit Factory(CreateFn create) : create_(std::move(create)) {}
  std::shared_ptr<T> Create(Args... args) const { return create_(std::forward<Args>(args)...); }

 private:
  CreateFn create_;
};

template <class... Args>
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawned(Args... args) = 0;
  virtual void OnDespawned() = 0;
};

struct MemoryPoolSettings {
  std::size_t initialSize = 0;  ///< items made when the pool is made
};

template <class T, class... Args>
class MemoryPool {
 public:
  using CreateFn = std::function<std::shared_ptr<T>()>;

  MemoryPool(MemoryPoolSettings settings, CreateFn create) : create_(std::move(create)) {
    ExpandBy(settings.initialSize);
  }

  /// An inactive item if there is one (the last despawned first), otherwise a new one.
  std::shared_ptr<T> Spawn(Args... args) {
    std::shared_ptr<T> item;
    if (inactive_.empty()) {
      item = Make();
    } else {
      item = std::move(inactive_.back());
      inactive_.pop_back();
    }
    active_.insert(item.get());
    if constexpr (std::is_base_of_v<IPoolable<Args...>, T>) {
      static_cast<IPoolable<Args...>&>(*item).OnSpawned(std::forward<Args>(args)...);
    }
    return item;
  }

  /// Throws std::logic_error for an item that is not out of this pool (despawned twice, or foreign).
  void Despawn(const std::shared_ptr<T>& item) {
    if (!item || active_.erase(item.get()) == 0) {
      throw std::logic_error("MemoryPool<" + TypeNameOf<T>() + ">: despawned an item that is not active in this pool");
    }
    if constexpr (std::is_base_of_v<IPoolable<Args...>, T>) {
      static_cast<IPoolable<Args...>&>(*item).OnDespawned();
    }
    inactive_.push_back(item);
  }

  void ExpandBy(std::size_t count) {
    inactive_.reserve(inactive_.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
      inactive_.push_back(Make());
    }
  }

  std::size_t NumActive() const { return active_.size(); }
  std::size_t NumInactive() const { return inactive_.size(); }
  std::size_t NumTotal() const { return active_.size() + inactive_.size(); }

 private:
  std::shared_ptr<T> Make() {
    std::shared_ptr<T> item = create_();
    if (!item) {
      throw std::logic_error("MemoryPool<" + TypeNameOf<T>() + ">: the create function returned no item");
    }
    return item;
  }

  CreateFn create_;
  std::vector<std::shared_ptr<T>> inactive_;
  std::unordered_set<const T*> active_;
};

}  // namespace engine::di
