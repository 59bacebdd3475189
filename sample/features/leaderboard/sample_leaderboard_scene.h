#pragma once
/// The leaderboard menu's scene parts, laid out on the sample's dark screens:
/// the ranked list (eight rows and the pinned row), the message that replaces
/// it, the period's countdown, the season's prestige bar with its swipe
/// buttons and its markers, and the quit button.
#include "engine/scene/scene_builder.h"
#include "sample/features/leaderboard/sample_leaderboard.h"
#include "sample/features/leaderboard/sample_leaderboard_installer.h"

namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard::Scene {

inline constexpr int kRowsInSight = 8;
inline constexpr int kMarkersMade = 8;

/// One prestige bar under `parent` at `at`, its labels in `ink`; `markers` made hidden go to `made`.
LeaderboardSeasonPrestigePointsProgressExposer& BuildPrestigeBar(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                                                  engine::core::Vector2 at, Installers::LeaderboardSingleRewardTemplates& made,
                                                                  int markers = kMarkersMade, engine::core::Color ink = {1, 1, 1, 1});

/// The result popup's content on its card, bound as "Popup/LeaderboardResult"; its bar takes the menu's markers.
LeaderboardResultPopupExposer& BuildLeaderboardResultPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& card);

/// The menu's content under its animation root, bound as "LeaderboardMenu", "LeaderboardMenu/RankedList"
/// and the markers' list; the home screen's "SplashMenu/OpenLeaderboardButton" is made by the caller.
LeaderboardMenuExposer& BuildLeaderboardMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard::Scene
