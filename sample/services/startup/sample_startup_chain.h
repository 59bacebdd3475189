#pragma once
/// The sample game's start-up chain: its seventeen steps, written once below,
/// run by the machine every game shares (shared/startup/startup_chain.h). As
/// step 8 ends the ads request is sent (never awaited), before step 9's; the
/// end is the end of loading (Loading::ILoadingCompletedStream), replayed.
/// Steps 5 and 6 have no moment. The loading menu's bar is not the shipped
/// game's here: no step is counted.

#include <cstdint>

#include "shared/startup/startup_chain.h"
#include "shared/startup/startup_signals.h"
#include "shared/user/user_contracts.h"
#include "engine/rx/types.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_startup.h"
#include "sample/menus/popup_type.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace SampleGame::Scripts::Startup {

namespace st = ::Startup;

struct SampleStartup {
  // clang-format off
  using Steps = st::StepList<
      st::Step<st::WantToInitializeFirebaseCrashlytics, st::FirebaseCrashlyticsInitializedInfo, "crash reporting", "Init_Crashlytics">,
      st::Step<st::WantToInitializeAdjustInfo, st::AdjustInitializedInfo, "attribution", "Init_Adjust">,
      st::Step<::Localization::WantToInitializeLocalizationInfo, ::Localization::LocalizationInitializedInfo, "localisation", "Init_Localization">,
      st::Step<st::WantToInitializeFirebaseTagInfo, st::FirebaseTagInitializedInfo, "analytics tagging", "Init_FirebaseTag">,
      st::Step<st::WantToInitializeiOSATTPopupInfo, st::iOSATTPopupInitializedInfo, "tracking authorization", "">,
      st::Step<st::WantToInitializeGdprInfo, st::GdprInitializedInfo, "GDPR consent", "">,
      st::Step<::DefaultConfig::Runtime::WantToInitializeConfigValuesInfo, ::DefaultConfig::Runtime::ConfigValuesInitializedInfo, "configuration values", "Init_DefaultConfig">,
      st::Step<st::WantToInitializeCurrenciesInfo, st::CurrenciesInitializedInfo, "currencies", "Init_Currencies">,
      st::Step<::Common::LevelConfig::WantToInitializeGameConfigurationInfo, ::Common::LevelConfig::GameConfigurationInitializedInfo, "game configuration", "Init_GameConfiguration">,
      st::Step<::Common::LevelConfig::WantToInitializeDailyGameConfigurationInfo, ::Common::LevelConfig::DailyGameConfigurationInitializedInfo, "daily game configuration", "Init_DailyGameConfiguration">,
      st::Step<::User::WantToInitializeUserSaveDataInfo, ::User::UserSaveDataInitializedInfo, "player save data", "Init_UserSaveData">,
      st::Step<::User::WantToInitializeDailyGameSaveDataInfo, ::User::DailyGameSaveDataInitialized, "daily game save data", "Init_DailyGameSaveData">,
      st::Step<st::WantToInitializeMissionsInfo, st::MissionsInitializedInfo, "missions", "Init_Missions">,
      st::Step<st::WantToInitializeDailyRewardInfo, st::DailyRewardInitializedInfo, "daily reward", "Init_DailyReward">,
      st::Step<st::WantToInitializePremiumDailyRewardInfo, st::PremiumDailyRewardInitializedInfo, "premium daily reward", "Init_PremiumDailyReward">,
      st::Step<st::WantToInitializeQuizConfiguration, st::QuizInitializedInfo, "quiz configuration", "Init_QuizConfiguration">,
      st::Step<st::WantToInitializeCollectionConfigs, st::CollectionConfigsInitializedInfo, "collections", "Init_Collections">>;
  // clang-format on
  static constexpr int32_t kAdsAfterStep = 8;
  using End = engine::rx::Unit;
  using EndContract = ::Loading::ILoadingCompletedStream;
  /// While the player reads the consent popup, step 6's wait does not count.
  using ConsentPopupType = SampleGame::Scripts::Popups::Entities::PopupType;
};

using StepInfo = st::StartupStepInfo;
inline constexpr int32_t kSampleStartupStepCount = SampleStartup::Steps::kCount;
/// The steps in chain order (index 0 is step 1), as the log and the tests name them.
inline constexpr const auto& kSampleStartupSteps = SampleStartup::Steps::kInfo;
using SampleStartupRequests = SampleStartup::Steps::Requests;
using SampleStartupAnswers = SampleStartup::Steps::Answers;

using PluginInitializationRequests = st::StartupChainRequests<SampleStartup>;
using PluginInitializationOrderController = st::StartupChainController<SampleStartup>;
using PluginInitializationOrderInstaller = st::StartupChainInstaller<SampleStartup>;

}  // namespace SampleGame::Scripts::Startup

extern template class Startup::StartupChainInstaller<SampleGame::Scripts::Startup::SampleStartup>;
