#pragma once
/// The value types a tween can drive and how they split into numeric channels.
/// Internal to the tween layer's templates; callers only meet `TweenValue`.

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <variant>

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

template <TweenValue T>
struct Accessors {
  std::function<T()> get;
  std::function<void(T)> set;
};

using AnyAccessors = std::variant<std::monostate, Accessors<float>, Accessors<double>, Accessors<int32_t>,
                                  Accessors<core::Vector2>, Accessors<core::Vector3>, Accessors<core::Color>>;

/// How the channels move between start and end.
enum class Motion : uint8_t {
  Lerp,    ///< start + (end - start) × eased
  Angles,  ///< Lerp over degrees, each channel taking the shorter way round
  Punch,   ///< out to start + end, then swinging back and settling on start
  Shake,   ///< random offsets of strength `end` around start, back to start at the end
};

/// Everything a tween needs about its value; built by TweenManager's templates.
struct ChannelSpec {
  AnyAccessors accessors;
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

}  // namespace detail
}  // namespace engine::tween
