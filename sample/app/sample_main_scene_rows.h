#pragma once
/// The install functions of the sample's main scene rows, spread over
/// sample_main_scene_rows_*.cpp by feature area so the installers' templates
/// compile side by side rather than in one long file.
#include "sample/app/sample_main_scene_installer.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

using M = const MainSceneInstaller&;
using engine::di::Container;

// Services and start-up (sample_main_scene_rows_services.cpp).
void AdsPackage(Container&, M);
void AdRules(Container&, M);
void LatticeType(Container&, M);
void DefaultConfigValues(Container&, M);
void CrashReporting(Container&, M);
void StartupChain(Container&, M);
void BuiltInConfig(Container&, M);
void UserPreferences(Container&, M);
void CommonServices(Container&, M);
void InternetDate(Container&, M);
void AppUpdate(Container&, M);
void SafeArea(Container&, M);
void Haptics(Container&, M);
void VibrationRequests(Container&, M);
void DebugPanel(Container&, M);
void AbTest(Container&, M);
void Languages(Container&, M);
void LanguageChange(Container&, M);
void TrackingPopup(Container&, M);

// Attribution, analytics tagging, the application's counters and the rewardables (sample_main_scene_rows_telemetry.cpp).
void Attribution(Container&, M);
void AttributionEvents(Container&, M);
void AnalyticsTagging(Container&, M);
void CommonApplication(Container&, M);
void Rewardables(Container&, M);

// Settings (sample_main_scene_rows_settings.cpp).
void PrivacyPolicy(Container&, M);
void ContactUs(Container&, M);
void NativeSharing(Container&, M);
void ApplicationVersion(Container&, M);
void WebPrivacyPolicy(Container&, M);

// Menu intents (sample_main_scene_rows_intents.cpp) and the menu state machine (…_menu_states.cpp).
void MenuIntents(Container&, M);
void MenuStateMachine(Container&, M);

// Saves (sample_main_scene_rows_saves.cpp) and level configuration (…_level_config.cpp).
void PlayerSaves(Container&, M);
void LevelConfiguration(Container&, M);
void AdditionalSaves(Container&, M);

// Consent, popups, navigation, rating, the burger menu and the tracking pre-popup (sample_main_scene_rows_menus.cpp).
void Gdpr(Container&, M);
void NavigationBar(Container&, M);
void Popups(Container&, M);
void Rating(Container&, M);
void BurgerMenu(Container&, M);
void TrackingPrePopup(Container&, M);

// The level, its menus, the quiz and balances (sample_main_scene_rows_game.cpp).
void Game(Container&, M);
void UnlockedContents(Container&, M);
void CategoryList(Container&, M);
void LevelList(Container&, M);
void LevelMenu(Container&, M);
void MissionLibrary(Container&, M);
void GameMissions(Container&, M);
void ListAnimations(Container&, M);
void Quiz(Container&, M);
void QuizForLanguage(Container&, M);
void QuizForLevel(Container&, M);
void Currencies(Container&, M);
void DailyReward(Container&, M);

// The shop, the missions popup, the quiz list and the collection (sample_main_scene_rows_shop.cpp).
void Shop(Container&, M);
void ShopList(Container&, M);
void QuizMenuAndList(Container&, M);
void Collections(Container&, M);

// The leaderboard, profile, reminders and languages panel (sample_main_scene_rows_social.cpp).
void ProfileMenu(Container&, M);
void LocalNotifications(Container&, M);
void GameNotifications(Container&, M);
/// The languages panel's and the leaderboard's installers, attached to the main scene after the rows.
void LanguagesPanel(Container&);
void LeaderboardGameServices(Container&);

}  // namespace SampleGame::Scripts::Game::Installers::Rows
