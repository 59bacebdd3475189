/*
 * Converts between language ids, their numbers, device languages and formatting cultures, all out
 * of one constant table. A number is the row's position plus one, so the row order is data too:
 * moving or inserting a row renumbers the languages after it. A miss gives a neutral answer (0,
 * "NONE", no value or the en-US culture) rather than an exception, so callers have to test for it.
 */
#include "platform/localisation/localization_convert_helper.h"

#include <array>
#include <exception>
#include <stdexcept>

#include "engine/core/log.h"

namespace Localization {

namespace {

using engine::core::Culture;
using engine::sdk::SystemLanguage;

struct LanguageRow {
  std::string_view id;
  SystemLanguage device;
  std::string_view culture;
};

/// Row n - 1 holds the language of number n.
constexpr std::array<LanguageRow, 8> kLanguages{{
    {"fr_FR", SystemLanguage::French, "fr-FR"},
    {"en_US", SystemLanguage::English, "en-US"},
    {"de_DE", SystemLanguage::German, "de-DE"},
    {"it_IT", SystemLanguage::Italian, "it-IT"},
    {"es_ES", SystemLanguage::Spanish, "es-ES"},
    {"pt_BR", SystemLanguage::Portuguese, "pt-BR"},
    {"nl_NL", SystemLanguage::Dutch, "nl-NL"},
    {"tr_TR", SystemLanguage::Turkish, "tr-TR"},
}};

const LanguageRow* FindRow(std::string_view language) {
  for (const auto& row : kLanguages) {
    if (row.id == language) return &row;
  }
  return nullptr;
}

// Looked up on the first call and reused afterwards. The culture data must hold en-US, because the
// result is dereferenced at once.
const Culture& EnglishCulture() {
  static const Culture& english = *Culture::Find("en-US");
  return english;
}

}  // namespace

int LocalizationConvertHelper::GetLanguageId(std::string_view language) {
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    if (kLanguages[i].id == language) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string LocalizationConvertHelper::GetLanguageName(int languageId) {
  // The lower bound keeps 0 from wrapping to a huge index in the subtraction below. Number 3 reads
  // row 2, "de_DE".
  if (languageId < 1 || languageId > static_cast<int>(kLanguages.size())) return std::string(None);
  return std::string(kLanguages[static_cast<size_t>(languageId) - 1].id);
}

std::string LocalizationConvertHelper::GetLanguageName(SystemLanguage systemLanguage) {
  for (const auto& row : kLanguages) {
    if (row.device == systemLanguage) return std::string(row.id);
  }
  return std::string(None);
}

std::optional<SystemLanguage> LocalizationConvertHelper::GetSystemLanguage(std::string_view language) {
  if (const LanguageRow* row = FindRow(language)) return row->device;
  return std::nullopt;
}

const Culture& LocalizationConvertHelper::GetCultureInfo(std::string_view language) {
  if (const LanguageRow* row = FindRow(language)) {
    if (const Culture* culture = Culture::Find(row->culture)) return *culture;
  }
  // Reached for an id outside the table and also for a known id whose culture Culture::Find does
  // not have.
  engine::core::Log::Exception(std::make_exception_ptr(CultureNotFoundException(
      "Culture info not found for language: " + std::string(language) + ". Defaulting to en-US")));
  return EnglishCulture();
}

}  // namespace Localization
