/*
 * Builds the asset keys of a language, checks language ids and words the error line of a failed
 * load, for the header's controller templates.
 */
#include "platform/config/game_configuration_loading.h"

#include "platform/localisation/localization_convert_helper.h"

namespace Common::LevelConfig {

namespace {

std::string WithLanguage(std::string_view pattern, std::string_view lang) {
  std::string key(pattern);
  // The pattern must contain "{0}": without it find gives npos and replace throws
  // std::out_of_range.
  key.replace(key.find("{0}"), 3, lang);
  return key;
}

}  // namespace

std::string ConfigurationAssetPaths::GameScriptableObjectPath(std::string_view lang) {
  return WithLanguage(GameScriptableObjectBasePath, lang);
}

std::string ConfigurationAssetPaths::DailyGameScriptableObjectPath(std::string_view lang) {
  return WithLanguage(DailyGameScriptableObjectBasePath, lang);
}

// Returns the argument itself, so the result is valid only as long as the caller's string.
const std::string& RequireKnownLanguage(const std::string& lang) {
  if (!::Localization::LocalizationConvertHelper::IsKnownLanguage(lang)) {
    throw UnknownLanguageException("\"" + lang + "\" is not a known language id");
  }
  return lang;
}

namespace detail {

void LogCorruptConfiguration(std::string_view step, std::string_view kind, const std::string& key,
                             const std::string& reason) {
  engine::core::Log::Error("[Startup] " + std::string(step) + ": " + key + ": " + std::string(kind) +
                           " is corrupted and got exception : " + reason);
}

std::string CurrentReason() {
  try {
    // Rethrows the exception being handled to learn its type, so call this only inside a catch
    // block; elsewhere it ends in std::terminate.
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an exception that is no std::exception";
  }
}

}  // namespace detail

}  // namespace Common::LevelConfig
