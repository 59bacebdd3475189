#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/tween/ease_curves.h"
#include "engine/tween/tween_internal.h"

namespace engine::tween {

using detail::kNone;
using detail::Node;

void ThrowMisuse(std::string_view what) { throw std::logic_error(std::string("[Tween] ") + std::string(what)); }

TweenManager::Impl::Busy::~Busy() {
  if (--impl_.busy > 0) return;
  // Recycle only now: a slot reused inside the call that killed it would let
  // the code still running on it write into the new animation.
  ++impl_.busy;
  for (size_t i = 0; i < impl_.toRecycle.size(); ++i) impl_.Recycle(impl_.toRecycle[i]);
  impl_.toRecycle.clear();
  --impl_.busy;
}

uint32_t TweenManager::Impl::Acquire(bool sequence) {
  auto& free = sequence ? freeSequences : freeTweens;
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = AddSlot();
  }
  Node& n = At(index);
  n.inUse = true;
  n.isSequence = sequence;
  n.createdFrame = loop.GetClocks().FrameCount();
  n.ease = defaultEase;
  ++active;
  return index;
}

uint32_t TweenManager::Impl::AddSlot() {
  const uint32_t index = slotCount++;
  if ((index & (kBlockSize - 1)) == 0) blocks.push_back(std::make_unique<Node[]>(kBlockSize));
  At(index).cold = std::make_unique<detail::NodeCold>();
  return index;
}

void TweenManager::Impl::Recycle(uint32_t index) {
  Node& n = At(index);
  const uint32_t generation = n.generation;
  const bool sequence = n.isSequence;
  // Keep the cold part and its vectors' capacity: the next animation in this
  // slot reuses them. The cold part is reset member by member (a rebuild
  // would move both vectors out and back in): the items and end hooks first,
  // then the rest last declared first, so captured state is released in the
  // same order as before. A member added to NodeCold must be reset here too.
  std::unique_ptr<detail::NodeCold> cold = std::move(n.cold);
  detail::NodeCold& c = *cold;
  c.items.clear();
  c.endHooks.clear();
  // Default-initialised (every member has its initialiser): value
  // initialisation would clear the whole object first.
  std::destroy_at(&c.channel);
  ::new (static_cast<void*>(&c.channel)) detail::ChannelSpec;
  c.onKill = nullptr;
  c.onComplete = nullptr;
  c.onStart = nullptr;
  c.link.reset();
  c.curve = nullptr;
  c.target = nullptr;
  c.from = {};
  c.segments = 2;
  c.seed = 0;
  c.lastInsertAt = 0;
  std::destroy_at(&n);
  ::new (static_cast<void*>(&n)) Node;
  n.generation = generation;
  n.cold = std::move(cold);
  (sequence ? freeSequences : freeTweens).push_back(index);
}

uint64_t TweenManager::Impl::NextRandom() {
  // splitmix64: small, fast and good enough for shake directions.
  uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void TweenManager::Impl::SetLean(Node& n) {
  n.lean = detail::Lean::No;
  if (!n.inUse || n.killed || !n.started || n.complete || n.paused || n.parent != kNone || n.hasLink ||
      n.duration <= detail::kEpsilon || n.elapsed + detail::kEpsilon < n.delay) {
    return;
  }
  if (n.isSequence) {
    n.lean = detail::Lean::Sequence;
  } else if (!n.hasCurve && n.component < 0 &&
             (n.motion == detail::Motion::Lerp || n.motion == detail::Motion::Angles) && n.writeCall != nullptr &&
             static_cast<int>(n.ease) < kEaseCount) {
    n.lean = detail::Lean::Tween;
  } else {
    return;
  }
  // The same product StepRunningTween forms each frame, formed once per loop.
  n.leanOffset = n.completedLoops * n.duration;
  n.leanFlip = n.loopType == LoopType::Yoyo && n.completedLoops % 2 == 1;
}

namespace {

[[gnu::always_inline]] inline void CallSetter(detail::WriteCall call, void* context, double c0, double c1, double c2,
                                              double c3) {
  try {
    call(context, c0, c1, c2, c3);
  } catch (...) {
    core::Log::Exception(std::current_exception());
  }
}

/// Render's value for a lean tween at `t` of its loop: the same arithmetic.
void LeanValue(const Node& n, double t, detail::Components& value) {
  const double eased = t >= 1 ? 1 : t > 0 ? detail::EaseAt(n.ease, static_cast<float>(t)) : t;
  for (size_t c = 0; c < 4; ++c) value[c] = n.start[c] + n.change[c] * eased;
  // start + (end - start) can miss end by a rounding; Render lands on it.
  if (t >= 1 && n.motion == detail::Motion::Lerp && !n.relative) value = n.cold->channel.end;
}

}  // namespace

bool TweenManager::Impl::LeanLoopEnd(uint32_t index, Node& n, double total) {
  if (total + detail::kEpsilon < n.delay) return false;
  const double t = std::max(0.0, total - n.delay);
  const int next = n.completedLoops + 1;
  // Goto's loop: the next loop's position, from the same product.
  const double position = t - next * n.duration;
  // The last loop's end, however far the frame overshoots it, is one write of
  // the end and the completion, which Goto does from there.
  const bool last = n.loops >= 0 && next >= n.loops;
  if (!last && !(position < n.duration - detail::kEpsilon)) return false;
  const uint32_t generation = n.generation;
  n.elapsed = total;
  // The loop's end as Render(duration) writes it: t is exactly 1 there.
  detail::Components value;
  LeanValue(n, n.leanFlip ? 0.0 : 1.0, value);
  CallSetter(n.writeCall, n.writeContext, value[0], value[1], value[2], value[3]);
  if (n.generation != generation) return true;
  if (last || n.lean != detail::Lean::Tween) {
    // The completion, or a setter that changed the tween: the rest of the
    // frame as Goto does it.
    if (!Goto(index, total, true, false, true)) return true;
  } else {
    ++n.completedLoops;
    n.leanOffset = next * n.duration;
    n.leanFlip = n.loopType == LoopType::Yoyo && next % 2 == 1;
    double u = std::clamp(position / n.duration, 0.0, 1.0);
    if (n.leanFlip) u = 1 - u;
    LeanValue(n, u, value);
    CallSetter(n.writeCall, n.writeContext, value[0], value[1], value[2], value[3]);
    if (n.generation != generation) return true;
    if (n.onUpdate) {
      Invoke(n.onUpdate);
      if (n.generation != generation) return true;
    }
  }
  if (n.complete && n.autoKill) {
    KillNode(index, true);
    return true;
  }
  SetLean(n);
  return true;
}

void TweenManager::Impl::Update() {
  const auto& clocks = loop.GetClocks();
  const int64_t frame = clocks.FrameCount();
  const double scaled = clocks.DeltaTime();
  const double unscaled = clocks.UnscaledDeltaTime();
  // Real time: the device tick since the last pass (none before the first).
  const int64_t nowMs = clocks.MonotonicMs();
  const double real = lastPassMs < 0 ? unscaled : static_cast<double>(nowMs - lastPassMs) / 1000.0;
  lastPassMs = nowMs;
  static_assert(static_cast<int>(TimeKind::Scaled) == 0 && static_cast<int>(TimeKind::Unscaled) == 1 &&
                static_cast<int>(TimeKind::Real) == 2);
  const double deltas[3] = {scaled, unscaled, real};
  // The short steps choose a delta by a branch rather than read `deltas` by
  // index: the predicted branch hands it over at once, where the indexed read
  // waits for the kind's own read first.
  const auto deltaOf = [&](TimeKind kind) {
    return kind == TimeKind::Scaled ? scaled : kind == TimeKind::Unscaled ? unscaled : real;
  };
  constexpr size_t kPrefetchAhead = 6;
  {
    Busy busy(*this);
    // Index access over the count at the start: callbacks may append roots.
    const size_t count = roots.size();
    for (size_t r = 0; r < count; ++r) {
      const detail::RootEntry entry = roots[r];
      // Slots reused in any order scatter the roots' nodes over the pool:
      // fetch the lines of a node some entries ahead.
      if (r + kPrefetchAhead < count) {
        const char* ahead = reinterpret_cast<const char*>(roots[r + kPrefetchAhead].node);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
        __builtin_prefetch(ahead + 128);
      }
      Node& lean = *entry.node;
      if (lean.lean == detail::Lean::Tween && lean.generation == entry.generation) [[likely]] {
        // StepRunningTween with the checks the flag vouches for left out:
        // same arithmetic, same callbacks.
        const double delta = deltaOf(lean.update);
        const double total = lean.elapsed + delta;
        const double position = detail::MaxZero(total - lean.delay) - lean.leanOffset;
        const double end = lean.duration - detail::kEpsilon;
        // SetLean vouches that the delay was over: time going forwards keeps
        // it so (time going back takes the general path).
        if (delta >= 0 && position < end) {
          // Below 1, since position < duration (a quotient of two positive
          // doubles rounds to 1 only when they are equal). At t = 1 on the
          // way back (a yoyo held at the start of it) the general path sets
          // the exact end.
          double t = detail::ClampUnitBelowOne(position / lean.duration);
          bool inside = true;
          if (lean.leanFlip) {
            t = 1 - t;
            inside = t < 1;
          }
          if (inside) {
            lean.elapsed = total;
            // Inside 0..1 (as a float) the formula alone; SetLean vouches
            // for the ease.
            const auto f = static_cast<float>(t);
            double eased;
            if (f > 0 && f < 1) [[likely]] {
              eased = detail::EaseInside(lean.ease, f);
            } else {
              eased = t > 0 ? detail::EaseAt(lean.ease, f) : t;
            }
            const double v0 = lean.start[0] + lean.change[0] * eased;
            // A number's setter reads channel 0 alone.
            double v1 = 0, v2 = 0, v3 = 0;
            if (!lean.oneChannel) {
              v1 = lean.start[1] + lean.change[1] * eased;
              v2 = lean.start[2] + lean.change[2] * eased;
              v3 = lean.start[3] + lean.change[3] * eased;
            }
            CallSetter(lean.writeCall, lean.writeContext, v0, v1, v2, v3);
            // A kill bumps the generation, and no slot is reused during the update.
            if (lean.onUpdate && lean.generation == entry.generation) Invoke(lean.onUpdate);
            continue;
          }
        } else if (position >= end && LeanLoopEnd(entry.index, lean, total)) {
          continue;
        }
      } else if (lean.lean == detail::Lean::Sequence && lean.generation == entry.generation) {
        // Goto for a started sequence inside its loop (the checks the flag
        // vouches for left out, as for a tween): its items, then OnUpdate.
        const double delta = deltaOf(lean.update);
        const double total = lean.elapsed + delta;
        const double position = detail::MaxZero(total - lean.delay) - lean.leanOffset;
        if (delta >= 0 && position < lean.duration - detail::kEpsilon) {
          lean.elapsed = total;
          if (!StepSequence(entry.index, position, true, false)) continue;
          if (lean.onUpdate) {
            Invoke(lean.onUpdate);
            if (lean.generation != entry.generation) continue;
          }
          // Completing takes a handle or the manager, which clear the flag;
          // the general path's end all the same.
          if (lean.complete && lean.autoKill) {
            KillNode(entry.index, true);
          } else if (lean.complete) {
            SetLean(lean);
          }
          continue;
        }
      }
      Node* n = Find(entry.index, entry.generation);
      if (n == nullptr || n->parent != kNone || n->paused || n->complete || n->createdFrame >= frame) continue;
      if (n->hasLink && n->cold->link.expired()) {
        KillNode(entry.index, false, TweenEnd::OwnerGone);
        continue;
      }
      const double delta = deltas[static_cast<int>(n->update)];
      if (!StepRunningTween(*n, n->elapsed + delta)) {
        if (!Goto(entry.index, n->elapsed + delta, true, false)) continue;
        if (n->complete && n->autoKill) {
          KillNode(entry.index, true);
          continue;
        }
      }
      if (n->generation == entry.generation) SetLean(*n);
    }
  }
  // Stale entries cost the loop above one check each, so the list is
  // compacted once they make up an eighth of it (or before it would grow).
  if (staleRoots == 0 || (staleRoots * 8 < roots.size() && roots.size() < roots.capacity())) return;
  staleRoots = 0;
  // A kill bumps the generation, and a slot is reused only with the bumped one.
  std::erase_if(roots, [](const detail::RootEntry& e) {
    return e.node->generation != e.generation || !e.node->inUse || e.node->parent != kNone;
  });
}

TweenManager::TweenManager(core::FrameLoop& loop) : impl_(std::make_unique<Impl>(loop)) {
  impl_->updateHandle = loop.Add(core::Phase::Update, [this] { impl_->Update(); });
}

TweenManager::~TweenManager() = default;

Tween TweenManager::CreateTween(detail::ChannelSpec&& spec, double durationSeconds) {
  const auto channels = static_cast<size_t>(spec.channels);
  if (spec.component >= 0 && static_cast<size_t>(spec.component) >= channels) {
    ThrowMisuse("channel " + std::to_string(spec.component) + " does not exist on this value");
    return {};
  }
  Impl& impl = *impl_;
  const uint32_t index = impl.Acquire(false);
  Node& n = impl.At(index);
  // The setter moves to the node, where every frame calls it.
  n.write = std::move(spec.write);
  if (spec.call != nullptr && spec.locate != nullptr) {
    n.writeContext = spec.locate(n.write);
    if (n.writeContext != nullptr) n.writeCall = spec.call;
  }
  n.motion = spec.motion;
  n.component = spec.component;
  n.oneChannel = spec.channels == 1;
  n.cold->channel = std::move(spec);
  n.duration = std::max(0.0, durationSeconds);
  n.cold->seed = impl.NextRandom();
  impl.roots.push_back({index, n.generation, &n});
  return Tween(this, index, n.generation);
}

Sequence TweenManager::CreateSequence() {
  Impl& impl = *impl_;
  const uint32_t index = impl.Acquire(true);
  Node& n = impl.At(index);
  // A sequence's own clock runs straight; its children carry the eases.
  n.ease = Ease::Linear;
  impl.roots.push_back({index, n.generation, &n});
  return Sequence(this, index, n.generation);
}

namespace {

template <class Fn>
int ForEachRoot(TweenManager::Impl& impl, const void* target, bool all, Fn&& fn) {
  int count = 0;
  TweenManager::Impl::Busy busy(impl);
  const size_t n = impl.roots.size();
  for (size_t r = 0; r < n; ++r) {
    const detail::RootEntry entry = impl.roots[r];
    Node* node = impl.Find(entry.index, entry.generation);
    if (node == nullptr || node->parent != kNone || (!all && node->cold->target != target)) continue;
    if (fn(entry.index, *node)) ++count;
  }
  return count;
}

}  // namespace

int TweenManager::Kill(const void* target, bool complete) {
  if (target == nullptr) return 0;
  return ForEachRoot(*impl_, target, false, [&](uint32_t index, Node&) {
    if (complete) impl_->CompleteNode(index, true);
    impl_->KillNode(index, true);
    return true;
  });
}

int TweenManager::Complete(const void* target, bool withCallbacks) {
  if (target == nullptr) return 0;
  return ForEachRoot(*impl_, target, false, [&](uint32_t index, Node& node) {
    if (node.complete || node.loops < 0) return false;
    impl_->CompleteNode(index, withCallbacks);
    return true;
  });
}

int TweenManager::KillAll(bool complete) {
  return ForEachRoot(*impl_, nullptr, true, [&](uint32_t index, Node&) {
    if (complete) impl_->CompleteNode(index, true);
    impl_->KillNode(index, true);
    return true;
  });
}

bool TweenManager::IsTweening(const void* target) const {
  if (target == nullptr) return false;
  return std::any_of(impl_->roots.begin(), impl_->roots.end(), [&](const detail::RootEntry& e) {
    const Node* n = impl_->Find(e.index, e.generation);
    return n != nullptr && n->parent == kNone && n->cold->target == target && !n->complete;
  });
}

uint64_t TweenManager::WhenEnds(const TweenHandle& handle, std::function<void(TweenEnd)> onEnd) {
  if (handle.manager_ != this) return 0;
  Node* n = impl_->Find(handle.index_, handle.generation_);
  if (n == nullptr || n->endNotified) return 0;
  const uint64_t id = impl_->nextHookId++;
  n->cold->endHooks.push_back({id, std::move(onEnd)});
  return id;
}

void TweenManager::RemoveEndHook(const TweenHandle& handle, uint64_t id) {
  if (handle.manager_ != this) return;
  Node* n = impl_->Find(handle.index_, handle.generation_);
  // While the end is being reported the hooks are running: leave them be.
  if (n == nullptr || n->endNotified) return;
  std::erase_if(n->cold->endHooks, [id](const detail::NodeCold::EndHook& h) { return h.id == id; });
}

void TweenManager::SetCapacity(int tweens, int sequences) {
  Impl& impl = *impl_;
  // Sequences hold their children's items; give each a few up front.
  constexpr size_t kItemsPerSequence = 8;
  auto fill = [&](std::vector<uint32_t>& free, int wanted, bool sequence) {
    const size_t first = free.size();
    while (static_cast<int>(free.size()) < wanted) {
      const uint32_t index = impl.AddSlot();
      Node& n = impl.At(index);
      n.isSequence = sequence;
      if (sequence) n.cold->items.reserve(kItemsPerSequence);
      free.push_back(index);
    }
    // Taken from the back: new animations get the slots in ascending order,
    // so an update walks them forwards through memory.
    std::reverse(free.begin() + static_cast<std::ptrdiff_t>(first), free.end());
  };
  fill(impl.freeTweens, tweens, false);
  fill(impl.freeSequences, sequences, true);
  const size_t total = impl.slotCount;
  impl.roots.reserve(total);
  impl.toRecycle.reserve(total);
  impl.freeTweens.reserve(total);
  impl.freeSequences.reserve(total);
}

void TweenManager::SetDefaultEase(Ease ease) { impl_->defaultEase = ease; }
Ease TweenManager::DefaultEase() const { return impl_->defaultEase; }
void TweenManager::SeedRandom(uint64_t seed) { impl_->randomState = seed; }
int TweenManager::ActiveCount() const { return impl_->active; }
int TweenManager::PoolSize() const { return static_cast<int>(impl_->slotCount); }

}  // namespace engine::tween
