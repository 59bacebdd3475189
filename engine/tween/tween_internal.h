#pragma once
/// Internal to the tween layer: pooled animation slots and the manager's state.
/// Included by the layer's .cpp files only.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/tween/ease_curves.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween::detail {

inline constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
/// Times closer than this count as equal, so float sums of frame deltas land on
/// durations instead of missing them by a rounding error.
inline constexpr double kEpsilon = 1e-7;

/// std::max(0.0, x) in one instruction on x86-64, for the short steps: the
/// same result for every input, NaN and -0 included (maxsd gives its second
/// operand unless the first compares greater). Written as asm: the
/// intrinsics clear the upper lane first, one more step in the chain every
/// tween waits on.
[[gnu::always_inline]] inline double MaxZero(double x) {
#if defined(__SSE2__) && defined(__GNUC__)
  asm("maxsd %1, %0" : "+x"(x) : "x"(0.0));
  return x;
#else
  return std::max(0.0, x);
#endif
}

/// std::clamp(x, 0.0, 1.0) for an x known to be below 1: the lower
/// bound alone, in the clamp's own form (-0 and NaN stay as they are).
[[gnu::always_inline]] inline double ClampUnitBelowOne(double x) {
#if defined(__SSE2__) && defined(__GNUC__)
  double low = 0.0;
  asm("maxsd %1, %0" : "+x"(low) : "x"(x));
  return low;
#else
  return std::clamp(x, 0.0, 1.0);
#endif
}

/// A timed entry of a sequence: a child animation or a callback.
struct Item {
  double at = 0;
  uint32_t child = kNone;
  std::function<void()> callback;
  bool done = false;  ///< reached in the current loop
};

/// What an animation needs only when it is built, starts, ends or does
/// something rare (punch, shake, a custom curve, a single channel).
struct NodeCold {
  EaseCurve curve;
  const void* target = nullptr;
  std::weak_ptr<const void> link;
  std::function<void()> onStart, onComplete, onKill;
  struct EndHook {
    uint64_t id;
    std::function<void(TweenEnd)> onEnd;
  };
  std::vector<EndHook> endHooks;

  // Tween. Its setter has moved to the node.
  ChannelSpec channel;
  Components from{};
  int segments = 2;  ///< punch and shake: legs of the path
  uint64_t seed = 0;

  // Sequence.
  std::vector<Item> items;  ///< sorted by `at`, then by insertion
  double lastInsertAt = 0;
};

/// Which short step a node's frames take (see Impl::SetLean).
enum class Lean : uint8_t {
  No,
  Tween,     ///< a root tween running straight
  Sequence,  ///< a started root sequence: its frames inside a loop go straight to its items
};

/// One pooled animation: a tween (channel) or a sequence (items). Only what
/// every frame of a running tween reads is kept here, so the slots of the
/// running tweens lie side by side in the manager's blocks; the rest is
/// behind `cold`. The fields are in the order a running tween's frame reads
/// them: its first three cache lines hold everything that frame needs.
struct alignas(64) Node {
  // First line: the checks and times of a frame.
  uint32_t generation = 1;  ///< bumped at kill: old handles stop matching
  /// A root tween running straight or a started root sequence (see
  /// Impl::SetLean): until cleared, its frames take the short step using
  /// leanOffset and leanFlip.
  /// Cleared by everything that may change the node from outside the update
  /// (handles, kill, complete); the update sets it again after a general step.
  Lean lean = Lean::No;
  bool leanFlip = false;  ///< this loop plays backwards (yoyo)
  Ease ease = kDefaultEase;
  TimeKind update = TimeKind::Scaled;
  bool oneChannel = false;  ///< a number: the setter reads channel 0 only
  double elapsed = 0;   ///< since first advanced, delay included
  double delay = 0;
  double duration = 0;  ///< one loop
  double leanOffset = 0;  ///< completedLoops × duration, for the short step
  uint32_t parent = kNone;
  bool inUse = false;
  bool isSequence = false;
  bool killed = false;
  bool touched = false;   ///< has been advanced at least once
  bool started = false;   ///< delay over, OnStart fired, start value read
  bool complete = false;
  bool paused = false;
  bool autoKill = true;
  bool relative = false;
  bool hasFrom = false;
  bool hasLink = false;
  bool hasCurve = false;  ///< cold->curve is set
  // Second line: the value.
  Components start{};
  Components change{};
  // Third line: the calls.
  /// The setter's wrapper inside `write`, called straight by the short step
  /// (null when it cannot be found: such a tween never takes it).
  WriteCall writeCall = nullptr;
  void* writeContext = nullptr;
  std::function<void()> onUpdate;
  /// The setter, moved here from cold->channel (empty for a sequence).
  std::function<void(const Components&)> write;
  // The rest.
  bool endNotified = false;
  LoopType loopType = LoopType::Restart;
  Motion motion = Motion::Lerp;      ///< copy of cold->channel.motion
  int8_t component = -1;             ///< copy of cold->channel.component
  int loops = 1;
  int completedLoops = 0;
  int64_t createdFrame = 0;
  /// A started sequence's items (cold->items, fixed once it starts), so a
  /// step reaches them without the cold part; items before firstPending are
  /// done in this loop.
  Item* items = nullptr;
  uint32_t itemCount = 0;
  uint32_t firstPending = 0;
  std::unique_ptr<NodeCold> cold;  ///< made with the slot, kept when it is recycled
};

struct RootEntry {
  uint32_t index;
  uint32_t generation;
  Node* node;  ///< At(index): nodes never move
};

}  // namespace engine::tween::detail

namespace engine::tween {

struct TweenManager::Impl {
  explicit Impl(core::FrameLoop& frameLoop) : loop(frameLoop) {}

  core::FrameLoop& loop;
  core::FrameCallbackHandle updateHandle;
  int64_t lastPassMs = -1;
  /// The slots, in blocks that never move: callbacks may add slots while a
  /// reference to a node is held.
  static constexpr uint32_t kBlockShift = 6;
  static constexpr uint32_t kBlockSize = 1u << kBlockShift;
  std::vector<std::unique_ptr<detail::Node[]>> blocks;
  uint32_t slotCount = 0;
  std::vector<uint32_t> freeTweens, freeSequences;
  std::vector<detail::RootEntry> roots;
  std::vector<uint32_t> toRecycle;
  int busy = 0;
  uint64_t nextHookId = 1;
  size_t staleRoots = 0;  ///< root entries gone stale (about): compact after the update
  int active = 0;
  Ease defaultEase = kDefaultEase;
  uint64_t randomState = 0x9E3779B97F4A7C15ull;

  // Pool (tween_manager.cpp).
  detail::Node& At(uint32_t index) { return blocks[index >> kBlockShift][index & (kBlockSize - 1)]; }
  const detail::Node& At(uint32_t index) const { return blocks[index >> kBlockShift][index & (kBlockSize - 1)]; }
  /// A new slot at the end of the pool.
  uint32_t AddSlot();
  uint32_t Acquire(bool sequence);
  void Recycle(uint32_t index);
  detail::Node* Find(uint32_t index, uint32_t generation) {
    if (index >= slotCount) return nullptr;
    detail::Node* n = &At(index);
    return n->inUse && !n->killed && n->generation == generation ? n : nullptr;
  }
  const detail::Node* Find(uint32_t index, uint32_t generation) const {
    return const_cast<Impl*>(this)->Find(index, generation);
  }
  bool Alive(uint32_t index, uint32_t generation) const { return Find(index, generation) != nullptr; }
  uint64_t NextRandom();
  void Update();
  bool StepRunningTween(detail::Node& node, double total);
  /// The short step of a lean tween whose frame reaches its loop's end: what
  /// Goto and the update do there (the last loop's end written here, its
  /// completion handed to Goto). False, having done nothing, when Goto must
  /// do it all (several loops in one frame).
  bool LeanLoopEnd(uint32_t index, detail::Node& node, double total);
  /// Sets or clears the node's lean flag from its state after a general step.
  static void SetLean(detail::Node& node);

  // Timeline (tween_timeline.cpp).
  /// Moves a node to `total` seconds since it was first advanced. `jump` skips
  /// whole loops without playing them (Complete). False when it was killed.
  /// `endWritten`: the rest of a frame whose current loop's end has been
  /// written already, `total` having been set (LeanLoopEnd).
  bool Goto(uint32_t index, double total, bool callbacks, bool jump, bool endWritten = false);
  /// `reason` is reported to end hooks unless the node had completed.
  void KillNode(uint32_t index, bool callbacks, TweenEnd reason = TweenEnd::Killed);
  void CompleteNode(uint32_t index, bool callbacks);
  void Invoke(const std::function<void()>& callback);

  // Values (tween_channel.cpp).
  void Startup(detail::Node& node);
  void Render(detail::Node& node, double position);
  void RenderStart(detail::Node& node);

  /// Defers recycling until the outermost call that touches nodes returns.
  struct Busy {
    explicit Busy(Impl& impl) : impl_(impl) { ++impl_.busy; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    Impl& impl_;
  };

 private:
  /// A tween's step is its Render; a sequence's is out of line, so that
  /// entering a tween's step costs nothing of the sequence's.
  bool Step(uint32_t index, double position, bool callbacks, bool jump) {
    detail::Node& n = At(index);
    if (n.isSequence) return StepSequence(index, position, callbacks, jump);
    const uint32_t generation = n.generation;
    Render(n, position);
    return Alive(index, generation);
  }
  bool StepSequence(uint32_t index, double position, bool callbacks, bool jump);
  bool RewindLoop(uint32_t index);
  void Rewind(uint32_t index);
  void NotifyEnd(detail::Node& node, TweenEnd end);
};

// Most frames of most tweens: a started tween inside a loop. Does what Goto
// does for it (same arithmetic, same callbacks) without its general path;
// false, having done nothing, for anything else. Inlined into the update's
// loop, with Render's arithmetic for a straight move of the whole value:
// the loop's end and every other kind of tween take Render.
[[gnu::always_inline]] inline bool TweenManager::Impl::StepRunningTween(detail::Node& n, double total) {
  if (n.isSequence || !n.started || n.duration <= detail::kEpsilon || total + detail::kEpsilon < n.delay) return false;
  const double position = detail::MaxZero(total - n.delay) - n.completedLoops * n.duration;
  if (position >= n.duration - detail::kEpsilon) return false;
  const uint32_t generation = n.generation;
  n.touched = true;
  n.elapsed = total;
  // Below 1, since position < duration (a quotient of two positive doubles
  // rounds to 1 only when they are equal): only the way back reaches the
  // end, which Render sets exactly.
  double t = detail::ClampUnitBelowOne(position / n.duration);
  bool atEnd = false;
  if (n.loopType == LoopType::Yoyo && n.completedLoops % 2 == 1) {
    t = 1 - t;
    atEnd = t >= 1;
  }
  if (atEnd || n.hasCurve || n.component >= 0 ||
      (n.motion != detail::Motion::Lerp && n.motion != detail::Motion::Angles)) {
    Render(n, position);
  } else if (n.write) {
    const double eased = t > 0 ? detail::EaseAt(n.ease, static_cast<float>(t)) : t;
    detail::Components value;
    value[0] = n.start[0] + n.change[0] * eased;
    // A number's setter reads channel 0 alone.
    if (!n.oneChannel) {
      for (size_t c = 1; c < 4; ++c) value[c] = n.start[c] + n.change[c] * eased;
    }
    try {
      if (n.writeCall != nullptr) {
        n.writeCall(n.writeContext, value[0], value[1], value[2], value[3]);
      } else {
        n.write(value);
      }
    } catch (...) {
      core::Log::Exception(std::current_exception());
    }
  }
  // Alive as long as the generation is unchanged: a kill bumps it.
  if (n.onUpdate && n.generation == generation) Invoke(n.onUpdate);
  return true;
}

/// Logs a misuse of the tween API (a programming error) once per call.
/// A programming error (engine/core/error_policy.h): thrown, nothing changed.
[[noreturn]] void ThrowMisuse(std::string_view what);

}  // namespace engine::tween
