/*
 * Checks the noise function by its properties (range, lattice value, smoothness, period) and by
 * three stored samples. The properties would also hold for a different noise; the stored samples
 * tie it to this one.
 */
#include "engine/core/perlin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::core {
namespace {

TEST(PerlinNoise, IsOneHalfOnWholeNumbersAndStaysInRange) {
  for (float x : {-3.0f, 0.0f, 1.0f, 17.0f, 300.0f}) {
    for (float y : {-1.0f, 0.0f, 5.0f}) EXPECT_FLOAT_EQ(PerlinNoise(x, y), 0.5f) << x << ", " << y;
  }
  // The two start at the opposite ends of the range, so samples inside it pull them apart.
  float low = 1, high = 0;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      // The uneven steps land mostly between whole numbers, where the value is not fixed at 0.5,
      // and the offset of -10 includes negative coordinates.
      const float n = PerlinNoise(i * 0.173f - 10, j * 0.219f - 10);
      low = std::min(low, n);
      high = std::max(high, n);
    }
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_LT(low, 0.3f) << "the values spread";
  EXPECT_GT(high, 0.7f);
}

TEST(PerlinNoise, IsSmoothAcrossCellsAndZero) {
  // Neighbouring samples differ by at most the step times the steepest slope.
  const float step = 1e-3f;
  // The walk crosses zero, where truncating a coordinate instead of flooring it would show up as a
  // jump.
  for (float x = -2.0f; x < 2.0f; x += 0.05f) {
    for (float y : {-0.5f, 0.0f, 0.999f}) {
      EXPECT_LT(std::fabs(PerlinNoise(x + step, y) - PerlinNoise(x, y)), 4 * step) << x << ", " << y;
      EXPECT_LT(std::fabs(PerlinNoise(x, y + step) - PerlinNoise(x, y)), 4 * step) << x << ", " << y;
    }
  }
}

TEST(PerlinNoise, IsTheSameFunctionOnEveryRun) {
  // Colours made from it are shown to players; the values must never drift.
  struct Case {
    float x, y, expected;
  };
  for (const Case& c : {Case{1.57f, 7.89f, 0.36007458f}, Case{1.67f, 7.79f, 0.34252560f}, Case{0.25f, 0.75f, 0.37232113f}}) {
    EXPECT_NEAR(PerlinNoise(c.x, c.y), c.expected, 1e-6) << c.x << ", " << c.y;
  }
  // Both x values are exact in a float, so the shift itself adds no rounding error.
  EXPECT_FLOAT_EQ(PerlinNoise(3.25f + 256, -4.625f), PerlinNoise(3.25f, -4.625f)) << "period 256";
}

TEST(PerlinNoise, NonFiniteInputsGiveOneHalf) {
  EXPECT_FLOAT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 0), 0.5f);
  EXPECT_FLOAT_EQ(PerlinNoise(0, std::numeric_limits<float>::infinity()), 0.5f);
  // Comparing a call with itself fails if the result is NaN or changes between calls.
  EXPECT_FLOAT_EQ(PerlinNoise(3e9f, 0.5f), PerlinNoise(3e9f, 0.5f));
}

}  // namespace
}  // namespace engine::core
