#pragma once
/// An ordered list of components that a per-frame pass visits, safe against
/// additions and removals while the pass runs: removal leaves a hole that is
/// closed after the outermost pass; additions are visited in the same pass.
/// Each item keeps its own index in the member named by `Slot` (-1 when not
/// listed), so adding and removing cost O(1). Steady-state passes allocate nothing.

#include <cstddef>
#include <vector>

namespace engine::scene::detail {

template <class T, int T::*Slot>
class Registry {
 public:
  void Add(T& item) {
    if (item.*Slot >= 0) return;
    item.*Slot = static_cast<int>(items_.size());
    items_.push_back(&item);
  }
  void Remove(T& item) {
    const int slot = item.*Slot;
    if (slot < 0) return;
    items_[static_cast<size_t>(slot)] = nullptr;
    item.*Slot = -1;
    holes_ = true;
    if (iterating_ == 0) Compact();
  }
  bool Contains(const T& item) const { return item.*Slot >= 0; }

  /// Visits every item listed when it is reached (items added meanwhile included).
  template <class F>
  void ForEach(F&& visit) {
    struct Guard {
      Registry* self;
      ~Guard() {
        if (--self->iterating_ == 0 && self->holes_) self->Compact();
      }
    } guard{this};
    ++iterating_;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (T* item = items_[i]) visit(*item);
    }
  }
  size_t Count() const {
    size_t n = 0;
    for (T* item : items_) n += item != nullptr;
    return n;
  }
  void Reserve(size_t n) { items_.reserve(n); }

 private:
  void Compact() {
    size_t write = 0;
    for (T* item : items_) {
      if (!item) continue;
      item->*Slot = static_cast<int>(write);
      items_[write++] = item;
    }
    items_.resize(write);
    holes_ = false;
  }

  std::vector<T*> items_;
  int iterating_ = 0;
  bool holes_ = false;
};

}  // namespace engine::scene::detail
