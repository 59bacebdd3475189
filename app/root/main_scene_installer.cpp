#include "app/root/main_scene_installer.h"

#include "app/config_values/default_config_values_service.h"
#include "engine/sdk/performance_monitoring.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/net/internet_available_controller.h"
#include "app/navigation/lettora_transition_installer.h"
#include "app/root/game_installer.h"
#include "app/root/board_parts.h"
#include "app/stand_ins/main_scene_stand_ins.h"
#include "board/dictionary/words_dictionary_service.h"
#include "board/reset/reinit_current_level.h"
#include "board/state/proto_installer.h"
#include "app/save_streams/user_installer.h"
#include "app/stand_ins/stand_ins_installer.h"
#include "app/startup/plugin_initialization_order.h"
#include "app/startup/startup_stand_ins.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/controllers/validation.h"
#include "game/ingame/loading_menu_controller.h"
#include "game/home/splash_menu_installer.h"
#include "game/levels/level_config_data.h"
#include "game/levels/level_menu.h"
#include "meta/economy/currencies/currencies_game_installer.h"
#include "meta/languages/game_language_tutorial.h"
#include "meta/languages/game_languages.h"
#include "meta/popups/streams/velmora_popup_installer.h"
#include "monetisation/consent/gdpr.h"
#include "monetisation/consent/tracking_authorization.h"
#include "monetisation/consent/tracking_prepopup.h"
#include "meta/progress/additional_save_data_stream.h"
#include "meta/quiz/quiz_installer.h"
#include "platform/common/common_installer.h"
#include "platform/config/default_config_values_service.h"
#include "platform/config/game_configuration_loading.h"
#include "telemetry/ab_testing/ab_testing_controller.h"
#include "telemetry/crashlytics/firebase_crashlytics_controller.h"
#include "ui/flow/installer/transition_installer.h"
#include "ui/widgets/safearea/safe_area.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using engine::di::Container;
using Levels::CategoryConfigurationData;
using Levels::LevelConfigData;
using M = const MainSceneInstaller&;
using Configuration::AllCategoryConfigurationScript;
using Configuration::ShopProductButtonConfigurationScript;

template <class TInstaller>
void Install(Container& c, M) {
  c.Install<TInstaller>();
}
/// A feature not built yet that nothing of the built ones injects: its row binds nothing.
void NotBuilt(Container&, M) {}

void BindKeyAndVector(Container& c, M root) { Common::CommonInstaller::BindFileServiceSecrets(c, root.settings); }
void BindCategoryColors(Container& c, M root) {
  c.Bind<AllCategoryConfigurationScript>().FromInstance(
      std::make_shared<AllCategoryConfigurationScript>(root.allCategoryConfigurationScript));
}
void BindShopIcons(Container& c, M root) {
  c.Bind<ShopProductButtonConfigurationScript>().FromInstance(
      std::make_shared<ShopProductButtonConfigurationScript>(root.shopProductButtonConfigurationScript));
}
void BindLatticeType(Container& c, M) {
  using Delegate = Configuration::GetLatticeTypeFromLevelConfigData<LevelConfigData>;
  c.Bind<Delegate>().FromMethod([] { return std::make_shared<Delegate>(Configuration::MakeLatticeTypeDelegate<LevelConfigData>()); })
      .AsSingle()
      .NonLazy();
}
void BindQuizForLanguage(Container& c, M) {
  using Delegate = Configuration::QuizAvailableForLanguageDelegate;
  c.Bind<Delegate>().FromMethod([](const engine::di::InjectContext&) {
    return std::make_shared<Delegate>(Configuration::MakeQuizAvailableForLanguage());
  }).AsSingle().NonLazy();
}
void BindQuizForLevel(Container& c, M) {
  using Delegate = Configuration::QuizAvailableForLevelDelegate;
  c.Bind<Delegate>().FromMethod([](const engine::di::InjectContext& context) {
    return std::make_shared<Delegate>(Configuration::MakeQuizAvailableForLevel(
        context.Resolve<::DefaultConfig::Runtime::IConfigValuesService>()));
  }).AsSingle().NonLazy();
}
void AdsPackageStandIns(Container& c, M) {
  c.Install<StandIns::StandInsInstaller>();
  StandIns::BindAdInitializationStandIn(c);
}
void BindDictionary(Container& c, M) {
  c.Bind<Board::ISwitchingWordsDictionaryService, Board::SwitchingWordsDictionaryService>()
      .To<Board::SwitchingWordsDictionaryService>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Board::SwitchingWordsDictionaryService>(context.Resolve<engine::io::IAssetLoader>());
      })
      .AsSingle()
      .NonLazy();
}
void BoardRow(Container& c, M) {
  c.Install<Proto::ProtoInstaller>();
  c.Install<Proto::BoardStandInsInstaller>();
  c.BindInterfacesAndSelfTo<BoardLevelPartsController>().AsSingle().NonLazy();
}
void StartupChain(Container& c, M) {
  c.Install<Startup::PluginInitializationOrderInstaller>();
  // Answerers of the start-up steps whose services are not built yet.
  c.Install<Startup::StartupStandInsInstaller>();
}

constexpr RowKind R = RowKind::Real;
constexpr RowKind S = RowKind::StandIn;
constexpr RowKind N = RowKind::NotBuilt;

// clang-format off
const std::array<MainSceneStep, kMainSceneStepCount> kSteps{{
  { 1, "key string under \"IOEncryptionKey\", only for CommonInstaller", "file service", R, BindKeyAndVector},
  { 2, "vector string under \"IOVector\", only for CommonInstaller (bound with row 1)", "file service", R, [](Container&, M) {}},
  { 3, "instance allCategoryConfigurationScript", "level menu colours", R, BindCategoryColors},
  { 4, "instance shopProductButtonConfigurationScript", "shop icons", R, BindShopIcons},
  { 5, "NotificationsInstaller<AskForNotificationsReasons>", "local notifications", N, NotBuilt},
  { 6, "GdprInstaller", "GDPR consent", R, Install<Gdpr::GdprInstaller>},
  { 7, "PrivacyPolicyInstaller", "privacy", N, NotBuilt},
  { 8, "ContactUsInstaller", "contact", N, NotBuilt},
  { 9, "AppUpdateInstaller", "app update check", N, NotBuilt},
  {10, "BrovikPackageAdsInstaller<RewardedAdSourceType>", "ad package bridge (interstitial, burger menu, store and toggles stand-ins; the ads start-up step)", S, AdsPackageStandIns},
  {11, "AdjustInstaller", "attribution SDK", N, NotBuilt},
  {12, "AdjustCustomEventTaggingInstaller<LevelConfigData>", "attribution events", N, NotBuilt},
  {13, "AdInstaller<LevelConfigData, CategoryConfigurationData, float>", "the game's ad rules", N, NotBuilt},
  {14, "FirebaseTagInstaller<LevelConfigData, float, float, RewardedAdSourceType>", "analytics tagging", N, NotBuilt},
  {15, "GetLatticeTypeFromLevelConfigData<LevelConfigData> from a method", "analytics tagging", R, BindLatticeType},
  {16, "DefaultConfigInstaller", "configuration values service", R, Install<::DefaultConfig::Runtime::DefaultConfigInstaller>},
  {17, "FirebaseCrashlyticsInstaller", "crash reporting", R, Install<Crashlytics::FirebaseCrashlyticsInstaller>},
  {18, "LettoraTransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "navigation intents", R, Install<Transitions::LettoraTransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>>},
  {19, "PluginInitializationOrderInstaller", "start-up chain (with the answerers of unbuilt services)", R, StartupChain},
  {20, "ConfigInstaller", "built-in configuration values", R, Install<DefaultConfig::ConfigInstaller>},
  {21, "UserInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "player save data and preferences", R, Install<::User::UserInstaller<LevelConfigData, CategoryConfigurationData, float, float>>},
  {22, "UserPreferencesInstaller", "user preferences panel", N, NotBuilt},
  {23, "TransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "menu state machine", R, Install<::Transitions::TransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>>},
  {24, "GameConfigurationInstaller<LevelConfigData, CategoryConfigurationData>", "level configuration loaders", R, Install<Common::LevelConfig::GameConfigurationInstaller<LevelConfigData, CategoryConfigurationData>>},
  {25, "CommonInstaller", "file service, web services, URL opening, internet availability", R, Install<Common::CommonInstaller>},
  {26, "Common VibrationInstaller", "haptics", N, NotBuilt},
  {27, "the game's VibrationInstaller", "the game's vibrations", N, NotBuilt},
  {28, "UnlockableContentInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "unlocked content sets", N, NotBuilt},
  {29, "GameInstaller<LevelConfigData, float, float>", "game screen surroundings", R, Install<GameInstaller<LevelConfigData, float, float>>},
  {30, "ShopInstaller<LevelConfigData>", "shop", N, NotBuilt},
  {31, "controller SafeAreaProviderController", "safe area (no banner ads)", R, [](Container& c, M) {
     Common::BindingExtensions::BindController<Common::Component::SafeAreaProviderController>(c);
     c.BindInterfacesTo<Common::Component::NoBannerVisibilityStream>().AsSingle();
   }},
  {32, "VelmoraPopupInstaller<float, LevelConfigData>", "popup queue with the consent popup's routes and view only", S, Install<Popups::VelmoraPopupInstaller<float, LevelConfigData>>},
  {33, "SampleGameUserInstaller<LevelConfigData, float>", "player profile", R, Install<User::SampleGameUserInstaller<LevelConfigData, float>>},
  {34, "NativeSharingInstaller", "sharing", N, NotBuilt},
  {35, "RateApplicationInstaller", "rating request", N, NotBuilt},
  {36, "ApplicationVersionInstaller", "version text", N, NotBuilt},
  {37, "InfiniteListV3Installer<ThemeRowListItemExposer> (\"Menu/Themes/ThemeList\")", "theme list", N, NotBuilt},
  {38, "LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>", "level menu", R, Install<Levels::LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>>},
  {39, "ShopMenuInstaller", "shop menu", N, NotBuilt},
  {40, "LoadingMenuInstaller", "loading screen", R, Install<InGame::LoadingMenuInstaller>},
  {41, "SplashMenuInstaller", "home screen (its buttons' services stand in)", R, Install<Menus::Splash::SplashMenuInstaller>},
  {42, "controller BonusWordsPopupController<LevelConfigData, float>", "bonus-words popup", N, NotBuilt},
  {43, "EndGameRewardInstaller", "end-of-level reward steps", N, NotBuilt},
  {44, "CurrenciesInstaller<CurrencyType>", "balances, their start-up step (9), purchased totals, currency reward", R, Install<Currencies::CurrenciesGameInstaller>},
  {45, "GameDailyRewardInstaller", "daily reward wheel", N, NotBuilt},
  {46, "GamePremiumDailyRewardInstaller", "premium daily wheel", N, NotBuilt},
  {47, "GameRewardableInstaller", "rewardables registry (wheel and daily-gift streams that never emit)", S, Install<Currencies::CurrenciesStandInsInstaller>},
  {48, "GameNotificationsInstaller", "reminder notifications", N, NotBuilt},
  {49, "SwitchingWordsDictionaryService to its interfaces", "word dictionary", R, BindDictionary},
  {50, "LettoraDebugPanelInstaller<float>", "debug panel (its streams never emit)", S, [](Container& c, M) { StandIns::BindSilentDebugPanel(c); }},
  {51, "controller LettoraCustomUserPropertyController", "analytics user properties", N, NotBuilt},
  {52, "controller LettoraCustomTagController", "the game's own analytics tags", N, NotBuilt},
  {53, "VelmoraAudioInstaller", "sound", N, NotBuilt},
  {54, "CommonApplicationInstaller<LevelConfigData, float, RewardedAdSourceType>", "application controller and counters", N, NotBuilt},
  {55, "ThemesInstaller", "themes", N, NotBuilt},
  {56, "ForegroundInstaller", "busy overlay, highlights and tutorial messages", N, NotBuilt},
  {57, "ProtoInstaller", "the board, its level parts and the stand-ins of its neighbours", R, BoardRow},
  {58, "HourglassInstaller", "hourglass, switched off", N, NotBuilt},
  {59, "AchievementAndDailyMissionSplashScreenShortcutInstaller", "home shortcut to goals", N, NotBuilt},
  {60, "DiscountStatusInstaller", "timed discounts", N, NotBuilt},
  {61, "LettoraABTestInstaller", "A/B test", R, Install<ABTesting::LettoraABTestInstaller>},
  {62, "LettoraLocalizationInstaller", "language change and availability", R, Install<Localization::LettoraLocalizationInstaller>},
  {63, "controller GameLanguageTutorialController", "language tutorial", R, [](Container& c, M) { Common::BindingExtensions::BindController<Localization::GameLanguageTutorialController>(c); }},
  {64, "InGameMenuInstaller<LevelConfigData>", "in-game menu", N, NotBuilt},
  {65, "QuizMenuInstaller<LevelConfigData>", "quiz menu", N, NotBuilt},
  {66, "QuizInstaller<float>", "quiz", R, Install<::Quiz::Runtime::QuizInstaller<float>>},
  {67, "QuizAvailableForLanguageDelegate from a method", "quiz", R, BindQuizForLanguage},
  {68, "QuizAvailableForLevelDelegate from the configuration values", "quiz", R, BindQuizForLevel},
  {69, "LexicalIQInstaller<LevelConfigData, float>", "lexical IQ", N, NotBuilt},
  {70, "MenusGrayBackgroundInstaller", "grey background", N, NotBuilt},
  {71, "OptionsMenuInstaller", "options (no language change is asked for)", S, [](Container& c, M) { StandIns::BindSilentLanguageChangeRequest(c); }},
  {72, "iOSATTPrePopupInstaller", "tracking-authorization pre-popup", R, Install<Common::iOSATTPopup::Runtime::iOSATTPrePopupInstaller>},
  {73, "iOSATTPopupInstaller", "tracking-authorization prompt", R, Install<Common::iOSATTPopup::Runtime::iOSATTPopupInstaller>},
  {74, "TreasureChestInstaller", "treasure chest", N, NotBuilt},
  {75, "WebPrivacyPolicyInstaller", "privacy page", N, NotBuilt},
  {76, "AnimationRewardsInstaller", "reward animation", N, NotBuilt},
  {77, "FAQInstaller", "help pages", N, NotBuilt},
  {78, "ReinitCurrentLevelInstaller", "level restart (its button's options menu and its two confirmation popups are not shown yet)", R, Install<ReinitCurrentLevel::ReinitCurrentLevelInstaller>},
  {79, "CollectionInstaller", "collections (the menu is never asked for)", S, [](Container& c, M) { StandIns::BindSilentMenuRequest<::Transitions::IWantToDisplayCollectionMenuStream>(c); }},
  {80, "BurgerMenuInstaller", "burger menu (its stand-in comes with row 10)", N, NotBuilt},
  {81, "ProfileMenuInstaller", "profile menu (never asked for)", S, [](Container& c, M) { StandIns::BindSilentMenuRequest<::Transitions::IWantToDisplayProfileMenuStream>(c); }},
  {82, "ValidatableComponentInstaller", "scene validation", R, Install<Common::ValidatableComponentInstaller>},
}};
// clang-format on

}  // namespace

const std::array<MainSceneStep, kMainSceneStepCount>& MainSceneInstaller::Steps() { return kSteps; }

void MainSceneInstaller::InstallBindings(engine::di::Container& container) { InstallBindings(container, {}); }

void MainSceneInstaller::InstallBindings(engine::di::Container& container,
                                         const std::function<void(const MainSceneStep&)>& ran) const {
  for (const MainSceneStep& step : kSteps) {
    step.install(container, *this);
    if (ran) ran(step);
  }
}

}  // namespace Lettora::Scripts::Runtime::Root
