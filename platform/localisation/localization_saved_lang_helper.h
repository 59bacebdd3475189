#pragma once
/// The saved language choice: the preference "CurrentLang".
///
/// A stored value that is not one of the eight known language ids (a damaged
/// or hand-edited preference) counts as absent, so no file name or asset key
/// is ever built from it.

#include <string>
#include <string_view>

#include "engine/io/preferences.h"

namespace Localization {

class LocalizationSavedLangHelper {
 public:
  static constexpr std::string_view CurrentLang = "CurrentLang";

  static bool HasSaveLang(const engine::io::IPreferences& preferences);
  /// The saved id, or "" when there is none.
  static std::string GetSavedLang(const engine::io::IPreferences& preferences);
  /// Writes the id and saves the preferences at once.
  static void SetSavedLang(engine::io::IPreferences& preferences, std::string_view lang);
};

}  // namespace Localization
