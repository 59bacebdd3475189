#include "tools/content_check/content_check.h"

#include <cstdint>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

#include "board/dictionary/word_normalizer.h"
#include "board/dictionary/words_dictionary_service.h"
#include "engine/core/clocks.h"
#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "platform/config/config_asset_json.h"
#include "platform/config/game_configuration_asset.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/csv_reader.h"
#include "platform/localisation/localization_helper_service_contract.h"
#include "platform/localisation/localization_manager.h"
#include "tools/content_check/level_payload.h"

namespace Velmora::ContentCheck {

namespace {

using nlohmann::json;
namespace Levels = Common::LevelConfig;
using Dictionary = Lettora::Scripts::Runtime::Board::ManualWordsDictionaryService;

constexpr std::string_view kLocalizationKey = "Localization";

/// The languages being checked, all offered, the first being the default.
class CheckedLanguages final : public Localization::IAvailableGameLanguagesService {
 public:
  explicit CheckedLanguages(std::vector<std::string> languages) : languages_(std::move(languages)) {}
  const std::vector<std::string>& AvailableGameLanguages() const override { return languages_; }
  bool IsGameLanguageAvailable(std::string_view language) const override {
    for (const auto& offered : languages_) {
      if (offered == language) return true;
    }
    return false;
  }
  const std::string& DefaultGameLanguage() const override { return languages_.front(); }

 private:
  std::vector<std::string> languages_;
};

/// Saves nothing: the check must not touch the player's preferences.
class NoSavedLanguage final : public Localization::ILocalizationHelperService {
 public:
  std::string GetLanguageFromPlayerPrefOrPhoneSettings() override { return {}; }
  void SaveLanguagePlayerPref(std::string_view) override {}
  int32_t GetLanguageId(std::string_view) const override { return 0; }
  std::string GetLanguageName(int32_t) const override { return {}; }
};

/// A generator that makes no virtual levels: each asset is checked on its own.
class NoVirtualLevels final : public Levels::IVirtualLevelGenerationService {
 public:
  Common::Optional<Levels::VirtualLevelInfo> GetVirtualLevelInfo(int32_t, int32_t) override {
    return Common::Optionals::Empty<Levels::VirtualLevelInfo>();
  }
};

bool IsConfigurationAsset(const json& document) {
  if (!document.is_object()) return false;
  const auto type = document.find("type");
  if (type == document.end() || !type->is_string()) return false;
  const auto& name = type->get_ref<const std::string&>();
  return name == "CommonConfigScriptableObject" || name == "SwitchBetweenConfigScriptableObject" ||
         name == "UnionConfigScriptableObject";
}

class Checker {
 public:
  Checker(std::shared_ptr<engine::io::IAssetLoader> loader, const ContentCheckOptions& options)
      : loader_(std::move(loader)), options_(options) {}

  ContentCheckReport Run() {
    if (options_.languages.empty()) return std::move(report_);
    CheckLocalization();
    for (const std::string& lang : options_.languages) {
      OpenDictionary(lang);
      CheckGameConfiguration(lang);
      CheckDailyConfiguration(lang);
    }
    CheckConfigurationAssets();
    return std::move(report_);
  }

 private:
  void Issue(std::string_view asset, std::string_view lang, std::string reason) {
    report_.issues.push_back({std::string(asset), std::string(lang), std::move(reason)});
  }

  /// The asset's text, or nothing (with an issue) when it cannot be loaded.
  std::optional<std::string> LoadText(const std::string& key, std::string_view lang) {
    auto handle = loader_->LoadAsync(key);
    handle->WaitForCompletion();
    if (!handle->Succeeded()) {
      Issue(key, lang, "cannot be loaded: " + handle->Error());
      return std::nullopt;
    }
    std::string text(handle->Text());
    handle->Release();
    return text;
  }

  std::optional<json> LoadJson(const std::string& key, std::string_view lang) {
    const auto text = LoadText(key, lang);
    if (!text) return std::nullopt;
    try {
      return json::parse(*text);
    } catch (const json::exception& error) {
      Issue(key, lang, std::string("is not JSON: ") + error.what());
      return std::nullopt;
    }
  }

  void CheckLocalization() {
    const std::string key(kLocalizationKey);
    const auto text = LoadText(key, "");
    if (!text) return;
    auto clocks = std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>(),
                                                         std::make_shared<engine::core::FixedTimeZone>());
    for (const std::string& lang : options_.languages) {
      Localization::LocalizationManager manager(std::make_shared<NoSavedLanguage>(),
                                                std::make_shared<CheckedLanguages>(options_.languages), clocks);
      engine::core::ScopedLogCapture log;
      try {
        manager.LoadFromString(lang, *text);
      } catch (const std::exception& error) {
        Issue(key, lang, error.what());
        continue;
      }
      for (const auto& entry : log->Entries()) Issue(key, lang, entry.message);
      if (manager.GetLanguage() != lang) {
        Issue(key, lang, "has no column of its own");
        continue;
      }
      CheckTexts(key, lang, *text);
      report_.checked.push_back(key + " (" + lang + ")");
    }
  }

  void CheckTexts(const std::string& key, const std::string& lang, const std::string& text) {
    Localization::CsvReader reader(text);
    const auto column = static_cast<size_t>(reader.FindHeader(lang));
    const std::vector<engine::core::FormatArg> arguments(10, engine::core::FormatArg("x"));
    auto& present = texts_[lang];
    while (reader.ReadRecord()) {
      const auto& record = reader.Record();
      const std::string& value = record[column];
      if (value.empty()) {
        Issue(key, lang, "the key \"" + record[0] + "\" has no text");
        continue;
      }
      present.insert(record[0]);
      if (value.find_first_of("{}") == std::string::npos) continue;
      try {
        (void)engine::core::FormatComposite(engine::core::Culture::Invariant(), value, arguments);
      } catch (const std::exception& error) {
        Issue(key, lang, "the text of \"" + record[0] + "\" is not a valid format: " + error.what());
      }
    }
  }

  void OpenDictionary(const std::string& lang) {
    dictionary_.reset();
    const std::string key = "Bitwise_Dictionary_" + lang;
    if (!loader_->Has(key)) {
      if (options_.requireDictionaries) {
        Issue(key, lang, "is not packaged, so the level words cannot be looked up");
      } else {
        report_.checked.push_back(key + " not packaged: level words not looked up");
      }
      return;
    }
    auto dictionary = std::make_unique<Dictionary>(loader_);
    engine::core::ScopedLogCapture quiet;
    if (!dictionary->TrySetCurrentLocale(lang)) {
      Issue(key, lang, "cannot be loaded");
      return;
    }
    dictionary_ = std::move(dictionary);
  }

  void CheckWords(const std::string& asset, const std::string& lang, const std::string& levelId,
                  const LevelPayload& payload) {
    const std::string level = "level \"" + levelId + "\"";
    if (payload.words.empty()) Issue(asset, lang, level + " has no words");
    if (payload.treasureAmount < 0) Issue(asset, lang, level + " has a negative treasure amount");
    std::set<std::string> seen;
    for (const std::string& word : payload.words) {
      const auto normal = Lettora::Scripts::Runtime::Board::NormalizeWord(word, lang);
      if (!normal || *normal != word) {
        Issue(asset, lang, level + ": \"" + word + "\" is not in the normal form (upper-case A-Z only)");
        continue;
      }
      if (!seen.insert(word).second) Issue(asset, lang, level + ": \"" + word + "\" is listed twice");
      if (dictionary_ && !dictionary_->HasWordWithCurrentLocale(word, 1, INT32_MAX)) {
        Issue(asset, lang, level + ": \"" + word + "\" is not a word of the " + lang + " dictionary");
      }
    }
  }

  void CheckGameConfiguration(const std::string& lang) {
    const std::string key = "gameConfiguration-" + lang;
    const auto document = LoadJson(key, lang);
    if (!document) return;
    std::shared_ptr<Levels::GameConfiguration<LevelPayload, CategoryPayload>> game;
    try {
      const auto asset = Levels::GameConfigurationScriptableObject<LevelPayload, CategoryPayload>::FromJson(*document);
      game = Levels::BuildGameConfiguration(asset, std::make_shared<NoVirtualLevels>(), lang,
                                            engine::core::DateTime(2026, 1, 1));
    } catch (const std::exception& error) {
      Issue(key, lang, error.what());
      return;
    }
    const auto& present = texts_[lang];
    for (const auto& [id, category] : game->CategoryConfigurations()) {
      if (!present.contains(category->LocalizationKeyName())) {
        Issue(key, lang, "the category \"" + id + "\" has no text \"" + category->LocalizationKeyName() + "\"");
      }
    }
    for (const auto& level : game->LevelConfigurationsList()) {
      CheckWords(key, lang, level->Id(), *level->LevelConfigData());
    }
    report_.checked.push_back(key + ": " + std::to_string(game->LevelConfigurationsList().size()) + " levels, " +
                              std::to_string(game->CategoryConfigurations().size()) + " categories");
  }

  void CheckDailyConfiguration(const std::string& lang) {
    const std::string key = "dailyGameConfiguration-" + lang;
    const auto document = LoadJson(key, lang);
    if (!document) return;
    std::shared_ptr<Levels::DailyGameConfiguration<LevelPayload>> daily;
    try {
      daily = Levels::BuildDailyGameConfiguration(
          Levels::DailyGameConfigurationScriptableObject<LevelPayload>::FromJson(*document), lang);
    } catch (const std::exception& error) {
      Issue(key, lang, error.what());
      return;
    }
    std::map<int32_t, std::string> days;
    for (const auto& [id, level] : daily->LevelsById().Entries()) {
      const auto [at, added] = days.emplace(level->LevelIndex(), id);
      if (!added) Issue(key, lang, "the levels \"" + at->second + "\" and \"" + id + "\" share a day");
      CheckWords(key, lang, id, *level->LevelConfigData());
    }
    report_.checked.push_back(key + ": " + std::to_string(daily->LevelsById().Size()) + " daily levels");
  }

  void CheckConfigurationAssets() {
    std::map<std::string, json, std::less<>> documents;
    for (const std::string& key : options_.jsonAssetKeys) {
      if (key.starts_with("gameConfiguration-") || key.starts_with("dailyGameConfiguration-")) continue;
      engine::core::ScopedLogCapture quiet;
      auto handle = loader_->LoadAsync(key);
      handle->WaitForCompletion();
      if (!handle->Succeeded()) continue;
      json document = json::parse(handle->Text(), nullptr, false);
      handle->Release();
      if (IsConfigurationAsset(document)) documents.emplace(key, std::move(document));
    }
    const Brovik::Config::ConfigDocumentLookup lookup = [&documents](std::string_view key) -> const json* {
      const auto it = documents.find(key);
      return it == documents.end() ? nullptr : &it->second;
    };
    for (const auto& [key, document] : documents) {
      try {
        (void)Brovik::Config::BuildConfigAsset(key, lookup);
        report_.checked.push_back(key + ": configuration asset");
      } catch (const std::exception& error) {
        Issue(key, "", error.what());
      }
    }
  }

  std::shared_ptr<engine::io::IAssetLoader> loader_;
  const ContentCheckOptions& options_;
  ContentCheckReport report_;
  std::map<std::string, std::set<std::string>> texts_;
  std::unique_ptr<Dictionary> dictionary_;
};

}  // namespace

ContentCheckReport CheckPackagedContent(const std::shared_ptr<engine::io::IAssetLoader>& loader,
                                        const ContentCheckOptions& options) {
  return Checker(loader, options).Run();
}

std::string ToString(const ContentIssue& issue) {
  std::string text = "asset " + issue.asset;
  if (!issue.language.empty()) text += " (" + issue.language + ")";
  return text + ": " + issue.reason;
}

}  // namespace Velmora::ContentCheck
