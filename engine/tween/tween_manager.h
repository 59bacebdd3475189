#pragma once
/// The tween manager: creates pooled tweens and sequences and advances them
/// once per frame in the frame loop's Update phase (see tween.h for the frame
/// N / N+1 table). One per frame loop; everything runs on the main thread.
///
/// Pooling: killed animations go back to a free list after the update (or the
/// call) that killed them, so a steady set of running tweens allocates nothing
/// per frame; SetCapacity pre-fills the pools. Captures of up to 16 trivially
/// copyable bytes (a pointer and a float) keep std::function from allocating
/// when a pooled tween is reused.
///
/// The manager's pass is the Update callback it registers when built: Update
/// callbacks registered before it see last frame's values, LateUpdate sees
/// this frame's.
///
/// Callbacks may create, kill and complete animations, this one included. An
/// exception escaping a callback, a setter or an ease curve is logged and the
/// animation goes on.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace engine::core {
class FrameLoop;
}

namespace engine::tween {

/// How a rotation tween reads its end angles (degrees, Euler).
enum class RotateMode : uint8_t {
  Shortest,   ///< each angle turns the shorter way round to the end angle
  Beyond360,  ///< the end angles are taken as they are: -720 turns twice
  Relative,   ///< the end angles are added to the start: turns beyond 360 kept
};

/// How an animation ended, as reported to TweenManager::WhenEnds hooks.
enum class TweenEnd : uint8_t { Completed, Killed, OwnerGone };

class TweenManager {
 public:
  explicit TweenManager(core::FrameLoop& loop);
  /// Frees every animation without callbacks. Warning: handles die with it.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// A tween from the value `getter` reads when the tween starts to `end`.
  /// `setter` receives every step, the end value last. T is deduced from `end`.
  template <TweenValue T, class G, class S>
  Tween To(G&& getter, S&& setter, T end, core::Seconds durationSeconds) {
    CheckNumberType<T, G>();
    detail::ChannelSpec spec;
    detail::Bind<T>(spec, std::forward<G>(getter), std::forward<S>(setter));
    spec.end = detail::ToComponents(end);
    return CreateTween(std::move(spec), durationSeconds.Count());
  }

  /// A tween of a value nobody owns: `onStep` receives `from` ... `to`.
  template <TweenValue T, class S>
  Tween Value(T from, T to, core::Seconds durationSeconds, S&& onStep) {
    detail::ChannelSpec spec;
    detail::Bind<T>(spec, nullptr, std::forward<S>(onStep));
    spec.end = detail::ToComponents(to);
    return CreateTween(std::move(spec), durationSeconds.Count()).From(from);
  }

  /// One channel of a vector or colour (0 x / r, 1 y / g, 2 z / b, 3 a); the
  /// other channels are read live at each step, so a move of y alone leaves x
  /// to whoever else sets it.
  template <TweenValue T, class G, class S>
  Tween ToChannel(G&& getter, S&& setter, int channel, float end, core::Seconds durationSeconds) {
    detail::ChannelSpec spec;
    detail::Bind<T>(spec, std::forward<G>(getter), std::forward<S>(setter));
    spec.component = static_cast<int8_t>(channel);
    spec.end[static_cast<size_t>(channel & 3)] = end;
    return CreateTween(std::move(spec), durationSeconds.Count());
  }

  /// Euler angles in degrees.
  template <class G, class S>
  Tween Rotate(G&& getter, S&& setter, core::Vector3 end, core::Seconds durationSeconds, RotateMode mode = RotateMode::Shortest) {
    detail::ChannelSpec spec;
    detail::Bind<core::Vector3>(spec, std::forward<G>(getter), std::forward<S>(setter));
    spec.end = detail::ToComponents(end);
    spec.motion = mode == RotateMode::Shortest ? detail::Motion::Angles : detail::Motion::Lerp;
    Tween tween = CreateTween(std::move(spec), durationSeconds.Count());
    if (mode == RotateMode::Relative) tween.SetRelative();
    return tween;
  }

  /// Out to start + `punch`, then `vibrato` swings per second back towards the
  /// start, each smaller than the last; `elasticity` (0..1) is how far a swing
  /// goes past the start (0: never past it). Ends exactly on the start value.
  template <class G, class S>
  Tween Punch(G&& getter, S&& setter, core::Vector3 punch, core::Seconds durationSeconds, int vibrato = 10,
              float elasticity = 1) {
    detail::ChannelSpec spec;
    detail::Bind<core::Vector3>(spec, std::forward<G>(getter), std::forward<S>(setter));
    spec.motion = detail::Motion::Punch;
    spec.end = detail::ToComponents(punch);
    spec.vibrato = vibrato;
    spec.elasticity = elasticity;
    return CreateTween(std::move(spec), durationSeconds.Count());
  }

  /// Random offsets in the x-y plane of up to `strength` (x and y; z jitters by
  /// strength.z), `vibrato` per second, each turned about half a circle from the
  /// last give or take `randomness` degrees; `fadeOut` shrinks them towards the
  /// end. Ends exactly on the start value. Deterministic after SeedRandom.
  template <class G, class S>
  Tween Shake(G&& getter, S&& setter, core::Vector3 strength, core::Seconds durationSeconds, int vibrato = 10,
              float randomness = 90, bool fadeOut = true) {
    detail::ChannelSpec spec;
    detail::Bind<core::Vector3>(spec, std::forward<G>(getter), std::forward<S>(setter));
    spec.motion = detail::Motion::Shake;
    spec.end = detail::ToComponents(strength);
    spec.vibrato = vibrato;
    spec.randomness = randomness;
    spec.fadeOut = fadeOut;
    return CreateTween(std::move(spec), durationSeconds.Count());
  }

  /// An empty sequence (it completes at once when nothing is added).
  Sequence CreateSequence();

  /// Kills every running animation set to `target` (not those inside
  /// sequences); returns how many.
  int Kill(const void* target, bool complete = false);
  /// Completes every running animation set to `target`; returns how many.
  int Complete(const void* target, bool withCallbacks = true);
  /// Kills every animation.
  int KillAll(bool complete = false);
  /// Some animation set to `target` is active and not complete.
  bool IsTweening(const void* target) const;

  /// Calls `onEnd` once when the animation ends: Completed (after OnComplete
  /// and, with auto-kill, after OnKill), Killed before completing, or OwnerGone
  /// (its link expired). Not a user callback: it runs even when Complete skips
  /// callbacks. Returns an id for RemoveEndHook, 0 when the handle is inactive.
  /// The hook of awaitable adapters.
  uint64_t WhenEnds(const TweenHandle& handle, std::function<void(TweenEnd)> onEnd);
  /// Drops one hook (an awaiter that stops waiting). No effect once the end is
  /// being reported.
  void RemoveEndHook(const TweenHandle& handle, uint64_t id);

  /// Pre-fills the pools so that this many animations run without growing them.
  void SetCapacity(int tweens, int sequences);
  /// The ease of tweens created from now on that set none.
  void SetDefaultEase(Ease ease);
  Ease DefaultEase() const;
  /// Seeds the random source of shakes (tests).
  void SeedRandom(uint64_t seed);

  /// Animations alive (not killed), nested ones included.
  int ActiveCount() const;
  /// Slots allocated so far, free or not (pool growth diagnostics).
  int PoolSize() const;

  /// Opaque state (tween_internal.h).
  struct Impl;

 private:
  friend class TweenHandle;
  friend class Tween;
  friend class Sequence;

  Tween CreateTween(detail::ChannelSpec&& spec, double durationSeconds);

  /// `To(getFloat, setFloat, 1, ...)` would make an int tween that rounds every
  /// step; numbers must match the getter's type exactly.
  template <class T, class G>
  static constexpr void CheckNumberType() {
    if constexpr (std::is_arithmetic_v<T>) {
      static_assert(std::is_same_v<std::decay_t<std::invoke_result_t<G&>>, T>,
                    "the end value's type must be the getter's type (write 1.0f for a float)");
    }
  }

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::tween
