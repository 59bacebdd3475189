#pragma once
/// The sample's quiz save: which quizzes were started, finished or skipped
/// and which were paid for, one entry per quiz number sorted by number, kept
/// in "quizSaveData-<language>.json" (the language of the loaded game
/// configuration) in the persistent data folder, as plain JSON such as
/// {"Entries":[{"QuizIndex":1,"State":1,"Paid":true}]}.
///
/// Empty until the quiz library announces the questions of the language;
/// then the file's content (a missing file is an empty save; an unreadable
/// one is logged and empty). Every start, end and payment replaces its
/// quiz's entry, then the entries are sorted, CurrentSave notified and the
/// file written, all inside the signal's call. An end with a quiz number
/// below 0 (a button pressed while no quiz runs) is logged and not saved.
/// File errors are logged, never thrown. Main thread only.

#include <filesystem>
#include <memory>
#include <string>

#include "shared/saves/config_paths.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_services.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/io/io_service.h"
#include "sample/quiz/quiz_save_json.h"
#include "sample/quiz/quiz_signals.h"
#include "sample/root/sample_level_data.h"

namespace SampleGame::Scripts::Runtime::Quiz {


class QuizSaveController final : public Common::AbstractController,
                                 public ::Quiz::Runtime::IQuizSaveController,
                                 public ::Quiz::Runtime::ICurrentQuizSaveController {
 public:
  using GameConfiguration =
      Common::LevelConfig::IGameConfigurationReactiveProperty<Levels::LevelConfigData, Levels::CategoryConfigurationData>;
  /// Also given: the persistent data folder.
  using Inject = engine::di::Deps<Common::IObservable<::Quiz::Runtime::QuizPaid>, Common::IObservable<::Quiz::Runtime::QuizStarted>,
                                  Common::IObservable<QuizEnded>, Common::IObservable<::Quiz::Runtime::QuizInitializedInfo>,
                                  Common::IO::IIoService, GameConfiguration, ::User::ConfigPaths>;
  using Interfaces = engine::di::Interfaces<::Quiz::Runtime::IQuizSaveController, ::Quiz::Runtime::ICurrentQuizSaveController>;

  QuizSaveController(std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizPaid>> quizPaidStream,
                     std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizStarted>> quizStartedStream,
                     std::shared_ptr<Common::IObservable<QuizEnded>> quizEndedStream,
                     std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizInitializedInfo>> quizInitializedStream,
                     std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<GameConfiguration> gameConfiguration,
                     std::shared_ptr<::User::ConfigPaths> configPaths);

  /// Writes the save to the current language's file; a failure is logged.
  void Save(const ::Quiz::Runtime::QuizSave& save) override;
  /// The current language's file; empty when missing, unreadable (logged) or of no language.
  ::Quiz::Runtime::QuizSave Load() override;
  /// Every change is notified, even to the same content.
  const engine::rx::IReadOnlyReactiveProperty<::Quiz::Runtime::QuizSave>& CurrentSave() const override { return currentSave; }

  /// "quizSaveData-<language>.json".
  static std::string FileName(const std::string& language);

 protected:
  void InitializeController() override;

 private:
  /// The file of the loaded configuration's language; empty (logged) when there is no usable language.
  std::filesystem::path SavePath() const;
  void Replace(::Quiz::Runtime::QuizEntrySave entry);
  bool PaidFlag(int32_t quizIndex) const;

  std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizPaid>> quizPaidStream;
  std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizStarted>> quizStartedStream;
  std::shared_ptr<Common::IObservable<QuizEnded>> quizEndedStream;
  std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizInitializedInfo>> quizInitializedStream;
  std::shared_ptr<Common::IO::IIoService> ioService;
  std::shared_ptr<GameConfiguration> gameConfiguration;
  std::shared_ptr<::User::ConfigPaths> configPaths;
  engine::rx::ReactiveProperty<::Quiz::Runtime::QuizSave> currentSave{::Quiz::Runtime::QuizSave{}};
};

}  // namespace SampleGame::Scripts::Runtime::Quiz
