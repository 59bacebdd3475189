/*
 * Gives the rest of the program out-of-line access to the inline curve formulas, and names the
 * curves for messages.
 */
#include "engine/tween/ease.h"

#include "engine/tween/ease_curves.h"

namespace engine::tween {

float Evaluate(Ease ease, float t) { return detail::EaseAt(ease, t); }

std::string_view ToString(Ease ease) {
  // Indexed by the enum's value, so the names must keep its declaration order.
  static constexpr std::string_view kNames[kEaseCount] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",     "OutQuad",      "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",
      "InOutCirc", "InBack",     "OutBack",      "InOutBack", "InElastic",  "OutElastic",   "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce"};
  const auto i = static_cast<int>(ease);
  // A value cast from outside the enum yields "?" instead of reading past the table.
  return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("?");
}

}  // namespace engine::tween
