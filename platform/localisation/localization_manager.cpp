/*
 * Holds the texts of one language and formats values by its rules. LoadFromString clears the
 * table, settles the language through SetLanguage, finds that language's CSV column and fills the
 * table, which the Get family then reads. Ranks, numbers and the day-month order follow
 * currentLang, and custom date patterns follow currentCultureInfo, while text parameters and short
 * dates use the process-wide Culture::Current(). Until the first load currentLang is empty, so the
 * branches that test it take their last case.
 */
#include "platform/localisation/localization_manager.h"

#include <algorithm>

#include "engine/core/clocks.h"
#include "engine/core/composite_format.h"
#include "engine/core/date_format.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/csv_reader.h"
#include "platform/localisation/localization_convert_helper.h"
#include "platform/localisation/localization_helper_service_contract.h"

namespace Localization {

namespace {

using engine::core::Culture;
using engine::core::DateTime;

std::string MissingKeyMessage(std::string_view key, std::string_view version) {
  return "Key \"" + std::string(key) + "\" not found in trad dictionary - " + std::string(version);
}

// A placeholder with no matching parameter, such as "{0}" with an empty list, raises
// FormatException.
std::string FormatWith(std::string_view text, const std::vector<std::string>& parameters) {
  std::vector<engine::core::FormatArg> args(parameters.begin(), parameters.end());
  return engine::core::FormatComposite(Culture::Current(), text, args);
}

}  // namespace

// The culture starts as en-US so that GetCultureInfo has something to dereference before a
// language is set.
LocalizationManager::LocalizationManager(std::shared_ptr<ILocalizationHelperService> localizationHelperService,
                                         std::shared_ptr<IAvailableGameLanguagesService> availableGameLanguagesService,
                                         std::shared_ptr<engine::core::Clocks> clocks)
    : localizationHelperService(std::move(localizationHelperService)),
      availableGameLanguagesService(std::move(availableGameLanguagesService)),
      clocks_(std::move(clocks)),
      currentCultureInfo(Culture::Find("en-US")) {}

std::string LocalizationManager::DefaultLang() const { return availableGameLanguagesService->DefaultGameLanguage(); }

void LocalizationManager::SetLanguage(std::string_view lang) {
  currentLang = availableGameLanguagesService->IsGameLanguageAvailable(lang) ? std::string(lang) : DefaultLang();
  currentCultureInfo = &LocalizationConvertHelper::GetCultureInfo(currentLang);
  // Saves the request, not currentLang. If "es_ES" is asked for but not offered, the run uses the
  // default while the preference keeps "es_ES", which a later start can pick up once the game
  // offers it.
  localizationHelperService->SaveLanguagePlayerPref(lang);
}

void LocalizationManager::LoadFromString(std::string_view lang, std::string_view str) {
  // There is no way back from here: when a later step throws, the old texts are gone, and the
  // language and the preference may already have changed.
  trad.clear();
  SetLanguage(lang);
  CsvReader reader(str);
  int column = reader.FindHeader(currentLang);
  if (column < 0) {
    engine::core::Log::Error("Impossible to find lang " + currentLang + " in localization file !, switch to " +
                             DefaultLang());
    // Unlike the first call, this one overwrites the saved request with the default. For "fr_FR"
    // without a column, the saves are "fr_FR" and then "en_US" when that is the default.
    SetLanguage(DefaultLang());
    column = reader.FindHeader(currentLang);
    if (column < 0) throw LocalizationLoadException("Impossible to load localization ! No viable language found !");
  }
  const auto textColumn = static_cast<size_t>(column);
  while (reader.ReadRecord()) {
    const auto& record = reader.Record();
    // Field 0 is the key. emplace leaves an existing entry alone, so the first text of a
    // duplicated key wins.
    if (!trad.emplace(record[0], record[textColumn]).second) {
      engine::core::Log::Error("Localization error: Key \"" + record[0] + "\" is duplicated, discard second entry !");
    }
  }
}

// Takes a view without building a string, thanks to the transparent hash. The pointer holds until
// the table is cleared or reloaded. A key with an empty text counts as found.
const std::string* LocalizationManager::Find(std::string_view key) const {
  const auto it = trad.find(key);
  return it == trad.end() ? nullptr : &it->second;
}

std::string LocalizationManager::Get(std::string_view key, std::string_view fallbackText) const {
  if (const std::string* text = Find(key)) return *text;
  engine::core::Log::Error(MissingKeyMessage(key, currentVersion));
  return std::string(fallbackText.empty() ? key : fallbackText);
}

std::string LocalizationManager::Get(std::string_view key, std::string_view fallbackText,
                                     const std::vector<std::string>& parameters) const {
  // The fallback, or the key itself, is formatted too when the key is missing.
  return FormatWith(Get(key, fallbackText), parameters);
}

std::string LocalizationManager::GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix,
                                                        std::string_view fallBack) const {
  const std::string suffixed = std::string(key) + "_" + std::string(suffix);
  if (const std::string* text = Find(suffixed)) return *text;
  if (const std::string* text = Find(key)) return *text;
  // Only the suffixed key is named, though both lookups failed.
  engine::core::Log::Warning(MissingKeyMessage(suffixed, currentVersion));
  return fallBack.empty() ? suffixed : std::string(fallBack);
}

std::string LocalizationManager::GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix,
                                                        std::string_view fallback,
                                                        const std::vector<std::string>& parameters) const {
  return FormatWith(GetWithOrWithoutSuffix(key, suffix, fallback), parameters);
}

// Builds a format once per digit count and keeps it. The two modes need separate caches, since 2
// digits mean "#,##0.##" in one and "N2" in the other. Formats do not depend on the language, so
// loading another one leaves the caches valid.
std::string LocalizationManager::GetNumberStringFormat(double number, int32_t decimalDigits, bool hideZeros) {
  auto& cache = hideZeros ? hideZerosNumberFormat : doNotHideZerosNumberFormat;
  auto it = cache.find(decimalDigits);
  if (it == cache.end()) {
    // The clamp stops a negative digit count from turning into an enormous string length.
    std::string format = hideZeros ? "#,##0." + std::string(static_cast<size_t>(std::max(decimalDigits, 0)), '#')
                                   : "N" + std::to_string(decimalDigits);
    it = cache.emplace(decimalDigits, std::move(format)).first;
  }
  // Turns "de_DE" into the culture name "de-DE"; a name without a culture is formatted by the
  // invariant one.
  std::string cultureName = currentLang;
  std::replace(cultureName.begin(), cultureName.end(), '_', '-');
  const Culture* culture = Culture::Find(cultureName);
  return engine::core::FormatDouble(number, it->second, culture ? *culture : Culture::Invariant());
}

std::string LocalizationManager::GetLocalizationCurrency(std::string_view currencyCode) const {
  return currencyCode == "EUR" ? "\u20AC" : std::string(currencyCode);
}

DateTime LocalizationManager::LocalTimeOf(int32_t unixTimeStamp) const {
  // Widened before multiplying, because 1772319600 seconds times 1000 does not fit in 32 bits.
  const DateTime utc =
      DateTime::FromUnixMs(static_cast<int64_t>(unixTimeStamp) * 1000, engine::core::DateTimeKind::Utc);
  return engine::core::ToLocalTime(utc, clocks_->TimeZone());
}

std::string LocalizationManager::GetDate(int32_t unixTimeStamp) const { return GetDate(LocalTimeOf(unixTimeStamp)); }

std::string LocalizationManager::GetDate(const DateTime& date) const {
  // The slash stands for the culture's date separator, so a German process culture prints
  // 01.03.2026.
  return engine::core::FormatDateTime(date, currentLang == "en_US" ? "MM/dd/yyyy" : "dd/MM/yyyy", Culture::Current());
}

std::string LocalizationManager::GetDate(const DateTime& date, std::string_view format) const {
  return engine::core::FormatDateTime(date, format, *currentCultureInfo);
}

std::string LocalizationManager::GetHourOfDay(int32_t unixTimeStamp) const {
  return GetHourOfDay(LocalTimeOf(unixTimeStamp));
}

std::string LocalizationManager::GetHourOfDay(const DateTime& date) const {
  // The hour is not padded. Without the symbol's key, Get logs an error and the key's name is
  // appended instead.
  return std::to_string(date.Hour()) + Get("TIMER_HOURS_SYMBOL");
}

std::string LocalizationManager::GetRankPosition(int32_t rank, GrammaticalGender gender) const {
  const std::string number = std::to_string(rank);
  const bool feminine = gender == GrammaticalGender::Feminine;
  if (currentLang == "en_US") {
    const int32_t r100 = rank % 100;
    const int32_t r10 = rank % 10;
    // Tested before the last digit, or 111 would become "111st". Remainders keep the sign of the
    // rank, so -1 matches no case and ends in "th".
    if (r100 == 11 || r100 == 12 || r100 == 13) return number + "th";
    if (r10 == 3) return number + "rd";
    if (r10 == 2) return number + "nd";
    if (r10 == 1) return number + "st";
    return number + "th";
  }
  // Gender matters only for rank 1, and Neuter is written like Masculine.
  if (currentLang == "fr_FR") return number + (rank == 1 ? (feminine ? "\u00E8re" : "er") : "\u00E8me");
  if (currentLang == "de_DE") return number + ".";
  if (currentLang == "it_IT") {
    if (rank == 0) return number;
    return number + (feminine ? "\u00AA" : "\u00B0");
  }
  return number;
}

std::vector<std::string> LocalizationManager::OtherLanguages() const {
  std::vector<std::string> others;
  for (const std::string& language : availableGameLanguagesService->AvailableGameLanguages()) {
    if (language != currentLang) others.push_back(language);
  }
  return others;
}

}  // namespace Localization
