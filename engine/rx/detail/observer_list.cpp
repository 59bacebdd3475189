/*
 * Holds the observers of a source and lets them leave at any moment, even from inside a
 * notification. Leaving takes two steps: the entry is marked dead at once, and Compact sweeps it
 * out when depth_ is zero, so indexes stay valid during a pass. StreamEnd records how the stream
 * ended and tells the list once.
 */
#include "engine/rx/detail/observer_list.h"

namespace engine::rx::detail {

struct ObserverListCore::Slot final : IDisposable {
  ObserverListCore* list = nullptr;
  size_t index = 0;
  std::shared_ptr<ObserverBase> observer;
  void Dispose() override {
    if (list != nullptr) list->Remove(index);
  }
};

ObserverListCore::~ObserverListCore() {
  // Handles can outlive the list. All slots are detached before any observer is released, since a
  // release may dispose another slot.
  for (auto& entry : entries_) entry.slot->list = nullptr;
  std::vector<Entry> entries = std::move(entries_);
  for (auto& entry : entries) {
    // Released one by one; what they run cannot reach this list any more.
    std::shared_ptr<ObserverBase> released = std::move(entry.slot->observer);
  }
}

Disposable ObserverListCore::Add(std::shared_ptr<ObserverBase> observer) {
  auto slot = std::make_shared<Slot>();
  ObserverBase* raw = observer.get();
  slot->list = this;
  slot->index = entries_.size();
  slot->observer = std::move(observer);
  entries_.push_back(Entry{raw, slot});
  ++live_;
  return Disposable(std::move(slot));
}

template <class Notify>
void ObserverListCore::Terminate(Notify notify) {
  Scope scope(*this);
  // Fixed up front: observers added by a handler during this pass are not notified by it.
  const size_t count = entries_.size();
  size_t i = 0;
  try {
    for (; i < count; ++i) {
      ObserverBase* observer = entries_[i].observer;
      if (observer == nullptr) continue;
      // Marked before the call, so a handler that disposes its own subscription finds the entry
      // already dead.
      MarkDead(entries_[i]);
      notify(*observer);
    }
  } catch (...) {
    // The terminal notification was cut short: the rest never hear again, so let them go.
    for (; i < count; ++i)
      if (entries_[i].observer != nullptr) MarkDead(entries_[i]);
    throw;
  }
}

void ObserverListCore::TerminateWithError(const std::exception_ptr& error) {
  Terminate([&error](ObserverBase& observer) { observer.OnError(error); });
}

void ObserverListCore::TerminateCompleted() {
  Terminate([](ObserverBase& observer) { observer.OnCompleted(); });
}

void ObserverListCore::Remove(size_t index) {
  Entry& entry = entries_[index];
  if (entry.observer == nullptr) return;
  MarkDead(entry);
  if (depth_ == 0) Settle();
}

// Loops because releasing an observer can dispose others and leave new dead entries. The owner
// goes last, as dropping it may destroy this list.
void ObserverListCore::Settle() {
  while (hasDead_) Compact();
  if (keepAlive_) {
    std::shared_ptr<void> owner = std::move(keepAlive_);
  }
}

void ObserverListCore::Compact() {
  hasDead_ = false;
  ++depth_;  // observers released here may re-enter: then they only mark and append
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].observer != nullptr) {
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      // Dispose passes this index to Remove, so it must follow the move: with live, dead, live,
      // the third entry goes from 2 to 1.
      entries_[kept].slot->index = kept;
      ++kept;
      continue;
    }
    std::shared_ptr<Slot> slot = std::move(entries_[i].slot);
    if (!slot) continue;
    slot->list = nullptr;
    std::shared_ptr<ObserverBase> released = std::move(slot->observer);
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
  --depth_;
}

void StreamEnd::Tell(ObserverBase& observer) const {
  if (error_) {
    observer.OnError(error_);
  } else {
    observer.OnCompleted();
  }
}

void StreamEnd::Error(ObserverListCore& list, std::exception_ptr error) {
  if (ended_) return;
  // Set before the observers run, so an Error or Complete call made by a handler is ignored.
  ended_ = true;
  error_ = error;
  list.TerminateWithError(error_);
}

void StreamEnd::Complete(ObserverListCore& list) {
  if (ended_) return;
  ended_ = true;
  list.TerminateCompleted();
}

}  // namespace engine::rx::detail
