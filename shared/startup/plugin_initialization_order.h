#pragma once
/// The start-up chain: one request at a time, in a fixed order, each sent only
/// once the previous step has answered; at the end the player's loading
/// counter grows by one and PluginInitializationComplete is published.
///
/// | frame | what happens                                                       |
/// |-------|--------------------------------------------------------------------|
/// | N     | the loading menu reaches Done                                      |
/// | N+1   | Update: step 1's moment starts, its request is sent                |
/// | later | each answer (observed on the main thread) ends its step's moment   |
/// |       | and starts the next; after step 8 the ads request is sent and not  |
/// |       | awaited; after step 23 the counter, "Loading Completed" and the end |
///
/// Every request and the end are replayed to late subscribers. An answer
/// that comes before its request is kept: the step then ends as soon as it
/// starts. A handler that throws is logged with its step and the chain goes
/// on. A watchdog only logs: a wait (the loading menu, or a step) longer than
/// 10 s of real time writes one error naming it and what it waits for; the
/// GDPR step does not count while its popup is open.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <functional>
#include <tuple>
#include <utility>

#include "shared/account/user_account_contracts.h"
#include "shared/startup/startup_signals.h"
#include "shared/startup/startup_watchdog.h"
#include "shared/user/user_contracts.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/replay_subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "shared/popups/popup_type.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_startup.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::sdk {
class IPerformanceMonitoring;
}

namespace Startup {

/// What the log and the tests name a step by.
struct StartupStepInfo {
  std::string_view service;
  std::string_view moment;  ///< empty: the step has no performance moment
  std::string_view request;
  std::string_view answer;
};

inline constexpr int32_t kStartupStepCount = 23;
/// The steps in chain order (index 0 is step 1).
inline constexpr std::array<StartupStepInfo, kStartupStepCount> kStartupSteps{{
    {"crash reporting", "Init_Crashlytics", "WantToInitializeFirebaseCrashlytics", "FirebaseCrashlyticsInitializedInfo"},
    {"attribution", "Init_Adjust", "WantToInitializeAdjustInfo", "AdjustInitializedInfo"},
    {"localisation", "Init_Localization", "WantToInitializeLocalizationInfo", "LocalizationInitializedInfo"},
    {"game analytics tags", "Init_CustomLTFirebaseTag", "WantToInitializeCustomLettoraFirebaseTagInfo", "CustomLettoraFirebaseTagInitializedInfo"},
    {"analytics tagging", "Init_FirebaseTag", "WantToInitializeFirebaseTagInfo", "FirebaseTagInitializedInfo"},
    {"tracking authorization", "", "WantToInitializeiOSATTPopupInfo", "iOSATTPopupInitializedInfo"},
    {"GDPR consent", "", "WantToInitializeGdprInfo", "GdprInitializedInfo"},
    {"configuration values", "Init_DefaultConfig", "WantToInitializeConfigValuesInfo", "ConfigValuesInitializedInfo"},
    {"currencies", "Init_Currencies", "WantToInitializeCurrenciesInfo", "CurrenciesInitializedInfo"},
    {"game configuration", "Init_GameConfiguration", "WantToInitializeGameConfigurationInfo", "GameConfigurationInitializedInfo"},
    {"daily game configuration", "Init_DailyGameConfiguration", "WantToInitializeDailyGameConfigurationInfo", "DailyGameConfigurationInitializedInfo"},
    {"player save data", "Init_UserSaveData", "WantToInitializeUserSaveDataInfo", "UserSaveDataInitializedInfo"},
    {"daily game save data", "Init_DailyGameSaveData", "WantToInitializeDailyGameSaveDataInfo", "DailyGameSaveDataInitialized"},
    {"end-of-level rewards", "Init_EndGameRewards", "WantToInitializeEndGameRewardsCurrenciesInfo", "EndGameRewardsNoThemeInitializedInfo"},
    {"shop configuration", "Init_ShopRemote", "WantToInitializeShopRemote", "ShopRemoteInitializedInfo"},
    {"daily reward", "Init_DailyRewardInfo", "WantToInitializeDailyRewardInfo", "DailyRewardInitializedInfo"},
    {"premium daily reward", "Init_PremiumDailyRewardInfo", "WantToInitializePremiumDailyRewardInfo", "PremiumDailyRewardInitializedInfo"},
    {"theme save data", "Init_ThemeSaveInfo", "WantToInitializeThemeSaveInfo", "ThemeSaveInitializedInfo"},
    {"end-of-level reward themes", "Init_EndGameRewardsThemes", "WantToInitializeEndGameRewardsThemesInfo", "EndGameRewardsThemesInitializedInfo"},
    {"missions", "Init_Missions", "WantToInitializeMissionsInfo", "MissionsInitializedInfo"},
    {"achievements", "Init_Achievements", "WantToInitializeAchievementsInfo", "AchievementsInitializedInfo"},
    {"quiz configuration", "Init_QuizConfiguration", "WantToInitializeQuizConfiguration", "QuizInitializedInfo"},
    {"collections", "Init_Collections", "WantToInitializeCollectionConfigs", "CollectionConfigsInitializedInfo"},
}};
inline constexpr int32_t kAdsAfterStep = 8;

template <class... T>
struct TypeList {};
using StartupRequests = TypeList<
    Startup::WantToInitializeFirebaseCrashlytics,
    Startup::WantToInitializeAdjustInfo,
    Localization::WantToInitializeLocalizationInfo,
    Startup::WantToInitializeCustomLettoraFirebaseTagInfo,
    Startup::WantToInitializeFirebaseTagInfo,
    Startup::WantToInitializeiOSATTPopupInfo,
    Startup::WantToInitializeGdprInfo,
    DefaultConfig::Runtime::WantToInitializeConfigValuesInfo,
    Startup::WantToInitializeCurrenciesInfo,
    Common::LevelConfig::WantToInitializeGameConfigurationInfo,
    Common::LevelConfig::WantToInitializeDailyGameConfigurationInfo,
    User::WantToInitializeUserSaveDataInfo,
    User::WantToInitializeDailyGameSaveDataInfo,
    Startup::WantToInitializeEndGameRewardsCurrenciesInfo,
    Startup::WantToInitializeShopRemote,
    Startup::WantToInitializeDailyRewardInfo,
    Startup::WantToInitializePremiumDailyRewardInfo,
    Startup::WantToInitializeThemeSaveInfo,
    Startup::WantToInitializeEndGameRewardsThemesInfo,
    Startup::WantToInitializeMissionsInfo,
    Startup::WantToInitializeAchievementsInfo,
    Startup::WantToInitializeQuizConfiguration,
    Startup::WantToInitializeCollectionConfigs>;
using StartupAnswers = TypeList<
    Startup::FirebaseCrashlyticsInitializedInfo,
    Startup::AdjustInitializedInfo,
    Localization::LocalizationInitializedInfo,
    Startup::CustomLettoraFirebaseTagInitializedInfo,
    Startup::FirebaseTagInitializedInfo,
    Startup::iOSATTPopupInitializedInfo,
    Startup::GdprInitializedInfo,
    DefaultConfig::Runtime::ConfigValuesInitializedInfo,
    Startup::CurrenciesInitializedInfo,
    Common::LevelConfig::GameConfigurationInitializedInfo,
    Common::LevelConfig::DailyGameConfigurationInitializedInfo,
    User::UserSaveDataInitializedInfo,
    User::DailyGameSaveDataInitialized,
    Startup::EndGameRewardsNoThemeInitializedInfo,
    Startup::ShopRemoteInitializedInfo,
    Startup::DailyRewardInitializedInfo,
    Startup::PremiumDailyRewardInitializedInfo,
    Startup::ThemeSaveInitializedInfo,
    Startup::EndGameRewardsThemesInitializedInfo,
    Startup::MissionsInitializedInfo,
    Startup::AchievementsInitializedInfo,
    Startup::QuizInitializedInfo,
    Startup::CollectionConfigsInitializedInfo>;

namespace detail {
/// One replayed signal the controller offers as an observable of its own.
template <class T>
class ReplayedSource : public virtual Common::IObservable<T> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) override {
    return subject_.SubscribeObserver(std::move(observer));
  }

 protected:
  void Emit() { subject_.OnNext(T{}); }

 private:
  engine::rx::ReplaySubject<T> subject_;
};
template <size_t I, class L>
struct At;
template <size_t I, class... T>
struct At<I, TypeList<T...>> {
  using Type = std::tuple_element_t<I, std::tuple<T...>>;
};
template <class L>
struct Sources;
template <class... T>
struct Sources<TypeList<T...>> : ReplayedSource<T>... {};
template <class L>
struct AnswerStreams;
template <class... T>
struct AnswerStreams<TypeList<T...>> {
  using Tuple = std::tuple<std::shared_ptr<Common::IObservable<T>>...>;
};
template <class L, class... Extra>
struct InjectOf;
template <class... T, class... Extra>
struct InjectOf<TypeList<T...>, Extra...> {
  using Type = engine::di::Deps<Common::IObservable<T>..., Extra...>;
};
template <class L>
struct InterfacesOf;
template <class... T>
struct InterfacesOf<TypeList<T...>> {
  using Type = engine::di::Interfaces<Common::IObservable<T>..., Common::IObservable<WantToInitializeAdInfo>,
                                      Common::IObservable<PluginInitializationComplete>>;
};
}  // namespace detail

using GamePopupController = ::Popups::IPopupController<Lettora::Scripts::Runtime::Popups::PopupType>;

/// The chain's requests and its end, each replayed to late subscribers. They
/// are an object of their own because every service injects its request and
/// the chain injects every answer: the container cannot build that circle
/// through constructors. Only the chain sends on them.
class PluginInitializationRequests final : public detail::Sources<StartupRequests>,
                                           public detail::ReplayedSource<WantToInitializeAdInfo>,
                                           public detail::ReplayedSource<PluginInitializationComplete> {
 public:
  using Interfaces = detail::InterfacesOf<StartupRequests>::Type;
  template <class T>
  void Emit() {
    this->detail::ReplayedSource<T>::Emit();
  }
};

class PluginInitializationOrderController final : public Common::AbstractController {
 public:
  /// Beside the design's dependencies: the performance SDK, the main-thread
  /// scheduler and, for the watchdog, the popup queue when there is one.
  using Inject = detail::InjectOf<StartupAnswers, Common::IObservable<AdInitializedInfo>,
                                  Transitions::ICurrentMenuStateStream, User::IUserAccountAndPreferencesController,
                                  engine::sdk::IPerformanceMonitoring, engine::rx::MainThreadScheduler,
                                  engine::di::Optional<GamePopupController>, PluginInitializationRequests>::Type;
  using Interfaces = engine::di::Interfaces<>;
  using Answers = detail::AnswerStreams<StartupAnswers>::Tuple;

  PluginInitializationOrderController(
      std::shared_ptr<Common::IObservable<Startup::FirebaseCrashlyticsInitializedInfo>> answer1,
      std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> answer2,
      std::shared_ptr<Common::IObservable<Localization::LocalizationInitializedInfo>> answer3,
      std::shared_ptr<Common::IObservable<Startup::CustomLettoraFirebaseTagInitializedInfo>> answer4,
      std::shared_ptr<Common::IObservable<Startup::FirebaseTagInitializedInfo>> answer5,
      std::shared_ptr<Common::IObservable<Startup::iOSATTPopupInitializedInfo>> answer6,
      std::shared_ptr<Common::IObservable<Startup::GdprInitializedInfo>> answer7,
      std::shared_ptr<Common::IObservable<DefaultConfig::Runtime::ConfigValuesInitializedInfo>> answer8,
      std::shared_ptr<Common::IObservable<Startup::CurrenciesInitializedInfo>> answer9,
      std::shared_ptr<Common::IObservable<Common::LevelConfig::GameConfigurationInitializedInfo>> answer10,
      std::shared_ptr<Common::IObservable<Common::LevelConfig::DailyGameConfigurationInitializedInfo>> answer11,
      std::shared_ptr<Common::IObservable<User::UserSaveDataInitializedInfo>> answer12,
      std::shared_ptr<Common::IObservable<User::DailyGameSaveDataInitialized>> answer13,
      std::shared_ptr<Common::IObservable<Startup::EndGameRewardsNoThemeInitializedInfo>> answer14,
      std::shared_ptr<Common::IObservable<Startup::ShopRemoteInitializedInfo>> answer15,
      std::shared_ptr<Common::IObservable<Startup::DailyRewardInitializedInfo>> answer16,
      std::shared_ptr<Common::IObservable<Startup::PremiumDailyRewardInitializedInfo>> answer17,
      std::shared_ptr<Common::IObservable<Startup::ThemeSaveInitializedInfo>> answer18,
      std::shared_ptr<Common::IObservable<Startup::EndGameRewardsThemesInitializedInfo>> answer19,
      std::shared_ptr<Common::IObservable<Startup::MissionsInitializedInfo>> answer20,
      std::shared_ptr<Common::IObservable<Startup::AchievementsInitializedInfo>> answer21,
      std::shared_ptr<Common::IObservable<Startup::QuizInitializedInfo>> answer22,
      std::shared_ptr<Common::IObservable<Startup::CollectionConfigsInitializedInfo>> answer23,
      std::shared_ptr<Common::IObservable<AdInitializedInfo>> adInitialized,
      std::shared_ptr<Transitions::ICurrentMenuStateStream> currentMenuState,
      std::shared_ptr<User::IUserAccountAndPreferencesController> user,
      std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<GamePopupController> popups,
      std::shared_ptr<PluginInitializationRequests> requests)
      : PluginInitializationOrderController(Answers(std::move(answer1), std::move(answer2), std::move(answer3), std::move(answer4), std::move(answer5), std::move(answer6), std::move(answer7), std::move(answer8), std::move(answer9), std::move(answer10), std::move(answer11), std::move(answer12), std::move(answer13), std::move(answer14), std::move(answer15), std::move(answer16), std::move(answer17), std::move(answer18), std::move(answer19), std::move(answer20), std::move(answer21), std::move(answer22), std::move(answer23)),
                                            std::move(adInitialized), std::move(currentMenuState), std::move(user),
                                            std::move(performance), std::move(scheduler), std::move(popups),
                                            std::move(requests)) {}

  PluginInitializationOrderController(Answers answers,
                                      std::shared_ptr<Common::IObservable<AdInitializedInfo>> adInitialized,
                                      std::shared_ptr<Transitions::ICurrentMenuStateStream> currentMenuState,
                                      std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                                      std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                                      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                      std::shared_ptr<GamePopupController> popups,
                                      std::shared_ptr<PluginInitializationRequests> requests);

  /// 0 before the chain starts, k while step k waits, kStartupStepCount + 1 once complete.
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
  void Guard(std::string_view where, const std::function<void()>& work);
  bool GdprPopupOpen() const;

  Answers answers_;
  std::shared_ptr<Common::IObservable<AdInitializedInfo>> adInitialized_;
  std::shared_ptr<Transitions::ICurrentMenuStateStream> currentMenuState_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<GamePopupController> popups_;
  std::shared_ptr<PluginInitializationRequests> requests_;
  std::array<std::function<void()>, kStartupStepCount> emitters_;
  std::array<bool, kStartupStepCount> answered_{};
  int32_t current_ = 0;
  StartupWatchdog watchdog_;
};

/// Binds the requests (every request contract and the end) and the chain as a controller, created at once.
class PluginInitializationOrderInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Startup
