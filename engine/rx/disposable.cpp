/*
 * Implements how handles and their holders end subscriptions. A holder's Dispose sets disposed_
 * first, moves what it holds into a local and ends it from there. An ending action that calls back
 * into the holder therefore finds it already emptied and marked.
 */
#include "engine/rx/disposable.h"

#include <ostream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/rx/types.h"

namespace engine::rx {
namespace {

class ActionDisposable final : public IDisposable {
 public:
  explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}
  void Dispose() override {
    if (auto action = std::move(action_)) action();
  }

 private:
  std::function<void()> action_;
};

}  // namespace

std::ostream& operator<<(std::ostream& os, Unit) { return os << "()"; }

// Serves destruction and move assignment; an explicit Dispose() lets the action's exception reach
// its caller instead.
void Disposable::Reset() noexcept {
  try {
    Dispose();
  } catch (...) {
    core::Log::Exception(std::current_exception());
  }
}

void Disposable::AddTo(CompositeDisposable& composite) && { composite.Add(std::move(*this)); }

Disposable Disposable::Create(std::function<void()> action) {
  return Disposable(std::make_shared<ActionDisposable>(std::move(action)));
}

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
  if (this != &other) {
    Dispose();
    items_ = std::move(other.items_);
    // Overwrites the true that Dispose() just set, so a disposed composite becomes usable again
    // when a live one is assigned to it.
    disposed_ = other.disposed_;
  }
  return *this;
}

CompositeDisposable::~CompositeDisposable() { Dispose(); }

void CompositeDisposable::Add(Disposable disposable) {
  if (disposed_) {
    disposable.Dispose();
    return;
  }
  items_.push_back(std::move(disposable));
}

void CompositeDisposable::Dispose() {
  disposed_ = true;
  Clear();
}

void CompositeDisposable::Clear() {
  // Taken out first: ending one item may add to or clear this composite.
  std::vector<Disposable> items = std::move(items_);
  items_.clear();
  // If one item throws, the loop stops, but destroying the local vector still ends the rest
  // through Reset.
  for (auto& item : items) item.Dispose();
}

void SerialDisposable::Set(Disposable disposable) {
  if (disposed_) {
    disposable.Dispose();
    return;
  }
  Disposable previous = std::move(current_);
  // Stored before the previous one ends, so a Set made by that ending action replaces the new
  // subscription rather than being overwritten by it.
  current_ = std::move(disposable);
  previous.Dispose();
}

void SerialDisposable::Dispose() {
  disposed_ = true;
  Disposable current = std::move(current_);
  current.Dispose();
}

void SingleAssignmentDisposable::Set(Disposable disposable) {
  // Checked before disposed_, so a second Set throws even after Dispose; the refused handle is
  // ended as the parameter is destroyed.
  if (set_) throw std::logic_error("SingleAssignmentDisposable: already set");
  set_ = true;
  if (disposed_) {
    disposable.Dispose();
    return;
  }
  current_ = std::move(disposable);
}

void SingleAssignmentDisposable::Dispose() {
  disposed_ = true;
  Disposable current = std::move(current_);
  current.Dispose();
}

}  // namespace engine::rx
