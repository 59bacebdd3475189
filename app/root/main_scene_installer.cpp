/*
 * Holds the main scene's installation order as a table and runs it from front to back against one
 * container. A row joins its number and description to a kind and a function, and that function
 * receives both the container and the installer, from which it can read the settings and
 * configuration assets. Features that are not built keep their place with a function that binds
 * nothing, so the numbering stays whole. The functions of the other rows are declared in
 * main_scene_rows.h, apart from the empty one of row 2, whose binding is made by row 1.
 */
#include "app/root/main_scene_installer.h"

#include "app/root/main_scene_rows.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using namespace Rows;

/// A feature not built yet that nothing of the built ones injects: its row binds nothing.
void NotBuilt(Container&, M) {}

// The three short names keep a table row on one line. The kind is only a label as far as
// installing goes: InstallBindings calls a row's function without looking at it. Row 2 is marked
// real although its own function is empty, because row 1 binds the key and the vector together.
constexpr RowKind R = RowKind::Real;
constexpr RowKind S = RowKind::StandIn;
constexpr RowKind N = RowKind::NotBuilt;

// clang-format off
const std::array<MainSceneStep, kMainSceneStepCount> kSteps{{
  { 1, "key string under \"IOEncryptionKey\", only for CommonInstaller", "file service", R, KeyAndVector},
  { 2, "vector string under \"IOVector\", only for CommonInstaller (bound with row 1)", "file service", R, [](Container&, M) {}},
  { 3, "instance allCategoryConfigurationScript", "level menu colours", R, CategoryColors},
  { 4, "instance shopProductButtonConfigurationScript", "shop icons", R, ShopIcons},
  { 5, "NotificationsInstaller<AskForNotificationsReasons>", "local notifications", N, NotBuilt},
  { 6, "GdprInstaller", "GDPR consent", R, Gdpr},
  { 7, "PrivacyPolicyInstaller", "privacy", N, NotBuilt},
  { 8, "ContactUsInstaller", "contact", N, NotBuilt},
  { 9, "AppUpdateInstaller", "app update check", N, NotBuilt},
  {10, "BrovikPackageAdsInstaller<RewardedAdSourceType>", "ad package bridge (interstitial, burger menu opening the options, store and toggles stand-ins; the ads start-up step)", S, AdsPackageStandIns},
  {11, "AdjustInstaller", "attribution SDK", N, NotBuilt},
  {12, "AdjustCustomEventTaggingInstaller<LevelConfigData>", "attribution events", N, NotBuilt},
  {13, "AdInstaller<LevelConfigData, CategoryConfigurationData, float>", "the game's ad rules (only the in-game ad button's request, as a rewarded ad)", R, AdRules},
  {14, "FirebaseTagInstaller<LevelConfigData, float, float, RewardedAdSourceType>", "analytics tagging", N, NotBuilt},
  {15, "GetLatticeTypeFromLevelConfigData<LevelConfigData> from a method", "analytics tagging", R, LatticeType},
  {16, "DefaultConfigInstaller", "configuration values service", R, DefaultConfigValues},
  {17, "FirebaseCrashlyticsInstaller", "crash reporting", R, CrashReporting},
  {18, "LettoraTransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "navigation intents", R, NavigationIntents},
  {19, "PluginInitializationOrderInstaller", "start-up chain (with the answerers of unbuilt services)", R, StartupChain},
  {20, "ConfigInstaller", "built-in configuration values", R, BuiltInConfig},
  {21, "UserInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "player save data and preferences", R, PlayerSaves},
  {22, "UserPreferencesInstaller", "user preferences panel", N, NotBuilt},
  {23, "TransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "menu state machine", R, MenuStateMachine},
  {24, "GameConfigurationInstaller<LevelConfigData, CategoryConfigurationData>", "level configuration loaders", R, LevelConfiguration},
  {25, "CommonInstaller", "file service, web services, URL opening, internet availability", R, CommonServices},
  {26, "Common VibrationInstaller", "haptics", N, NotBuilt},
  {27, "the game's VibrationInstaller", "the game's vibrations", N, NotBuilt},
  {28, "UnlockableContentInstaller<LevelConfigData, CategoryConfigurationData, float, float>", "unlocked content sets", N, NotBuilt},
  {29, "GameInstaller<LevelConfigData, float, float>", "game screen surroundings", R, GameSurroundings},
  {30, "ShopInstaller<LevelConfigData>", "shop", N, NotBuilt},
  {31, "controller SafeAreaProviderController", "safe area (no banner ads)", R, SafeArea},
  {32, "VelmoraPopupInstaller<float, LevelConfigData>", "popup queue with the consent popup's routes and view only", S, PopupQueue},
  {33, "SampleGameUserInstaller<LevelConfigData, float>", "player profile", R, PlayerProfile},
  {34, "NativeSharingInstaller", "sharing", N, NotBuilt},
  {35, "RateApplicationInstaller", "rating request", N, NotBuilt},
  {36, "ApplicationVersionInstaller", "version text", N, NotBuilt},
  {37, "InfiniteListV3Installer<ThemeRowListItemExposer> (\"Menu/Themes/ThemeList\")", "theme list", N, NotBuilt},
  {38, "LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>", "level menu", R, LevelMenu},
  {39, "ShopMenuInstaller", "shop menu", N, NotBuilt},
  {40, "LoadingMenuInstaller", "loading screen", R, LoadingMenu},
  {41, "SplashMenuInstaller", "home screen (its buttons' services stand in)", R, HomeScreen},
  {42, "controller BonusWordsPopupController<LevelConfigData, float>", "bonus-words popup", R, BonusWordsPopup},
  {43, "EndGameRewardInstaller", "end-of-level reward steps", N, NotBuilt},
  {44, "CurrenciesInstaller<CurrencyType>", "balances, their start-up step (9), purchased totals, currency reward", R, Currencies},
  {45, "GameDailyRewardInstaller", "daily reward wheel", N, NotBuilt},
  {46, "GamePremiumDailyRewardInstaller", "premium daily wheel", N, NotBuilt},
  {47, "GameRewardableInstaller", "rewardables registry (wheel and daily-gift streams that never emit)", S, Rewardables},
  {48, "GameNotificationsInstaller", "reminder notifications", N, NotBuilt},
  {49, "SwitchingWordsDictionaryService to its interfaces", "word dictionary", R, Dictionary},
  {50, "LettoraDebugPanelInstaller<float>", "debug panel (its streams never emit)", S, DebugPanelStandIn},
  {51, "controller LettoraCustomUserPropertyController", "analytics user properties", N, NotBuilt},
  {52, "controller LettoraCustomTagController", "the game's own analytics tags", N, NotBuilt},
  {53, "VelmoraAudioInstaller", "sound", N, NotBuilt},
  {54, "CommonApplicationInstaller<LevelConfigData, float, RewardedAdSourceType>", "application controller and counters", N, NotBuilt},
  {55, "ThemesInstaller", "themes", N, NotBuilt},
  {56, "ForegroundInstaller", "busy overlay, highlights and tutorial messages", N, NotBuilt},
  {57, "ProtoInstaller", "the board, its level parts and the stand-ins of its neighbours", R, Board},
  {58, "HourglassInstaller", "hourglass, switched off", N, NotBuilt},
  {59, "AchievementAndDailyMissionSplashScreenShortcutInstaller", "home shortcut to goals", N, NotBuilt},
  {60, "DiscountStatusInstaller", "timed discounts", N, NotBuilt},
  {61, "LettoraABTestInstaller", "A/B test", R, AbTest},
  {62, "LettoraLocalizationInstaller", "language change and availability", R, LanguageChange},
  {63, "controller GameLanguageTutorialController", "language tutorial", R, LanguageTutorial},
  {64, "InGameMenuInstaller<LevelConfigData>", "in-game menu", N, NotBuilt},
  {65, "QuizMenuInstaller<LevelConfigData>", "quiz menu", N, NotBuilt},
  {66, "QuizInstaller<float>", "quiz", R, Quiz},
  {67, "QuizAvailableForLanguageDelegate from a method", "quiz", R, QuizForLanguage},
  {68, "QuizAvailableForLevelDelegate from the configuration values", "quiz", R, QuizForLevel},
  {69, "LexicalIQInstaller<LevelConfigData, float>", "lexical IQ", N, NotBuilt},
  {70, "MenusGrayBackgroundInstaller", "grey background", N, NotBuilt},
  {71, "OptionsMenuInstaller", "options menu: its way back and the language choice", R, OptionsMenu},
  {72, "iOSATTPrePopupInstaller", "tracking-authorization pre-popup", R, TrackingPrePopup},
  {73, "iOSATTPopupInstaller", "tracking-authorization prompt", R, TrackingPopup},
  {74, "TreasureChestInstaller", "treasure chest", N, NotBuilt},
  {75, "WebPrivacyPolicyInstaller", "privacy page", N, NotBuilt},
  {76, "AnimationRewardsInstaller", "reward animation", N, NotBuilt},
  {77, "FAQInstaller", "help pages", N, NotBuilt},
  {78, "ReinitCurrentLevelInstaller", "level restart (asked from the pause menu, with its two confirmation popups)", R, LevelRestart},
  {79, "CollectionInstaller", "collections (the menu is never asked for)", S, CollectionStandIn},
  {80, "BurgerMenuInstaller", "burger menu (its stand-in comes with row 10)", N, NotBuilt},
  {81, "ProfileMenuInstaller", "profile menu (never asked for)", S, ProfileStandIn},
  {82, "ValidatableComponentInstaller", "scene validation", R, SceneValidation},
}};
// clang-format on

}  // namespace

// Hands out the table itself, not a copy, and it lives as long as the program, so a caller may
// keep a reference to a row. The index is the row's number minus one: Steps()[0] is row 1, the key
// and vector. The tests use this to install the first two rows alone, so inserting or moving a row
// means renumbering those after it.
const std::array<MainSceneStep, kMainSceneStepCount>& MainSceneInstaller::Steps() { return kSteps; }

// The empty braces become an empty std::function, which the other overload tests before calling,
// so both entries install the same rows in the same order.
void MainSceneInstaller::InstallBindings(engine::di::Container& container) { InstallBindings(container, {}); }

// The callback is told about a row after that row has been installed, so on the call for row 25
// the rows 1 to 25 have run and row 26 has not. If a row throws, the exception leaves this method
// at once: the callback is not called for that row, the later rows do not run, and the bindings
// already made stay in the container, because nothing here takes them back.
void MainSceneInstaller::InstallBindings(engine::di::Container& container,
                                         const std::function<void(const MainSceneStep&)>& ran) const {
  // The position in the array decides the order; the number field is not consulted. Swapping two
  // rows therefore changes the installation order even if their numbers are left as they were.
  for (const MainSceneStep& step : kSteps) {
    // The installer is passed by const reference, so a row can read settings, the two assets and
    // debugPanel but cannot change them for the rows that follow. A function that kept the
    // reference would depend on the installer outliving it.
    step.install(container, *this);
    // Calling an empty std::function throws std::bad_function_call, hence the test. Rows that bind
    // nothing are reported as well, so a complete run makes 82 calls, which suits a caller that
    // counts progress against kMainSceneStepCount.
    if (ran) ran(step);
  }
}

}  // namespace Lettora::Scripts::Runtime::Root
