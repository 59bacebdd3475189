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
struct GameCompletedMenuElements {
  using Inject = engine::di::Deps<
      engine::di::Id<"EndGameMenu/Timelines", EndGameMenuExposer>, engine::di::Id<"EndGameMenu/RootCanvasGroup", engine::scene::CanvasGroup>,
      engine::di::Id<"EndGameMenu/NextLevelButton", IButton>,
      engine::di::Id<"EndGameMenu/NextLevelButton", engine::scene::CanvasGroup>,
      engine::di::Id<"EndGameMenu/NextLevelButton", Common::Component::ProgressBarScript>,
      engine::di::Id<"EndGameMenu/NextLevelButton/NextLevelName", engine::scene::Text>,
      engine::di::Id<"EndGameMenu/AccelerateRoot/CanvasGroup", engine::scene::CanvasGroup>,
      engine::di::Id<"EndGameMenu/AccelerateRoot/Button", IButton>,
      engine::di::Id<"EndGameMenu/EndGamePopup/IconThemeMain", engine::scene::Image>,
      engine::di::Id<"EndGameMenu/LexicalIQ/Root", engine::scene::GameObject>,
      engine::di::Id<"EndGameMenu/LexicalIQ/Button", IButton>,
      engine::di::Id<"EndGameMenu/Missions/Root", engine::scene::GameObject>,
      engine::di::Id<"EndGameMenu/Missions/Button", IButton>,
      engine::di::Id<"EndGameMenu/Missions/Timer/Root", engine::scene::GameObject>,
      engine::di::Id<"EndGameMenu/Missions/Timer/Text", engine::scene::Text>,
      engine::di::Id<"EndGameMenu/Missions/ProgressBar", Common::Component::DoubleColorProgressBarScript>,
      engine::di::Id<"EndGameMenu/Missions/Text", engine::scene::GameObject>,
      engine::di::Id<"EndGameMenu/Leaderboard/Button", IButton>>;

  GameCompletedMenuElements(std::shared_ptr<EndGameMenuExposer> exposer,
                            std::shared_ptr<engine::scene::CanvasGroup> rootCanvasGroup,
                            std::shared_ptr<IButton> nextLevelButton,
                            std::shared_ptr<engine::scene::CanvasGroup> nextLevelCanvas,
                            std::shared_ptr<Common::Component::ProgressBarScript> nextLevelProgress,
                            std::shared_ptr<engine::scene::Text> nextLevelText,
                            std::shared_ptr<engine::scene::CanvasGroup> accelerateCanvasGroup,
                            std::shared_ptr<IButton> accelerateButton,
                            std::shared_ptr<engine::scene::Image> iconThemeMain,
                            std::shared_ptr<engine::scene::GameObject> lexicalIQRoot,
                            std::shared_ptr<IButton> lexicalIQButton,
                            std::shared_ptr<engine::scene::GameObject> missionRoot,
                            std::shared_ptr<IButton> missionButton,
                            std::shared_ptr<engine::scene::GameObject> missionTimerRoot,
                            std::shared_ptr<engine::scene::Text> missionTimerText,
                            std::shared_ptr<Common::Component::DoubleColorProgressBarScript> missionProgressBar,
                            std::shared_ptr<engine::scene::GameObject> missionTextRoot,
                            std::shared_ptr<IButton> leaderboardButton)
      : endGameMenuExposer(std::move(exposer)),
        endGameMenuRootCanvasGroup(std::move(rootCanvasGroup)),
        endGameMenuNextLevelButton(std::move(nextLevelButton)),
        endGameMenuNextLevelCanvas(std::move(nextLevelCanvas)),
        endGameMenuNextLevelProgress(std::move(nextLevelProgress)),
        endGameMenuNextLevelText(std::move(nextLevelText)),
        accelerateRootCanvasGroup(std::move(accelerateCanvasGroup)),
        accelerateRootButton(std::move(accelerateButton)),
        endGameMenuIconThemeMain(std::move(iconThemeMain)),
        lexicalIQButtonRoot(std::move(lexicalIQRoot)),
        lexicalIQPopupButton(std::move(lexicalIQButton)),
        missionButtonRoot(std::move(missionRoot)),
        missionPopupButton(std::move(missionButton)),
        missionTimerRoot(std::move(missionTimerRoot)),
        missionTimerText(std::move(missionTimerText)),
        missionProgressBarScript(std::move(missionProgressBar)),
        missionTextRoot(std::move(missionTextRoot)),
        leaderboardButton(std::move(leaderboardButton)) {}

  std::shared_ptr<EndGameMenuExposer> endGameMenuExposer;
  std::shared_ptr<engine::scene::CanvasGroup> endGameMenuRootCanvasGroup;
  std::shared_ptr<IButton> endGameMenuNextLevelButton;
  std::shared_ptr<engine::scene::CanvasGroup> endGameMenuNextLevelCanvas;
  std::shared_ptr<Common::Component::ProgressBarScript> endGameMenuNextLevelProgress;
  std::shared_ptr<engine::scene::Text> endGameMenuNextLevelText;
  std::shared_ptr<engine::scene::CanvasGroup> accelerateRootCanvasGroup;
  std::shared_ptr<IButton> accelerateRootButton;
  std::shared_ptr<engine::scene::Image> endGameMenuIconThemeMain;
  std::shared_ptr<engine::scene::GameObject> lexicalIQButtonRoot;
  std::shared_ptr<IButton> lexicalIQPopupButton;
  std::shared_ptr<engine::scene::GameObject> missionButtonRoot;
  std::shared_ptr<IButton> missionPopupButton;
  std::shared_ptr<engine::scene::GameObject> missionTimerRoot;
  std::shared_ptr<engine::scene::Text> missionTimerText;
  std::shared_ptr<Common::Component::DoubleColorProgressBarScript> missionProgressBarScript;
  std::shared_ptr<engine::scene::GameObject> missionTextRoot;
  std::shared_ptr<IButton> leaderboardButton;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
