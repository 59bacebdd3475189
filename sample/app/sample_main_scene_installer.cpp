#include "sample/app/sample_main_scene_installer.h"

// The level headers name the save data by an unqualified User::, so they come before any header that opens
// the shipped game's own User namespace.
#include "sample/menus/burger_menu.h"
#include "sample/menus/gdpr_consent.h"
#include "sample/menus/navigation_installer.h"
#include "sample/menus/popup_installer.h"
#include "sample/menus/rating_installer.h"
#include "sample/menus/transition_installer.h"

#include "app/account/toggle_intents_stand_in.h"
#include "app/save_streams/user_installer.h"
#include "engine/sdk/performance_monitoring.h"
#include "platform/net/internet_available_controller.h"
#include "foundations/streams/silent_stream.h"
#include "ui/flow/popups/purchased_product.h"
#include "meta/progress/additional_save_data_stream.h"
#include "meta/quiz/quiz_installer.h"
#include "monetisation/ads/ad_rules_stand_ins.h"
#include "monetisation/ads/interstitial_stand_in.h"
#include "monetisation/consent/tracking_authorization.h"
#include "platform/common/common_installer.h"
#include "platform/config/default_config_values_service.h"
#include "platform/config/game_configuration_loading.h"
#include "platform/device_services/vibrations.h"
#include "platform/localisation/localization_installer.h"
#include "platform/localisation/localization_startup.h"
#include "sample/features/currencies/currencies_stand_in.h"
#include "sample/quiz/quiz_menu_installer.h"
#include "sample/root/game_installer.h"
#include "sample/root/level_menu_installer.h"
#include "sample/root/sample_delegates.h"
#include "sample/root/sample_level_data.h"
#include "sample/services/ab_test/sample_ab_test.h"
#include "sample/services/config_values/sample_config_values.h"
#include "sample/services/debug_panel/debug_panel_feeders.h"
#include "sample/services/localization/sample_languages.h"
#include "sample/services/startup/premium_daily_reward_answer.h"
#include "sample/services/startup/sample_startup_chain.h"
#include "sample/services/startup/sample_startup_stand_ins.h"
#include "sample/services/vibrations/vibration_streams.h"
#include "sample/transitions/sample_transition_stand_ins.h"
#include "telemetry/crashlytics/firebase_crashlytics_controller.h"
#include "ui/flow/installer/transition_installer.h"

namespace SampleGame::Scripts::Game::Installers {
namespace {

using engine::di::Container;
using Levels::CategoryConfigurationData;
using Levels::LevelConfigData;
using Levels::RewardedAdSourceType;
using M = const MainSceneInstaller&;

template <class TInstaller>
void Install(Container& c, M) {
  c.Install<TInstaller>();
}
/// A feature not built yet that nothing of the built ones reads: its row binds nothing.
void NotBuilt(Container&, M) {}

// Stand-in: leaves out the ad feature; no rewarded ad is ever shown, so none completes.
class NoRewardedAdResults final : public Common::Application::IAdRewardedResultStream<RewardedAdSourceType>,
                                  public Common::SilentStream<Common::Application::AdRewardedResult<RewardedAdSourceType>> {
 public:
  using Interfaces = engine::di::Interfaces<Common::Application::IAdRewardedResultStream<RewardedAdSourceType>>;
};

// Stand-in: leaves out the shop; no product is ever purchased.
class NoPurchases final : public Common::SilentStream<Shop::PurchasedProduct> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<Shop::PurchasedProduct>>;
};

// Stand-in: leaves out the languages panel; no language change is asked for.
class NoLanguageChangeRequest final : public ::Localization::IWantToChangeLocalizationStream,
                                      public Common::SilentStream<std::string> {
 public:
  using Interfaces = engine::di::Interfaces<::Localization::IWantToChangeLocalizationStream>;
};

void AdsPackageStandIns(Container& c, M) {
  Common::BindingExtensions::BindController<AdsPackageToTemplateWrapper::InterstitialStandInController>(c);
}
void AdRulesStandIns(Container& c, M) {
  c.BindInterfacesTo<NoRewardedAdResults>().AsSingle();
  c.BindInterfacesTo<Lettora::Scripts::Runtime::Ads::InterstitialAllowedStandIn>().AsSingle();
}
void MenuIntents(Container& c, M) {
  c.Install<Transitions::Installers::SampleGameTransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>>();
  c.Install<Transitions::SampleTransitionStandInsInstaller<LevelConfigData>>();
}
void Popups(Container& c, M) {
  c.Install<SampleGame::Scripts::Popups::SampleGamePopupInstaller<float, LevelConfigData>>();
  c.BindInterfacesTo<NoLanguageChangeRequest>().AsSingle();
}
void BindLatticeType(Container& c, M) {
  using Delegate = GetLatticeTypeFromLevelConfigData<LevelConfigData>;
  c.Bind<Delegate>().FromMethod([] { return std::make_shared<Delegate>(MakeLatticeTypeDelegate<LevelConfigData>()); }).AsSingle().NonLazy();
}
void BindQuizForLanguage(Container& c, M) {
  c.Bind<QuizAvailableForLanguageDelegate>()
      .FromMethod([] { return std::make_shared<QuizAvailableForLanguageDelegate>(MakeQuizAvailableForLanguage()); })
      .AsSingle()
      .NonLazy();
}
void BindQuizForLevel(Container& c, M) {
  c.Bind<QuizAvailableForLevelDelegate>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<QuizAvailableForLevelDelegate>(
            MakeQuizAvailableForLevel(context.Resolve<::DefaultConfig::Runtime::IConfigValuesService>()));
      })
      .AsSingle()
      .NonLazy();
}
void StartupChain(Container& c, M) {
  c.Install<Startup::PluginInitializationOrderInstaller>();
  // Answerers of the steps whose services are not built yet (the consent step has its own, row 2), and the
  // permanent answer of step 15.
  Startup::SampleStartupStandInsInstaller(false).InstallBindings(c);
  c.Install<Startup::PremiumDailyRewardInstaller>();
}
void BindLanguages(Container& c, M) { Localization::BindAvailableGameLanguagesService(c); }

constexpr RowKind R = RowKind::Real;
constexpr RowKind S = RowKind::StandIn;
constexpr RowKind N = RowKind::NotBuilt;

// clang-format off
const std::array<MainSceneStep, kMainSceneStepCount> kSteps{{
  { 1, "NotificationsInstaller<AskForNotificationsReasons>", "local notifications", N, NotBuilt},
  { 2, "GdprInstaller", "GDPR consent", R, Install<SampleGame::Scripts::Gdpr::GdprInstaller>},
  { 3, "PrivacyPolicyInstaller", "privacy panel", N, NotBuilt},
  { 4, "ContactUsInstaller", "contact", N, NotBuilt},
  { 5, "AppUpdateInstaller", "app update check", N, NotBuilt},
  { 6, "BrovikPackageAdsInstaller<RewardedAdSourceType>", "ad package bridge (interstitials never ready)", S, AdsPackageStandIns},
  { 7, "AdjustInstaller", "attribution SDK (its start-up step answered by a stand-in, row 15)", N, NotBuilt},
  { 8, "AdjustCustomEventTaggingInstaller<LevelConfigData>", "attribution events", N, NotBuilt},
  { 9, "AdInstaller<LevelConfigData, CategoryConfigurationData, float>", "ad rules (no rewarded ad completes, the pacing refuses)", S, AdRulesStandIns},
  {10, "FirebaseTagInstaller<LevelConfigData, float, float, RewardedAdSourceType>", "analytics tagging", N, NotBuilt},
  {11, "GetLatticeTypeFromLevelConfigData<LevelConfigData> from a method", "analytics tagging", R, BindLatticeType},
  {12, "DefaultConfigInstaller", "configuration values service", R, Install<::DefaultConfig::Runtime::DefaultConfigInstaller>},
  {13, "FirebaseCrashlyticsInstaller", "crash reporting", R, Install<::Crashlytics::FirebaseCrashlyticsInstaller>},
  {14, "SampleGameTransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "menu intents (the leaderboard, profile and collection menus never asked for)", S, MenuIntents},
  {15, "PluginInitializationOrderInstaller", "start-up chain (with the answerers of unbuilt services)", R, StartupChain},
  {16, "ConfigInstaller", "the sample's built-in configuration values", R, Install<DefaultConfig::ConfigInstaller>},
  {17, "UserInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "player save data, account and preferences", R, Install<::User::UserInstaller<LevelConfigData, CategoryConfigurationData, float, float>>},
  {18, "UserPreferencesInstaller", "option toggles (never pressed)", S, [](Container& c, M) { c.BindInterfacesTo<::User::NoToggleIntents>().AsSingle(); }},
  {19, "TransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "menu state machine", R, Install<::Transitions::TransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>>},
  {20, "GameConfigurationInstaller<LevelConfigData, CategoryConfigurationData>", "level configuration loaders", R, Install<Common::LevelConfig::GameConfigurationInstaller<LevelConfigData, CategoryConfigurationData>>},
  {21, "CommonInstaller", "file service, web services, URL opening, internet availability", R, Install<Common::CommonInstaller>},
  {22, "DateInstaller", "internet date", N, NotBuilt},
  {23, "Common VibrationInstaller", "haptics", R, Install<Common::Vibrations::Runtime::VibrationInstaller>},
  {24, "the sample's VibrationInstaller", "vibration request streams", R, Install<Vibrations::VibrationInstaller>},
  {25, "UnlockableContentInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "unlocked levels and categories", N, NotBuilt},
  {26, "NavigationMenuInstaller", "navigation bar", R, Install<NavigationMenu::NavigationMenuInstaller>},
  {27, "GameInstaller<LevelConfigData, float, float>", "placeholder level, end of a level, save rule, last played level", R, Install<GameInstaller<LevelConfigData, float, float>>},
  {28, "ShopInstaller", "shop (nothing is ever purchased)", S, [](Container& c, M) { c.BindInterfacesTo<NoPurchases>().AsSingle(); }},
  {29, "controller SafeAreaProviderController", "safe area", N, NotBuilt},
  {30, "SampleGamePopupInstaller<float, LevelConfigData>", "popups (the languages panel never asks for a language)", S, Popups},
  {31, "SampleGameUserInstaller<LevelConfigData, float>", "additional saves (none)", R, Install<Lettora::Scripts::Runtime::User::SampleGameUserInstaller<LevelConfigData, float>>},
  {32, "NativeSharingInstaller", "sharing", N, NotBuilt},
  {33, "RateApplicationInstaller", "rating request", R, Install<RateApplication::RateApplicationInstaller>},
  {34, "ApplicationVersionInstaller", "version text", N, NotBuilt},
  {35, "InfiniteListV3Installer<CategoryListItemExposer> (\"Splash/CategoryList\")", "category list", N, NotBuilt},
  {36, "InfiniteListV3Installer<TwoLevelsListItemExposer> (\"Splash/LevelList\")", "level list", N, NotBuilt},
  {37, "InfiniteListV3Installer<ShopListItemExposer> (\"Splash/ShopList\")", "shop list", N, NotBuilt},
  {38, "LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>", "level menu (the loop of levels past the last only)", S, Install<Levels::LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>>},
  {39, "GameAnimationsInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "list item animations (with the lists)", S, Install<Levels::GameAnimationsInstaller<LevelConfigData, CategoryConfigurationData, float, float>>},
  {40, "MissionsInstaller<MissionLevelConfigurationData>", "mission library", N, NotBuilt},
  {41, "GameMissionsInstaller", "missions (their start-up step answered by a stand-in, row 15)", N, NotBuilt},
  {42, "QuizMenuInstaller<LevelConfigData>", "quiz menu, progression, save and payment (no quiz is chosen from a list)", S, Install<Runtime::Quiz::QuizMenuInstaller<LevelConfigData>>},
  {43, "QuizInstaller<float>", "quiz questions (answering start-up step 16)", R, Install<::Quiz::Runtime::QuizInstaller<float>>},
  {44, "QuizAvailableForLanguageDelegate from a method", "quiz", R, BindQuizForLanguage},
  {45, "QuizAvailableForLevelDelegate from the configuration values", "quiz", R, BindQuizForLevel},
  {46, "CurrenciesInstaller<CurrencyType>", "balances and transactions (a stand-in from 0)", S, Install<Currencies::SampleCurrenciesStandInInstaller>},
  {47, "GameDailyRewardInstaller", "daily reward (its start-up step answered by a stand-in, row 15)", N, NotBuilt},
  {48, "GameNotificationsInstaller", "reminder notifications", N, NotBuilt},
  {49, "GameRewardableInstaller", "rewardables", N, NotBuilt},
  {50, "CommonApplicationInstaller<LevelConfigData, float, RewardedAdSourceType>", "application controller", N, NotBuilt},
  {51, "SampleGameDebugPanelInstaller<float>", "debug panel feeders", R, Install<DebugPanel::SampleGameDebugPanelInstaller<float>>},
  {52, "SampleGameABTestInstaller", "A/B test", R, Install<ABTest::SampleGameABTestInstaller>},
  {53, "AvailableGameLanguagesService to its interfaces", "the six languages", R, BindLanguages},
  {54, "SampleGameLocalizationInstaller", "language change and countdown texts", R, Install<Localization::SampleGameLocalizationInstaller>},
  {55, "iOSATTPrePopupInstaller", "tracking-authorization pre-popup", N, NotBuilt},
  {56, "iOSATTPopupInstaller", "tracking-authorization prompt", R, Install<Common::iOSATTPopup::Runtime::iOSATTPopupInstaller>},
  {57, "WebPrivacyPolicyInstaller", "privacy page", N, NotBuilt},
  {58, "BurgerMenuInstaller", "burger menu", R, Install<BurgerMenu::BurgerMenuInstaller>},
  {59, "ProfileMenuInstaller", "profile menu (never asked for, row 14)", N, NotBuilt},
  {60, "SampleCollectionsInstaller", "collections (their start-up step answered by a stand-in, row 15)", N, NotBuilt},
}};
// clang-format on

}  // namespace

const std::array<MainSceneStep, kMainSceneStepCount>& MainSceneInstaller::Steps() { return kSteps; }

void MainSceneInstaller::InstallBindings(engine::di::Container& container) { InstallBindings(container, {}); }

void MainSceneInstaller::InstallBindings(engine::di::Container& container,
                                         const std::function<void(const MainSceneStep&)>& ran) const {
  Common::CommonInstaller::BindFileServiceSecrets(container, settings);
  container.Bind<Configuration::AllCategoryConfigurationScript>().FromInstance(
      std::make_shared<Configuration::AllCategoryConfigurationScript>(allCategoryConfigurationScript));
  for (const MainSceneStep& step : kSteps) {
    step.install(container, *this);
    if (ran) ran(step);
  }
}

void InstallSceneAttachedInstallers(engine::di::Container& container) {
  container.Install<::Localization::LocalizationInstallerFromFile>();
}

}  // namespace SampleGame::Scripts::Game::Installers
