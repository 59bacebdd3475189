/*
 * Turns finished levels into stored play records, combines them with a per-language curve into
 * statistics, and derives all-time bests and the next mark from those. Data flows one way: the
 * recording and curve controllers feed the statistics controller, which the best and threshold
 * controllers take as their dependency. Results are handed on through read-only reactive
 * properties that start out null, empty or false, so a consumer must cope with that state until
 * the language and the curve file are in. Eligibility stands apart, built on configuration values
 * and the save.
 */
#pragma once
/// The lexical IQ's controllers: the recorded statistics of each finished
/// level (per language, in two preferences), the curve file of the language,
/// the published statistics, the eligibility, the all-time bests and the next
/// threshold. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/state/board_signals.h"
#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/io/asset_loader.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/ingame/burger_menu_neighbours.h"
#include "game/lexical_iq/lexical_iq_values.h"
#include "platform/config/config_values.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/user_save_data.h"
#include "shared/user/user_contracts.h"

namespace Lettora::Scripts::Runtime::LexicalIQ {

using LocalizationReady = Common::IObservable<::Localization::LocalizationInitializedInfo>;
using Languages = ::Localization::IAvailableGameLanguagesService;
using Localisation = ::Localization::ILocalizationManager;

/// The game language of the per-language keys: the current one when offered, else the default.
std::string GameLanguage(const Localisation& localization, const Languages& languages);

/// Records each finished level's play time, list words, bonus words and one
/// more level, into today's record and the cumulative one.
class LexicalIQCurrentUserRecordedValuesHistoryController final : public Common::AbstractController {
 public:
  using History = LexicalIQCurrentUserRecordedValuesHistory;
  using Cumulative = LexicalIQCurrentUserRecordedValuesCumulative;
  using HistoryPtr = std::shared_ptr<History>;
  using CumulativePtr = std::shared_ptr<Cumulative>;
  using Loads = ::Transitions::ILoadGameLevelStream<Levels::LevelConfigData, float>;
  using Ends = ::Transitions::IGameCompletedStream<Levels::LevelConfigData, float>;
  using Moves = Common::IObservable<Proto::UserPlayOccurredInfo>;
  using Inject = engine::di::Deps<LocalizationReady, Localisation, Languages, Loads, Ends, Moves, engine::io::IPreferences,
                                  engine::core::Clocks>;

  LexicalIQCurrentUserRecordedValuesHistoryController(std::shared_ptr<LocalizationReady> localizationReady,
                                                      std::shared_ptr<Localisation> localization, std::shared_ptr<Languages> languages,
                                                      std::shared_ptr<Loads> loads, std::shared_ptr<Ends> ends,
                                                      std::shared_ptr<Moves> moves, std::shared_ptr<engine::io::IPreferences> preferences,
                                                      std::shared_ptr<engine::core::Clocks> clocks);

  /// Null until the language is known.
  const engine::rx::IReadOnlyReactiveProperty<HistoryPtr>& HistoryValue() const { return history; }
  const engine::rx::IReadOnlyReactiveProperty<CumulativePtr>& CumulativeValue() const { return cumulative; }
  // Built from the current language on every call, so a language switch yields another key. The
  // prefix is part of the stored data: changing it would leave existing records unread. For en_US
  // the key is LexicalIQRecordedValuesHistory_en_US.
  std::string HistoryKey() const { return "LexicalIQRecordedValuesHistory_" + GameLanguage(*localization, *languages); }
  std::string CumulativeKey() const { return "LexicalIQRecordedValuesCumulative_" + GameLanguage(*localization, *languages); }

  // startTicks is the moment the level began, not a duration. Play time is stored in seconds with
  // its fraction: levels of 60500 ms and 30000 ms on one day leave d at 90.5.
  void UpdateHistoryOnGameEnded(int32_t validPlays, int32_t bonusWords, int64_t startTicks);
  /// Debug: every record one day older; the cumulative stays.
  void PushHistoryOneDayToThePast();

 protected:
  // The keys need the game language, so stored records are loaded when localisation reports ready,
  // not at construction.
  void InitializeController() override;

 private:
  // Counts and start time of the level in progress. Reloading the same level carries the measure
  // on: 20 s with one word, then 5 s with one more, are recorded as 25.0 s and two words.
  struct Measure {
    int32_t validPlays = 0;
    int32_t bonusWords = 0;
    int64_t startTicks = 0;
  };
  // A record one day old is dropped and today's is kept. Text that cannot be parsed is logged,
  // copied to the key with .bak appended, and replaced by an empty history, so recording can go
  // on.
  HistoryPtr LoadAndCleanLexicalIQHistory();
  // Needs the cleaned history first, because a missing cumulative is rebuilt from it: with 5 s
  // yesterday and 7 s today the rebuilt d is 7.0, not 12.0.
  void LoadLexicalIQCumulative();
  void SaveLexicalIQHistory();
  void SaveLexicalIQCumulative();
  int64_t NowTicks() const;

  std::shared_ptr<LocalizationReady> localizationReady;
  std::shared_ptr<Localisation> localization;
  std::shared_ptr<Languages> languages;
  std::shared_ptr<Loads> loads;
  std::shared_ptr<Ends> ends;
  std::shared_ptr<Moves> moves;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::core::Clocks> clocks;
  engine::rx::ReactiveProperty<HistoryPtr> history{nullptr};
  engine::rx::ReactiveProperty<CumulativePtr> cumulative{nullptr};
  // Type and index together identify a level, since two level types may use the same index. A load
  // that repeats the pair does not start a fresh measure: replaying level 2 straight after
  // finishing it leaves ge unchanged.
  std::optional<std::pair<Common::LevelConfig::LevelType, int32_t>> lastLoaded;
  std::optional<Measure> measure;
};

/// The curve file of the game language, read through the asset loader.
class LexicalIQCurveValueController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Localisation, LocalizationReady, engine::io::IAssetLoader, Languages>;
  LexicalIQCurveValueController(std::shared_ptr<Localisation> localization, std::shared_ptr<LocalizationReady> localizationReady,
                                std::shared_ptr<engine::io::IAssetLoader> assets, std::shared_ptr<Languages> languages);
  // Holds default curves until a file has been read. A file that cannot be loaded is logged, and
  // the statistics then stay unpublished even when levels are finished.
  const engine::rx::IReadOnlyReactiveProperty<LexicalIQCurveValues>& Curves() const { return curves; }
  /// "PlayerProfileCurveReferenceValues/<language>/<language>".
  static std::string CurveAssetKey(const std::string& language);

 protected:
  void InitializeController() override;

 private:
  // Takes the key by value because the caller's frame may be gone when the coroutine resumes. The
  // generation passed in lets a late answer be told from the newest request; inside the body it
  // hides the member of the same name.
  engine::tasks::Task<> Read(std::string key, int64_t generation, engine::tasks::CancellationToken token);

  std::shared_ptr<Localisation> localization;
  std::shared_ptr<LocalizationReady> localizationReady;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<Languages> languages;
  engine::rx::ReactiveProperty<LexicalIQCurveValues> curves{LexicalIQCurveValues{}};
  int64_t generation = 0;
};

/// The published statistics: a value after the curves and sums are in, then
/// one per finished level.
class LexicalIQCurrentIQStatisticsValuesController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<LexicalIQCurrentUserRecordedValuesHistoryController, LexicalIQCurveValueController,
                                  engine::core::Clocks>;
  LexicalIQCurrentIQStatisticsValuesController(std::shared_ptr<LexicalIQCurrentUserRecordedValuesHistoryController> records,
                                               std::shared_ptr<LexicalIQCurveValueController> curves,
                                               std::shared_ptr<engine::core::Clocks> clocks)
      : records(std::move(records)), curves(std::move(curves)), clocks(std::move(clocks)) {}
  // Subscribers receive the current value at once, which may be the empty one, so test Initialized
  // before using any figure.
  const engine::rx::IReadOnlyReactiveProperty<LexicalIQStatisticsValues>& Statistics() const { return statistics; }

 protected:
  void InitializeController() override;

 private:
  // Joins the two pending halves into one value. A finished level changes both the cumulative and
  // today's sums, and publishing each half alone would give followers two values per level, the
  // first mixing new sums with old ones.
  void Pair();

  std::shared_ptr<LexicalIQCurrentUserRecordedValuesHistoryController> records;
  std::shared_ptr<LexicalIQCurveValueController> curves;
  std::shared_ptr<engine::core::Clocks> clocks;
  engine::rx::ReactiveProperty<LexicalIQStatisticsValues> statistics{LexicalIQStatisticsValues{}};
  std::optional<LexicalIQStatisticsValues> pendingCumulative;
  std::optional<LexicalIQStatisticsValues> pendingToday;
  bool cumulativeStarted = false;
};

/// Offered once the player's highest completed level reaches
/// "lexical_iq_availability_min_level", after the configuration values are ready.
class LexicalIQEligibiltyService final : public Common::AbstractController, public InGame::ILexicalIQEligibilityService {
 public:
  using CurrentSave = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  using ConfigReady = Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>;
  using Saves = ::User::ILastUserSaveDataStream<float>;
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, ConfigReady, CurrentSave, Saves>;
  using Interfaces = engine::di::Interfaces<InGame::ILexicalIQEligibilityService>;
  LexicalIQEligibiltyService(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values,
                             std::shared_ptr<ConfigReady> configReady, std::shared_ptr<CurrentSave> currentSave,
                             std::shared_ptr<Saves> saves)
      : values(std::move(values)), configReady(std::move(configReady)), currentSave(std::move(currentSave)), saves(std::move(saves)) {}

  const engine::rx::IReadOnlyReactiveProperty<bool>& IsEligibleProperty() const { return eligible; }
  // False until the configuration values are ready, even if the save already meets the level. With
  // a minimum of 10, a highest completed level of 10 qualifies once they are.
  bool IsEligible() const override;

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values;
  std::shared_ptr<ConfigReady> configReady;
  std::shared_ptr<CurrentSave> currentSave;
  // A save can change in place while currentSave goes on holding the same object and stays silent,
  // so this stream is what brings a new highest level to notice.
  std::shared_ptr<Saves> saves;
  // Emits on change: two saves in a row at a sufficient level are heard as a single true.
  engine::rx::ReactiveProperty<bool> eligible{false};
  bool valuesReady = false;
  engine::rx::Disposable listening;
};

/// The highest value one statistic ever reached, per language, in a float preference.
struct AllTimeBestValue {
  float Value = 0;
  bool Initialized = false;
  bool operator==(const AllTimeBestValue&) const = default;
};

// Follows one statistic and keeps its maximum. The base loads, compares and stores; a subclass
// supplies the preference prefix and picks the figure. Subclasses inherit Inject, so they are
// built from the same five dependencies.
class LexicalIQAllTimeBestBaseController : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<LocalizationReady, Localisation, Languages, engine::io::IPreferences,
                                  LexicalIQCurrentIQStatisticsValuesController>;
  LexicalIQAllTimeBestBaseController(std::shared_ptr<LocalizationReady> localizationReady, std::shared_ptr<Localisation> localization,
                                     std::shared_ptr<Languages> languages, std::shared_ptr<engine::io::IPreferences> preferences,
                                     std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics)
      : localizationReady(std::move(localizationReady)),
        localization(std::move(localization)),
        languages(std::move(languages)),
        preferences(std::move(preferences)),
        statistics(std::move(statistics)) {}
  const engine::rx::IReadOnlyReactiveProperty<AllTimeBestValue>& Best() const { return best; }
  // Calls a pure virtual method, so it must not be reached from this class's constructor or
  // destructor.
  std::string PreferenceKey() const { return std::string(GetBasePlayerPrefKey()) + "_" + GameLanguage(*localization, *languages); }

 protected:
  virtual const char* GetBasePlayerPrefKey() const = 0;
  /// The statistic this best follows, or none for a value it skips.
  virtual std::optional<float> Take(const LexicalIQStatisticsValues& values) const = 0;
  void InitializeController() override;

 private:
  // Raises the best, never lowers it: a stored 120 survives a computed 80, while with nothing
  // stored 80 becomes the best and is written.
  void Consider(float value);

  std::shared_ptr<LocalizationReady> localizationReady;
  std::shared_ptr<Localisation> localization;
  std::shared_ptr<Languages> languages;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics;
  engine::rx::ReactiveProperty<AllTimeBestValue> best{AllTimeBestValue{}};
  engine::rx::Disposable following;
};

// Expression is pasted into the body of Take, so it can use the parameter v and must convert to an
// optional float. A best declared this way also needs its own binding line in the installer.
#define LETTORA_LEXICAL_IQ_BEST(Name, Key, Expression)                                                          \
  class Name final : public LexicalIQAllTimeBestBaseController {                                               \
   public:                                                                                                     \
    using LexicalIQAllTimeBestBaseController::LexicalIQAllTimeBestBaseController;                             \
                                                                                                               \
   protected:                                                                                                  \
    const char* GetBasePlayerPrefKey() const override { return Key; }                                          \
    std::optional<float> Take(const LexicalIQStatisticsValues& v) const override { return Expression; }        \
  };
// Skips values that are not Initialized, so the empty statistics cannot set a first best. The four
// below pass their score through unconditionally, so an empty value reaches them: brain activity
// first stores 0 and then rises to 80.
LETTORA_LEXICAL_IQ_BEST(LexicalIQAllTimeBestLexicalIQController, "LexicalIQAllTimeBestLexicalIQ",
                        v.Initialized ? std::optional<float>(v.LexicalIQ) : std::nullopt)
LETTORA_LEXICAL_IQ_BEST(LexicalIQAllTimeBestBrainActivityController, "LexicalIQAllTimeBestBrainActivity", v.ScoreBrainActivity)
LETTORA_LEXICAL_IQ_BEST(LexicalIQAllTimeBestLexicalAgilityController, "LexicalIQAllTimeBestLexicalAgility", v.ScoreLexicalAgility)
LETTORA_LEXICAL_IQ_BEST(LexicalIQAllTimeBestVocabularyController, "LexicalIQAllTimeBestVocabulary", v.ScoreVocabulary)
LETTORA_LEXICAL_IQ_BEST(LexicalIQAllTimeBestVisualizationController, "LexicalIQAllTimeBestVisualization", v.ScoreVisualization)
#undef LETTORA_LEXICAL_IQ_BEST

struct LexicalIQNextThreshold {
  // LexicalIQ_Threshold_ followed by the mark as a whole number, such as LexicalIQ_Threshold_115
  // for a mark of 115.
  std::string LocalizationKey;
  float Value = 0;
  bool Initialized = false;
  bool operator==(const LexicalIQNextThreshold&) const = default;
};

/// The next of the marks 85, 115, 130, 145, 200 above the current lexical IQ (200 past them all).
class LexicalIQNextThresholdController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<LexicalIQCurrentIQStatisticsValuesController>;
  explicit LexicalIQNextThresholdController(std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics);
  const engine::rx::IReadOnlyReactiveProperty<LexicalIQNextThreshold>& NextThreshold() const { return next; }
  void UpdateNextLexicalThreshold();
  /// The first mark strictly above `lexicalIQ`, else the last.
  static LexicalIQNextThreshold NextThresholdFor(float lexicalIQ);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics;
  engine::rx::ReactiveProperty<LexicalIQNextThreshold> next{LexicalIQNextThreshold{}};
};

/// The popup and the end-of-level block come with their views.
template <class TLevelConfigData, class TLevelResultData>
class LexicalIQInstaller final : public engine::di::Installer {
 public:
  // Binds the concrete controllers; the abstract base of the bests cannot be created and has no
  // line here. Sources come before what reads them: records and curves, then statistics, then the
  // bests and the threshold.
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<LexicalIQCurrentUserRecordedValuesHistoryController>(container);
    B::BindController<LexicalIQCurveValueController>(container);
    B::BindController<LexicalIQCurrentIQStatisticsValuesController>(container);
    B::BindController<LexicalIQAllTimeBestLexicalIQController>(container);
    B::BindController<LexicalIQAllTimeBestBrainActivityController>(container);
    B::BindController<LexicalIQAllTimeBestLexicalAgilityController>(container);
    B::BindController<LexicalIQAllTimeBestVocabularyController>(container);
    B::BindController<LexicalIQAllTimeBestVisualizationController>(container);
    B::BindController<LexicalIQNextThresholdController>(container);
    B::BindController<LexicalIQEligibiltyService>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
