/*
 * Converts between dates, Unix seconds and text with integer arithmetic and the engine's
 * formatters. Reading uses the invariant culture and writing the current one, so the two mirror
 * each other only while their separators agree.
 */
#include "platform/net/date_time_helper.h"

#include "engine/core/date_format.h"

namespace Common::Date {

using engine::core::kTicksPerSecond;

int64_t DateTimeHelper::GetUnixTimestamp(const engine::core::Clocks& clocks) {
  // Truncates towards zero, as converting the seconds to an integer does.
  return clocks.UtcNowMs() / 1000;
}

int64_t DateTimeHelper::ToUnixTimestamp(const engine::core::DateTime& dateTime) {
  // The division cuts towards zero, so half a second before 1970 gives 0, not -1.
  return (dateTime.Ticks() - UnixBaseDateTime().Ticks()) / kTicksPerSecond;
}

engine::core::DateTime DateTimeHelper::ToDateTime(std::string_view text) {
  return engine::core::ParseDateTimeExact(text, DateFormat, Provider());
}

std::string DateTimeHelper::ToString(const engine::core::DateTime& dateTime) {
  return engine::core::FormatDateTime(dateTime, DateFormat, engine::core::Culture::Current());
}

std::string DateTimeHelper::GetHumanReadableDuration(int64_t durationInSeconds) {
  // Negative durations end here too: -5 gives "-5s".
  if (durationInSeconds < 60) return std::to_string(durationInSeconds) + "s";
  if (durationInSeconds < 3600) {
    return std::to_string(durationInSeconds / 60) + ":" + std::to_string(durationInSeconds % 60);
  }
  return engine::core::FormatTimeSpan(engine::core::TimeSpan::FromSecondsExact(durationInSeconds));
}

}  // namespace Common::Date
