#pragma once
/// The daily puzzles' save, as a property: loaded from
/// "dailyGameSaveData-<language>.json" when the start-up chain asks (then
/// DailyGameSaveDataInitialized), merged with every finished daily puzzle by
/// the game's save rules, emptied by the debug panel, and written whole after
/// every change of the property (the load included, which writes back what it
/// read, or a fresh save).
///
/// | frame | what happens                                                   |
/// |-------|----------------------------------------------------------------|
/// | N     | WantToInitializeDailyGameSaveDataInfo: load, write, signal      |
/// | N+1   | dispatch: subscribers get the save and the initialised signal   |
///
/// A file that exists but cannot be used is logged and kept as "<file>.bak"
/// before the fresh save replaces it, and so is a copy of one read only in
/// part (save_files.h). The save is written back
/// to the language it was loaded for; a configuration of another language is
/// logged once. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "shared/saves/config_paths.h"
#include "shared/saves/daily_game_save_data.h"
#include "shared/saves/save_files.h"
#include "shared/user/storage_notices.h"
#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/skip.h"
#include "engine/rx/where.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/io/io_exceptions.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localization_manager.h"
#include "shared/levels/level_flow_models.h"

namespace User {

template <class TLevelSaveData>
using DailyGameSaveDataPtr = std::shared_ptr<IDailyGameSaveData<TLevelSaveData>>;

/// The daily save as a read-only property; null until it is loaded.
template <class TLevelSaveData>
class IDailyGameSaveDataReactiveProperty : public virtual Common::IObservable<DailyGameSaveDataPtr<TLevelSaveData>> {
 public:
  virtual const DailyGameSaveDataPtr<TLevelSaveData>& Value() const = 0;
  virtual bool HasValue() const = 0;
};

template <class TLevelConfigData, class TLevelResultData, class TLevelSaveData>
class DailyGameSaveDataController final : public Common::AbstractController,
                                          public IDailyGameSaveDataReactiveProperty<TLevelSaveData>,
                                          public virtual Common::IObservable<DailyGameSaveDataInitialized> {
 public:
  using SavePtr = DailyGameSaveDataPtr<TLevelSaveData>;
  using Save = DailyGameSaveData<TLevelSaveData>;
  using Result = Transitions::EndGameResult<TLevelConfigData, TLevelResultData>;
  using SaveRules = Transitions::ISaveService<TLevelResultData, TLevelSaveData>;
  using GameCompleted = Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>;
  using DailyConfiguration = Common::LevelConfig::IDailyLevelReactiveProperty<TLevelConfigData>;
  using Inject = engine::di::Deps<Common::IO::IIoService, ::Localization::ILocalizationManager,
                                  Common::IObservable<WantToInitializeDailyGameSaveDataInfo>, GameCompleted, SaveRules,
                                  DailyConfiguration, IDebugPanelDailyGameSaveClearStream, engine::rx::MainThreadScheduler,
                                  ConfigPaths, engine::di::Optional<StorageNotices>>;
  using Interfaces = engine::di::Interfaces<IDailyGameSaveDataReactiveProperty<TLevelSaveData>,
                                            Common::IObservable<DailyGameSaveDataInitialized>>;

  DailyGameSaveDataController(
      std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      std::shared_ptr<Common::IObservable<WantToInitializeDailyGameSaveDataInfo>> wantToInitialize,
      std::shared_ptr<GameCompleted> gameCompletedStream, std::shared_ptr<SaveRules> saveService,
      std::shared_ptr<DailyConfiguration> dailyGameConfiguration,
      std::shared_ptr<IDebugPanelDailyGameSaveClearStream> debugPanelClearStream,
      std::shared_ptr<engine::rx::MainThreadScheduler> mainThreadScheduler, std::shared_ptr<ConfigPaths> configPaths,
      std::shared_ptr<StorageNotices> notices = nullptr)
      : ioService(std::move(ioService)),
        localizationManager(std::move(localizationManager)),
        wantToInitialize(std::move(wantToInitialize)),
        gameCompletedStream(std::move(gameCompletedStream)),
        saveService(std::move(saveService)),
        dailyGameConfiguration(std::move(dailyGameConfiguration)),
        debugPanelClearStream(std::move(debugPanelClearStream)),
        mainThreadScheduler(std::move(mainThreadScheduler)),
        configPaths(std::move(configPaths)),
        pending(std::move(notices)) {}

  const SavePtr& Value() const override { return property.Value(); }
  bool HasValue() const override { return true; }

  /// The current save first, then every change, each at a later dispatch.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<SavePtr> observer) override {
    return (property.AsObservable() | engine::rx::ObserveOnMainThread(*mainThreadScheduler))
        .SubscribeObserver(std::move(observer));
  }
  /// Every initialised signal so far, then the later ones, each at a later dispatch.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyGameSaveDataInitialized> observer) override {
    return (initialized.AsObservable() | engine::rx::ObserveOnMainThread(*mainThreadScheduler))
        .SubscribeObserver(std::move(observer));
  }

  std::shared_ptr<Save> CreateOrLoadUserSaveData() {
    const std::string language = localizationManager->GetLanguage();
    if (!ConfigPaths::IsLanguageCode(language)) {
      engine::core::Log::Error("Daily Game save: the language \"" + language + "\" is not a language code");
      return GetDefaultUserSaveData();
    }
    const auto path = configPaths->DailyGameDataPath(language);
    std::shared_ptr<Save> save;
    std::string text;
    std::exception_ptr error;
    const auto read = ioService->SafeReadText(path, false);
    if (read.TryUnwrap(text)) {
      std::string failure;
      save = LoadSaveData(text, &failure);
      if (!failure.empty()) {
        KeepUnreadableSaveFile(*ioService, kStep, path, std::make_exception_ptr(SaveDataFormatException(failure)));
      } else {
        KeepPartlyReadSaveFile(*ioService, kStep, path, save->Omitted());
      }
    } else {
      read.TryGetErr(error);
      KeepUnreadableSaveFile(*ioService, kStep, path, error);  // its line names the file and the reason
      save = GetDefaultUserSaveData();
    }
    save->Language(language);
    return save;
  }

  /// The save of the text; a fresh save when the text is invalid or corrupt,
  /// with the reason in `failure` when given (the caller then logs it), else logged here.
  static std::shared_ptr<Save> LoadSaveData(const std::string& json, std::string* failure = nullptr) {
    std::string reason;
    try {
      auto save = DailyGameSaveDataJson<TLevelSaveData>::Parse(json);
      if (FormatIsValid(save)) return save;
      reason = "Daily Game save is invalid";
    } catch (const std::exception& e) {
      reason = std::string("Daily Game save is corrupted and got exception : ") + e.what();
    }
    if (failure) {
      *failure = reason;
    } else {
      engine::core::Log::Error(reason);
    }
    return GetDefaultUserSaveData();
  }

  /// Writes the save to its language's file; answers whether it was written.
  /// A failure is logged, tells the player once, and is tried again with the
  /// next change, the next launch (which writes what it loads) and when the
  /// controller ends.
  bool SaveFile(const SavePtr& saveData) {
    if (!saveData) return true;
    const std::string language = TargetLanguage(*saveData);
    if (language.empty()) return true;  // the load said it is not written
    if (!ConfigPaths::IsLanguageCode(language)) {
      engine::core::Log::Error("Daily Game save: no language code to write the save under (\"" + language + "\")");
      return true;
    }
    const auto written = ioService->SafeSerializeToStringAndWriteDataToFile(
        *saveData, &DailyGameSaveDataJson<TLevelSaveData>::Serialize, configPaths->DailyGameDataPath(language), false);
    return pending.Note(written, saveData);
  }
  /// The save whose last write failed (null when every write so far succeeded).
  const SavePtr& Unsaved() const { return pending.Unsaved(); }

  void Dispose() override {
    pending.Flush([this](const SavePtr& save) { SaveFile(save); });
    AbstractController::Dispose();
  }

  static bool FormatIsValid(const std::shared_ptr<Save>& data) { return data && data->IsValid(); }
  static std::shared_ptr<Save> GetDefaultUserSaveData() { return Save::CreateDefault(); }

 protected:
  void InitializeController() override {
    Disposable.Add(wantToInitialize->Subscribe([this](const WantToInitializeDailyGameSaveDataInfo&) {
      property.SetValue(CreateOrLoadUserSaveData());
      initialized.OnNext(DailyGameSaveDataInitialized{});
    }));
    Disposable.Add(gameCompletedStream->Subscribe([this](const Result& result) {
      if (result.CompletedLevel && result.CompletedLevel->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle) {
        Merge(result);
      }
    }));
    Disposable.Add((property.AsObservable() | engine::rx::Skip(1)).Subscribe([this](const SavePtr& save) { SaveFile(save); }));
    Disposable.Add(debugPanelClearStream->Subscribe([this](const engine::rx::Unit&) {
      auto cleared = GetDefaultUserSaveData();
      if (const auto* current = dynamic_cast<const Save*>(property.Value().get())) cleared->Language(current->Language());
      property.SetValueAndForceNotify(cleared);
    }));
  }

 private:
  void Merge(const Result& endGame) {
    const SavePtr save = property.Value();
    if (!save) {
      engine::core::Log::Error("Daily Game save: a daily result before the save was loaded is dropped");
      return;
    }
    const auto& level = endGame.CompletedLevel;
    const auto existing = save->DailyLevelSave(level->Date());
    TLevelSaveData newSave = saveService->ConvertToSaveData(endGame.ResultData);
    if (existing.HasValue() && !saveService->ReplaceSaveData(existing.Value()->SaveData(), newSave)) return;
    save->SaveLevel(std::make_shared<DailyLevelSaveData<TLevelSaveData>>(endGame.UserLevelStatus, level->Id(),
                                                                         level->Date(), std::move(newSave)));
    property.SetValueAndForceNotify(save);
  }

  std::string TargetLanguage(const IDailyGameSaveData<TLevelSaveData>& save) {
    const auto& configuration = dailyGameConfiguration->Value();
    const std::string configured = configuration ? configuration->Language() : std::string();
    const auto* loaded = dynamic_cast<const Save*>(&save);
    // A save with no language (one kept in memory because the language was
    // not a code) has no file of its own: the configuration's is another's.
    if (loaded == nullptr || loaded->Language().empty()) return std::string();
    if (!configured.empty() && configured != loaded->Language() && !languageMismatchLogged) {
      languageMismatchLogged = true;
      engine::core::Log::Warning("Daily Game save: loaded for " + loaded->Language() + " but the configuration is " +
                                 configured + "; the save stays in the file of " + loaded->Language());
    }
    return loaded->Language();
  }

  static constexpr std::string_view kStep = "daily game save data";

  std::shared_ptr<Common::IO::IIoService> ioService;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<Common::IObservable<WantToInitializeDailyGameSaveDataInfo>> wantToInitialize;
  std::shared_ptr<GameCompleted> gameCompletedStream;
  std::shared_ptr<SaveRules> saveService;
  std::shared_ptr<DailyConfiguration> dailyGameConfiguration;
  std::shared_ptr<IDebugPanelDailyGameSaveClearStream> debugPanelClearStream;
  std::shared_ptr<engine::rx::MainThreadScheduler> mainThreadScheduler;
  std::shared_ptr<ConfigPaths> configPaths;
  PendingSaveWrite<SavePtr> pending;
  engine::rx::ReactiveProperty<SavePtr> property{nullptr};
  engine::rx::ReplaySubject<DailyGameSaveDataInitialized> initialized;
  bool languageMismatchLogged = false;
};

}  // namespace User
