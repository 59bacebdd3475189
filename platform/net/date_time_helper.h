#pragma once
/// Small date functions of the common library: Unix timestamps, the fixed
/// text form "dd/MM/yyyy H:mm", readable durations and a delay test.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/core/culture.h"
#include "engine/core/date_time.h"

namespace Common::Date {

class DateTimeHelper {
 public:
  DateTimeHelper() = delete;

  /// 1970-01-01 00:00:00, with no time zone attached.
  static engine::core::DateTime UnixBaseDateTime() { return engine::core::DateTime(1970, 1, 1); }
  static constexpr std::string_view DateFormat = "dd/MM/yyyy H:mm";
  static const engine::core::Culture& Provider() { return engine::core::Culture::Invariant(); }

  /// Whole seconds from 1970 to the clocks' current UTC time, the fraction cut off.
  static int64_t GetUnixTimestamp(const engine::core::Clocks& clocks);
  /// Whole seconds from 1970 to `dateTime` as it stands (no conversion to UTC).
  static int64_t ToUnixTimestamp(const engine::core::DateTime& dateTime);
  static int64_t ToUnixTimestamp(std::string_view text) { return ToUnixTimestamp(ToDateTime(text)); }
  /// Reads `text` in DateFormat, invariant culture; engine::core::FormatException when it does not match.
  static engine::core::DateTime ToDateTime(std::string_view text);
  /// `dateTime` in DateFormat with the current culture's separators.
  static std::string ToString(const engine::core::DateTime& dateTime);
  /// "59s" below a minute, "1:5" below an hour, "01:00:00" / "1.01:00:00" beyond.
  static std::string GetHumanReadableDuration(int64_t durationInSeconds);
  /// True when lastTimestamp + delayInSeconds is before the current Unix timestamp.
  static bool IsDelayPassed(int64_t lastTimestamp, int64_t delayInSeconds, const engine::core::Clocks& clocks) {
    return lastTimestamp + delayInSeconds < GetUnixTimestamp(clocks);
  }
};

}  // namespace Common::Date
