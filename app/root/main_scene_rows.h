#pragma once
/// The install functions of the main scene's rows. They are spread over
/// main_scene_rows_*.cpp by feature area because each installer's templates are
/// instantiated where its row is written: in one file they made the costliest
/// and longest compile of the build; apart, they compile side by side.
#include "app/root/main_scene_installer.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

using M = const MainSceneInstaller&;
using engine::di::Container;

// Services and start-up (main_scene_rows_services.cpp).
void KeyAndVector(Container&, M);
void CategoryColors(Container&, M);
void ShopIcons(Container&, M);
void AdsPackage(Container&, M);
void AdRules(Container&, M);
void LatticeType(Container&, M);
void DefaultConfigValues(Container&, M);
void CrashReporting(Container&, M);
void AppUpdate(Container&, M);
void LocalNotifications(Container&, M);
void ReminderNotifications(Container&, M);
void StartupChain(Container&, M);
void BuiltInConfig(Container&, M);
void CommonServices(Container&, M);
void DebugPanelFeeders(Container&, M);
void AbTest(Container&, M);
void LanguageChange(Container&, M);
void LanguageTutorial(Container&, M);
void OptionsMenu(Container&, M);
void UserPreferences(Container&, M);
void Haptics(Container&, M);
void VibrationRequests(Container&, M);
void SoundEffects(Container&, M);
void Themes(Container&, M);
void ThemeList(Container&, M);
void MenusGrayBackground(Container&, M);
void Collections(Container&, M);
void ProfileMenu(Container&, M);
void SceneValidation(Container&, M);

// Consent and popups (main_scene_rows_consent.cpp).
void Gdpr(Container&, M);
void SafeArea(Container&, M);
void PopupQueue(Container&, M);
void TrackingPrePopup(Container&, M);
void TrackingPopup(Container&, M);

// Navigation (main_scene_rows_navigation.cpp, main_scene_rows_menu_states.cpp).
void NavigationIntents(Container&, M);
void InGameMenu(Container&, M);
void GoalShortcut(Container&, M);
void MenuStateMachine(Container&, M);

// Saves and level configuration (main_scene_rows_saves.cpp, main_scene_rows_level_config.cpp).
void PlayerSaves(Container&, M);
void LevelConfiguration(Container&, M);
void PlayerProfile(Container&, M);

// The game screen and the board (main_scene_rows_game.cpp).
void GameSurroundings(Container&, M);
void Dictionary(Container&, M);
void Board(Container&, M);
void LevelRestart(Container&, M);
void BonusWordsPopup(Container&, M);
void Foreground(Container&, M);
void Hourglass(Container&, M);

// Menus, balances and the quiz (main_scene_rows_menus.cpp).
void LevelMenu(Container&, M);
void LoadingMenu(Container&, M);
void HomeScreen(Container&, M);
void LexicalIQ(Container&, M);
void BurgerMenu(Container&, M);
void Currencies(Container&, M);
void Rewardables(Container&, M);
void DailyRewardWheel(Container&, M);
void PremiumDailyRewardWheel(Container&, M);
void UnlockedContents(Container&, M);
void EndGameRewardSteps(Container&, M);
void RewardAnimation(Container&, M);
void QuizMenu(Container&, M);
void Quiz(Container&, M);
void QuizForLanguage(Container&, M);
void QuizForLevel(Container&, M);

// Settings: rating, privacy, contact, help, sharing, version (main_scene_rows_settings.cpp).
void PrivacyPolicy(Container&, M);
void ContactUs(Container&, M);
void NativeSharing(Container&, M);
void RateApplication(Container&, M);
void ApplicationVersion(Container&, M);
void WebPrivacyPolicy(Container&, M);
void FAQ(Container&, M);

// The economy: shop, timed discounts and treasure chest (main_scene_rows_economy.cpp).
void Shop(Container&, M);
void ShopMenu(Container&, M);
void TimedDiscounts(Container&, M);
/// The treasure chest, with its view of the board.
void TreasureChest(Container&, M);
/// The foreground's shop icon and its coin counter, installed with the foreground.
void ForegroundShopIcon(Container&);

// Attribution and analytics tagging (main_scene_rows_telemetry.cpp).
void Attribution(Container&, M);
void AttributionEvents(Container&, M);
void CommonApplication(Container&, M);
void AnalyticsTagging(Container&, M);
void GameUserProperties(Container&, M);
void GameTags(Container&, M);

}  // namespace Lettora::Scripts::Runtime::Root::Rows
