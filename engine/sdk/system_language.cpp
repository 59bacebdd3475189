/*
 * Turns locale names into languages and languages into display names, both through one table.
 * FromEnvironment picks a locale variable and passes its value to SystemLanguageFromLocaleName,
 * which cuts it down to a lower-case language code and looks that up.
 */
#include "engine/sdk/system_language.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine::sdk {

namespace {

struct LanguageRow {
  SystemLanguage language;
  std::string_view name;
  std::string_view isoCode;  ///< ISO 639-1
};

// One row for each enumerator. A new language needs a row and a larger array size; without the
// row, ToString gives "Unknown" and no locale name maps to it.
constexpr std::array<LanguageRow, 24> kLanguages{{
    {SystemLanguage::Unknown, "Unknown", ""},     {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Chinese, "Chinese", "zh"},   {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},     {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},   {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},     {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},       {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Italian, "Italian", "it"},   {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},     {SystemLanguage::Norwegian, "Norwegian", "nb"},
    {SystemLanguage::Polish, "Polish", "pl"},     {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"}, {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Spanish, "Spanish", "es"},   {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Turkish, "Turkish", "tr"},   {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
}};

}  // namespace

std::string_view ToString(SystemLanguage language) {
  for (const auto& row : kLanguages) {
    if (row.language == language) return row.name;
  }
  return "Unknown";
}

SystemLanguage SystemLanguageFromLocaleName(std::string_view localeName) {
  // "pt_BR@euro" is cut at index 2 and gives "pt". Without a separator the result is npos, and
  // substr then takes the whole name, as for "de".
  const size_t end = localeName.find_first_of("_.@-");
  std::string code(localeName.substr(0, end));
  // Changes ASCII letters only, so the result doesn't depend on the C locale: "EN" becomes "en".
  for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (code == "no" || code == "nn") code = "nb";  // every written Norwegian is one device language
  for (const auto& row : kLanguages) {
    // Skips the Unknown row, so an empty name matches nothing and reaches the final return.
    if (!row.isoCode.empty() && row.isoCode == code) return row.language;
  }
  return SystemLanguage::Unknown;
}

DeviceLanguage DeviceLanguage::FromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable with a value decides even when its language is unlisted: LC_ALL=C gives
    // Unknown, and LANG isn't read.
    if (value != nullptr && *value != '\0') return DeviceLanguage(SystemLanguageFromLocaleName(value));
  }
  return DeviceLanguage(SystemLanguage::Unknown);
}

}  // namespace engine::sdk
