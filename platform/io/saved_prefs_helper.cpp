/*
 * Each method makes one change on the preferences passed in and then calls Save, in that order, so
 * that the save covers the change. Nothing is kept between calls, and each call costs a save of
 * its own.
 */
#include "platform/io/saved_prefs_helper.h"

#include <string>

namespace Common::IO {

void SavedPrefsHelper::DeleteAndSave(engine::io::IPreferences& prefs, std::string_view key) {
  prefs.DeleteKey(key);
  prefs.Save();
}

void SavedPrefsHelper::SetAndSaveString(engine::io::IPreferences& prefs, std::string_view key, std::string_view value) {
  prefs.SetString(key, value);
  prefs.Save();
}

void SavedPrefsHelper::SetAndSaveBool(engine::io::IPreferences& prefs, std::string_view key, bool value) {
  prefs.SetInt(key, value ? 1 : 0);
  prefs.Save();
}

void SavedPrefsHelper::SetAndSaveInt(engine::io::IPreferences& prefs, std::string_view key, int32_t value) {
  prefs.SetInt(key, value);
  prefs.Save();
}

void SavedPrefsHelper::SetAndSaveLong(engine::io::IPreferences& prefs, std::string_view key, int64_t value) {
  // As text, 9000000000 survives, though it is above the 32-bit limit of 2147483647.
  prefs.SetString(key, std::to_string(value));
  prefs.Save();
}

void SavedPrefsHelper::SetAndSaveFloat(engine::io::IPreferences& prefs, std::string_view key, float value) {
  prefs.SetFloat(key, value);
  prefs.Save();
}

}  // namespace Common::IO
