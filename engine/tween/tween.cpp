/*
 * Implements the handles through which callers configure, query and control tweens and build
 * sequences. A handle holds a manager, an index and a generation, and looks its node up anew in
 * each call, so a call on a dead tween does nothing. Queries go through Peek; changes go through
 * Resolve or, when adding to a sequence, Buildable. Once a tween is a sequence's child, calls that
 * would alter its timing or lifetime are refused through ThrowMisuse, because the sequence's
 * length and order were worked out from it.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <limits>

#include "engine/tween/tween_internal.h"

namespace engine::tween {

using detail::kNone;
using detail::Node;

namespace {

// Guards the settings that change how long a tween takes. A parent has already added the child's
// delay and loops to its own duration, and a touched tween is already being timed, so a change in
// either state would contradict time already counted.
bool Locked(const Node& n, std::string_view what) {
  if (n.parent != kNone) {
    ThrowMisuse(std::string(what) + " on a tween inside a sequence: the sequence drives it");
    return true;
  }
  if (n.touched) {
    ThrowMisuse(std::string(what) + " after the tween started");
    return true;
  }
  return false;
}

/// For the queries: they change nothing, so a running tween keeps its short step.
const Node* Peek(const TweenManager::Impl* impl, uint32_t index, uint32_t generation) {
  return impl != nullptr ? impl->Find(index, generation) : nullptr;
}

}  // namespace

// An inactive handle resolves to nothing and every operation on it does nothing.
// Whoever holds the node may change it: the update rechecks it before its
// next short step.
Node* TweenHandle::Resolve() const {
  Node* n = manager_ ? manager_->impl_->Find(index_, generation_) : nullptr;
  if (n != nullptr) n->lean = detail::Lean::No;
  return n;
}

bool TweenHandle::IsActive() const {
  return Peek(manager_ ? manager_->impl_.get() : nullptr, index_, generation_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
  const Node* n = Peek(manager_ ? manager_->impl_.get() : nullptr, index_, generation_);
  if (n == nullptr || n->complete) return false;
  // A child's own paused flag is ignored: Play and Pause are refused on it, so it counts as
  // playing until it is complete.
  return n->parent != kNone || !n->paused;
}

bool TweenHandle::IsComplete() const {
  const Node* n = Peek(manager_ ? manager_->impl_.get() : nullptr, index_, generation_);
  // True only while the node still exists. A tween that was killed on completion answers false,
  // because its handle no longer finds a node.
  return n != nullptr && n->complete;
}

bool TweenHandle::IsNested() const {
  const Node* n = Peek(manager_ ? manager_->impl_.get() : nullptr, index_, generation_);
  return n != nullptr && n->parent != kNone;
}

double TweenHandle::Duration(bool includeLoops) const {
  const Node* n = Peek(manager_ ? manager_->impl_.get() : nullptr, index_, generation_);
  if (n == nullptr) return 0;
  if (!includeLoops) return n->duration;
  // The delay is left out in both forms: a 0.25 s tween with 2 loops gives 0.25 or 0.5 whatever
  // its delay. A negative loop count means endless, hence infinity.
  return n->loops < 0 ? std::numeric_limits<double>::infinity() : n->duration * n->loops;
}

double TweenHandle::Elapsed() const {
  const Node* n = Peek(manager_ ? manager_->impl_.get() : nullptr, index_, generation_);
  // The node's elapsed time includes the delay. With a delay of 0.5, an elapsed 0.75 reads as
  // 0.25, and anything before the delay's end reads as 0.
  return n == nullptr ? 0 : std::max(0.0, n->elapsed - n->delay);
}

int TweenHandle::CompletedLoops() const {
  const Node* n = Peek(manager_ ? manager_->impl_.get() : nullptr, index_, generation_);
  return n == nullptr ? 0 : n->completedLoops;
}

void TweenHandle::Kill(bool complete) {
  Node* n = Resolve();
  if (n == nullptr) return;
  if (n->parent != kNone) {
    ThrowMisuse("Kill on a tween inside a sequence: kill the sequence instead");
    return;
  }
  auto& impl = *manager_->impl_;
  TweenManager::Impl::Busy busy(impl);
  if (complete) impl.CompleteNode(index_, true);
  // Completing can run user callbacks and can itself kill the node, so n must not be used after
  // it. Looking up index and generation again prevents killing the same tween twice.
  if (impl.Alive(index_, generation_)) impl.KillNode(index_, true);
}

void TweenHandle::Complete(bool withCallbacks) {
  Node* n = Resolve();
  if (n == nullptr) return;
  if (n->parent != kNone) {
    ThrowMisuse("Complete on a tween inside a sequence: complete the sequence instead");
    return;
  }
  manager_->impl_->CompleteNode(index_, withCallbacks);
}

void TweenHandle::DoSetDelay(double seconds) {
  Node* n = Resolve();
  if (n == nullptr) return;
  if (Locked(*n, "SetDelay")) return;
  n->delay = std::max(0.0, seconds);
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
  Node* n = Resolve();
  if (n == nullptr) return;
  if (Locked(*n, "SetLoops")) return;
  // Stores one of two forms: -1 for endless, or a count of at least 1. So -3 becomes -1 and 0
  // becomes 1, and other code can test for loops < 0.
  n->loops = loops < 0 ? -1 : std::max(1, loops);
  n->loopType = type;
}

void TweenHandle::DoSetAutoKill(bool autoKill) {
  Node* n = Resolve();
  if (n == nullptr) return;
  n->autoKill = autoKill;
}

void TweenHandle::DoSetUpdate(TimeKind type) {
  Node* n = Resolve();
  if (n == nullptr) return;
  // Only being inside a sequence matters here; the clock of a free tween may be changed even after
  // it has started.
  if (n->parent != kNone) {
    ThrowMisuse("SetUpdate on a tween inside a sequence: the sequence's own setting counts");
    return;
  }
  n->update = type;
}

void TweenHandle::DoSetTarget(const void* target) {
  Node* n = Resolve();
  if (n == nullptr) return;
  n->cold->target = target;
}

void TweenHandle::DoSetLink(std::weak_ptr<const void> owner) {
  Node* n = Resolve();
  if (n == nullptr) return;
  if (n->parent != kNone) {
    ThrowMisuse("SetLink on a tween inside a sequence: link the sequence instead");
    return;
  }
  n->cold->link = std::move(owner);
  // An expired weak pointer and one that was never set both lock to null, so the flag is needed to
  // tell a dead owner from no owner.
  n->hasLink = true;
}

// There is one slot per event, so a second call replaces the earlier callback. Children of a
// sequence may have callbacks too, which is why the callback setters do not check the parent.
void TweenHandle::DoOnStart(std::function<void()> callback) {
  Node* n = Resolve();
  if (n == nullptr) return;
  n->cold->onStart = std::move(callback);
}

void TweenHandle::DoOnUpdate(std::function<void()> callback) {
  Node* n = Resolve();
  if (n == nullptr) return;
  n->onUpdate = std::move(callback);
}

void TweenHandle::DoOnComplete(std::function<void()> callback) {
  Node* n = Resolve();
  if (n == nullptr) return;
  n->cold->onComplete = std::move(callback);
}

void TweenHandle::DoOnKill(std::function<void()> callback) {
  Node* n = Resolve();
  if (n == nullptr) return;
  n->cold->onKill = std::move(callback);
}

void TweenHandle::DoPlay() {
  Node* n = Resolve();
  if (n == nullptr) return;
  if (n->parent != kNone) {
    ThrowMisuse("Play on a tween inside a sequence");
    return;
  }
  n->paused = false;
}

void TweenHandle::DoPause() {
  Node* n = Resolve();
  if (n == nullptr) return;
  if (n->parent != kNone) {
    ThrowMisuse("Pause on a tween inside a sequence");
    return;
  }
  n->paused = true;
}

Tween& Tween::SetEase(Ease ease) {
  Node* n = Resolve();
  if (n != nullptr) {
    n->ease = ease;
    // Dropping the curve together with its flag makes the last SetEase call win, whichever
    // overload it was.
    n->cold->curve = nullptr;
    n->hasCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
  Node* n = Resolve();
  if (n != nullptr) {
    n->cold->curve = std::move(curve);
    // Reads the stored curve, since the parameter has been moved from. An empty curve clears the
    // flag and leaves the earlier ease value in place.
    n->hasCurve = static_cast<bool>(n->cold->curve);
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  Node* n = Resolve();
  // Tests started rather than using Locked, so a tween already placed in a sequence can still be
  // made relative until it starts. Its length does not depend on this.
  if (n != nullptr && !n->started) n->relative = relative;
  else if (n != nullptr) ThrowMisuse("SetRelative after the tween started");
  return *this;
}

void Tween::DoFrom(const detail::Components& value) {
  Node* n = Resolve();
  if (n == nullptr) return;
  if (n->started) {
    ThrowMisuse("From after the tween started");
    return;
  }
  n->cold->from = value;
  n->hasFrom = true;
}

// --- Sequence building -------------------------------------------------------

namespace {

/// The sequence if it can still take children; a programming error otherwise.
Node* Buildable(TweenManager::Impl& impl, uint32_t index, uint32_t generation) {
  // An inactive sequence is passed over quietly, while one that is nested or has started is
  // misuse. A parent copied the nested sequence's duration when it was inserted, so growing it
  // later would make that figure wrong.
  Node* n = impl.Find(index, generation);
  if (n == nullptr) return nullptr;
  if (n->parent != kNone || n->touched) {
    ThrowMisuse(n->touched ? "adding to a sequence that has started"
                         : "adding to a sequence inside another sequence");
    return nullptr;
  }
  return n;
}

void InsertItem(Node& sequence, detail::Item item) {
  auto& items = sequence.cold->items;
  // Keeps the items sorted by start time, and upper_bound puts a new item behind those with an
  // equal time. A callback added at 0 before a tween at 0 therefore still runs first.
  auto it = std::upper_bound(items.begin(), items.end(), item.at,
                             [](double at, const detail::Item& other) { return at < other.at; });
  items.insert(it, std::move(item));
}

}  // namespace

Sequence& Sequence::Insert(core::Seconds atSpan, const TweenHandle& child) {
  const double atSeconds = atSpan.Count();
  if (manager_ == nullptr) return *this;
  auto& impl = *manager_->impl_;
  Node* seq = Buildable(impl, index_, generation_);
  if (seq == nullptr) return *this;
  // An index has meaning only within its own manager, so a child of another manager is treated
  // like an inactive one. All checks come before the first write, so a refused call leaves both
  // nodes unchanged.
  Node* c = child.manager_ == manager_ ? impl.Find(child.index_, child.generation_) : nullptr;
  if (c == nullptr) {
    ThrowMisuse("adding an inactive tween (or one of another manager) to a sequence");
    return *this;
  }
  if (c == seq || c->parent != kNone || c->touched) {
    ThrowMisuse(c == seq ? "adding a sequence to itself"
                       : "adding a tween that already started or is in a sequence");
    return *this;
  }
  if (c->loops < 0) {
    ThrowMisuse("adding an endlessly looping tween to a sequence (it would never end)");
    return *this;
  }
  const double at = std::max(0.0, atSeconds);
  c->parent = index_;
  ++impl.staleRoots;
  InsertItem(*seq, detail::Item{at, child.index_, {}, false});
  // A child inserted at 0 with delay 0.25 and two loops of 0.25 ends at 0.75. Taking the maximum
  // keeps a short joined child from shortening the sequence.
  seq->duration = std::max(seq->duration, at + c->delay + c->duration * c->loops);
  seq->cold->lastInsertAt = at;
  return *this;
}

Sequence& Sequence::Append(const TweenHandle& child) {
  const Node* seq = Resolve();
  // The position is the end of the whole sequence so far, not of the child added last: after a 0.5
  // s child joined by a 0.25 s one, the next goes to 0.5.
  return seq == nullptr ? *this : Insert(seq->duration, child);
}

Sequence& Sequence::Join(const TweenHandle& child) {
  const Node* seq = Resolve();
  // Only Insert records lastInsertAt, so a Join after a callback or an interval still lines up
  // with the last child tween.
  return seq == nullptr ? *this : Insert(seq->cold->lastInsertAt, child);
}

Sequence& Sequence::AppendInterval(core::Seconds span) {
  const double seconds = span.Count();
  if (manager_ == nullptr) return *this;
  // An interval is no item, just added length, so one at the end still delays completion. Negative
  // spans count as 0.
  if (Node* seq = Buildable(*manager_->impl_, index_, generation_)) seq->duration += std::max(0.0, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  const Node* seq = Resolve();
  return seq == nullptr ? *this : InsertCallback(seq->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(core::Seconds atSpan, std::function<void()> callback) {
  const double atSeconds = atSpan.Count();
  if (manager_ == nullptr) return *this;
  Node* seq = Buildable(*manager_->impl_, index_, generation_);
  if (seq == nullptr) return *this;
  const double at = std::max(0.0, atSeconds);
  // kNone in place of a child index marks the item as a callback.
  InsertItem(*seq, detail::Item{at, kNone, std::move(callback), false});
  // A callback beyond the current end stretches the sequence so that its time is still reached.
  seq->duration = std::max(seq->duration, at);
  return *this;
}

}  // namespace engine::tween
