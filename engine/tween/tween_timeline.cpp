// How animations move through time: delays, loops, sequences' children and
// callbacks, completion and kill. Values themselves are set in tween_channel.cpp.

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/tween/tween_internal.h"

namespace engine::tween {

using detail::kEpsilon;
using detail::kNone;
using detail::Node;

void TweenManager::Impl::Invoke(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (...) {
    core::Log::Exception(std::current_exception());
  }
}

void TweenManager::Impl::NotifyEnd(Node& node, TweenEnd end) {
  if (node.endNotified) return;
  node.endNotified = true;
  // With endNotified set nobody adds or removes this node's hooks meanwhile.
  for (size_t i = 0; i < node.cold->endHooks.size(); ++i) {
    try {
      node.cold->endHooks[i].onEnd(end);
    } catch (...) {
      core::Log::Exception(std::current_exception());
    }
  }
  node.cold->endHooks.clear();
}

bool TweenManager::Impl::Goto(uint32_t index, double total, bool callbacks, bool jump, bool endWritten) {
  Node& n = At(index);
  const uint32_t generation = n.generation;
  if (!endWritten) {
    if (n.complete) return true;
    n.touched = true;
    n.elapsed = total;
    if (total + kEpsilon < n.delay) return true;
    if (!n.started) {
      n.started = true;
      if (!n.isSequence) {
        Startup(n);
      } else {
        // Nothing is added to a sequence once it has been advanced.
        n.items = n.cold->items.data();
        n.itemCount = static_cast<uint32_t>(n.cold->items.size());
        n.firstPending = 0;
      }
      if (callbacks && n.cold->onStart) {
        Invoke(n.cold->onStart);
        if (!Alive(index, generation)) return false;
      }
    }
  }
  const double t = std::max(0.0, total - n.delay);
  const bool endless = n.loops < 0;
  for (;;) {
    if (!endWritten) {
      if (jump && !endless && n.completedLoops < n.loops - 1) n.completedLoops = n.loops - 1;
      const double position = t - n.completedLoops * n.duration;
      if (n.duration > kEpsilon && position < n.duration - kEpsilon) {
        if (!Step(index, position, callbacks, jump)) return false;
        break;
      }
      if (!Step(index, n.duration, callbacks, jump)) return false;
    }
    endWritten = false;
    ++n.completedLoops;
    if (!endless && n.completedLoops >= n.loops) {
      n.complete = true;
      if (callbacks) {
        Invoke(n.onUpdate);
        if (!Alive(index, generation)) return false;
        Invoke(n.cold->onComplete);
        if (!Alive(index, generation)) return false;
      }
      // A root that auto-kills reports its end after OnKill, from KillNode.
      if (n.parent != kNone || !n.autoKill) NotifyEnd(n, TweenEnd::Completed);
      return Alive(index, generation);
    }
    if (!RewindLoop(index)) return false;
    // An endless loop of zero length plays one loop per update, not forever.
    if (n.duration <= kEpsilon) break;
  }
  if (callbacks && n.onUpdate) {
    Invoke(n.onUpdate);
    if (!Alive(index, generation)) return false;
  }
  return true;
}

bool TweenManager::Impl::StepSequence(uint32_t index, double position, bool callbacks, bool jump) {
  Node& n = At(index);
  const uint32_t generation = n.generation;
  // Children in start order; each is brought to this position (a frame that
  // spans several children finishes the earlier ones first).
  detail::Item* const items = n.items;
  const size_t count = n.itemCount;
  while (n.firstPending < count && items[n.firstPending].done) ++n.firstPending;
  for (size_t k = n.firstPending; k < count; ++k) {
    detail::Item& item = items[k];
    if (item.done) continue;
    if (position + kEpsilon < item.at) break;
    if (item.child == kNone) {
      item.done = true;
      if (callbacks) {
        Invoke(item.callback);
        if (!Alive(index, generation)) return false;
      }
      continue;
    }
    // A child in the middle of a loop takes the running tweens' short step
    // (the same as Goto for it) when nothing is skipped.
    Node& child = At(item.child);
    if (callbacks && !jump && !child.complete && StepRunningTween(child, position - item.at)) {
      // The sequence was alive: it still is while its generation is unchanged.
      if (n.generation != generation) return false;
      continue;
    }
    if (!Goto(item.child, position - item.at, callbacks, jump)) return false;
    if (!Alive(index, generation)) return false;
    if (At(item.child).complete) item.done = true;
  }
  return true;
}

bool TweenManager::Impl::RewindLoop(uint32_t index) {
  Node& n = At(index);
  const uint32_t generation = n.generation;
  if (!n.isSequence) return true;  // the next step sets the value from the loop's start
  Rewind(index);
  return Alive(index, generation);
}

void TweenManager::Impl::Rewind(uint32_t index) {
  Node& n = At(index);
  n.firstPending = 0;
  // Latest-starting first, so the value each target shows is that of its
  // earliest child, as at the first pass.
  for (size_t k = n.cold->items.size(); k-- > 0;) {
    detail::Item& item = n.cold->items[k];
    item.done = false;
    if (item.child == kNone) continue;
    Node& child = At(item.child);
    if (child.isSequence) {
      Rewind(item.child);
    } else if (child.started) {
      RenderStart(child);
    }
    child.complete = false;
    child.completedLoops = 0;
    child.elapsed = 0;
    child.endNotified = false;
  }
}

void TweenManager::Impl::KillNode(uint32_t index, bool callbacks, TweenEnd reason) {
  Node& n = At(index);
  if (!n.inUse || n.killed) return;
  Busy busy(*this);
  n.killed = true;
  n.lean = detail::Lean::No;
  ++n.generation;
  --active;
  ++staleRoots;
  for (size_t k = 0; k < n.cold->items.size(); ++k) {
    if (n.cold->items[k].child != kNone) KillNode(n.cold->items[k].child, callbacks, reason);
  }
  if (callbacks) Invoke(n.cold->onKill);
  NotifyEnd(n, n.complete ? TweenEnd::Completed : reason);
  toRecycle.push_back(index);
}

void TweenManager::Impl::CompleteNode(uint32_t index, bool callbacks) {
  Node& n = At(index);
  if (!n.inUse || n.killed || n.complete || n.loops < 0) return;
  n.lean = detail::Lean::No;
  Busy busy(*this);
  const uint32_t generation = n.generation;
  if (!Goto(index, n.delay + n.duration * n.loops, callbacks, true)) return;
  if (Alive(index, generation) && n.complete && n.autoKill && n.parent == kNone) KillNode(index, true);
}

}  // namespace engine::tween
