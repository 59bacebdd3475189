#pragma once
/// The table of localised texts of the current language, read from the CSV
/// asset "Localization" (one column per language), and the formatting of
/// numbers, dates, hours, ranks and currency symbols by that language's rules.
///
/// Missing keys never raise: `Get` logs an error and the suffix forms a
/// warning, and the caller gets its fallback or the key. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"

namespace engine::core {
class Clocks;
}

namespace Localization {

class IAvailableGameLanguagesService;
class ILocalizationHelperService;

enum class GrammaticalGender : int32_t { Masculine = 0, Feminine = 1, Neuter = 2 };

/// Raised by LoadFromString when neither the asked language nor the default has a column.
class LocalizationLoadException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ILocalizationManager {
 public:
  virtual ~ILocalizationManager() = default;

  virtual std::string DefaultLang() const = 0;
  virtual const engine::core::Culture& GetCultureInfo() const = 0;
  /// Grouped; with hideZeros at most `decimalDigits` fraction digits and no
  /// trailing zeros ("#,##0.##"), else exactly that many ("N2").
  virtual std::string GetNumberStringFormat(double number, int32_t decimalDigits, bool hideZeros) = 0;
  /// The number rounded to an integer, grouped.
  virtual std::string GetNumberStringFormat(double number) = 0;
  /// Replaces the table with the column of `lang` in the CSV text. Throws
  /// LocalizationLoadException or the CSV reader's errors.
  virtual void LoadFromString(std::string_view lang, std::string_view str) = 0;

  /// The text of the key; else logs an error and returns the fallback, or the key when it is empty.
  virtual std::string Get(std::string_view key, std::string_view fallbackText) const = 0;
  virtual std::string Get(std::string_view key) const = 0;
  /// As Get(key, fallbackText), then composite-formatted ("{0}") with the parameters.
  virtual std::string Get(std::string_view key, std::string_view fallbackText,
                          const std::vector<std::string>& parameters) const = 0;

  virtual std::string GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix) const = 0;
  virtual std::string GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix, std::string_view fallback,
                                             const std::vector<std::string>& parameters) const = 0;
  /// The text of key_suffix, else of key, else a warning and the fallback (or key_suffix).
  virtual std::string GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix,
                                             std::string_view fallBack) const = 0;

  /// "€" for "EUR"; any other code unchanged.
  virtual std::string GetLocalizationCurrency(std::string_view currencyCode) const = 0;
  /// The date of a Unix time stamp (seconds) in the device's local time.
  virtual std::string GetDate(int32_t unixTimeStamp) const = 0;
  /// "MM/dd/yyyy" in en_US, else "dd/MM/yyyy", under the process's current culture.
  virtual std::string GetDate(const engine::core::DateTime& date) const = 0;
  /// A custom date pattern under the current language's culture.
  virtual std::string GetDate(const engine::core::DateTime& date, std::string_view format) const = 0;
  virtual std::string GetHourOfDay(int32_t unixTimeStamp) const = 0;
  /// The hour (0 to 23) followed by the text of "TIMER_HOURS_SYMBOL".
  virtual std::string GetHourOfDay(const engine::core::DateTime& date) const = 0;
  /// The ordinal of the rank by the current language's rule (1st, 1ère, 3., 1ª).
  virtual std::string GetRankPosition(int32_t rank, GrammaticalGender gender) const = 0;
  virtual const std::string& GetLanguage() const = 0;
  virtual void SetVersion(std::string_view version) = 0;
  /// Empties the table; the language and culture stay.
  virtual void ResetTrad() = 0;
  /// Every offered id but the current one, in the game's order.
  virtual std::vector<std::string> OtherLanguages() const = 0;
};

class LocalizationManager final : public ILocalizationManager {
 public:
  using Inject = engine::di::Deps<ILocalizationHelperService, IAvailableGameLanguagesService, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<ILocalizationManager>;

  /// `clocks` gives the device's time zone for the forms that take a Unix time stamp.
  LocalizationManager(std::shared_ptr<ILocalizationHelperService> localizationHelperService,
                      std::shared_ptr<IAvailableGameLanguagesService> availableGameLanguagesService,
                      std::shared_ptr<engine::core::Clocks> clocks);

  std::string DefaultLang() const override;
  const engine::core::Culture& GetCultureInfo() const override { return *currentCultureInfo; }
  std::string GetNumberStringFormat(double number, int32_t decimalDigits, bool hideZeros) override;
  std::string GetNumberStringFormat(double number) override { return GetNumberStringFormat(number, 0, true); }
  void LoadFromString(std::string_view lang, std::string_view str) override;
  std::string Get(std::string_view key, std::string_view fallbackText) const override;
  std::string Get(std::string_view key) const override { return Get(key, ""); }
  std::string Get(std::string_view key, std::string_view fallbackText,
                  const std::vector<std::string>& parameters) const override;
  std::string GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix) const override {
    return GetWithOrWithoutSuffix(key, suffix, "");
  }
  std::string GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix, std::string_view fallback,
                                     const std::vector<std::string>& parameters) const override;
  std::string GetWithOrWithoutSuffix(std::string_view key, std::string_view suffix,
                                     std::string_view fallBack) const override;
  std::string GetLocalizationCurrency(std::string_view currencyCode) const override;
  std::string GetDate(int32_t unixTimeStamp) const override;
  std::string GetDate(const engine::core::DateTime& date) const override;
  std::string GetDate(const engine::core::DateTime& date, std::string_view format) const override;
  std::string GetHourOfDay(int32_t unixTimeStamp) const override;
  std::string GetHourOfDay(const engine::core::DateTime& date) const override;
  std::string GetRankPosition(int32_t rank, GrammaticalGender gender) const override;
  const std::string& GetLanguage() const override { return currentLang; }
  void SetVersion(std::string_view version) override { currentVersion = std::string(version); }
  void ResetTrad() override { trad.clear(); }
  std::vector<std::string> OtherLanguages() const override;

  /// The offered language, or the default for any other id; saves `lang` as asked.
  void SetLanguage(std::string_view lang);
  bool LanguageIsEnglish() const { return currentLang == "en_US"; }

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Table = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

  const std::string* Find(std::string_view key) const;
  engine::core::DateTime LocalTimeOf(int32_t unixTimeStamp) const;

  std::shared_ptr<ILocalizationHelperService> localizationHelperService;
  std::shared_ptr<IAvailableGameLanguagesService> availableGameLanguagesService;
  std::shared_ptr<engine::core::Clocks> clocks_;
  std::string currentLang;
  std::string currentVersion;
  const engine::core::Culture* currentCultureInfo;
  Table trad;
  std::map<int32_t, std::string> hideZerosNumberFormat;
  std::map<int32_t, std::string> doNotHideZerosNumberFormat;
};

}  // namespace Localization
