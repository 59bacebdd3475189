#pragma once
/// The platform's rounding of reals to integers: halves go to the even
/// neighbour (2.5 → 2, 3.5 → 4, -2.5 → -2), unlike std::round.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::core {

/// Nearest integral value, halves to even; NaN and infinities come back unchanged.
inline double RoundHalfToEven(double x) {
  if (!std::isfinite(x)) return x;
  const double floor = std::floor(x);
  const double diff = x - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

/// Rounded half to even, then saturated to the int32 range; NaN gives 0.
inline int32_t RoundToInt32(double x) {
  if (std::isnan(x)) return 0;
  const double r = RoundHalfToEven(x);
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

/// Rounded half to even, then saturated to the int64 range; NaN gives 0.
inline int64_t RoundToInt64(double x) {
  if (std::isnan(x)) return 0;
  const double r = RoundHalfToEven(x);
  // 2^63 is exactly representable; anything at or above it saturates.
  if (r >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

}  // namespace engine::core
