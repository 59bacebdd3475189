#pragma once
/// The end-of-level menu's scene parts: its timelines (EndGameMenuExposer,
/// no logic) and the elements its controller finds by id, gathered in one
/// injected object so the controller's own list stays readable.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "ui/widgets/buttons/button.h"
#include "ui/widgets/progress/progress_bars.h"
#include "ui/widgets/timeline/populate_and_translate.h"

namespace Lettora::Scripts::Runtime::EndGame {

using StarFlightConfig = Animation::Runtime::Scripts::Timeline::Configs::PopulateAndTranslateAcrossScreensConfig;

/// The menu's timelines, made in the scene; the opening and closing ones stop by themselves.
/// The star flights say how many stars fly to each bar and to the leaderboard button.
class EndGameMenuExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::PlayableDirector> closeBox;
  engine::scene::Ref<engine::scene::PlayableDirector> openBox;
  engine::scene::Ref<engine::scene::PlayableDirector> progressBarNoTheme;
  engine::scene::Ref<engine::scene::PlayableDirector> progressBarOnlyTheme;
  engine::scene::Ref<engine::scene::PlayableDirector> showProgressBar;
  engine::scene::Ref<engine::scene::PlayableDirector> collectStars;
  engine::scene::Ref<engine::scene::PlayableDirector> rewardedVideoStars;
  engine::scene::Ref<engine::scene::PlayableDirector> closePopupMisc;
  engine::scene::Ref<engine::scene::PlayableDirector> showInGameMisc;
  engine::scene::Ref<engine::scene::PlayableDirector> hideInGameMisc;
  engine::scene::Ref<engine::scene::PlayableDirector> openingEndGame;
  engine::scene::Ref<StarFlightConfig> collectStarNormalConfig;
  engine::scene::Ref<StarFlightConfig> collectStarThemeConfig;
  engine::scene::Ref<StarFlightConfig> collectStarLeaderboardConfig;
  engine::scene::Ref<StarFlightConfig> rewardedVideoNormalConfig;
  engine::scene::Ref<StarFlightConfig> rewardedVideoThemeConfig;
  engine::scene::Ref<StarFlightConfig> rewardedVideoLeaderboardConfig;
};

using Common::Component::Runtime::IButton;

/// The elements of the menu the controller reads, by their injection ids (the
/// timelines too: a scene object is bound by id).
struct GameCompletedMenuElementFields {
  engine::di::Id<"EndGameMenu/Timelines", EndGameMenuExposer> endGameMenuExposer;
  engine::di::Id<"EndGameMenu/RootCanvasGroup", engine::scene::CanvasGroup> endGameMenuRootCanvasGroup;
  engine::di::Id<"EndGameMenu/NextLevelButton", IButton> endGameMenuNextLevelButton;
  engine::di::Id<"EndGameMenu/NextLevelButton", engine::scene::CanvasGroup> endGameMenuNextLevelCanvas;
  engine::di::Id<"EndGameMenu/NextLevelButton", Common::Component::ProgressBarScript> endGameMenuNextLevelProgress;
  engine::di::Id<"EndGameMenu/NextLevelButton/NextLevelName", engine::scene::Text> endGameMenuNextLevelText;
  engine::di::Id<"EndGameMenu/AccelerateRoot/CanvasGroup", engine::scene::CanvasGroup> accelerateRootCanvasGroup;
  engine::di::Id<"EndGameMenu/AccelerateRoot/Button", IButton> accelerateRootButton;
  engine::di::Id<"EndGameMenu/EndGamePopup/IconThemeMain", engine::scene::Image> endGameMenuIconThemeMain;
  engine::di::Id<"EndGameMenu/LexicalIQ/Root", engine::scene::GameObject> lexicalIQButtonRoot;
  engine::di::Id<"EndGameMenu/LexicalIQ/Button", IButton> lexicalIQPopupButton;
  engine::di::Id<"EndGameMenu/Missions/Root", engine::scene::GameObject> missionButtonRoot;
  engine::di::Id<"EndGameMenu/Missions/Button", IButton> missionPopupButton;
  engine::di::Id<"EndGameMenu/Missions/Timer/Root", engine::scene::GameObject> missionTimerRoot;
  engine::di::Id<"EndGameMenu/Missions/Timer/Text", engine::scene::Text> missionTimerText;
  engine::di::Id<"EndGameMenu/Missions/ProgressBar", Common::Component::DoubleColorProgressBarScript> missionProgressBarScript;
  engine::di::Id<"EndGameMenu/Missions/Text", engine::scene::GameObject> missionTextRoot;
  engine::di::Id<"EndGameMenu/Leaderboard/Button", IButton> leaderboardButton;
  // The star multiplier's buttons, listened to here: their taps move the menu machine.
  engine::di::Id<"EndGameMenu/StarMultiplier/AdsX2Button", IButton> adsX2Button;
  engine::di::Id<"EndGameMenu/StarMultiplier/AdsX3Button", IButton> adsX3Button;
  engine::di::Id<"EndGameMenu/BuyBooster/Button", IButton> buyBoosterPopupButton;
};

struct GameCompletedMenuElements : GameCompletedMenuElementFields {
  using Dependencies = GameCompletedMenuElementFields;
  explicit GameCompletedMenuElements(Dependencies deps) : Dependencies(std::move(deps)) {}
};

}  // namespace Lettora::Scripts::Runtime::EndGame
