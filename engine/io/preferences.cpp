/*
 * Implements the typed public calls on top of the hooks a store overrides, so the type rule and
 * the failure log are shared by the stores. Reads go through Find and fall back to the default;
 * sets and saves pass their status through Report.
 */
#include "engine/io/preferences.h"

#include "engine/core/log.h"

namespace engine::io {

namespace {

constexpr std::string_view kTag = "[PREFERENCES]  ";

template <class T>
T Read(const IPreferences& prefs, std::string_view key, T defaultValue) {
  auto found = prefs.Find(key);
  if (!found) return defaultValue;
  // get_if gives null when the variant holds another type, so an int read of a key holding "12"
  // gives the default.
  if (const T* value = std::get_if<T>(&*found)) return *value;
  return defaultValue;
}

// Logs a failure and hands the status on unchanged. The value is not passed in, so only the key
// and the store's message reach the log.
IoStatus Report(IoStatus status, std::string_view what, std::string_view key) {
  if (!status) {
    std::string line(kTag);
    line.append(what);
    if (!key.empty()) line.append(" '").append(key).append("'");
    line.append(" failed: ").append(status.Error().message);
    core::Log::Error(line);
  }
  return status;
}

}  // namespace

int32_t IPreferences::GetInt(std::string_view key, int32_t defaultValue) const { return Read(*this, key, defaultValue); }

float IPreferences::GetFloat(std::string_view key, float defaultValue) const { return Read(*this, key, defaultValue); }

std::string IPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  // The default becomes a std::string because T must be one of the variant's types.
  return Read(*this, key, std::string(defaultValue));
}

IoStatus IPreferences::SetInt(std::string_view key, int32_t value) { return Report(DoSet(key, value), "set", key); }

IoStatus IPreferences::SetFloat(std::string_view key, float value) { return Report(DoSet(key, value), "set", key); }

IoStatus IPreferences::SetString(std::string_view key, std::string_view value) {
  return Report(DoSet(key, std::string(value)), "set", key);
}

bool IPreferences::HasKey(std::string_view key) const { return DoFind(key).has_value(); }

void IPreferences::DeleteKey(std::string_view key) { DoDelete(key); }

void IPreferences::DeleteAll() { DoDeleteAll(); }

IoStatus IPreferences::Save() { return Report(DoSave(), "save", {}); }

}  // namespace engine::io
