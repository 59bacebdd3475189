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
///
/// The bookkeeping lives in ObserverListCore, which knows observers only as
/// ObserverBase and is compiled once (observer_list.cpp); ObserverList<T> adds
/// the typed calls. Every value type a program streams used to compile its own
/// copy of all of it.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"

namespace engine::rx::detail {

class ObserverListCore {
 public:
  ObserverListCore() = default;
  ObserverListCore(const ObserverListCore&) = delete;
  ObserverListCore& operator=(const ObserverListCore&) = delete;
  ~ObserverListCore();

  Disposable Add(std::shared_ptr<ObserverBase> observer);

  /// Calls `call(observer)` for each observer present now, in order, until it returns false.
  template <class Call>
  void ForEachBase(Call&& call) {
    Scope scope(*this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      ObserverBase* observer = entries_[i].observer;
      if (observer != nullptr && !call(*observer)) break;
    }
  }

  /// Detaches every observer, then sends each the terminal notification.
  void TerminateWithError(const std::exception_ptr& error);
  void TerminateCompleted();

  bool Dispatching() const { return depth_ > 0; }
  size_t Count() const { return live_; }

  /// Keeps the list's owner alive until the running dispatch ends (its last
  /// handle went away inside a handler).
  void KeepAliveWhileDispatching(std::shared_ptr<void> owner) { keepAlive_ = std::move(owner); }

 private:
  struct Slot;
  struct Entry {
    ObserverBase* observer = nullptr;  // null once disposed
    std::shared_ptr<Slot> slot;
  };
  struct Scope {
    explicit Scope(ObserverListCore& list) : list(list) { ++list.depth_; }
    ~Scope() {
      if (--list.depth_ == 0 && (list.hasDead_ || list.keepAlive_)) list.Settle();
    }
    ObserverListCore& list;
  };

  template <class Notify>
  void Terminate(Notify notify);
  void MarkDead(Entry& entry) {
    entry.observer = nullptr;
    --live_;
    hasDead_ = true;
  }
  void Remove(size_t index);
  // Runs with no dispatch active. May destroy the owner (and so this list) last.
  void Settle();
  void Compact();

  std::vector<Entry> entries_;
  size_t live_ = 0;
  uint32_t depth_ = 0;
  bool hasDead_ = false;
  std::shared_ptr<void> keepAlive_;
};

/// How a subject-like stream ended, kept for late subscribers.
class StreamEnd {
 public:
  bool Ended() const { return ended_; }
  /// A late subscriber of an ended stream hears only how it ended.
  void Tell(ObserverBase& observer) const;
  /// Ends the stream (once) and tells every observer of `list`.
  void Error(ObserverListCore& list, std::exception_ptr error);
  void Complete(ObserverListCore& list);

 private:
  std::exception_ptr error_;
  bool ended_ = false;
};

template <class T>
class ObserverList : public ObserverListCore {
 public:
  Disposable Add(ObserverPtr<T> observer) { return ObserverListCore::Add(std::move(observer)); }

  /// Calls `call(observer)` for each observer present now, in order, until it returns false.
  template <class Call>
  void ForEach(Call&& call) {
    ForEachBase([&call](ObserverBase& observer) { return call(static_cast<Observer<T>&>(observer)); });
  }

  void Next(const T& value) {
    ForEachBase([&value](ObserverBase& observer) {
      static_cast<Observer<T>&>(observer).OnNext(value);
      return true;
    });
  }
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
