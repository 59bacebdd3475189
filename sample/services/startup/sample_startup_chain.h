#pragma once
/// The sample game's start-up chain: seventeen services, one request at a
/// time, each sent only once the previous step has answered; at the end the
/// player's loading counter grows by one, "Loading Completed" is left as a
/// breadcrumb and the end of loading is published.
///
/// | frame | what happens                                                       |
/// |-------|--------------------------------------------------------------------|
/// | N     | the loading menu reaches Done                                      |
/// | N+1   | Update: step 1's moment starts, its request is sent                |
/// | later | each answer (observed on the main thread) ends its step's moment   |
/// |       | and starts the next; step 9 sends the ads request (never awaited)  |
/// |       | before its own; after step 17 the counter, the breadcrumb, the end |
///
/// The requests, the ads request and the end are replayed to late
/// subscribers. An answer heard before its request is kept, and its step ends
/// as soon as it starts, so the order stays one request at a time. A handler
/// that throws is logged with its step and the chain goes on. A watchdog only
/// logs: a wait (the loading menu, or a step) longer than 10 s of real time
/// writes one error naming it and what it waits for.
///
/// The chain's machinery (replayed request sources, the stand-in answerers,
/// the signals) is the shipped game's; the step table, the moments and the
/// end signal are the sample game's own.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>

#include "shared/account/user_account_contracts.h"
#include "shared/startup/plugin_initialization_order.h"
#include "shared/startup/startup_signals.h"
#include "shared/user/user_contracts.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/types.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_startup.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::sdk {
class IPerformanceMonitoring;
}

namespace SampleGame::Scripts::Startup {

using StepInfo = ::Startup::StartupStepInfo;

inline constexpr int32_t kSampleStartupStepCount = 17;
/// The steps in chain order (index 0 is step 1); steps 5 and 6 have no moment.
inline constexpr std::array<StepInfo, kSampleStartupStepCount> kSampleStartupSteps{{
    {"crash reporting", "Init_Crashlytics", "WantToInitializeFirebaseCrashlytics", "FirebaseCrashlyticsInitializedInfo"},
    {"attribution", "Init_Adjust", "WantToInitializeAdjustInfo", "AdjustInitializedInfo"},
    {"localisation", "Init_Localization", "WantToInitializeLocalizationInfo", "LocalizationInitializedInfo"},
    {"analytics tagging", "Init_FirebaseTag", "WantToInitializeFirebaseTagInfo", "FirebaseTagInitializedInfo"},
    {"tracking authorization", "", "WantToInitializeiOSATTPopupInfo", "iOSATTPopupInitializedInfo"},
    {"GDPR consent", "", "WantToInitializeGdprInfo", "GdprInitializedInfo"},
    {"configuration values", "Init_DefaultConfig", "WantToInitializeConfigValuesInfo", "ConfigValuesInitializedInfo"},
    {"currencies", "Init_Currencies", "WantToInitializeCurrenciesInfo", "CurrenciesInitializedInfo"},
    {"game configuration", "Init_GameConfiguration", "WantToInitializeGameConfigurationInfo", "GameConfigurationInitializedInfo"},
    {"daily game configuration", "Init_DailyGameConfiguration", "WantToInitializeDailyGameConfigurationInfo", "DailyGameConfigurationInitializedInfo"},
    {"player save data", "Init_UserSaveData", "WantToInitializeUserSaveDataInfo", "UserSaveDataInitializedInfo"},
    {"daily game save data", "Init_DailyGameSaveData", "WantToInitializeDailyGameSaveDataInfo", "DailyGameSaveDataInitialized"},
    {"missions", "Init_Missions", "WantToInitializeMissionsInfo", "MissionsInitializedInfo"},
    {"daily reward", "Init_DailyReward", "WantToInitializeDailyRewardInfo", "DailyRewardInitializedInfo"},
    {"premium daily reward", "Init_PremiumDailyReward", "WantToInitializePremiumDailyRewardInfo", "PremiumDailyRewardInitializedInfo"},
    {"quiz configuration", "Init_QuizConfiguration", "WantToInitializeQuizConfiguration", "QuizInitializedInfo"},
    {"collections", "Init_Collections", "WantToInitializeCollectionConfigs", "CollectionConfigsInitializedInfo"},
}};
/// The step whose start sends the ads request first, then its own.
inline constexpr int32_t kAdsWithStep = 9;

using SampleStartupRequests = ::Startup::TypeList<
    ::Startup::WantToInitializeFirebaseCrashlytics,
    ::Startup::WantToInitializeAdjustInfo,
    ::Localization::WantToInitializeLocalizationInfo,
    ::Startup::WantToInitializeFirebaseTagInfo,
    ::Startup::WantToInitializeiOSATTPopupInfo,
    ::Startup::WantToInitializeGdprInfo,
    ::DefaultConfig::Runtime::WantToInitializeConfigValuesInfo,
    ::Startup::WantToInitializeCurrenciesInfo,
    ::Common::LevelConfig::WantToInitializeGameConfigurationInfo,
    ::Common::LevelConfig::WantToInitializeDailyGameConfigurationInfo,
    ::User::WantToInitializeUserSaveDataInfo,
    ::User::WantToInitializeDailyGameSaveDataInfo,
    ::Startup::WantToInitializeMissionsInfo,
    ::Startup::WantToInitializeDailyRewardInfo,
    ::Startup::WantToInitializePremiumDailyRewardInfo,
    ::Startup::WantToInitializeQuizConfiguration,
    ::Startup::WantToInitializeCollectionConfigs>;
using SampleStartupAnswers = ::Startup::TypeList<
    ::Startup::FirebaseCrashlyticsInitializedInfo,
    ::Startup::AdjustInitializedInfo,
    ::Localization::LocalizationInitializedInfo,
    ::Startup::FirebaseTagInitializedInfo,
    ::Startup::iOSATTPopupInitializedInfo,
    ::Startup::GdprInitializedInfo,
    ::DefaultConfig::Runtime::ConfigValuesInitializedInfo,
    ::Startup::CurrenciesInitializedInfo,
    ::Common::LevelConfig::GameConfigurationInitializedInfo,
    ::Common::LevelConfig::DailyGameConfigurationInitializedInfo,
    ::User::UserSaveDataInitializedInfo,
    ::User::DailyGameSaveDataInitialized,
    ::Startup::MissionsInitializedInfo,
    ::Startup::DailyRewardInitializedInfo,
    ::Startup::PremiumDailyRewardInitializedInfo,
    ::Startup::QuizInitializedInfo,
    ::Startup::CollectionConfigsInitializedInfo>;

namespace detail {
template <class L>
struct RequestInterfaces;
template <class... T>
struct RequestInterfaces<::Startup::TypeList<T...>> {
  using Type = engine::di::Interfaces<Common::IObservable<T>..., Common::IObservable<::Startup::WantToInitializeAdInfo>,
                                      ::Loading::ILoadingCompletedStream>;
};
}  // namespace detail

/// The chain's requests and its end of loading, each replayed to late
/// subscribers. An object of its own because every service injects its
/// request and the chain injects every answer: the container cannot build
/// that circle through constructors. Only the chain sends on them.
class PluginInitializationRequests final : public ::Startup::detail::Sources<SampleStartupRequests>,
                                           public ::Startup::detail::ReplayedSource<::Startup::WantToInitializeAdInfo>,
                                           public ::Startup::detail::ReplayedSource<engine::rx::Unit>,
                                           public ::Loading::ILoadingCompletedStream {
 public:
  using Interfaces = detail::RequestInterfaces<SampleStartupRequests>::Type;
  template <class T>
  void Emit() {
    this->::Startup::detail::ReplayedSource<T>::Emit();
  }
  void EmitLoadingCompleted() { Emit<engine::rx::Unit>(); }
};

class PluginInitializationOrderController final : public Common::AbstractController {
 public:
  /// Beside the design's dependencies: the performance SDK and the main-thread scheduler.
  using Inject = ::Startup::detail::InjectOf<SampleStartupAnswers, ::Transitions::ICurrentMenuStateStream,
                                             User::IUserAccountAndPreferencesController,
                                             engine::sdk::IPerformanceMonitoring, engine::rx::MainThreadScheduler,
                                             PluginInitializationRequests>::Type;
  using Interfaces = engine::di::Interfaces<>;
  using Answers = ::Startup::detail::AnswerStreams<SampleStartupAnswers>::Tuple;

  PluginInitializationOrderController(
      std::shared_ptr<Common::IObservable<::Startup::FirebaseCrashlyticsInitializedInfo>> answer1,
      std::shared_ptr<Common::IObservable<::Startup::AdjustInitializedInfo>> answer2,
      std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> answer3,
      std::shared_ptr<Common::IObservable<::Startup::FirebaseTagInitializedInfo>> answer4,
      std::shared_ptr<Common::IObservable<::Startup::iOSATTPopupInitializedInfo>> answer5,
      std::shared_ptr<Common::IObservable<::Startup::GdprInitializedInfo>> answer6,
      std::shared_ptr<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>> answer7,
      std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> answer8,
      std::shared_ptr<Common::IObservable<::Common::LevelConfig::GameConfigurationInitializedInfo>> answer9,
      std::shared_ptr<Common::IObservable<::Common::LevelConfig::DailyGameConfigurationInitializedInfo>> answer10,
      std::shared_ptr<Common::IObservable<::User::UserSaveDataInitializedInfo>> answer11,
      std::shared_ptr<Common::IObservable<::User::DailyGameSaveDataInitialized>> answer12,
      std::shared_ptr<Common::IObservable<::Startup::MissionsInitializedInfo>> answer13,
      std::shared_ptr<Common::IObservable<::Startup::DailyRewardInitializedInfo>> answer14,
      std::shared_ptr<Common::IObservable<::Startup::PremiumDailyRewardInitializedInfo>> answer15,
      std::shared_ptr<Common::IObservable<::Startup::QuizInitializedInfo>> answer16,
      std::shared_ptr<Common::IObservable<::Startup::CollectionConfigsInitializedInfo>> answer17,
      std::shared_ptr<::Transitions::ICurrentMenuStateStream> currentMenuState,
      std::shared_ptr<User::IUserAccountAndPreferencesController> user,
      std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
      std::shared_ptr<PluginInitializationRequests> requests)
      : PluginInitializationOrderController(
            Answers(std::move(answer1), std::move(answer2), std::move(answer3), std::move(answer4), std::move(answer5),
                    std::move(answer6), std::move(answer7), std::move(answer8), std::move(answer9),
                    std::move(answer10), std::move(answer11), std::move(answer12), std::move(answer13),
                    std::move(answer14), std::move(answer15), std::move(answer16), std::move(answer17)),
            std::move(currentMenuState), std::move(user), std::move(performance), std::move(scheduler),
            std::move(requests)) {}

  PluginInitializationOrderController(Answers answers,
                                      std::shared_ptr<::Transitions::ICurrentMenuStateStream> currentMenuState,
                                      std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                                      std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                                      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                      std::shared_ptr<PluginInitializationRequests> requests);

  /// 0 before the chain starts, k while step k waits, kSampleStartupStepCount + 1 once complete.
  int32_t CurrentStep() const { return current_; }

 protected:
  void InitializeController() override;

 private:
  template <size_t... I>
  void ArmAnswers(std::index_sequence<I...>);
  template <size_t... I>
  void MakeEmitters(std::index_sequence<I...>);
  void OnAnswer(int32_t step);
  void StartStep(int32_t step);
  void FinishStep(int32_t step);
  void Complete();
  void Watch(std::string_view waiter, std::string_view awaited);

  Answers answers_;
  std::shared_ptr<::Transitions::ICurrentMenuStateStream> currentMenuState_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<PluginInitializationRequests> requests_;
  std::array<std::function<void()>, kSampleStartupStepCount> emitters_;
  std::array<bool, kSampleStartupStepCount> answered_{};
  int32_t current_ = 0;
  engine::rx::SerialDisposable watchdog_;
};

/// Binds the requests (every request contract, the ads request and the end of
/// loading) and the chain as a controller, created at once.
class PluginInitializationOrderInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::Startup
