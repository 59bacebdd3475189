#pragma once
/// The loading of the level configurations of the current language at
/// start-up, and the current-configuration pair most features read.
///
/// Game configuration: loads "gameConfiguration-<lang>[<A/B postfix>]" once
/// the start-up request, an initialised A/B id and the level generator's
/// readiness have all arrived (and again whenever one of them arrives again);
/// publishes the configuration, then GameConfigurationInitializedInfo.
/// Daily configuration: loads "dailyGameConfiguration-<lang>" on its request.
///
/// | frame | what happens (game configuration)                                     |
/// |-------|-----------------------------------------------------------------------|
/// | N     | the trigger fires: key computed, the asset load starts                 |
/// | N+k   | dispatch: loaded, built, released; property set, signal pushed          |
/// | N+k+1 | dispatch: stream and signal subscribers receive them (main-thread hop)  |
///
/// A level loop start outside the configured levels is one warning line and
/// loads with the virtual levels off. A load that fails (no asset, a broken
/// asset, a loader that throws) still answers, because the
/// start-up chain waits for the signal without a time-out: one error line
/// "[Startup] <step>: <asset>: <kind> is corrupted and got exception :
/// <reason>", the configuration stays as it was (absent before a first load)
/// and the signal is sent. A missing asset is not retried in the default
/// language; a later request loads again and is answered again.

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/io/assets.h"
#include "engine/io/json_parse.h"
#include "engine/rx/combine_latest.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/where.h"
#include "engine/tasks/asset_await.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_asset.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/config/virtual_level_loop.h"
#include "platform/localisation/localization_manager.h"

namespace Common::LevelConfig {

namespace detail {
inline constexpr std::string_view kGameConfigurationStep = "game configuration";
inline constexpr std::string_view kDailyGameConfigurationStep = "daily game configuration";
/// The one error line of a load that failed: the step, the asset, then the
/// corruption text of the kind with the reason (kept searchable as it is).
void LogCorruptConfiguration(std::string_view step, std::string_view kind, const std::string& key,
                             const std::string& reason);
/// The reason of the exception being handled.
std::string CurrentReason();
/// Sets `key` to `keyOf(lang)`; when the language has no configuration (`keyOf` throws), warns and
/// tries the default language once. `plainKeyOf` names each language's key first, so the error line
/// of a second failure names the key that was tried.
template <class KeyOf, class PlainKeyOf>
void KeyWithDefaultLanguage(std::string& lang, std::string& key, const std::string& defaultLang, const KeyOf& keyOf,
                            const PlainKeyOf& plainKeyOf) {
  try {
    key = keyOf(lang);
  } catch (const std::exception&) {
    engine::core::Log::Warning("No Game Configuration found for language " + lang + ", switching to default : " +
                               defaultLang);
    lang = defaultLang;
    key = plainKeyOf(lang);
    key = keyOf(lang);
  }
}

/// Loads the asset `key`, builds its configuration with `build(handle)`, releases the asset and hands
/// `answer` the configuration (empty when anything failed) and the reason of the failure. A load
/// cancelled by its controller's end answers nothing.
template <class Configuration, class Build, class Answer>
engine::tasks::Task<> LoadConfigurationAsset(std::shared_ptr<engine::io::IAssetLoader> loader, std::string key,
                                             engine::tasks::CancellationToken token, Build build, Answer answer) {
  Configuration configuration;
  std::string failure;
  std::shared_ptr<engine::io::AssetHandle> handle;
  try {
    handle = loader->LoadAsync(key);
    if (!handle) throw std::runtime_error("the asset loader gave no handle for " + key);
    co_await engine::tasks::WaitForAsset(handle, token);
    configuration = build(*handle);
  } catch (const engine::tasks::OperationCanceledException&) {
    if (handle) handle->Release();
    co_return;  // disposed: the result is dropped
  } catch (...) {
    failure = CurrentReason();
  }
  if (handle) handle->Release();
  answer(configuration, failure);
}
/// Publishes a loaded configuration with `publish` (a throwing subscriber is logged: the start-up
/// signal must still follow), or logs the error line of the failed load.
template <class Configuration, class Publish>
void PublishOrLog(std::string_view step, std::string_view kind, const std::string& key,
                  const Configuration& configuration, const std::string& failure, const Publish& publish) {
  if (configuration) {
    try {
      publish(configuration);
    } catch (...) {
      engine::core::Log::Error("[Startup] " + std::string(step) + ": " + key + ": handler: " + CurrentReason());
    }
  } else {
    LogCorruptConfiguration(step, kind, key, failure);
  }
}
}  // namespace detail

template <class TLevelConfigData, class TCategoryConfigData>
class GameConfigurationFromScriptableObjectController final
    : public Common::AbstractController,
      public IGameConfigurationStream<TLevelConfigData, TCategoryConfigData>,
      public IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>,
      public IGameConfigurationLoadFailure,
      public virtual Common::IObservable<GameConfigurationInitializedInfo> {
 public:
  using Configuration = GameConfigurationPtr<TLevelConfigData, TCategoryConfigData>;
  using Inject =
      engine::di::Deps<::Localization::ILocalizationManager,
                       Common::IObservable<VirtualLevelConfigurationInitializedInfo>, IVirtualLevelGenerationService,
                       engine::rx::IReadOnlyReactiveProperty<ABTesting::AssignedABTestId>,
                       ABTesting::IABTestConfiguration, Common::IObservable<WantToInitializeGameConfigurationInfo>,
                       engine::io::IAssetLoader, DefaultConfig::Runtime::IConfigValuesService, engine::core::Clocks,
                       engine::rx::MainThreadScheduler>;
  using Interfaces =
      engine::di::Interfaces<IGameConfigurationStream<TLevelConfigData, TCategoryConfigData>,
                             IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>,
                             IGameConfigurationLoadFailure, Common::IObservable<Configuration>,
                             Common::IObservable<GameConfigurationInitializedInfo>>;

  /// Also given: the asset loader, the configuration
  /// values (to check the level loop start at load), the clocks (the day of
  /// loading) and the main-thread scheduler.
  GameConfigurationFromScriptableObjectController(
      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      std::shared_ptr<Common::IObservable<VirtualLevelConfigurationInitializedInfo>>
          virtualLevelConfigurationInitializedStream,
      std::shared_ptr<IVirtualLevelGenerationService> virtualLevelService,
      std::shared_ptr<engine::rx::IReadOnlyReactiveProperty<ABTesting::AssignedABTestId>> assignedAbTestIdProperty,
      std::shared_ptr<ABTesting::IABTestConfiguration> abTestConfiguration,
      std::shared_ptr<Common::IObservable<WantToInitializeGameConfigurationInfo>>
          wantToInitializeGameConfigurationStream,
      std::shared_ptr<engine::io::IAssetLoader> assetLoader,
      std::shared_ptr<DefaultConfig::Runtime::IConfigValuesService> configValues,
      std::shared_ptr<engine::core::Clocks> clocks, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : localizationManager(std::move(localizationManager)),
        virtualLevelConfigurationInitializedStream(std::move(virtualLevelConfigurationInitializedStream)),
        virtualLevelService(std::move(virtualLevelService)),
        assignedAbTestIdProperty(std::move(assignedAbTestIdProperty)),
        abTestConfiguration(std::move(abTestConfiguration)),
        wantToInitializeGameConfigurationStream(std::move(wantToInitializeGameConfigurationStream)),
        assetLoader_(std::move(assetLoader)),
        configValues_(std::move(configValues)),
        clocks_(std::move(clocks)),
        scheduler_(std::move(scheduler)) {}

  /// Configuration observers: the loaded configurations, absent ones skipped, on the main thread.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Configuration> observer) override {
    return (gameConfigurationReactiveProperty.AsObservable() |
            engine::rx::Where([](const Configuration& configuration) { return configuration != nullptr; }) |
            engine::rx::ObserveOnMainThread(*scheduler_))
        .SubscribeObserver(std::move(observer));
  }
  /// Signal observers: every signal sent so far, then the later ones, on the main thread.
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<GameConfigurationInitializedInfo> observer) override {
    return (gameConfigurationInitializedInfoSubject.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_))
        .SubscribeObserver(std::move(observer));
  }
  const Configuration& Value() const override { return gameConfigurationReactiveProperty.Value(); }
  bool HasValue() const override { return true; }
  const std::string& LoadFailure() const override { return loadFailure_; }

  /// Ends the trigger before the base ends the rest: a late trigger starts no load.
  void Dispose() override {
    triggerSubscription_.Dispose();
    AbstractController::Dispose();
  }

  /// The key of the game configuration of a language (with the A/B postfix when the test is a level test).
  std::string GetScriptableObjectAssetPath(const std::string& lang) const {
    std::string keyLanguage = RequireKnownLanguage(lang);
    if (abTestConfiguration->IsLevelGameConfigurationABTest()) {
      keyLanguage += abTestConfiguration->GetPostfixGameLevelConfigFile(assignedAbTestIdProperty->Value());
    }
    return ConfigurationAssetPaths::GameScriptableObjectPath(keyLanguage);
  }

 protected:
  void InitializeController() override {
    auto assignedId = assignedAbTestIdProperty;
    auto trigger = engine::rx::CombineLatest(
        wantToInitializeGameConfigurationStream->AsObservable(),
        assignedAbTestIdProperty->AsObservable() | engine::rx::Where([assignedId](const ABTesting::AssignedABTestId&) {
          return assignedId->Value().isInitialized;
        }),
        virtualLevelConfigurationInitializedStream->AsObservable());
    triggerSubscription_ = trigger.Subscribe([this](const auto&) { OnTrigger(); });
  }

 private:
  void OnTrigger() {
    std::string lang = localizationManager->GetLanguage();
    std::string key = ConfigurationAssetPaths::GameScriptableObjectPath(lang);
    try {
      detail::KeyWithDefaultLanguage(
          lang, key, localizationManager->DefaultLang(),
          [this](const std::string& language) { return GetScriptableObjectAssetPath(language); },
          &ConfigurationAssetPaths::GameScriptableObjectPath);
    } catch (...) {
      Answer(nullptr, key, detail::CurrentReason());
      return;
    }
    detail::LoadConfigurationAsset<Configuration>(
        assetLoader_, key, Token(),
        [this, lang](const engine::io::AssetHandle& handle) { return LoadScriptableObject(handle, lang); },
        [this, key](const Configuration& configuration, const std::string& failure) {
          Answer(configuration, key, failure);
        })
        .Forget();
  }

  /// The one answer of a request: the configuration when it loaded, else the error line and what was there.
  void Answer(const Configuration& configuration, const std::string& key, const std::string& failure) {
    loadFailure_ = configuration ? std::string() : key + ": " + (failure.empty() ? "no configuration" : failure);
    detail::PublishOrLog(
        detail::kGameConfigurationStep, "GameConfigurationScriptableObject", key, configuration, failure,
        [this](const Configuration& loaded) { gameConfigurationReactiveProperty.SetValue(loaded); });
    gameConfigurationInitializedInfoSubject.OnNext(GameConfigurationInitializedInfo{});
  }

  Configuration LoadScriptableObject(const engine::io::AssetHandle& handle, const std::string& lang) {
    const auto asset =
        GameConfigurationScriptableObject<TLevelConfigData, TCategoryConfigData>::FromJson(engine::io::JsonOf(handle));
    auto configuration =
        BuildGameConfiguration(asset, virtualLevelService, lang, engine::core::DateTime::Today(*clocks_));
    const auto loop = VirtualLevelLoop::FromConfigValues(*configValues_);
    // Only the generated levels are lost: refusing the whole table would leave nothing to play.
    if (const auto reason = loop.CheckStart(static_cast<int32_t>(configuration->LevelConfigurationsList().size()))) {
      engine::core::Log::Warning("[Startup] " + std::string(detail::kGameConfigurationStep) + ": " + *reason +
                                 "; the virtual levels are off");
    }
    return configuration;
  }

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<Common::IObservable<VirtualLevelConfigurationInitializedInfo>>
      virtualLevelConfigurationInitializedStream;
  std::shared_ptr<IVirtualLevelGenerationService> virtualLevelService;
  std::shared_ptr<engine::rx::IReadOnlyReactiveProperty<ABTesting::AssignedABTestId>> assignedAbTestIdProperty;
  std::shared_ptr<ABTesting::IABTestConfiguration> abTestConfiguration;
  std::shared_ptr<Common::IObservable<WantToInitializeGameConfigurationInfo>> wantToInitializeGameConfigurationStream;
  std::shared_ptr<engine::io::IAssetLoader> assetLoader_;
  std::shared_ptr<DefaultConfig::Runtime::IConfigValuesService> configValues_;
  std::shared_ptr<engine::core::Clocks> clocks_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::ReactiveProperty<Configuration> gameConfigurationReactiveProperty;
  engine::rx::ReplaySubject<GameConfigurationInitializedInfo> gameConfigurationInitializedInfoSubject;
  engine::rx::Disposable triggerSubscription_;
  std::string loadFailure_;
};

template <class TLevelConfigData>
class DailyLevelConfigurationFromScriptableObjectController final
    : public Common::AbstractController,
      public IDailyLevelReactiveProperty<TLevelConfigData>,
      public virtual Common::IObservable<DailyGameConfigurationInitializedInfo> {
 public:
  using Configuration = DailyGameConfigurationPtr<TLevelConfigData>;
  using Inject = engine::di::Deps<::Localization::ILocalizationManager,
                                  Common::IObservable<WantToInitializeDailyGameConfigurationInfo>,
                                  engine::io::IAssetLoader, engine::rx::MainThreadScheduler>;
  using Interfaces =
      engine::di::Interfaces<IDailyLevelReactiveProperty<TLevelConfigData>, Common::IObservable<Configuration>,
                             Common::IObservable<DailyGameConfigurationInitializedInfo>>;

  DailyLevelConfigurationFromScriptableObjectController(
      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      std::shared_ptr<Common::IObservable<WantToInitializeDailyGameConfigurationInfo>>
          wantToInitializeDailyGameConfigurationInfo,
      std::shared_ptr<engine::io::IAssetLoader> assetLoader, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : localizationManager(std::move(localizationManager)),
        wantToInitializeDailyGameConfigurationInfo(std::move(wantToInitializeDailyGameConfigurationInfo)),
        assetLoader_(std::move(assetLoader)),
        scheduler_(std::move(scheduler)) {}

  const Configuration& Value() const override { return dailyConfig.Value(); }
  bool HasValue() const override { return true; }
  /// The property itself: the current value at once (null before the load), then every change.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Configuration> observer) override {
    return dailyConfig.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<DailyGameConfigurationInitializedInfo> observer) override {
    return (dailyGameConfigurationInitializedInfoSubject.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_))
        .SubscribeObserver(std::move(observer));
  }

  /// Ends the request subscription before the base ends the rest: a late request starts no load.
  void Dispose() override {
    requestSubscription_.Dispose();
    AbstractController::Dispose();
  }

  static std::string GetDailyGameScriptableObjectPath(const std::string& lang) {
    return ConfigurationAssetPaths::DailyGameScriptableObjectPath(RequireKnownLanguage(lang));
  }

 protected:
  void InitializeController() override {
    requestSubscription_ = wantToInitializeDailyGameConfigurationInfo->Subscribe(
        [this](const WantToInitializeDailyGameConfigurationInfo&) { OnRequest(); });
  }

 private:
  void OnRequest() {
    std::string lang = localizationManager->GetLanguage();
    std::string key = ConfigurationAssetPaths::DailyGameScriptableObjectPath(lang);
    try {
      detail::KeyWithDefaultLanguage(lang, key, localizationManager->DefaultLang(), &GetDailyGameScriptableObjectPath,
                                     &ConfigurationAssetPaths::DailyGameScriptableObjectPath);
    } catch (...) {
      Answer(nullptr, key, detail::CurrentReason());
      return;
    }
    detail::LoadConfigurationAsset<Configuration>(
        assetLoader_, key, Token(),
        [lang](const engine::io::AssetHandle& handle) {
          return BuildDailyGameConfiguration(
              DailyGameConfigurationScriptableObject<TLevelConfigData>::FromJson(engine::io::JsonOf(handle)), lang);
        },
        [this, key](const Configuration& configuration, const std::string& failure) {
          Answer(configuration, key, failure);
        })
        .Forget();
  }

  /// The one answer of a request: the configuration when it loaded, else the error line and what was there.
  void Answer(const Configuration& configuration, const std::string& key, const std::string& failure) {
    // The property's observers are called on this stack.
    detail::PublishOrLog(detail::kDailyGameConfigurationStep, "DailyGameConfigurationScriptableObject", key,
                         configuration, failure, [this](const Configuration& loaded) { dailyConfig.SetValue(loaded); });
    dailyGameConfigurationInitializedInfoSubject.OnNext(DailyGameConfigurationInitializedInfo{});
  }

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<Common::IObservable<WantToInitializeDailyGameConfigurationInfo>>
      wantToInitializeDailyGameConfigurationInfo;
  std::shared_ptr<engine::io::IAssetLoader> assetLoader_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::ReactiveProperty<Configuration> dailyConfig;
  engine::rx::ReplaySubject<DailyGameConfigurationInitializedInfo> dailyGameConfigurationInitializedInfoSubject;
  engine::rx::Disposable requestSubscription_;
};

/// The pair (game, daily) of the current language; changes only when a member changes.
template <class TLevelConfigData, class TCategoryConfigData>
class CurrentGameConfigurationController final : public Common::AbstractController {
 public:
  using Pair = Common::LevelConfig::CurrentGameConfiguration<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<IGameConfigurationStream<TLevelConfigData, TCategoryConfigData>,
                                  Common::IObservable<DailyGameConfigurationPtr<TLevelConfigData>>>;

  CurrentGameConfigurationController(
      std::shared_ptr<IGameConfigurationStream<TLevelConfigData, TCategoryConfigData>> gameConfigurationStream,
      std::shared_ptr<Common::IObservable<DailyGameConfigurationPtr<TLevelConfigData>>> dailyGameConfigurationStream)
      : gameConfigurationStream(std::move(gameConfigurationStream)),
        dailyGameConfigurationStream(std::move(dailyGameConfigurationStream)) {}

  const engine::rx::IReadOnlyReactiveProperty<Pair>& CurrentGameConfiguration() const {
    return currentGameConfiguration;
  }
  /// The property as a shared object that keeps this controller alive (for binding).
  static std::shared_ptr<engine::rx::IReadOnlyReactiveProperty<Pair>> PropertyOf(
      const std::shared_ptr<CurrentGameConfigurationController>& controller) {
    return {controller, &controller->currentGameConfiguration};
  }

 protected:
  void InitializeController() override {
    engine::rx::CombineLatest(gameConfigurationStream->AsObservable(), dailyGameConfigurationStream->AsObservable(),
                              [](const GameConfigurationPtr<TLevelConfigData, TCategoryConfigData>& game,
                                 const DailyGameConfigurationPtr<TLevelConfigData>& daily) {
                                return Pair{game, daily};
                              })
        .Subscribe([this](const Pair& pair) { currentGameConfiguration.SetValue(pair); })
        .AddTo(Disposable);
  }

 private:
  std::shared_ptr<IGameConfigurationStream<TLevelConfigData, TCategoryConfigData>> gameConfigurationStream;
  std::shared_ptr<Common::IObservable<DailyGameConfigurationPtr<TLevelConfigData>>> dailyGameConfigurationStream;
  engine::rx::ReactiveProperty<Pair> currentGameConfiguration;
};

/// Binds the daily, game and current-configuration controllers, then the
/// current-configuration property.
template <class TLevelConfigData, class TCategoryConfigData>
class GameConfigurationInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using Current = CurrentGameConfigurationController<TLevelConfigData, TCategoryConfigData>;
    Common::BindingExtensions::BindController<DailyLevelConfigurationFromScriptableObjectController<TLevelConfigData>>(
        container);
    Common::BindingExtensions::BindController<
        GameConfigurationFromScriptableObjectController<TLevelConfigData, TCategoryConfigData>>(container);
    Common::BindingExtensions::BindController<Current>(container);
    container.Bind<engine::rx::IReadOnlyReactiveProperty<typename Current::Pair>>()
        .FromMethod(
            [](const engine::di::InjectContext& context) { return Current::PropertyOf(context.Resolve<Current>()); })
        .AsSingle();
  }
};

}  // namespace Common::LevelConfig
