#pragma once
/// Numbers written the platform's way under a culture: standard formats
/// ("N2", "F1", "D2", "G", "R", "X") and custom patterns ("#,##0.##", "00",
/// "0.0%", sections "+0;-0;zero"). A malformed format throws FormatException.
///
/// Rounding is the platform's: a double is first taken to 15 significant digits
/// (a float to 7), then rounded at the asked position with halves away from
/// zero, so 2.675 with "F2" gives 2.68 and 0.5 with "#,##0." gives 1. A value
/// that rounds to zero prints without a minus sign.
///
/// Not supported (FormatException): the standard formats C, E and P, and the
/// exponent of custom patterns ("0.0E+0" prints its E as text).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/culture.h"

namespace engine::core {

/// Empty format = "G": up to 15 significant digits ("R": as many as a round trip needs).
std::string FormatDouble(double value, std::string_view format = {}, const Culture& culture = Culture::Invariant());
/// Empty format = "G" with 7 significant digits.
std::string FormatFloat(float value, std::string_view format = {}, const Culture& culture = Culture::Invariant());
/// Integers keep every digit; "D" pads, "X" writes hexadecimal (negative
/// values as 64-bit two's complement).
std::string FormatInteger(int64_t value, std::string_view format = {}, const Culture& culture = Culture::Invariant());
std::string FormatUnsigned(uint64_t value, std::string_view format = {},
                           const Culture& culture = Culture::Invariant());

/// One name for every arithmetic type.
template <typename T>
  requires std::is_arithmetic_v<T>
std::string FormatNumber(T value, std::string_view format = {}, const Culture& culture = Culture::Invariant()) {
  if constexpr (std::same_as<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::same_as<T, float>) {
    return FormatFloat(value, format, culture);
  } else if constexpr (std::floating_point<T>) {
    return FormatDouble(static_cast<double>(value), format, culture);
  } else if constexpr (std::signed_integral<T>) {
    return FormatInteger(static_cast<int64_t>(value), format, culture);
  } else {
    return FormatUnsigned(static_cast<uint64_t>(value), format, culture);
  }
}

}  // namespace engine::core
