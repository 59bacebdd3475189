#pragma once
/// The dispatch list under every subject and per-frame source: observers in
/// subscription order, no allocation per dispatch, and safe when a handler
/// subscribes, disposes (itself or others) or destroys the list's owner while
/// a dispatch runs.
///
/// Rules (the same as the frame loop's):
/// - A dispatch reaches the observers present when it began; one added during
///   it starts with the next dispatch.
/// - One disposed during a dispatch receives nothing more, not even the value
///   being dispatched.
/// - Entries are removed (and their observers released) only when no dispatch
///   is running, so an observer is never destroyed while it is being called.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"

namespace engine::rx::detail {

template <class T>
class ObserverList {
 public:
  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  ~ObserverList() {
    for (auto& entry : entries_) entry.slot->list = nullptr;
    std::vector<Entry> entries = std::move(entries_);
    for (auto& entry : entries) {
      // Released one by one; what they run cannot reach this list any more.
      ObserverPtr<T> released = std::move(entry.slot->observer);
    }
  }

  Disposable Add(ObserverPtr<T> observer) {
    auto slot = std::make_shared<Slot>();
    Observer<T>* raw = observer.get();
    slot->list = this;
    slot->index = entries_.size();
    slot->observer = std::move(observer);
    entries_.push_back(Entry{raw, slot});
    ++live_;
    return Disposable(std::move(slot));
  }

  /// Calls `call(observer)` for each observer present now, in order, until it returns false.
  template <class Call>
  void ForEach(Call&& call) {
    Scope scope(*this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      Observer<T>* observer = entries_[i].observer;
      if (observer != nullptr && !call(*observer)) break;
    }
  }

  void Next(const T& value) {
    ForEach([&value](Observer<T>& observer) {
      observer.OnNext(value);
      return true;
    });
  }

  /// Detaches every observer, then calls `call` on each (the terminal notification).
  template <class Call>
  void Terminate(Call&& call) {
    Scope scope(*this);
    const size_t count = entries_.size();
    size_t i = 0;
    try {
      for (; i < count; ++i) {
        Observer<T>* observer = entries_[i].observer;
        if (observer == nullptr) continue;
        MarkDead(entries_[i]);
        call(*observer);
      }
    } catch (...) {
      // The terminal notification was cut short: the rest never hear again, so let them go.
      for (; i < count; ++i)
        if (entries_[i].observer != nullptr) MarkDead(entries_[i]);
      throw;
    }
  }

  bool Dispatching() const { return depth_ > 0; }
  size_t Count() const { return live_; }

  /// Keeps the list's owner alive until the running dispatch ends (its last
  /// handle went away inside a handler).
  void KeepAliveWhileDispatching(std::shared_ptr<void> owner) { keepAlive_ = std::move(owner); }

 private:
  struct Slot final : IDisposable {
    ObserverList* list = nullptr;
    size_t index = 0;
    ObserverPtr<T> observer;
    void Dispose() override {
      if (list != nullptr) list->Remove(index);
    }
  };
  struct Entry {
    Observer<T>* observer = nullptr;  // null once disposed
    std::shared_ptr<Slot> slot;
  };
  struct Scope {
    explicit Scope(ObserverList& list) : list(list) { ++list.depth_; }
    ~Scope() {
      if (--list.depth_ == 0 && (list.hasDead_ || list.keepAlive_)) list.Settle();
    }
    ObserverList& list;
  };

  void MarkDead(Entry& entry) {
    entry.observer = nullptr;
    --live_;
    hasDead_ = true;
  }

  void Remove(size_t index) {
    Entry& entry = entries_[index];
    if (entry.observer == nullptr) return;
    MarkDead(entry);
    if (depth_ == 0) Settle();
  }

  // Runs with no dispatch active. May destroy the owner (and so this list) last.
  void Settle() {
    while (hasDead_) Compact();
    if (keepAlive_) {
      std::shared_ptr<void> owner = std::move(keepAlive_);
    }
  }

  void Compact() {
    hasDead_ = false;
    ++depth_;  // observers released here may re-enter: then they only mark and append
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].observer != nullptr) {
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        entries_[kept].slot->index = kept;
        ++kept;
        continue;
      }
      std::shared_ptr<Slot> slot = std::move(entries_[i].slot);
      if (!slot) continue;
      slot->list = nullptr;
      ObserverPtr<T> released = std::move(slot->observer);
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    --depth_;
  }

  std::vector<Entry> entries_;
  size_t live_ = 0;
  uint32_t depth_ = 0;
  bool hasDead_ = false;
  std::shared_ptr<void> keepAlive_;
};

/// Destroys a subject-like handle's core, or defers that to the end of the
/// running dispatch when a handler destroyed the handle.
template <class Core>
void ReleaseCore(std::shared_ptr<Core>& core) {
  if (core && core->Observers().Dispatching()) {
    auto& list = core->Observers();
    list.KeepAliveWhileDispatching(std::move(core));
  }
  core.reset();
}

}  // namespace engine::rx::detail
