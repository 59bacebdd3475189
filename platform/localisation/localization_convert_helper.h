#pragma once
/// The eight language ids the localisation library knows, with their numbers,
/// device languages and formatting cultures.
///
/// | id      | number | device language | culture |
/// |---------|--------|-----------------|---------|
/// | "fr_FR" | 1      | French          | fr-FR   |
/// | "en_US" | 2      | English         | en-US   |
/// | "de_DE" | 3      | German          | de-DE   |
/// | "it_IT" | 4      | Italian         | it-IT   |
/// | "es_ES" | 5      | Spanish         | es-ES   |
/// | "pt_BR" | 6      | Portuguese      | pt-BR   |
/// | "nl_NL" | 7      | Dutch           | nl-NL   |
/// | "tr_TR" | 8      | Turkish         | tr-TR   |
///
/// Ids compare exactly ("EN_US" is none of them). Only a known id is ever used
/// to build a file name or an asset key.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/culture.h"
#include "engine/sdk/system_language.h"

namespace Localization {

class LocalizationConvertHelper {
 public:
  /// The id of a language outside the table.
  static constexpr std::string_view None = "NONE";

  /// 1 to 8; 0 for any other text.
  static int GetLanguageId(std::string_view language);
  /// The id of number 1 to 8; "NONE" for any other number.
  static std::string GetLanguageName(int languageId);
  /// The id of a device language; "NONE" for a device language outside the table.
  static std::string GetLanguageName(engine::sdk::SystemLanguage systemLanguage);
  /// The device language of an id; no value for any other text.
  static std::optional<engine::sdk::SystemLanguage> GetSystemLanguage(std::string_view language);
  /// The culture of an id. For any other text the error is reported to the log
  /// as an exception entry (not raised) and en-US is answered.
  static const engine::core::Culture& GetCultureInfo(std::string_view language);
  /// Whether the text is one of the eight ids.
  static bool IsKnownLanguage(std::string_view language) { return GetLanguageId(language) != 0; }
};

/// Raised into the log (never thrown out) when an id has no culture.
class CultureNotFoundException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Localization
