#pragma once
/// The quiz save of both games: which quizzes were started, won or skipped
/// and which were paid for, one record per quiz number sorted by number,
/// kept in "quizSaveData-<language>.json" (the language of the loaded game
/// configuration) in the persistent data folder, as compact JSON such as
/// {"Entries":[{"QuizIndex":1,"State":1,"Paid":true}]}.
///
/// Empty until the quiz library announces the questions of the language;
/// then the file's content. A missing file is an empty save; one that cannot
/// be read or parsed is kept aside as "<file>.bak" with one log line and the
/// save starts empty. Then, when the game's table names a legacy progression
/// preference, its value v gives records 0 to v (SkippedOrNotFinished) and
/// the preference is deleted. Every start, end and payment replaces its
/// quiz's record (a Rewarded one stays when the table says so), then the
/// records are sorted, CurrentSave notified and the file written atomically,
/// all inside the signal's call. An end with a quiz number below 0 (a button
/// pressed while no quiz runs) is logged and not saved. File errors are
/// logged, never thrown. Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/result/argument_errors.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_services.h"
#include "meta/quiz/quiz_tables.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localization_manager.h"
#include "shared/saves/config_paths.h"

namespace Quiz::Runtime {

/// What the two games' save controllers share; the game's controller below adds its end status and configuration.
class QuizSaveStore : public Common::AbstractController, public IQuizSaveController, public ICurrentQuizSaveController {
 public:
  /// The language of the loaded game configuration ("" when none).
  using ConfigurationLanguage = std::function<std::string()>;

  QuizSaveStore(std::shared_ptr<Common::IObservable<QuizPaid>> quizPaidStream,
                std::shared_ptr<Common::IObservable<QuizStarted>> quizStartedStream,
                std::shared_ptr<Common::IObservable<QuizInitializedInfo>> quizInitializedStream,
                std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<::User::ConfigPaths> configPaths,
                std::shared_ptr<engine::io::IPreferences> preferences,
                std::shared_ptr<::Localization::ILocalizationManager> localizationManager, std::shared_ptr<const QuizTable> table,
                ConfigurationLanguage configurationLanguage);

  /// Writes the save to the current language's file; a failure is logged.
  void Save(const QuizSave& save) override;
  /// The current language's file; empty when missing, damaged (kept aside, logged) or of no language.
  QuizSave Load() override;
  /// Every change is notified, even to the same content.
  const engine::rx::IReadOnlyReactiveProperty<QuizSave>& CurrentSave() const override { return currentSave; }

  void SetQuizAsPaid(int32_t quizIndex);
  void UpdateEntrySave(int32_t quizIndex, QuizEntryState state);
  bool QuizIsAlreadyRewarded(int32_t quizIndex) const;
  /// For the debug panel: the Rewarded records; all quizzes below n won; everything forgotten.
  int32_t GetNbQuizCompleted() const;
  void SetNbQuizCompleted(int32_t n);
  void ClearAllQuizSave();

  /// "quizSaveData-<language>.json".
  static std::string FileName(const std::string& language);

 protected:
  void InitializeController() override;
  /// The end of a quiz, with its status as a number: Unreached 0, Skipped 1, Rewarded 2.
  void Ended(int32_t quizIndex, int32_t status);

 private:
  /// The file of the loaded configuration's language; empty (logged) when there is no usable language.
  std::filesystem::path SavePath() const;
  void Publish(QuizSave save);
  bool PaidFlag(int32_t quizIndex) const;
  std::string LegacyKey() const;
  void MigrateLegacyProgression();

  std::shared_ptr<Common::IObservable<QuizPaid>> quizPaidStream;
  std::shared_ptr<Common::IObservable<QuizStarted>> quizStartedStream;
  std::shared_ptr<Common::IObservable<QuizInitializedInfo>> quizInitializedStream;
  std::shared_ptr<Common::IO::IIoService> ioService;
  std::shared_ptr<::User::ConfigPaths> configPaths;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<const QuizTable> table;
  ConfigurationLanguage configurationLanguage;
  engine::rx::ReactiveProperty<QuizSave> currentSave{QuizSave{}};
};

/// The game's save controller over its own end status (an enumeration of Unreached 0, Skipped 1, Rewarded 2).
template <class TLevelConfigData, class TCategoryData, class TQuizEndStatus>
class QuizSaveController final : public QuizSaveStore {
 public:
  using GameConfiguration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryData>;
  using Ending = QuizEnded<TQuizEndStatus>;
  /// Also given: the persistent data folder, the preferences and the game's table.
  using Inject = engine::di::Deps<Common::IObservable<QuizPaid>, Common::IObservable<QuizStarted>, Common::IObservable<Ending>,
                                  Common::IObservable<QuizInitializedInfo>, Common::IO::IIoService, GameConfiguration,
                                  ::User::ConfigPaths, engine::io::IPreferences, ::Localization::ILocalizationManager, QuizTable>;
  using Interfaces = engine::di::Interfaces<IQuizSaveController, ICurrentQuizSaveController>;

  QuizSaveController(std::shared_ptr<Common::IObservable<QuizPaid>> quizPaidStream,
                     std::shared_ptr<Common::IObservable<QuizStarted>> quizStartedStream,
                     std::shared_ptr<Common::IObservable<Ending>> quizEndedStream,
                     std::shared_ptr<Common::IObservable<QuizInitializedInfo>> quizInitializedStream,
                     std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<GameConfiguration> gameConfiguration,
                     std::shared_ptr<::User::ConfigPaths> configPaths, std::shared_ptr<engine::io::IPreferences> preferences,
                     std::shared_ptr<::Localization::ILocalizationManager> localizationManager, std::shared_ptr<QuizTable> table)
      : QuizSaveStore(std::move(quizPaidStream), std::move(quizStartedStream), std::move(quizInitializedStream),
                      std::move(ioService), std::move(configPaths), std::move(preferences), std::move(localizationManager),
                      std::move(table),
                      [gameConfiguration]() {
                        const auto& configuration = gameConfiguration->Value();
                        return configuration ? configuration->Language() : std::string();
                      }),
        quizEndedStream(std::move(quizEndedStream)) {}

 protected:
  void InitializeController() override {
    QuizSaveStore::InitializeController();
    Disposable.Add(quizEndedStream->Subscribe(
        [this](const Ending& ended) { Ended(ended.QuizIndex, static_cast<int32_t>(ended.Status)); }));
  }

 private:
  std::shared_ptr<Common::IObservable<Ending>> quizEndedStream;
};

}  // namespace Quiz::Runtime
