/*
 * Declares what the main scene installs and in which order. Each of the sixty rows pairs a number
 * and a label with a function from Rows, which receives the container and the MainSceneInstaller.
 * BindOwnValues fills the container with the installer's own values before the rows, and
 * InstallSceneAttachedInstallers adds four more installs after them, so later steps can build on
 * what earlier ones bound. The row count has to agree with kMainSceneStepCount. Rows are also
 * cited by number elsewhere, as when row 8's label names row 50, so inserting or moving a row
 * means updating those references too.
 */
#include "sample/app/sample_main_scene_installer.h"

#include "platform/common/common_installer.h"
#include "sample/app/sample_main_scene_rows.h"
#include "platform/localisation/localization_installer.h"
#include "telemetry/analytics/analytics_installer.h"

namespace SampleGame::Scripts::Game::Installers {

using namespace Rows;

// clang-format off
const MainSceneInstaller::Table MainSceneInstaller::kSteps{{
  { 1, "NotificationsInstaller<AskForNotificationsReasons>", "local notifications (desktop notifications while the game runs)", R, LocalNotifications},
  { 2, "GdprInstaller", "GDPR consent", R, Gdpr},
  { 3, "PrivacyPolicyInstaller", "privacy panel's consent toggle", R, PrivacyPolicy},
  { 4, "ContactUsInstaller", "contact mail", R, ContactUs},
  { 5, "AppUpdateInstaller", "app update check (the store's stand-in offers no update on the desktop)", R, AppUpdate},
  { 6, "BrovikPackageAdsInstaller<RewardedAdSourceType>", "ad package bridge: the test-ad network, the ads start-up step after the consent, readiness, rewarded and interstitial results, the price ceiling", R, AdsPackage},
  { 7, "AdjustInstaller", "attribution: its start-up step, the device id, the player's id, the funnel, purchase and consent events (the SDK's recording form: no attribution service on the desktop)", R, Attribution},
  { 8, "AdjustCustomEventTaggingInstaller<LevelConfigData>", "attribution milestones (over the application's counters, row 50)", R, AttributionEvents},
  { 9, "AdInstaller<LevelConfigData, CategoryConfigurationData, float>", "ad rules: rewarded requests of the level unlock and the score button, the interstitial pacing, the load permissions, the banner, the click interceptor while an ad runs", R, AdRules},
  {10, "FirebaseTagInstaller<LevelConfigData, float, float, RewardedAdSourceType>", "analytics tagging: its start-up step and the player's properties, the level, advertising and tracking-status tags", R, AnalyticsTagging},
  {11, "GetLatticeTypeFromLevelConfigData<LevelConfigData> from a method", "analytics tagging", R, LatticeType},
  {12, "DefaultConfigInstaller", "configuration values service", R, DefaultConfigValues},
  {13, "FirebaseCrashlyticsInstaller", "crash reporting", R, CrashReporting},
  {14, "SampleGameTransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "menu intents (the collection menu never asked for)", S, MenuIntents},
  {15, "PluginInitializationOrderInstaller", "start-up chain", R, StartupChain},
  {16, "ConfigInstaller", "the sample's built-in configuration values", R, BuiltInConfig},
  {17, "UserInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "player save data, account and preferences", R, PlayerSaves},
  {18, "UserPreferencesInstaller", "the switches of the options and pause menus and their disabled icons", R, UserPreferences},
  {19, "TransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "menu state machine", R, MenuStateMachine},
  {20, "GameConfigurationInstaller<LevelConfigData, CategoryConfigurationData>", "level configuration loaders", R, LevelConfiguration},
  {21, "CommonInstaller", "file service, web services, URL opening, internet availability", R, CommonServices},
  {22, "DateInstaller", "internet date", R, InternetDate},
  {23, "Common VibrationInstaller", "haptics", R, Haptics},
  {24, "the sample's VibrationInstaller", "vibration request streams", R, VibrationRequests},
  {25, "UnlockableContentInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "unlocked levels and categories", R, UnlockedContents},
  {26, "NavigationMenuInstaller", "navigation bar", R, NavigationBar},
  {27, "GameInstaller<LevelConfigData, float, float>", "placeholder level, end of a level, save rule, last played level", R, Game},
  {28, "ShopInstaller", "shop: the sandbox store behind its confirm sheet, the purchases and their grants, the post-shop offer", R, Shop},
  {29, "controller SafeAreaProviderController", "safe area", R, SafeArea},
  {30, "SampleGamePopupInstaller<float, LevelConfigData>", "popup rules, presenter and grey layer", R, Popups},
  {31, "SampleGameUserInstaller<LevelConfigData, float>", "additional saves (none)", R, AdditionalSaves},
  {32, "NativeSharingInstaller", "sharing (the desktop's share sheet is the clipboard)", R, NativeSharing},
  {33, "RateApplicationInstaller", "rating request", R, Rating},
  {34, "ApplicationVersionInstaller", "version text", R, ApplicationVersion},
  {35, "InfiniteListV3Installer<CategoryListItemExposer> (\"Splash/CategoryList\")", "category gallery", R, CategoryList},
  {36, "InfiniteListV3Installer<TwoLevelsListItemExposer> (\"Splash/LevelList\")", "level list, two levels a row", R, LevelList},
  {37, "InfiniteListV3Installer<ShopListItemExposer> (\"Splash/ShopList\")", "shop list", R, ShopList},
  {38, "LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>", "level menu: category state, level rules and clicks, the gallery's header, carousel, splash state and swipe, the level list's header and arrows, the loop of levels past the last", R, LevelMenu},
  {39, "GameAnimationsInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "list item animations", R, ListAnimations},
  {40, "MissionsInstaller<MissionLevelConfigurationData>", "mission library", R, MissionLibrary},
  {41, "GameMissionsInstaller", "daily missions: drawing, renewal, progression, the missions popup and when the home screen asks for it", R, GameMissions},
  {42, "QuizMenuInstaller<LevelConfigData>", "quiz menu, progression, save and payment, the quiz list popup and its recycling list (\"Popups/QuizList\")", R, QuizMenuAndList},
  {43, "QuizInstaller<float>", "quiz questions (answering start-up step 16)", R, Quiz},
  {44, "QuizAvailableForLanguageDelegate from a method", "quiz", R, QuizForLanguage},
  {45, "QuizAvailableForLevelDelegate from the configuration values", "quiz", R, QuizForLevel},
  {46, "CurrenciesInstaller<CurrencyType>", "balances kept in the preferences with their welcome packs, the Diamonds counter, the spend button and analytics", R, Currencies},
  {47, "GameDailyRewardInstaller", "daily reward: its table, availability, box popup with a second box after a rewarded video, home button and reminder", R, DailyReward},
  {48, "GameNotificationsInstaller", "reminder notifications and the notification status", R, GameNotifications},
  {49, "GameRewardableInstaller", "rewardables: the registry of the sample's reward kinds and the running bonus discount and free product", R, Rewardables},
  {50, "CommonApplicationInstaller<LevelConfigData, float, RewardedAdSourceType>", "application focus, the level and full-screen ad counters", R, CommonApplication},
  {51, "SampleGameDebugPanelInstaller<float>", "debug panel feeders", R, DebugPanel},
  {52, "SampleGameABTestInstaller", "A/B test", R, AbTest},
  {53, "AvailableGameLanguagesService to its interfaces", "the six languages", R, Languages},
  {54, "SampleGameLocalizationInstaller", "language change and countdown texts", R, LanguageChange},
  {55, "iOSATTPrePopupInstaller", "tracking-authorization pre-popup (never asked for: no prompt here)", R, TrackingPrePopup},
  {56, "iOSATTPopupInstaller", "tracking-authorization prompt", R, TrackingPopup},
  {57, "WebPrivacyPolicyInstaller", "privacy page (never opened here: the tracking result is Unavailable)", R, WebPrivacyPolicy},
  {58, "BurgerMenuInstaller", "burger menu", R, BurgerMenu},
  {59, "ProfileMenuInstaller", "profile menu: the player's name and avatar on the game service, their changes and error notices", R, ProfileMenu},
  {60, "SampleCollectionsInstaller", "the collection example: its configuration at the collections step, its save, the collection menu's list and the home screen's button", R, Collections},
}};
// clang-format on

void MainSceneInstaller::BindOwnValues(engine::di::Container& container) const {
  // Runs ahead of row 21, where CommonInstaller itself is listed, so the key and vector are
  // already in the container when the file service is set up. The helper is static and gets the
  // settings as an argument, so no CommonInstaller object has to exist yet.
  Common::CommonInstaller::BindFileServiceSecrets(container, settings);
  // The member is const, so make_shared copies it and the container hands out that separate
  // object, not the installer's own. LevelMenu (row 38) depends on this binding: its
  // completed-category controller resolves the type and reads CategoryColors from it. Without the
  // binding that factory would have no colours to read, so it must stay even though no line in
  // this function uses it.
  container.Bind<Configuration::AllCategoryConfigurationScript>().FromInstance(
      std::make_shared<Configuration::AllCategoryConfigurationScript>(allCategoryConfigurationScript));
}

// Receives only the container, so nothing installed here can read the MainSceneInstaller's
// settings or category colours directly; such a value has to be bound beforehand, by BindOwnValues
// or by a row. The four installs are not table rows and do not count towards kMainSceneStepCount.
// Call this once the rows are done: running it earlier would put the localisation library ahead of
// row 54 and lose the order its change handler relies on.
void InstallSceneAttachedInstallers(engine::di::Container& container) {
  // The leading :: selects the global Localization namespace. Row 38 has a factory that resolves
  // ILocalizationManager from that namespace, but the lookup happens when the controller is built,
  // not while the row runs, so a binding added this late can still serve it. A row that resolved
  // it at once, during its own install, could not count on this step.
  container.Install<::Localization::LocalizationInstallerFromFile>();
  // The analytics client, as the shipped game's: its batches in the sample's own data folder, sent only to the
  // endpoint its setting names.
  container.Install<Analytics::AnalyticsInstaller>();
  // Called by name because its signature differs from the rows': it takes the container alone,
  // while a table function also takes the MainSceneInstaller. Here it follows both the language
  // rows, 53 and 54, and the localisation library above.
  Rows::LanguagesPanel(container);
  // Comes after row 59's profile menu, which also works with the game service. Anything in an
  // earlier row that needs a binding made here must therefore resolve it on creation, not during
  // its install.
  Rows::LeaderboardGameServices(container);
}

}  // namespace SampleGame::Scripts::Game::Installers
