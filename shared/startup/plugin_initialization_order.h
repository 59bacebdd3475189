/*
 * Describes the shipped chain as a single type made of aliases and constants, and instantiates the
 * generic chain templates over it. A step's place in Steps is its number, from which the
 * controller picks the request to send and the answer to wait for. The aliases at the end name the
 * resulting requests object, controller and installer, so a change to the table reaches all of
 * them without a second list to keep in step.
 */
#pragma once
/// The shipped game's start-up chain: its 23 steps, written once below; the
/// machine that runs them is StartupChainController (startup_chain.h). After
/// step 8 the ads request is sent and not awaited; the end is
/// PluginInitializationComplete, replayed. The GDPR step (7) does not count
/// for the watchdog while its popup is open. The loading menu's bar counts the
/// answers of the 15 steps marked Bar::Counts.

#include <cstdint>

#include "shared/popups/popup_type.h"
#include "shared/startup/startup_chain.h"
#include "shared/startup/startup_signals.h"
#include "shared/user/user_contracts.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_startup.h"

namespace Startup {

// Order matters beyond the sequence itself: kAdsAfterStep is a plain number, so a step inserted at
// the front would make the consent step the eighth and send the ads request before the
// configuration values. A request type can stand in the table only once, and
// WantToInitializeAdInfo not at all, because StartupChainRequests has one direct base per request
// and C++ forbids repeating one. Steps 6 and 7 have an empty moment, so the machine makes no
// performance calls for them.
struct ShippedStartup {
  // A step that leaves this argument out falls back to Bar::Skips, so its answer is missing from
  // CountedAnswers.
  static constexpr Bar C = Bar::Counts;
  // clang-format off
  using Steps = StepList<
      Step<WantToInitializeFirebaseCrashlytics, FirebaseCrashlyticsInitializedInfo, "crash reporting", "Init_Crashlytics", C>,
      Step<WantToInitializeAdjustInfo, AdjustInitializedInfo, "attribution", "Init_Adjust", C>,
      Step<::Localization::WantToInitializeLocalizationInfo, ::Localization::LocalizationInitializedInfo, "localisation", "Init_Localization", C>,
      Step<WantToInitializeCustomLettoraFirebaseTagInfo, CustomLettoraFirebaseTagInitializedInfo, "game analytics tags", "Init_CustomLTFirebaseTag">,
      Step<WantToInitializeFirebaseTagInfo, FirebaseTagInitializedInfo, "analytics tagging", "Init_FirebaseTag", C>,
      Step<WantToInitializeiOSATTPopupInfo, iOSATTPopupInitializedInfo, "tracking authorization", "">,
      Step<WantToInitializeGdprInfo, GdprInitializedInfo, "GDPR consent", "", C>,
      Step<DefaultConfig::Runtime::WantToInitializeConfigValuesInfo, DefaultConfig::Runtime::ConfigValuesInitializedInfo, "configuration values", "Init_DefaultConfig", C>,
      Step<WantToInitializeCurrenciesInfo, CurrenciesInitializedInfo, "currencies", "Init_Currencies", C>,
      Step<Common::LevelConfig::WantToInitializeGameConfigurationInfo, Common::LevelConfig::GameConfigurationInitializedInfo, "game configuration", "Init_GameConfiguration", C>,
      Step<Common::LevelConfig::WantToInitializeDailyGameConfigurationInfo, Common::LevelConfig::DailyGameConfigurationInitializedInfo, "daily game configuration", "Init_DailyGameConfiguration">,
      Step<User::WantToInitializeUserSaveDataInfo, User::UserSaveDataInitializedInfo, "player save data", "Init_UserSaveData", C>,
      Step<User::WantToInitializeDailyGameSaveDataInfo, User::DailyGameSaveDataInitialized, "daily game save data", "Init_DailyGameSaveData">,
      Step<WantToInitializeEndGameRewardsCurrenciesInfo, EndGameRewardsNoThemeInitializedInfo, "end-of-level rewards", "Init_EndGameRewards", C>,
      Step<WantToInitializeShopRemote, ShopRemoteInitializedInfo, "shop configuration", "Init_ShopRemote", C>,
      Step<WantToInitializeDailyRewardInfo, DailyRewardInitializedInfo, "daily reward", "Init_DailyRewardInfo", C>,
      Step<WantToInitializePremiumDailyRewardInfo, PremiumDailyRewardInitializedInfo, "premium daily reward", "Init_PremiumDailyRewardInfo">,
      Step<WantToInitializeThemeSaveInfo, ThemeSaveInitializedInfo, "theme save data", "Init_ThemeSaveInfo">,
      Step<WantToInitializeEndGameRewardsThemesInfo, EndGameRewardsThemesInitializedInfo, "end-of-level reward themes", "Init_EndGameRewardsThemes", C>,
      Step<WantToInitializeMissionsInfo, MissionsInitializedInfo, "missions", "Init_Missions", C>,
      Step<WantToInitializeAchievementsInfo, AchievementsInitializedInfo, "achievements", "Init_Achievements">,
      Step<WantToInitializeQuizConfiguration, QuizInitializedInfo, "quiz configuration", "Init_QuizConfiguration", C>,
      Step<WantToInitializeCollectionConfigs, CollectionConfigsInitializedInfo, "collections", "Init_Collections">>;
  // clang-format on
  static constexpr int32_t kAdsAfterStep = 8;
  using End = PluginInitializationComplete;
  using EndContract = Common::IObservable<PluginInitializationComplete>;
  using ConsentPopupType = Lettora::Scripts::Runtime::Popups::PopupType;
};

/// The steps in chain order (index 0 is step 1), as the log and the tests name them.
inline constexpr int32_t kStartupStepCount = ShippedStartup::Steps::kCount;
// A reference to the static table, not a second copy. Step k is at k - 1: kStartupSteps[7] is step
// 8, "configuration values".
inline constexpr const auto& kStartupSteps = ShippedStartup::Steps::kInfo;
// A step number, not an index: kStartupSteps[kAdsAfterStep] is already step 9, "currencies".
inline constexpr int32_t kAdsAfterStep = ShippedStartup::kAdsAfterStep;
using StartupRequests = ShippedStartup::Steps::Requests;
using StartupAnswers = ShippedStartup::Steps::Answers;

using GamePopupController = ::Popups::IPopupController<Lettora::Scripts::Runtime::Popups::PopupType>;
using PluginInitializationRequests = StartupChainRequests<ShippedStartup>;
using PluginInitializationOrderController = StartupChainController<ShippedStartup>;
using PluginInitializationOrderInstaller = StartupChainInstaller<ShippedStartup>;
// Keeps files that include this header from instantiating the installer themselves; its
// InstallBindings is defined in startup_chain_installer.h, which is not included here. The one
// explicit instantiation is in plugin_initialization_order.cpp, and without it the link would
// fail.
extern template class StartupChainInstaller<ShippedStartup>;

}  // namespace Startup
