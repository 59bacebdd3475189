#pragma once
/// The player save's life: loaded once the text table of the language is
/// ready (UserSaveDataStreamFromJson), changed by every finished classic
/// level, by the debug panel and by the game's own additional source
/// (UserSaveDataToSaveStream), and written whole after each change
/// (UserSaveDataController). A save left in a language the game no longer
/// offers is copied to the default language's file first
/// (TryToConvertOldSaveDataInUnknownLanguageController).
///
/// Loading, in order: the language's file; else (missing, unreadable or
/// corrupt) the legacy "userSaveData.json", which is then written to the
/// language's file and deleted once that write succeeded; else a fresh save,
/// written nowhere until the first change. A language file that exists but
/// cannot be used is kept as "<file>.bak" first, and a copy of one read only
/// in part (save_files.h).
///
/// The save remembers the language it was loaded for and is always written
/// back to that language's file; a configuration of another language is
/// logged once. Main thread only; reads and writes are synchronous.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "shared/saves/config_paths.h"
#include "shared/saves/save_files.h"
#include "shared/saves/user_save_data.h"
#include "shared/user/storage_notices.h"
#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/skip.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/io/io_exceptions.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localization_helper_service.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "shared/levels/level_flow_models.h"

namespace Localization {
class IAvailableGameLanguagesService;
}

namespace User {

template <class TLevelSaveData>
using UserSaveDataPtr = std::shared_ptr<IUserSaveData<TLevelSaveData>>;

/// The loaded save of the language, replayed to late subscribers.
template <class TLevelSaveData>
class UserSaveDataStreamFromJson final : public Common::AbstractReplayLastStream<UserSaveDataPtr<TLevelSaveData>>,
                                         public IUserSaveDataStream<TLevelSaveData> {
 public:
  using Save = UserSaveData<TLevelSaveData>;
  using Inject = engine::di::Deps<Common::IO::IIoService, Common::IObservable<::Localization::LocalizationInitializedInfo>,
                                  ::Localization::ILocalizationManager, ConfigPaths>;
  using Interfaces = engine::di::Interfaces<IUserSaveDataStream<TLevelSaveData>>;

  UserSaveDataStreamFromJson(std::shared_ptr<Common::IO::IIoService> ioService,
                             std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitialized,
                             std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                             std::shared_ptr<ConfigPaths> configPaths)
      : ioService(std::move(ioService)),
        localizationInitialized(std::move(localizationInitialized)),
        localizationManager(std::move(localizationManager)),
        configPaths(std::move(configPaths)) {}

  std::shared_ptr<Save> CreateOrLoadUserSaveData() {
    const std::string language = localizationManager->GetLanguage();
    if (!ConfigPaths::IsLanguageCode(language)) {
      engine::core::Log::Error("User save: the language \"" + language +
                               "\" is not a language code; a fresh save is used and not written");
      return GetDefaultUserSaveData();
    }
    auto save = Load(configPaths->UserSaveDataPath(language), configPaths->OldUserSaveDataPath());
    save->Language(language);
    return save;
  }

  static std::shared_ptr<Save> LoadSaveData(const std::string& json) {
    return UserSaveDataJson<TLevelSaveData>::LoadSaveData(json);
  }
  static std::shared_ptr<Save> GetDefaultUserSaveData() { return Save::CreateDefault(); }

 protected:
  engine::rx::Observable<UserSaveDataPtr<TLevelSaveData>> Describe() override {
    return localizationInitialized->AsObservable() |
           engine::rx::Select([this](const ::Localization::LocalizationInitializedInfo&) -> UserSaveDataPtr<TLevelSaveData> {
             return CreateOrLoadUserSaveData();
           });
  }

 private:
  std::shared_ptr<Save> Load(const std::filesystem::path& path, const std::filesystem::path& oldPath) {
    using Common::IO::IsFileNotFound;
    std::shared_ptr<Save> save;
    std::exception_ptr error;
    const auto current = ioService->SafeReadFileAndConvert(path, &LoadSaveData, false);
    if (current.TryUnwrap(save)) {
      KeepPartlyReadSaveFile(*ioService, kStep, path, save->Omitted());
      return save;
    }
    current.TryGetErr(error);
    KeepUnreadableSaveFile(*ioService, kStep, path, error);  // its line names the file and the reason

    const auto old = ioService->SafeReadFileAndConvert(oldPath, &LoadSaveData, false);
    if (old.TryUnwrap(save)) {
      KeepPartlyReadSaveFile(*ioService, kStep, oldPath, save->Omitted());
      const auto written = ioService->SafeSerializeToStringAndWriteDataToFile(
          static_cast<const IUserSaveData<TLevelSaveData>&>(*save), &UserSaveDataJson<TLevelSaveData>::Serialize, path,
          false);
      if (written.TryGetErr(error)) {
        engine::core::Log::Exception(error);
      } else if (ioService->SafeDeleteFile(oldPath).TryGetErr(error)) {
        engine::core::Log::Exception(error);
      }
      return save;
    }
    old.TryGetErr(error);
    if (!Common::IO::IsFileOrFolderMissing(error)) {
      engine::core::Log::Error("[Startup] " + std::string(kStep) + ": " + oldPath.filename().string() + ": " +
                               ExceptionMessage(error));
    }
    return GetDefaultUserSaveData();
  }

  static constexpr std::string_view kStep = "player save data";

  std::shared_ptr<Common::IO::IIoService> ioService;
  std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitialized;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<ConfigPaths> configPaths;
};

/// Merges a finished level into the save, which is returned changed or not. A
/// level merged twice with the same result leaves the save as the first merge did.
template <class TLevelConfigData, class TLevelResultData, class TLevelSaveData>
UserSaveDataPtr<TLevelSaveData> MergeFinishedLevel(Transitions::ISaveService<TLevelResultData, TLevelSaveData>& rules,
                                                   const Transitions::EndGameResult<TLevelConfigData, TLevelResultData>& endGame,
                                                   const UserSaveDataPtr<TLevelSaveData>& data) {
  const auto& level = endGame.CompletedLevel;
  const auto existing = data->TryGetLevelSave(level->Id());
  const bool win = Transitions::EndGameStatusHelper::IsWinningStatus(endGame.UserLevelStatus);
  if (win && (!existing.HasValue() || !Transitions::EndGameStatusHelper::IsWinningStatus(existing.Value()->LevelStatus()))) {
    data->LastCompletedLevelId(level->Id());
  }
  if (win) data->MaxLevelIndexCompleted(level->LevelIndex());
  TLevelSaveData newSave = rules.ConvertToSaveData(endGame.ResultData);
  if (existing.HasValue() && !rules.ReplaceSaveData(existing.Value()->SaveData(), newSave)) return data;
  data->SaveLevel(level->Id(), std::make_shared<LevelSaveData<TLevelSaveData>>(endGame.UserLevelStatus, std::move(newSave)));
  return data;
}

/// Every changed save to write: finished classic levels, debug-panel forcing
/// and the game's additional saves, merged.
template <class TLevelConfigData, class TCategoryConfigData, class TLevelResultData, class TLevelSaveData>
class UserSaveDataToSaveStream final : public Common::AbstractHotStream<UserSaveDataPtr<TLevelSaveData>>,
                                       public IUserSaveDataToSaveStream<TLevelSaveData> {
 public:
  using SavePtr = UserSaveDataPtr<TLevelSaveData>;
  using Result = Transitions::EndGameResult<TLevelConfigData, TLevelResultData>;
  using SaveRules = Transitions::ISaveService<TLevelResultData, TLevelSaveData>;
  using GameCompleted = Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>;
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<SaveRules, IUserSaveDataStream<TLevelSaveData>, IAdditionalSaveDataStream<TLevelSaveData>,
                                  GameCompleted, IDebugPanelLastCompletedLevelIdStream, Configuration>;
  using Interfaces = engine::di::Interfaces<IUserSaveDataToSaveStream<TLevelSaveData>>;

  UserSaveDataToSaveStream(std::shared_ptr<SaveRules> saveService,
                           std::shared_ptr<IUserSaveDataStream<TLevelSaveData>> userSaveDataStream,
                           std::shared_ptr<IAdditionalSaveDataStream<TLevelSaveData>> additionalSaveDataStream,
                           std::shared_ptr<GameCompleted> gameCompletedStream,
                           std::shared_ptr<IDebugPanelLastCompletedLevelIdStream> debugPanelLastCompletedLevelIdStream,
                           std::shared_ptr<Configuration> gameConfiguration)
      : saveService(std::move(saveService)),
        userSaveDataStream(std::move(userSaveDataStream)),
        additionalSaveDataStream(std::move(additionalSaveDataStream)),
        gameCompletedStream(std::move(gameCompletedStream)),
        debugPanelLastCompletedLevelIdStream(std::move(debugPanelLastCompletedLevelIdStream)),
        gameConfiguration(std::move(gameConfiguration)) {}

  /// Merges a finished level into the save, which is returned changed or not.
  SavePtr GetUserSaveData(const Result& endGame, const SavePtr& data) {
    return MergeFinishedLevel(*saveService, endGame, data);
  }

  /// Forces the last completed level to the one at index n (0: none).
  SavePtr CreateDebugPanelSaveData(int32_t n, const SavePtr& data) {
    if (n == 0) {
      data->ForceLastCompletedLevel(0, "");
      return data;
    }
    const auto& configuration = gameConfiguration->Value();
    if (!configuration) {
      engine::core::Log::Error("User save: a debug-panel level before the game configuration was loaded is ignored");
      return data;
    }
    const auto level = configuration->GetLevelConfiguration(n);
    data->ForceLastCompletedLevel(level->LevelIndex(), level->Id());
    return data;
  }

 protected:
  engine::rx::Observable<SavePtr> Describe() override {
    auto saves = userSaveDataStream->AsObservable();
    auto classic = gameCompletedStream->AsObservable() | engine::rx::Where([](const Result& result) {
                     return result.CompletedLevel &&
                            result.CompletedLevel->LevelType() == Common::LevelConfig::LevelType::Classic;
                   }) |
                   engine::rx::WithLatestFrom(saves) | engine::rx::Select([this](const std::tuple<Result, SavePtr>& v) {
                     return GetUserSaveData(std::get<0>(v), std::get<1>(v));
                   });
    auto debug = debugPanelLastCompletedLevelIdStream->AsObservable() | engine::rx::Skip(1) |
                 engine::rx::WithLatestFrom(saves) | engine::rx::Select([this](const std::tuple<int32_t, SavePtr>& v) {
                   return CreateDebugPanelSaveData(std::get<0>(v), std::get<1>(v));
                 });
    return engine::rx::Merge(std::vector<engine::rx::Observable<SavePtr>>{
        std::move(classic), additionalSaveDataStream->AsObservable(), std::move(debug)});
  }

 private:
  std::shared_ptr<SaveRules> saveService;
  std::shared_ptr<IUserSaveDataStream<TLevelSaveData>> userSaveDataStream;
  std::shared_ptr<IAdditionalSaveDataStream<TLevelSaveData>> additionalSaveDataStream;
  std::shared_ptr<GameCompleted> gameCompletedStream;
  std::shared_ptr<IDebugPanelLastCompletedLevelIdStream> debugPanelLastCompletedLevelIdStream;
  std::shared_ptr<Configuration> gameConfiguration;
};

/// Writes each save to write, whole, as plain JSON. A failed write (a full
/// disk) is logged, tells the player once that progress could not be saved,
/// and is tried again with the next change and once more when the controller
/// ends (the end of the run).
template <class TLevelConfigData, class TCategoryConfigData, class TLevelSaveData>
class UserSaveDataController final : public Common::AbstractController {
 public:
  using SavePtr = UserSaveDataPtr<TLevelSaveData>;
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<IUserSaveDataToSaveStream<TLevelSaveData>, Common::IO::IIoService, Configuration,
                                  ConfigPaths, engine::di::Optional<StorageNotices>>;

  UserSaveDataController(std::shared_ptr<IUserSaveDataToSaveStream<TLevelSaveData>> userSaveDataToSaveStream,
                         std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<Configuration> gameConfiguration,
                         std::shared_ptr<ConfigPaths> configPaths, std::shared_ptr<StorageNotices> notices = nullptr)
      : userSaveDataToSaveStream(std::move(userSaveDataToSaveStream)),
        ioService(std::move(ioService)),
        gameConfiguration(std::move(gameConfiguration)),
        configPaths(std::move(configPaths)),
        pending(std::move(notices)) {}

  /// Writes the save to its language's file; answers whether it was written.
  bool SaveFile(const SavePtr& saveData) {
    if (!saveData) return true;
    const std::string language = TargetLanguage(*saveData);
    if (language.empty()) return true;  // the load said it is not written
    if (!ConfigPaths::IsLanguageCode(language)) {
      engine::core::Log::Error("User save: no language code to write the save under (\"" + language + "\")");
      return true;
    }
    const auto written = ioService->SafeSerializeToStringAndWriteDataToFile(
        *saveData, &UserSaveDataJson<TLevelSaveData>::Serialize, configPaths->UserSaveDataPath(language), false);
    return pending.Note(written, saveData);
  }
  /// The save whose last write failed (null when every write so far succeeded).
  const SavePtr& Unsaved() const { return pending.Unsaved(); }

  void Dispose() override {
    pending.Flush([this](const SavePtr& save) { SaveFile(save); });
    AbstractController::Dispose();
  }

 protected:
  void InitializeController() override {
    Disposable.Add(userSaveDataToSaveStream->Subscribe([this](const SavePtr& save) { SaveFile(save); }));
  }

 private:
  /// The save's own language; empty (never written) for a save that has none.
  std::string TargetLanguage(const IUserSaveData<TLevelSaveData>& save) {
    const auto& configuration = gameConfiguration->Value();
    const std::string configured = configuration ? configuration->Language() : std::string();
    const auto* loaded = dynamic_cast<const UserSaveData<TLevelSaveData>*>(&save);
    // A save with no language (one kept in memory because the language was
    // not a code) has no file of its own: the configuration's is another's.
    if (loaded == nullptr || loaded->Language().empty()) return std::string();
    if (!configured.empty() && configured != loaded->Language() && !languageMismatchLogged) {
      languageMismatchLogged = true;
      engine::core::Log::Warning("User save: loaded for " + loaded->Language() + " but the configuration is " +
                                 configured + "; the save stays in the file of " + loaded->Language());
    }
    return loaded->Language();
  }

  std::shared_ptr<IUserSaveDataToSaveStream<TLevelSaveData>> userSaveDataToSaveStream;
  std::shared_ptr<Common::IO::IIoService> ioService;
  std::shared_ptr<Configuration> gameConfiguration;
  std::shared_ptr<ConfigPaths> configPaths;
  PendingSaveWrite<SavePtr> pending;
  bool languageMismatchLogged = false;
};

/// Copies the save of a stored language that the game no longer offers to
/// the default language's file, never over an existing one.
class TryToConvertOldSaveDataInUnknownLanguageController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>,
                                  ::Localization::IAvailableGameLanguagesService, Common::IO::IIoService, ConfigPaths>;

  TryToConvertOldSaveDataInUnknownLanguageController(
      std::shared_ptr<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>> deviceLanguageNotAvailable,
      std::shared_ptr<::Localization::IAvailableGameLanguagesService> availableGameLanguagesService,
      std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<ConfigPaths> configPaths);

  void Convert(const ::Localization::DeviceLanguageNotAvailableSignal& signal);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>> deviceLanguageNotAvailable;
  std::shared_ptr<::Localization::IAvailableGameLanguagesService> availableGameLanguagesService;
  std::shared_ptr<Common::IO::IIoService> ioService;
  std::shared_ptr<ConfigPaths> configPaths;
};

extern template class UserSaveDataStreamFromJson<float>;

}  // namespace User
