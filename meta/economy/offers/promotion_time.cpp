/*
 * Keeps promotion end times in the preferences as text, written and read back through one shared
 * format, with the minimum date standing for no usable time.
 */
#include "meta/economy/offers/promotion_time.h"

#include "engine/core/log.h"
#include "meta/economy/discounts/timed_discount_end_time.h"

namespace Lettora::Scripts::Runtime::Shop {

engine::core::DateTime ReadStoredTime(engine::io::IPreferences& preferences, const std::string& key, const char* tag) {
  // An absent key is normal before the first write, so it gives no warning.
  if (!preferences.HasKey(key)) return engine::core::DateTime::MinValue();
  const std::string text = preferences.GetString(key);
  if (auto parsed = TimedDiscounts::ParseEndTime(text)) return *parsed;
  engine::core::Log::Warning(key + " does not read as a date; kept as " + key + ".bak", tag);
  // Keeps the damaged text available after WriteStoredTime overwrites the key.
  preferences.SetString(key + ".bak", text);
  return engine::core::DateTime::MinValue();
}

void WriteStoredTime(engine::io::IPreferences& preferences, const std::string& key, engine::core::DateTime value) {
  preferences.SetString(key, TimedDiscounts::FormatEndTime(value));
}

}  // namespace Lettora::Scripts::Runtime::Shop
