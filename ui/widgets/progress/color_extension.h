#pragma once
/// Colour comparisons and alpha replacement. A colour has four float
/// channels 0 to 1; a 32-bit colour four byte channels.

#include <cstdint>

#include "engine/core/math.h"

namespace Common::Component {

struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

class ColorExtension {
 public:
  ColorExtension() = delete;

  static constexpr double DefaultPrecision = 0.01;

  /// Red, green and blue each differ by strictly less than `precision`
  /// (differences taken in float, compared in double); alpha is ignored.
  static bool IsSameColor(engine::core::Color source, engine::core::Color compare, double precision = DefaultPrecision);
  /// IsSameColor, and alpha within the same precision too.
  static bool IsSameColorAndAlpha(engine::core::Color source, engine::core::Color compare,
                                  double precision = DefaultPrecision);
  /// Alpha = alpha x 255 truncated toward zero, of which only the low 8 bits count.
  static Color32 GetColorWithCustomAlpha(Color32 source, float alpha);
  static Color32 GetColorWithCustomAlpha(Color32 source, uint8_t alpha);
  static engine::core::Color GetColorWithCustomAlpha(engine::core::Color source, float alpha);
};

}  // namespace Common::Component
