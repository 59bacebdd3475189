#pragma once
/// Time arithmetic of the promotions' end times.

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "engine/io/preferences.h"

namespace Lettora::Scripts::Runtime::Shop {

/// `from` plus `minutes` (none when negative), stopping at the calendar's last instant, in local time.
inline engine::core::DateTime AddMinutesWithin(engine::core::DateTime from, int64_t minutes) {
  const int64_t room = engine::core::kMaxTicks - from.Ticks();
  const int64_t wanted = minutes < 0 ? 0 : minutes;
  const int64_t ticks = wanted > room / engine::core::kTicksPerMinute ? room : wanted * engine::core::kTicksPerMinute;
  return engine::core::DateTime(from.Ticks() + ticks, engine::core::DateTimeKind::Local);
}

/// Seconds from `now` to `end`; negative once it has passed.
inline double SecondsUntil(engine::core::DateTime now, engine::core::DateTime end) {
  return static_cast<double>(end.Ticks() - now.Ticks()) / engine::core::kTicksPerSecond;
}

/// The end time stored under `key`; the minimum date when absent or unreadable (a damaged
/// text is kept aside under the key with ".bak", with one warning tagged `tag`).
engine::core::DateTime ReadStoredTime(engine::io::IPreferences& preferences, const std::string& key, const char* tag);
void WriteStoredTime(engine::io::IPreferences& preferences, const std::string& key, engine::core::DateTime value);

}  // namespace Lettora::Scripts::Runtime::Shop
