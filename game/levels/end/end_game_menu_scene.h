#pragma once
/// The end-of-level menu's scene content under its animation root: the panel
/// and its canvas group, the Next button with its countdown bar and level
/// label, the skip button, the next theme's icon, the two step bars with
/// their counters, fade layers and particles, the lexical IQ, missions and
/// leaderboard buttons, and the menu's timelines with their star flights. Every element the menu's
/// installers inject is bound under its "EndGameMenu/..." id.

#include "engine/scene/scene_builder.h"
#include "game/levels/end/end_game_menu_exposer.h"
#include "game/levels/end/leaderboard_button_controller.h"
#include "game/levels/end/star_multiplier.h"
#include "meta/rewards/progress_bar_timeline_script.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::EndGame {

/// A button of the menu, served as IButton under its id.
class EndGameMenuButton final : public Common::Component::Runtime::ButtonWrapper {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
  using ButtonWrapper::ButtonWrapper;
};

struct EndGameMenuLayout {
  /// Length of each of the menu's timelines.
  double timelineSeconds = 0.5;
};

/// What tests reach directly.
struct EndGameMenuObjects {
  EndGameMenuExposer* exposer = nullptr;
  engine::scene::CanvasGroup* rootCanvasGroup = nullptr;
  engine::scene::Button* nextLevelButton = nullptr;
  engine::scene::CanvasGroup* nextLevelCanvas = nullptr;
  Common::Component::ProgressBarScript* nextLevelProgress = nullptr;
  engine::scene::Text* nextLevelText = nullptr;
  engine::scene::CanvasGroup* accelerateCanvasGroup = nullptr;
  engine::scene::Button* accelerateButton = nullptr;
  engine::scene::GameObject* lexicalIQRoot = nullptr;
  engine::scene::Button* lexicalIQButton = nullptr;
  engine::scene::GameObject* missionRoot = nullptr;
  engine::scene::Button* missionButton = nullptr;
  Common::Component::DoubleColorProgressBarScript* missionProgressBar = nullptr;
  engine::scene::GameObject* leaderboardRoot = nullptr;
  engine::scene::Button* leaderboardButton = nullptr;
  engine::scene::GameObject* leaderboardTimerRoot = nullptr;
  engine::scene::Text* leaderboardTimerText = nullptr;
  engine::scene::Text* leaderboardRankText = nullptr;
  EndGameLeaderboardButtonExposer* leaderboardExposer = nullptr;
  EndGameStarMultiplierExposer* starMultiplier = nullptr;
  EndGameBuyBoosterExposer* buyBooster = nullptr;
  engine::scene::Image* iconThemeMain = nullptr;
  /// The no-theme bar and the theme bar.
  struct Bar {
    Animations::ProgressBarTimelineScript* fill = nullptr;
    engine::scene::CanvasGroup* maskFill = nullptr;
    engine::scene::Text* text = nullptr;
    engine::scene::ParticleSystem* particles = nullptr;
  };
  Bar noThemeBar;
  Bar onlyThemeBar;
};

EndGameMenuObjects BuildEndGameMenuObjects(engine::scene::SceneBuilder& b, engine::scene::GameObject& root,
                                           const EndGameMenuLayout& layout = {});

}  // namespace Lettora::Scripts::Runtime::EndGame
