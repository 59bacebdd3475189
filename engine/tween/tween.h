#pragma once
/// Handles to tweens and sequences. A handle names a pooled animation of a
/// TweenManager by slot and generation: once the animation is killed, every
/// handle to it reports inactive and does nothing, even after the slot carries
/// a new animation.
///
/// When things happen (a tween made in frame N, duration D, no delay):
///
/// | frame | phase  | what happens                                                        |
/// |-------|--------|---------------------------------------------------------------------|
/// | N     | any    | the handle is returned; nothing moves, no callback runs              |
/// | N+1   | Update | OnStart; the start value is read; the value moves by N+1's delta;    |
/// |       |        | OnUpdate                                                            |
/// | later | Update | the value moves by that frame's delta (scaled, or unscaled)         |
/// | K     | Update | elapsed reaches D: the setter gets the exact end value; OnUpdate;   |
/// |       |        | OnComplete; OnKill (auto-kill); the handle is inactive from now on   |
///
/// - "Made in frame N" means after frame N's clock step: from N's dispatch
///   to N+1's Input phase. A tween made by a tween callback therefore first
///   moves in the next frame too.
/// - With a delay the clock starts in N+1 as well; OnStart and the start value
///   wait until the delay has passed.
/// - Scaled time stops at time scale 0 (the tween still starts in N+1, at its
///   start value) and runs 100× at 100: a frame can then finish several loops
///   or a whole sequence, every callback firing in order.
/// - Kill() stops the value where it is and fires OnKill at once; OnComplete
///   never fires. Complete() sets the end value and fires OnComplete and
///   OnKill at once. Neither waits for a frame.
/// - Endless loops (SetLoops(-1)) never complete: Complete() has no effect on
///   them and Kill(true) just kills them.
///
/// Warning: a handle must not outlive its TweenManager.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/time_kind.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_value.h"

namespace engine::tween {

class TweenManager;
namespace detail {
struct Node;
}

enum class LoopType : uint8_t {
  Restart,  ///< each loop starts again from the start value
  Yoyo,     ///< every second loop runs backwards
};

/// Which clock a tween counts (SetUpdate): the engine's one vocabulary,
/// engine/core/time_kind.h — Scaled game time (the default; stands still at
/// time scale 0), Unscaled frame time, or Real time (the device tick).
using core::TimeKind;

/// Operations common to tweens and sequences. A default handle is inactive.
class TweenHandle {
 public:
  TweenHandle() = default;

  /// Not killed yet. A completed tween with auto-kill off stays active.
  bool IsActive() const;
  /// Active, not paused, not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Part of a sequence: the sequence drives and owns it.
  bool IsNested() const;
  /// Length of one loop (or all loops), delay excluded; infinity for endless loops.
  double Duration(bool includeLoops = true) const;
  /// Seconds played since the delay ended, loops included.
  double Elapsed() const;
  int CompletedLoops() const;
  /// The manager that made it (null for a default handle).
  TweenManager* Manager() const { return manager_; }

  /// Stops the animation (`complete`: after jumping to its end, as Complete()).
  void Kill(bool complete = false);
  /// Jumps to the end value at once. `withCallbacks` false skips OnStart,
  /// OnUpdate, OnComplete and a sequence's inner callbacks; OnKill always fires.
  void Complete(bool withCallbacks = true);

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 protected:
  friend class TweenManager;
  friend class Sequence;  // reads the ids of the children it takes
  TweenHandle(TweenManager* manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  detail::Node* Resolve() const;

  void DoSetDelay(double seconds);
  void DoSetLoops(int loops, LoopType type);
  void DoSetAutoKill(bool autoKill);
  void DoSetUpdate(TimeKind type);
  void DoSetTarget(const void* target);
  void DoSetLink(std::weak_ptr<const void> owner);
  void DoOnStart(std::function<void()> callback);
  void DoOnUpdate(std::function<void()> callback);
  void DoOnComplete(std::function<void()> callback);
  void DoOnKill(std::function<void()> callback);
  void DoPlay();
  void DoPause();

  TweenManager* manager_ = nullptr;
  uint32_t index_ = std::numeric_limits<uint32_t>::max();
  uint32_t generation_ = 0;
};

/// The chainable settings of both handle kinds; each returns the handle itself.
/// Timing settings (delay, loops, update type) apply only before the animation
/// starts and while it is not nested in a sequence.
template <class Self>
class TweenOptions : public TweenHandle {
 public:
  Self& SetDelay(core::Seconds seconds) {
    DoSetDelay(seconds.Count());
    return self();
  }
  /// Number of loops; -1 loops without end. Only sequences' roots may loop without end.
  Self& SetLoops(int loops) {
    DoSetLoops(loops, LoopType::Restart);
    return self();
  }
  /// On by default: the animation is killed (and its slot recycled) when it completes.
  Self& SetAutoKill(bool autoKill) {
    DoSetAutoKill(autoKill);
    return self();
  }
  Self& SetUpdate(TimeKind type) {
    DoSetUpdate(type);
    return self();
  }
  /// Groups animations for TweenManager::Kill(target) and Complete(target).
  Self& SetTarget(const void* target) {
    DoSetTarget(target);
    return self();
  }
  /// Once `owner` expires the animation is killed before it next moves, without
  /// callbacks (they would likely touch the dead owner).
  Self& SetLink(std::weak_ptr<const void> owner) {
    DoSetLink(std::move(owner));
    return self();
  }
  /// Fires once, when the animation first runs after its delay.
  Self& OnStart(std::function<void()> callback) {
    DoOnStart(std::move(callback));
    return self();
  }
  /// Fires after each step that moved the value.
  Self& OnUpdate(std::function<void()> callback) {
    DoOnUpdate(std::move(callback));
    return self();
  }
  Self& OnComplete(std::function<void()> callback) {
    DoOnComplete(std::move(callback));
    return self();
  }
  /// Fires when the animation is killed: by Kill, by auto-kill after completing,
  /// or with the sequence that holds it.
  Self& OnKill(std::function<void()> callback) {
    DoOnKill(std::move(callback));
    return self();
  }
  /// Animations play from creation; Play resumes a paused one.
  Self& Play() {
    DoPlay();
    return self();
  }
  Self& Pause() {
    DoPause();
    return self();
  }

 protected:
  using TweenHandle::TweenHandle;
  TweenOptions() = default;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

/// One value moving from its start to its end.
class Tween : public TweenOptions<Tween> {
 public:
  Tween() = default;

  /// The manager's default ease (OutQuad unless changed) applies until set.
  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseCurve curve);
  using TweenOptions::SetLoops;
  Tween& SetLoops(int loops, LoopType type) {
    DoSetLoops(loops, type);
    return *this;
  }
  /// The end given at creation becomes an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// Starts from `value` instead of the value read when the tween starts.
  template <TweenValue T>
  Tween& From(T value) {
    DoFrom(detail::ToComponents(value));
    return *this;
  }

 private:
  friend class TweenManager;
  using TweenOptions::TweenOptions;
  void DoFrom(const detail::Components& value);
};

/// Tweens, intervals and callbacks on one timeline. Children are placed by
/// time; a sequence is built before it starts and then cannot change. Children
/// read their start values when the sequence first reaches them. On a new loop
/// every child goes back to its start value, latest-starting first.
class Sequence : public TweenOptions<Sequence> {
 public:
  Sequence() = default;

  /// At the current end of the sequence.
  Sequence& Append(const TweenHandle& child);
  /// At the start time of the child added last (by Append, Join or Insert).
  Sequence& Join(const TweenHandle& child);
  /// At `atSeconds` from the sequence's start.
  Sequence& Insert(core::Seconds atSeconds, const TweenHandle& child);
  Sequence& AppendInterval(core::Seconds seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(core::Seconds atSeconds, std::function<void()> callback);

 private:
  friend class TweenManager;
  using TweenOptions::TweenOptions;
};

}  // namespace engine::tween
