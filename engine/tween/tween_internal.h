#pragma once
/// Internal to the tween layer: pooled animation slots and the manager's state.
/// Included by the layer's .cpp files only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween::detail {

inline constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
/// Times closer than this count as equal, so float sums of frame deltas land on
/// durations instead of missing them by a rounding error.
inline constexpr double kEpsilon = 1e-7;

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

/// One pooled animation: a tween (channel) or a sequence (items). Only what
/// every frame of a running tween reads is kept here, so the slots of the
/// running tweens lie side by side in the manager's blocks and an update walks
/// them in a few cache lines each; the rest is behind `cold`.
struct Node {
  uint32_t generation = 1;  ///< bumped at kill: old handles stop matching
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
  bool endNotified = false;
  TimeKind update = TimeKind::Scaled;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  Motion motion = Motion::Lerp;      ///< copy of cold->channel.motion
  int8_t component = -1;             ///< copy of cold->channel.component
  int loops = 1;
  int completedLoops = 0;
  double delay = 0;
  double duration = 0;  ///< one loop
  double elapsed = 0;   ///< since first advanced, delay included
  int64_t createdFrame = 0;
  Components start{};
  Components change{};
  /// The setter, moved here from cold->channel (empty for a sequence).
  std::function<void(const Components&)> write;
  std::function<void()> onUpdate;
  std::unique_ptr<NodeCold> cold;  ///< made with the slot, kept when it is recycled
};

struct RootEntry {
  uint32_t index;
  uint32_t generation;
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
  bool rootsDirty = false;  ///< some root entry went stale: compact after the update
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
  detail::Node* Find(uint32_t index, uint32_t generation);
  const detail::Node* Find(uint32_t index, uint32_t generation) const;
  bool Alive(uint32_t index, uint32_t generation) const;
  uint64_t NextRandom();
  void Update();
  bool StepRunningTween(uint32_t index, detail::Node& node, double total);

  // Timeline (tween_timeline.cpp).
  /// Moves a node to `total` seconds since it was first advanced. `jump` skips
  /// whole loops without playing them (Complete). False when it was killed.
  bool Goto(uint32_t index, double total, bool callbacks, bool jump);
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
  bool Step(uint32_t index, double position, bool callbacks, bool jump);
  bool RewindLoop(uint32_t index);
  void Rewind(uint32_t index);
  void NotifyEnd(detail::Node& node, TweenEnd end);
};

/// Logs a misuse of the tween API (a programming error) once per call.
/// A programming error (engine/core/error_policy.h): thrown, nothing changed.
[[noreturn]] void ThrowMisuse(std::string_view what);

}  // namespace engine::tween
