#pragma once
/// The value types a tween can drive and how they split into numeric channels.
/// Internal to the tween layer's templates; callers only meet `TweenValue`.

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/math.h"

namespace engine::tween {

/// float, double, int32_t, Vector2, Vector3 or Color.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int32_t> ||
                     std::same_as<T, core::Vector2> || std::same_as<T, core::Vector3> || std::same_as<T, core::Color>;

namespace detail {

/// Up to four channels (x y z / r g b a), in double so long counts stay exact.
using Components = std::array<double, 4>;

template <TweenValue T>
Components ToComponents(const T& v) {
  if constexpr (std::is_arithmetic_v<T>) {
    return {static_cast<double>(v), 0, 0, 0};
  } else if constexpr (std::same_as<T, core::Vector2>) {
    return {v.x, v.y, 0, 0};
  } else if constexpr (std::same_as<T, core::Vector3>) {
    return {v.x, v.y, v.z, 0};
  } else {
    return {v.r, v.g, v.b, v.a};
  }
}

template <TweenValue T>
T FromComponents(const Components& c) {
  if constexpr (std::same_as<T, int32_t>) {
    // Round half to even (the current rounding mode), as counters elsewhere in the game round.
    return static_cast<int32_t>(std::nearbyint(c[0]));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return static_cast<T>(c[0]);
  } else if constexpr (std::same_as<T, core::Vector2>) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1])};
  } else if constexpr (std::same_as<T, core::Vector3>) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
  } else {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3])};
  }
}

/// How the channels move between start and end.
enum class Motion : uint8_t {
  Lerp,    ///< start + (end - start) × eased
  Angles,  ///< Lerp over degrees, each channel taking the shorter way round
  Punch,   ///< out to start + end, then swinging back and settling on start
  Shake,   ///< random offsets of strength `end` around start, back to start at the end
};

/// A setter's wrapper called without std::function's dispatch: `context` is
/// the wrapper held by the tween's std::function (see Bind). The channels
/// come in registers: a value passed through memory costs the short step a
/// store and its reload in the chain each tween waits on. A number's wrapper
/// reads c0 alone.
using WriteCall = void (*)(void* context, double c0, double c1, double c2, double c3);
using WriteLocate = void* (*)(std::function<void(const Components&)>& write);

/// Everything a tween needs about its value; built by TweenManager's templates.
struct ChannelSpec {
  /// The getter's value as channels; empty without a getter.
  std::function<Components()> read;
  /// Channels to the setter's type and into the setter: one call per step.
  std::function<void(const Components&)> write;
  /// The wrapper's call, and how to find the wrapper inside `write` once
  /// `write` is in its final place: the running tweens' frames call it so.
  WriteCall call = nullptr;
  WriteLocate locate = nullptr;
  int channels = 0;  ///< of the value type (0 until bound)
  Motion motion = Motion::Lerp;
  Components end{};
  /// -1: every channel; 0..3: only that channel moves, the others are read live
  /// from the getter at each step so other writers of them are not undone.
  int8_t component = -1;
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;
  bool fadeOut = true;
};

template <TweenValue T>
inline constexpr int kChannels = std::is_arithmetic_v<T>              ? 1
                                 : std::same_as<T, core::Vector2> ? 2
                                 : std::same_as<T, core::Vector3> ? 3
                                                                  : 4;

/// An empty callable (a null std::function or function pointer) binds to nothing.
template <class F>
bool IsEmptyCallable(const F& f) {
  if constexpr (std::is_same_v<F, std::nullptr_t>) {
    return true;
  } else if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> ||
                       requires { typename F::result_type; static_cast<bool>(f); }) {
    return !static_cast<bool>(f);
  } else {
    return false;
  }
}

/// Binds a getter and a setter of T to `spec`, each wrapped once so that a
/// step is one call through the setter's own code. A capture of up to 16
/// trivially copyable bytes still fits in the std::function without an
/// allocation.
template <TweenValue T, class G, class S>
void Bind(ChannelSpec& spec, G&& getter, S&& setter) {
  spec.channels = kChannels<T>;
  if constexpr (!std::is_same_v<std::decay_t<G>, std::nullptr_t>) {
    if (!IsEmptyCallable(getter)) {
      spec.read = [get = std::forward<G>(getter)]() mutable -> Components { return ToComponents<T>(get()); };
    }
  }
  if constexpr (!std::is_same_v<std::decay_t<S>, std::nullptr_t>) {
    if (!IsEmptyCallable(setter)) {
      auto write = [set = std::forward<S>(setter)](const Components& value) mutable { set(FromComponents<T>(value)); };
      using Write = decltype(write);
      spec.write = std::move(write);
      spec.call = [](void* context, double c0, double c1, double c2, double c3) {
        (*static_cast<Write*>(context))(Components{c0, c1, c2, c3});
      };
      spec.locate = [](std::function<void(const Components&)>& f) -> void* { return f.target<Write>(); };
    }
  }
}

}  // namespace detail
}  // namespace engine::tween
