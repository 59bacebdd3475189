#pragma once
/// One preference change saved to storage at once (the debug panel's options
/// use it where a crash right after the change must not lose it).
///
/// The engine's preferences hold 32-bit integers, floats and texts: a boolean
/// is stored as the integer 1 or 0 and a 64-bit integer as its decimal text,
/// the forms the readers of those keys expect. Failures are logged by the
/// preferences themselves ("[PREFERENCES]  ..."), key only.

#include <cstdint>
#include <string_view>

#include "engine/io/preferences.h"

namespace Common::IO {

class SavedPrefsHelper {
 public:
  SavedPrefsHelper() = delete;

  static void DeleteAndSave(engine::io::IPreferences& prefs, std::string_view key);
  static void SetAndSaveString(engine::io::IPreferences& prefs, std::string_view key, std::string_view value);
  static void SetAndSaveBool(engine::io::IPreferences& prefs, std::string_view key, bool value);
  static void SetAndSaveInt(engine::io::IPreferences& prefs, std::string_view key, int32_t value);
  static void SetAndSaveLong(engine::io::IPreferences& prefs, std::string_view key, int64_t value);
  static void SetAndSaveFloat(engine::io::IPreferences& prefs, std::string_view key, float value);
};

}  // namespace Common::IO
