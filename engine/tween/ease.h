#pragma once
/// Easing curves: map the normalised time of a tween (0..1) to its progress.
/// Every curve starts at 0 and ends at 1; the Back and Elastic families pass
/// beyond the range in between, which is what makes them overshoot.

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine::tween {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// Every value of Ease, in declaration order (tables in tests and tools).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The manager's default for tweens that set no ease: a curve that starts fast
/// and settles smoothly, as interface motion usually wants.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// A curve given by the caller (an authored animation curve): normalised time
/// in, progress out. It should return 0 at 0 and 1 at 1.
using EaseCurve = std::function<float(float)>;

/// Progress of `ease` at normalised time `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);

std::string_view ToString(Ease ease);

}  // namespace engine::tween
