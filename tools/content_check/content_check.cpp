/*
 * Loads the packaged assets, builds the game's own models from them and gathers each fault as an
 * issue in one report, so one bad asset does not hide the faults of the next. The order of the
 * checks matters because they share state. The localisation pass records which texts exist, and
 * the category and code key checks look them up. Classic levels leave their word sets for the
 * daily levels, and both queue levels for grid generation. The summary comes last because it
 * counts the issues and totals left by the rest.
 */
#include "tools/content_check/content_check.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <SDL_image.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>

#include "board/dictionary/word_normalizer.h"
#include "board/dictionary/words_dictionary_service.h"
#include "engine/core/clocks.h"
#include "engine/core/composite_format.h"
#include "engine/core/date_format.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/io/assets.h"
#include "engine/io/json_parse.h"
#include "engine/scene/sprite.h"
#include "meta/quiz/quiz_data.h"
#include "platform/config/config_asset_json.h"
#include "platform/config/game_configuration_asset.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/csv_reader.h"
#include "platform/localisation/localization_helper_service_contract.h"
#include "platform/localisation/localization_manager.h"
#include "tools/content_check/level_generation.h"
#include "tools/content_check/level_payload.h"
#include "tools/content_check/source_scan.h"
#include "tools/level_builder/content_rules.h"

namespace Velmora::ContentCheck {

namespace {

using nlohmann::json;
namespace Levels = Common::LevelConfig;
using Dictionary = Lettora::Scripts::Runtime::Board::ManualWordsDictionaryService;

// Both the asset key of the text table and the name under which missing code keys are reported.
constexpr std::string_view kLocalizationKey = "Localization";

/// The languages being checked, all offered, the first being the default.
class CheckedLanguages final : public ::Localization::IAvailableGameLanguagesService {
 public:
  explicit CheckedLanguages(std::vector<std::string> languages) : languages_(std::move(languages)) {}
  const std::vector<std::string>& AvailableGameLanguages() const override { return languages_; }
  bool IsGameLanguageAvailable(std::string_view language) const override {
    for (const auto& offered : languages_) {
      if (offered == language) return true;
    }
    return false;
  }
  // Needs a list that is not empty; Run returns before building this class when no language is
  // given.
  const std::string& DefaultGameLanguage() const override { return languages_.front(); }

 private:
  std::vector<std::string> languages_;
};

/// Saves nothing: the check must not touch the player's preferences.
class NoSavedLanguage final : public ::Localization::ILocalizationHelperService {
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

// Selects the documents that CheckConfigurationAssets builds; other manifest documents, such as
// sprites, are passed over. The type is tested to be a string first because get_ref throws on a
// value of another kind.
bool IsConfigurationAsset(const json& document) {
  if (!document.is_object()) return false;
  const auto type = document.find("type");
  if (type == document.end() || !type->is_string()) return false;
  const auto& name = type->get_ref<const std::string&>();
  return name == "CommonConfigScriptableObject" || name == "SwitchBetweenConfigScriptableObject" ||
         name == "UnionConfigScriptableObject";
}

// Holds the state of a single run: Run moves the report out, so an instance is used once. The
// options are kept by reference and must outlive it.
class Checker {
 public:
  Checker(std::shared_ptr<engine::io::IAssetLoader> loader, const ContentCheckOptions& options)
      : loader_(std::move(loader)), options_(options) {}

  ContentCheckReport Run() {
    // Without languages not even the checks that ignore the language run, and the report comes
    // back empty.
    if (options_.languages.empty()) return std::move(report_);
    CheckLocalization();
    for (const std::string& lang : options_.languages) {
      // The dictionary comes first because the word checks of both configurations use it. The
      // classic levels must precede the daily ones, which are compared with their word sets.
      OpenDictionary(lang);
      CheckGameConfiguration(lang);
      CheckDailyConfiguration(lang);
      CheckQuizConfiguration(lang, options_.quizzesRequired);
    }
    // Quiz questions of languages beyond the checked ones (the sample's) are checked too.
    for (const std::string& key : options_.jsonAssetKeys) {
      // The key for an empty language serves as the prefix, so whatever follows it in a manifest
      // key is taken as the language.
      const std::string prefix = Quiz::Runtime::QuizConfigurationKey("");
      if (!key.starts_with(prefix)) continue;
      const std::string lang = key.substr(prefix.size());
      // The checked languages had their quiz in the loop above; a second pass would report each
      // fault twice.
      if (std::find(options_.languages.begin(), options_.languages.end(), lang) == options_.languages.end()) {
        CheckQuizConfiguration(lang, options_.otherLanguagesQuizzesRequired);
      }
    }
    CheckSampleContent();
    CheckConfigurationAssets();
    CheckSprites();
    RunGeneration();
    CheckCodeKeys();
    Summarise();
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
    // The text is copied out before the handle is released, so the result does not depend on the
    // handle.
    std::string text(handle->Text());
    handle->Release();
    return text;
  }

  // Nothing comes back both for a failed load and for invalid JSON. An issue has been added in
  // either case, so callers just return.
  std::optional<json> LoadJson(const std::string& key, std::string_view lang) {
    const auto text = LoadText(key, lang);
    if (!text) return std::nullopt;
    try {
      return engine::io::ParseJson(*text);
    } catch (const json::exception& error) {
      Issue(key, lang, std::string("is not JSON: ") + error.what());
      return std::nullopt;
    }
  }

  void CheckLocalization() {
    const std::string key(kLocalizationKey);
    const auto text = LoadText(key, "");
    // If the table does not load, the sets of texts stay empty, and the category names and code
    // keys looked up later are reported as having no text.
    if (!text) return;
    auto clocks = std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>(),
                                                         std::make_shared<engine::core::FixedTimeZone>());
    for (const std::string& lang : options_.languages) {
      ::Localization::LocalizationManager manager(std::make_shared<NoSavedLanguage>(),
                                                std::make_shared<CheckedLanguages>(options_.languages), clocks);
      // The manager's log is captured for this pass, because each entry it writes while loading is
      // turned into an issue below.
      engine::core::ScopedLogCapture log;
      try {
        manager.LoadFromString(lang, *text);
      } catch (const std::exception& error) {
        Issue(key, lang, error.what());
        continue;
      }
      for (const auto& entry : log->Entries()) Issue(key, lang, entry.message);
      // A manager left in a language other than the one asked for shows that the table has no
      // column for it. This must be settled before CheckTexts, which uses the header's position as
      // an index without testing it.
      if (manager.GetLanguage() != lang) {
        Issue(key, lang, "has no column of its own");
        continue;
      }
      CheckTexts(key, lang, *text);
      report_.checked.push_back(key + " (" + lang + ")");
    }
  }

  void CheckTexts(const std::string& key, const std::string& lang, const std::string& text) {
    ::Localization::CsvReader reader(text);
    const auto column = static_cast<size_t>(reader.FindHeader(lang));
    // Ten dummy arguments cover the placeholders {0} to {9}, so a text is tested for its format
    // without knowing what the game passes to it.
    const std::vector<engine::core::FormatArg> arguments(10, engine::core::FormatArg("x"));
    auto& present = texts_[lang];
    while (reader.ReadRecord()) {
      const auto& record = reader.Record();
      const std::string& value = record[column];
      // An empty text is not recorded as present, so a category or a code key that relies on it is
      // reported by those checks as well.
      if (value.empty()) {
        Issue(key, lang, "the key \"" + record[0] + "\" has no text");
        continue;
      }
      present.insert(record[0]);
      // Only a text with a brace can be a faulty format, so the others skip the trial formatting.
      if (value.find_first_of("{}") == std::string::npos) continue;
      try {
        (void)engine::core::FormatComposite(engine::core::Culture::Invariant(), value, arguments);
      } catch (const std::exception& error) {
        Issue(key, lang, "the text of \"" + record[0] + "\" is not a valid format: " + error.what());
      }
    }
  }

  void OpenDictionary(const std::string& lang) {
    // Dropped before anything can fail, so the words of this language are not looked up in the
    // dictionary of the previous one.
    dictionary_.reset();
    const std::string key = "Bitwise_Dictionary_" + lang;
    if (!loader_->Has(key)) {
      // A missing dictionary is a fault only when the options demand it; otherwise the report
      // lists the skipped lookup, so that a run without faults does not hide it.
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
    // Stored only once its locale is loaded; on the earlier returns it stays null, and CheckWords
    // then leaves out the lookup.
    dictionary_ = std::move(dictionary);
  }

  /// The level's faults; queues it for the generator (every n-th level of the asset) when its words can be placed.
  void CheckWords(const std::string& asset, const std::string& lang, const std::string& levelId,
                  const LevelPayload& payload, bool tutorial, int32_t position) {
    const std::string level = "level \"" + levelId + "\"";
    // Separates faults that keep a level from the generator from those that are only reported. No
    // words, too many words, tutorial coins and words not in normal form clear it; a wrong length,
    // a repeated word or a word missing from the dictionary does not.
    bool placeable = true;
    const auto count = static_cast<int32_t>(payload.words.size());
    if (payload.words.empty()) {
      Issue(asset, lang, level + " has no words");
      placeable = false;
    } else if (count > Content::kMaxWordsPerLevel) {
      Issue(asset, lang, level + " has " + std::to_string(count) + " words; the generator's constraint tables hold " +
                             std::to_string(Content::kMaxWordsPerLevel) + " at most");
      placeable = false;
    }
    if (payload.treasureAmount < 0) Issue(asset, lang, level + " has a negative treasure amount");
    if (tutorial && payload.treasureAmount > 0) {
      Issue(asset, lang, level + " is the tutorial level and has " + std::to_string(payload.treasureAmount) +
                             " coins; the tutorial grid cannot hold coins");
      placeable = false;
    }
    std::set<std::string> seen;
    for (const std::string& word : payload.words) {
      const auto normal = Lettora::Scripts::Runtime::Board::NormalizeWord(word, lang);
      // The word must already equal its normal form, so a lower-case word is a fault even where
      // normalising would repair it.
      if (!normal || *normal != word || word.empty()) {
        Issue(asset, lang, level + ": \"" + word + "\" is not in the normal form (upper-case A-Z only)");
        placeable = false;
        // The remaining tests are skipped, since the byte length taken below equals the number of
        // letters only for plain A-Z words.
        continue;
      }
      const auto length = static_cast<int32_t>(word.size());
      if (length < Content::kMinWordLength || length > Content::kMaxWordLength) {
        Issue(asset, lang, level + ": \"" + word + "\" has " + std::to_string(length) + " letters; a level word has " +
                               std::to_string(Content::kMinWordLength) + " to " +
                               std::to_string(Content::kMaxWordLength) + " (the board's maxSelectedLetterCount + 1)");
      }
      // The set refuses the second copy, so a word listed three times is reported twice.
      if (!seen.insert(word).second) Issue(asset, lang, level + ": \"" + word + "\" is listed twice");
      if (dictionary_ && !dictionary_->HasWordWithCurrentLocale(word, 1, INT32_MAX)) {
        Issue(asset, lang, level + ": \"" + word + "\" is not a word of the " + lang + " dictionary");
      }
    }
    const int32_t stride = options_.generationStride;
    // Positions count from 0: with a stride of 5 the levels at 0, 5 and 10 are queued and the one
    // at 12 is not. The tutorial level is queued at any positive stride, and a stride of 0 or less
    // queues nothing.
    if (placeable && stride > 0 && (position % stride == 0 || tutorial)) {
      generation_.push_back({asset, lang, levelId, payload.words, payload.treasureAmount, tutorial});
    }
  }

  void CheckGameConfiguration(const std::string& lang) {
    const std::string key = "gameConfiguration-" + lang;
    const auto document = LoadJson(key, lang);
    if (!document) return;
    std::shared_ptr<Levels::GameConfiguration<LevelPayload, CategoryPayload>> game;
    try {
      const auto asset = Levels::GameConfigurationScriptableObject<LevelPayload, CategoryPayload>::FromJson(*document);
      // A fixed date, not today's, keeps the result from changing with the day of the run.
      game = Levels::BuildGameConfiguration(asset, std::make_shared<NoVirtualLevels>(), lang,
                                            engine::core::DateTime(2026, 1, 1));
    } catch (const std::exception& error) {
      Issue(key, lang, error.what());
      return;
    }
    // Holds just the keys with a text that is not empty, as left by CheckLocalization for this
    // language.
    const auto& present = texts_[lang];
    for (const auto& [id, category] : game->CategoryConfigurations()) {
      if (!present.contains(category->LocalizationKeyName())) {
        Issue(key, lang, "the category \"" + id + "\" has no text \"" + category->LocalizationKeyName() + "\"");
      }
    }
    auto& sets = classicWordSets_[lang];
    for (const auto& level : game->LevelConfigurationsList()) {
      const auto& payload = *level->LevelConfigData();
      // The level with index 1 is the tutorial. Indexes start at 1 and positions at 0, hence the
      // subtraction.
      CheckWords(key, lang, level->Id(), payload, level->LevelIndex() == 1, level->LevelIndex() - 1);
      // A set ignores the order of the words, so two levels with the same words share a key;
      // emplace keeps the id of the first.
      sets.emplace(std::set<std::string>(payload.words.begin(), payload.words.end()), level->Id());
    }
    counts_[lang].classic = game->LevelConfigurationsList().size();
    counts_[lang].categories = game->CategoryConfigurations().size();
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
    std::map<int64_t, std::string> days;  // day number -> level id
    std::map<int64_t, std::map<std::string, std::string>> weeks;  // Monday's day number -> theme -> level id
    const auto& classicSets = classicWordSets_[lang];
    int32_t position = 0;
    for (const auto& [id, level] : daily->LevelsById().Entries()) {
      // Whole days since the start of the calendar; the time of day falls away, so two levels at
      // different hours of one date still collide.
      const int64_t day = level->Date().Ticks() / engine::core::kTicksPerDay;
      const auto [at, added] = days.emplace(day, id);
      if (!added) Issue(key, lang, "the levels \"" + at->second + "\" and \"" + id + "\" share a day");
      const auto& payload = *level->LevelConfigData();
      // The position follows the order of the entries and decides which daily levels the stride
      // selects; no daily level counts as a tutorial.
      CheckWords(key, lang, id, payload, false, position++);
      // DayOfWeek counts from Sunday as 0, so the days back to Monday are (day + 6) % 7: Monday 1
      // gives 0, Wednesday 3 gives 2 and Sunday 0 gives 6. Sunday thus closes the week that began
      // six days earlier.
      const int64_t monday = day - (static_cast<int64_t>(level->Date().DayOfWeek()) + 6) % 7;
      // Themes are kept per week, so a theme may return the week after; within a week the later
      // level is reported with the id of the first.
      const auto [same, fresh] = weeks[monday].emplace(payload.theme, id);
      if (!fresh) {
        Issue(key, lang, "level \"" + id + "\" has the theme \"" + payload.theme + "\" of \"" + same->second +
                             "\", in the same week");
      }
      // Compared as sets, so the same words in another order still count as a copy of the classic
      // level.
      const auto classic = classicSets.find(std::set<std::string>(payload.words.begin(), payload.words.end()));
      if (classic != classicSets.end()) {
        Issue(key, lang, "level \"" + id + "\" has the words of the classic level \"" + classic->second + "\"");
      }
    }
    CheckCalendar(key, lang, days);
    counts_[lang].daily = daily->LevelsById().Size();
    report_.checked.push_back(key + ": " + std::to_string(daily->LevelsById().Size()) + " daily levels");
  }

  /// The sample game's levels ("sample/gameConfiguration-<lang>") and daily
  /// levels, once the manifests hold any: every one of its languages has
  /// both, the models build, at least as many levels as its loop of levels
  /// restarts from, and a daily calendar with no shared day and no gap.
  void CheckSampleContent() {
    constexpr std::string_view kGame = "sample/gameConfiguration-";
    constexpr std::string_view kDaily = "sample/dailyGameConfiguration-";
    constexpr size_t kSampleMinimumLevels = 4;
    const auto& keys = options_.jsonAssetKeys;
    // With no sample key in the manifests there is nothing to hold to these rules, so the whole
    // check is left out.
    const bool any = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return key.starts_with("sample/"); });
    if (!any) return;
    // A fixed list, independent of the languages in the options, so the sample is checked in full
    // even when a run covers fewer languages.
    for (const char* lang : {"en_US", "fr_FR", "de_DE", "it_IT", "pt_BR", "es_ES"}) {
      const std::string gameKey = std::string(kGame) + lang;
      const std::string dailyKey = std::string(kDaily) + lang;
      for (const std::string& key : {gameKey, dailyKey}) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) Issue(key, lang, "is missing: the sample game ships it");
      }
      // Loaded only when the manifests list it; the loop above has already reported a missing key,
      // and loading it would add a second issue for the same cause.
      if (const auto document = std::find(keys.begin(), keys.end(), gameKey) != keys.end() ? LoadJson(gameKey, lang) : std::nullopt) {
        try {
          // Only the model is built and its levels counted; the word checks and the grid
          // generation are not applied to the sample's levels.
          const auto game = Levels::BuildGameConfiguration(
              Levels::GameConfigurationScriptableObject<SampleLevelPayload, CategoryPayload>::FromJson(*document),
              std::make_shared<NoVirtualLevels>(), lang, engine::core::DateTime(2026, 1, 1));
          const size_t count = game->LevelConfigurationsList().size();
          if (count < kSampleMinimumLevels) {
            Issue(gameKey, lang, "has " + std::to_string(count) + " levels; the sample's loop of levels restarts at level " +
                                     std::to_string(kSampleMinimumLevels));
          }
          report_.checked.push_back(gameKey + ": " + std::to_string(count) + " levels, " +
                                    std::to_string(game->CategoryConfigurations().size()) + " categories");
        } catch (const std::exception& error) {
          Issue(gameKey, lang, error.what());
        }
      }
      if (const auto document = std::find(keys.begin(), keys.end(), dailyKey) != keys.end() ? LoadJson(dailyKey, lang) : std::nullopt) {
        try {
          const auto daily = Levels::BuildDailyGameConfiguration(
              Levels::DailyGameConfigurationScriptableObject<SampleLevelPayload>::FromJson(*document), lang);
          std::map<int64_t, std::string> days;
          for (const auto& [id, level] : daily->LevelsById().Entries()) {
            const auto [at, added] = days.emplace(level->Date().Ticks() / engine::core::kTicksPerDay, id);
            if (!added) Issue(dailyKey, lang, "the levels \"" + at->second + "\" and \"" + id + "\" share a day");
          }
          if (days.empty()) Issue(dailyKey, lang, "has no daily level");
          // An empty calendar needs the end iterator here, because stepping past the end of an
          // empty map is undefined. The loop then does not run, and the issue above is the only
          // one.
          for (auto it = days.begin(), next = days.empty() ? days.end() : std::next(it); next != days.end(); it = next++) {
            if (next->first - it->first > 1) {
              Issue(dailyKey, lang, "the daily calendar has no level from " + DayText(it->first + 1) + " to " +
                                        DayText(next->first - 1));
            }
          }
          report_.checked.push_back(dailyKey + ": " + std::to_string(daily->LevelsById().Size()) + " daily levels");
        } catch (const std::exception& error) {
          Issue(dailyKey, lang, error.what());
        }
      }
    }
  }

  // The count required differs by caller: one number for the checked languages and another for
  // those found only in the manifests.
  void CheckQuizConfiguration(const std::string& lang, int32_t quizzesRequired) {
    const std::string key = Quiz::Runtime::QuizConfigurationKey(lang);
    const auto document = LoadJson(key, lang);
    if (!document) return;
    Quiz::Runtime::QuizConfiguration quiz;
    try {
      quiz = Quiz::Runtime::QuizConfiguration::FromJson(*document);
    } catch (const std::exception& error) {
      Issue(key, lang, error.what());
      return;
    }
    std::map<int32_t, std::string> numbers;  // question number -> id
    std::set<std::string> ids;
    for (const auto& entry : quiz.QuizEntries) {
      const std::string question = "question " + std::to_string(entry.Index) + " (\"" + entry.Id + "\") ";
      for (const std::string& fault : Quiz::Runtime::EntryFaults(entry)) Issue(key, lang, question + fault);
      if (entry.Index < 1) Issue(key, lang, question + "has a number below 1");
      // The first question keeps the number, so a duplicate is reported with the id of the
      // question it collides with.
      if (const auto [at, added] = numbers.emplace(entry.Index, entry.Id); !added) {
        Issue(key, lang, question + "has the number of \"" + at->second + "\"");
      }
      if (!ids.insert(entry.Id).second) Issue(key, lang, question + "has the id of an earlier question");
      // Each answer is tried in the question's text on its own, its parts being the format
      // arguments, so one answer with too few parts is reported while the others pass.
      for (const std::string& answer : entry.Answers) {
        std::vector<engine::core::FormatArg> parts;
        for (std::string& part : Quiz::Runtime::AnswerParts(answer)) parts.emplace_back(std::move(part));
        try {
          (void)engine::core::FormatComposite(engine::core::Culture::Invariant(), entry.Question, parts);
        } catch (const std::exception& error) {
          Issue(key, lang, question + "cannot be filled with \"" + answer + "\": " + error.what());
        }
      }
    }
    // A quiz is a run of consecutive numbers from 1: a gap leaves a quiz short.
    const auto count = static_cast<int32_t>(quiz.QuizEntries.size());
    // The expected range comes from the number of entries: questions 1, 2 and 4 make three, so 3
    // is reported missing. A duplicate also leaves a hole, as 1, 2 and 2 lack 3.
    for (int32_t number = 1; number <= count; ++number) {
      if (!numbers.contains(number)) Issue(key, lang, "has no question " + std::to_string(number));
    }
    const int32_t perQuiz = options_.quizQuestionCount;
    // Three quizzes of 10 need 30 questions, so 25 are reported as too few.
    if (count < perQuiz * quizzesRequired) {
      Issue(key, lang, "has " + std::to_string(count) + " questions; " + std::to_string(quizzesRequired) +
                           " quizzes of " + std::to_string(perQuiz) + " need " + std::to_string(perQuiz * quizzesRequired));
    }
    report_.checked.push_back(key + ": " + std::to_string(count) + " questions, " +
                              std::to_string(perQuiz > 0 ? count / perQuiz : 0) + " quizzes of " +
                              std::to_string(perQuiz));
  }

  // The inverse of dividing the ticks by the ticks of a day, used to show gaps as dates in the
  // messages.
  static std::string DayText(int64_t day) {
    const engine::core::DateTime date(day * engine::core::kTicksPerDay);
    return engine::core::FormatDateTime(date, "yyyy-MM-dd", engine::core::Culture::Invariant());
  }

  void CheckCalendar(const std::string& key, const std::string& lang, const std::map<int64_t, std::string>& days) {
    // Returning here matters for the code below, which takes the first and the last entry and the
    // one after the first.
    if (days.empty()) {
      Issue(key, lang, "has no daily level");
      return;
    }
    // The map is sorted by day, so comparing neighbours finds each gap. Day numbers 10 and 13
    // differ by 3, and the message names 11 to 12 as the days without a level.
    for (auto it = days.begin(), next = std::next(it); next != days.end(); it = next++) {
      if (next->first - it->first > 1) {
        Issue(key, lang, "the daily calendar has no level from " + DayText(it->first + 1) + " to " +
                             DayText(next->first - 1) + " (between \"" + it->second + "\" and \"" + next->second +
                             "\")");
      }
    }
    // An empty or unreadable date gives no bound, and the test that would use it is skipped.
    const auto required = [](const std::string& text) -> std::optional<int64_t> {
      if (text.empty()) return std::nullopt;
      const auto date = engine::core::TryParseDateTimeExact(text, "yyyy-MM-dd", engine::core::Culture::Invariant());
      if (!date) return std::nullopt;
      return date->Ticks() / engine::core::kTicksPerDay;
    };
    // The calendar may start earlier than required but not later; the first key of the map is its
    // earliest day.
    if (const auto from = required(options_.requiredDailyFrom); from && days.begin()->first > *from) {
      Issue(key, lang, "the daily calendar starts on " + DayText(days.begin()->first) + ", after " +
                           options_.requiredDailyFrom);
    }
    if (const auto to = required(options_.requiredDailyTo); to && days.rbegin()->first < *to) {
      Issue(key, lang, "the daily calendar ends on " + DayText(days.rbegin()->first) + ", before " +
                           options_.requiredDailyTo);
    }
  }

  void RunGeneration() {
    // A run without generation is noted in the report, so the absence of generator faults is not
    // mistaken for a pass.
    if (options_.generationStride <= 0) {
      report_.notes.push_back("grid generation: not run");
      return;
    }
    const auto started = std::chrono::steady_clock::now();
    // Result i belongs to queued level i; the loops below rely on that to name the asset and the
    // language.
    const auto results = GenerateLevels(generation_, options_.generationThreads);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Indexes are sorted in place of the results, which keeps results and queued levels matched.
    std::vector<size_t> order;
    for (size_t i = 0; i < results.size(); ++i) {
      order.push_back(i);
      const GenerationCase& level = generation_[i];
      const GenerationResult& result = results[i];
      // An error text means the generator refused the input; without one, a level that was not
      // generated has used up its attempts.
      if (!result.error.empty()) {
        Issue(level.asset, level.language, "level \"" + level.levelId + "\" is refused by the generator: " + result.error);
      } else if (!result.generated) {
        Issue(level.asset, level.language,
              "level \"" + level.levelId + "\" does not generate within " + std::to_string(kMaxGenerationAttempts) +
                  " attempts");
      }
      ++counts_[level.language].generated;
    }
    // Zero threads in the options stands for the pool's default, so the note shows that number
    // instead of 0.
    const size_t threads = options_.generationThreads ? options_.generationThreads
                                                      : engine::core::ThreadPool::DefaultThreadCount();
    char line[256];
    // The text built for the stride is a temporary that lives until the end of this call, so its
    // pointer is valid for the formatting. A line longer than the buffer is cut off, not overrun.
    std::snprintf(line, sizeof line, "grid generation: %zu levels (%s) in %.1f s on %zu threads", results.size(),
                  options_.generationStride == 1 ? "every level"
                                                 : ("every " + std::to_string(options_.generationStride) +
                                                    "th level and each tutorial level").c_str(),
                  seconds, threads);
    report_.notes.emplace_back(line);
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return results[a].milliseconds > results[b].milliseconds; });
    // Limited by the number of results as well, since fewer levels may have been run than the
    // options ask to show.
    for (size_t n = 0; n < std::min(order.size(), options_.slowestShown); ++n) {
      const GenerationCase& level = generation_[order[n]];
      const GenerationResult& result = results[order[n]];
      std::snprintf(line, sizeof line, "  slowest: %s (%s), %zu words: %.1f ms, %d attempt(s), grid %d x %d",
                    level.levelId.c_str(), level.asset.c_str(), level.words.size(), result.milliseconds,
                    result.attempts, result.gridSize, result.gridSize);
      report_.notes.emplace_back(line);
    }
    // Starting at 0 lets an empty run report 0 attempts.
    int32_t mostAttempts = 0;
    for (const auto& result : results) mostAttempts = std::max(mostAttempts, result.attempts);
    report_.notes.push_back("  most attempts for one level: " + std::to_string(mostAttempts));
  }

  void CheckCodeKeys() {
    if (options_.sourceRoot.empty()) return;
    const SourceScan& scan = Scan();
    const std::string table(kLocalizationKey);
    std::set<std::string> localisationKeys;
    // Each place that reads a key is reported, while the set counts distinct keys. A key read in
    // three places and missing in two languages gives six issues but counts as one key.
    for (const KeyUse& use : scan.localisationKeys) {
      localisationKeys.insert(use.key);
      for (const std::string& lang : options_.languages) {
        if (!texts_[lang].contains(use.key)) {
          Issue(table, lang, "the key \"" + use.key + "\" read at " + use.file + ":" + std::to_string(use.line) +
                                 " has no text");
        }
      }
    }
    report_.checked.push_back("code: " + std::to_string(localisationKeys.size()) +
                              " localisation key(s) read with a literal key, each looked up in every language");
    // In this list and the next the key field holds source text, the capture list or the
    // condition, which the message quotes.
    for (const KeyUse& use : scan.awaitedValueCaptures) {
      Issue(use.file, "", "line " + std::to_string(use.line) + ": the lambda [" + use.key +
                              "] inside a co_await expression captures by value (this compiler destroys the "
                              "closure twice); capture by reference or name a local before the co_await");
    }
    for (const KeyUse& use : scan.awaitsInConditions) {
      Issue(use.file, "", "line " + std::to_string(use.line) + ": a co_await in the condition (" + use.key +
                              ") (this compiler frees the awaited task while it runs); name the result first");
    }
    std::set<std::string> configurationKeys;
    for (const KeyUse& use : scan.configurationKeys) configurationKeys.insert(use.key);
    // Without a built-in table there is nothing to compare with, so the keys are counted in a note
    // and not reported as missing.
    if (scan.builtInTableFiles.empty()) {
      report_.notes.push_back("configuration keys: " + std::to_string(configurationKeys.size()) +
                              " read by the code; not checked, no built-in configuration table yet (a class "
                              "deriving from IDefaultConfigValuesInitializationService outside platform/config)");
      return;
    }
    for (const KeyUse& use : scan.configurationKeys) {
      if (!scan.builtInTableKeys.contains(use.key)) {
        // The fault is filed under the first table file, where a key could be added; the message
        // names the place that reads it.
        Issue(scan.builtInTableFiles.front(), "", "the configuration key \"" + use.key + "\" read at " + use.file +
                                                       ":" + std::to_string(use.line) + " is not in the built-in table");
      }
    }
    report_.checked.push_back("code: " + std::to_string(configurationKeys.size()) +
                              " configuration key(s) read by the code, each found in the built-in table");
  }

  /// Every sprite document builds and its picture reads in the shape it declares (a picture of
  /// another shape would be drawn stretched); every picture the code names is one of them.
  void CheckSprites() {
    std::set<std::string> sprites;
    size_t pictures = 0;
    for (const std::string& key : options_.jsonAssetKeys) {
      json document;
      {
        // Covers only the loading. A key that does not load is passed over here without an issue,
        // as this pass goes through all JSON keys and not just sprites.
        engine::core::ScopedLogCapture quiet;
        auto handle = loader_->LoadAsync(key);
        handle->WaitForCompletion();
        if (!handle->Succeeded()) continue;
        document = engine::io::ParseJsonOrDiscarded(handle->Text());
        handle->Release();
      }
      // Text that does not parse fails the object test and is skipped like any other document that
      // is no sprite.
      if (!document.is_object() || !(document.contains("sprite") || document.contains("atlas"))) continue;
      // A catalog for each document, so that each one must build by itself.
      engine::scene::SpriteCatalog catalog;
      engine::scene::SpriteRef sprite;
      engine::scene::SpriteAtlasRef atlas;
      const engine::io::IoStatus built = catalog.AddFromDocument(key, document, &sprite, &atlas);
      if (!built) {
        Issue(key, "", "is not a sprite document: " + built.Error().message);
        continue;
      }
      // Recorded before the picture is examined, so a sprite with a faulty picture is not also
      // reported as unknown where the code names it.
      sprites.insert(key);
      // An atlas document may give no single sprite to compare, and without asset folders there is
      // no file to open; such documents count as sprites but not as pictures.
      if (!sprite || options_.assetFolders.empty()) continue;
      if (!CheckPicture(key, *sprite)) continue;
      ++pictures;
    }
    report_.checked.push_back("sprites: " + std::to_string(sprites.size()) + " sprite document(s), " +
                              std::to_string(pictures) + " picture(s) read in their declared shape");
    if (options_.sourceRoot.empty()) return;
    const SourceScan& scan = Scan();
    std::set<std::string> named;
    for (const KeyUse& use : scan.spriteKeys) {
      named.insert(use.key);
      if (!sprites.contains(use.key)) {
        Issue(use.key, "", "the picture named at " + use.file + ":" + std::to_string(use.line) +
                               " is not a sprite document of the manifests");
      }
    }
    report_.checked.push_back("code: " + std::to_string(named.size()) + " picture key(s) named, each a sprite document");
  }

  bool CheckPicture(const std::string& key, const engine::scene::Sprite& sprite) {
    const std::filesystem::path relative(sprite.texture);
    // The path is normalised before the test, so "a/../../b.png" becomes "../b.png" and is refused
    // as leading out of the folder.
    if (sprite.texture.empty() || relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) {
      Issue(key, "", "its texture \"" + sprite.texture + "\" is not a path inside the asset folder");
      return false;
    }
    std::filesystem::path file;
    // The folders are tried in the order given and the first one holding the file wins.
    for (const auto& folder : options_.assetFolders) {
      if (std::filesystem::is_regular_file(folder / relative)) {
        file = folder / relative;
        break;
      }
    }
    if (file.empty()) {
      Issue(key, "", "its texture \"" + sprite.texture + "\" is missing");
      return false;
    }
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
      Issue(key, "", "its texture \"" + sprite.texture + "\" does not read: " + IMG_GetError());
      return false;
    }
    // The size is copied out first because the surface is freed on the next line.
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    // A vector picture is drawn at any size, but at its own proportions: another shape would stretch it.
    const bool whole = sprite.textureRect.width <= 0 || sprite.textureRect.height <= 0;
    // Width over height, with 0 for a missing height, so that no division by zero takes place.
    const float declared = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 0;
    const float drawn = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0;
    // The two ratios may differ by 1 percent of the larger. For a sprite of 200 x 100 the limit is
    // 0.02: a picture of 400 x 201 is 0.01 off and passes, one of 400 x 210 is 0.095 off and is
    // reported. A sprite cut from part of a texture is not compared, as the picture's shape says
    // nothing about it.
    if (whole && std::abs(declared - drawn) > 0.01f * std::max(declared, drawn)) {
      Issue(key, "", "its texture \"" + sprite.texture + "\" is " + std::to_string(width) + " x " +
                         std::to_string(height) + ", not of the shape the sprite declares (" +
                         std::to_string(static_cast<int>(sprite.size.x)) + " x " +
                         std::to_string(static_cast<int>(sprite.size.y)) + ")");
      return false;
    }
    return true;
  }

  void Summarise() {
    for (const std::string& lang : options_.languages) {
      size_t faults = 0;
      // Only issues filed under this language are counted; those with an empty language, such as
      // sprite and code faults, appear in the issue list but in no summary line.
      for (const auto& issue : report_.issues) faults += issue.language == lang ? 1 : 0;
      const Counts& counts = counts_[lang];
      report_.summary.push_back(lang + ": " + std::to_string(counts.classic) + " levels in " +
                                std::to_string(counts.categories) + " categories, " + std::to_string(counts.daily) +
                                " daily levels, " + std::to_string(counts.generated) + " generated, " +
                                std::to_string(faults) + " fault(s)");
    }
  }

  // Works in two passes: all documents are collected before the first is built, because building
  // one may look up others by key, in whatever order the manifests list them.
  void CheckConfigurationAssets() {
    std::map<std::string, json, std::less<>> documents;
    for (const std::string& key : options_.jsonAssetKeys) {
      // These two families have been read by their own checks; the rest is sorted out by the type
      // test below.
      if (key.starts_with("gameConfiguration-") || key.starts_with("dailyGameConfiguration-")) continue;
      engine::core::ScopedLogCapture quiet;
      auto handle = loader_->LoadAsync(key);
      handle->WaitForCompletion();
      if (!handle->Succeeded()) continue;
      json document = engine::io::ParseJsonOrDiscarded(handle->Text());
      handle->Release();
      if (IsConfigurationAsset(document)) documents.emplace(key, std::move(document));
    }
    // The pointers lead into the map above, which is no longer changed once building starts; an
    // unknown key gives null. The map's transparent comparison lets it search by string_view.
    const Brovik::Config::ConfigDocumentLookup lookup = [&documents](std::string_view key) -> const json* {
      const auto it = documents.find(key);
      return it == documents.end() ? nullptr : &it->second;
    };
    for (const auto& [key, document] : documents) {
      // Caught for each asset separately, so one that does not build is reported and the next is
      // still tried.
      try {
        (void)Brovik::Config::BuildConfigAsset(key, lookup);
        report_.checked.push_back(key + ": configuration asset");
      } catch (const std::exception& error) {
        Issue(key, "", error.what());
      }
    }
  }

  /// The code's scan, made once for the checks that read it.
  const SourceScan& Scan() {
    if (!scan_) scan_ = ScanSources(options_.sourceRoot);
    return *scan_;
  }

  std::shared_ptr<engine::io::IAssetLoader> loader_;
  // A reference, not a copy: the caller's options must stay alive for the whole run.
  const ContentCheckOptions& options_;
  // Filled on the first request, so a run without a source root does no scan.
  std::optional<SourceScan> scan_;
  ContentCheckReport report_;
  // By language, the keys whose text is not empty; filled by CheckTexts and read by the category
  // and code key checks.
  std::map<std::string, std::set<std::string>> texts_;
  // The dictionary of the language being checked, or null when it is not packaged or did not load.
  std::unique_ptr<Dictionary> dictionary_;
  // Levels queued by CheckWords for all languages, then generated together by RunGeneration.
  std::vector<GenerationCase> generation_;
  /// Per language: the word sets of the classic levels, to tell daily levels apart.
  std::map<std::string, std::map<std::set<std::string>, std::string>> classicWordSets_;
  struct Counts {
    size_t classic = 0, categories = 0, daily = 0, generated = 0;
  };
  // Totals by language for the summary; a language whose assets failed to load simply shows zeros.
  std::map<std::string, Counts> counts_;
};

}  // namespace

ContentCheckReport CheckPackagedContent(const std::shared_ptr<engine::io::IAssetLoader>& loader,
                                        const ContentCheckOptions& options) {
  // The checker lasts only for this statement, so the options need to live no longer than the
  // call.
  return Checker(loader, options).Run();
}

// The language part is left out when empty: an issue reads "asset KEY (fr_FR): reason" or "asset
// KEY: reason".
std::string ToString(const ContentIssue& issue) {
  std::string text = "asset " + issue.asset;
  if (!issue.language.empty()) text += " (" + issue.language + ")";
  return text + ": " + issue.reason;
}

}  // namespace Velmora::ContentCheck
