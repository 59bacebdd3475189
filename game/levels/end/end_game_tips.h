#pragma once
/// The end-of-level tips: after the bars, one tip after another points at a
/// button of the menu (lexical IQ, leaderboard, missions, star multiplier),
/// and the tips end with the one event that tells the menu where to go next.
///
/// | tip                  | shown when                                               | button pressed   |
/// |----------------------|----------------------------------------------------------|------------------|
/// | lexical IQ           | the level index equals the lexical IQ's first level      | profile popup    |
/// | new leaderboard      | a period runs that was not announced yet                 | leaderboard menu |
/// | leaderboard result   | else, a pending result not announced yet                 | leaderboard menu |
/// | missions             | the level index equals the missions' first level         | missions popup   |
/// | ad-free booster      | its own controller says so (no got-it)                   | booster offer    |
/// | multiply score       | else no booster runs, a video is ready, never shown, the | rewarded x2/x3   |
/// |                      | last played level's index reaches the ads' first level   |                  |
///
/// A running ad-free booster skips the star-multiplier tips and sends the
/// menu to the multiplied stars.

#include <cstdint>
#include <memory>
#include <string>

#include "board/last_played/last_played_level_controller.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/scene/game_object.h"
#include "game/levels/end/end_game_parts.h"
#include "game/levels/end/star_multiplier.h"
#include "game/levels/end/star_multiplier_neighbours.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::EndGame {

class EndGameTips final : public IEndGameTips {
 public:
  using IButton = Common::Component::Runtime::IButton;
  using LastPlayed = engine::rx::IReadOnlyReactiveProperty<Proto::LastPlayedLevel<Levels::LevelConfigData>>;

  using Inject = engine::di::Deps<
      engine::di::Id<"EndGameMenu/LexicalIQ/Root", engine::scene::GameObject>, engine::di::Id<"EndGameMenu/LexicalIQ/Button", IButton>,
      engine::di::Id<"EndGameMenu/Leaderboard/Root", engine::scene::GameObject>,
      engine::di::Id<"EndGameMenu/Leaderboard/Button", IButton>,
      engine::di::Id<"EndGameMenu/Missions/Root", engine::scene::GameObject>, engine::di::Id<"EndGameMenu/Missions/Button", IButton>,
      engine::di::Id<"EndGameMenu/StarMultiplier", EndGameStarMultiplierExposer>,
      engine::di::Id<"EndGameMenu/StarMultiplier/AdsX2Button", IButton>,
      engine::di::Id<"EndGameMenu/StarMultiplier/AdsX3Button", IButton>,
      engine::di::Id<"EndGameMenu/BuyBooster", EndGameBuyBoosterExposer>, engine::di::Id<"EndGameMenu/BuyBooster/Button", IButton>,
      IGameCompletedLeaderboardButtonController, IEndGameTutorialService, IAdFreeStarMultiplierDiscounts,
      IRewardedVideoReadiness, IAdFreeStarMultiplierTutorialController, LastPlayed,
      ::DefaultConfig::Runtime::IConfigValuesService, Localization::ILocalizationManager, engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<IEndGameTips>;

  struct Buttons {
    std::shared_ptr<engine::scene::GameObject> lexicalIQRoot;
    std::shared_ptr<IButton> lexicalIQButton;
    std::shared_ptr<engine::scene::GameObject> leaderboardRoot;
    std::shared_ptr<IButton> leaderboardButton;
    std::shared_ptr<engine::scene::GameObject> missionsRoot;
    std::shared_ptr<IButton> missionsButton;
    std::shared_ptr<EndGameStarMultiplierExposer> starMultiplier;
    std::shared_ptr<IButton> adsX2Button;
    std::shared_ptr<IButton> adsX3Button;
    std::shared_ptr<EndGameBuyBoosterExposer> buyBooster;
    std::shared_ptr<IButton> buyBoosterButton;
  };

  EndGameTips(std::shared_ptr<engine::scene::GameObject> lexicalIQRoot, std::shared_ptr<IButton> lexicalIQButton,
              std::shared_ptr<engine::scene::GameObject> leaderboardRoot, std::shared_ptr<IButton> leaderboardButton,
              std::shared_ptr<engine::scene::GameObject> missionsRoot, std::shared_ptr<IButton> missionsButton,
              std::shared_ptr<EndGameStarMultiplierExposer> starMultiplier, std::shared_ptr<IButton> adsX2Button,
              std::shared_ptr<IButton> adsX3Button, std::shared_ptr<EndGameBuyBoosterExposer> buyBooster,
              std::shared_ptr<IButton> buyBoosterButton,
              std::shared_ptr<IGameCompletedLeaderboardButtonController> leaderboardButtonController,
              std::shared_ptr<IEndGameTutorialService> tutorialService,
              std::shared_ptr<IAdFreeStarMultiplierDiscounts> discounts,
              std::shared_ptr<IRewardedVideoReadiness> rewardedVideo,
              std::shared_ptr<IAdFreeStarMultiplierTutorialController> adFreeStarMultiplierTutorialController,
              std::shared_ptr<LastPlayed> lastLevelPlayed,
              std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
              std::shared_ptr<Localization::ILocalizationManager> localizationManager,
              std::shared_ptr<engine::io::IPreferences> preferences);

  engine::tasks::Task<GameCompletedMenuEvent> DisplayTutorialsIfNeeded(int32_t levelIndex,
                                                                       engine::tasks::CancellationToken token) override;

 private:
  engine::tasks::Task<bool> ShowPointingTip(std::string text, engine::scene::GameObject& zone, std::shared_ptr<IButton> button,
                                            engine::tasks::CancellationToken token);
  void WriteLeaderboardShown(int64_t period, int32_t result);

  Buttons buttons;
  std::shared_ptr<IGameCompletedLeaderboardButtonController> leaderboardButtonController;
  std::shared_ptr<IEndGameTutorialService> tutorialService;
  std::shared_ptr<IAdFreeStarMultiplierDiscounts> discounts;
  std::shared_ptr<IRewardedVideoReadiness> rewardedVideo;
  std::shared_ptr<IAdFreeStarMultiplierTutorialController> adFreeStarMultiplierTutorialController;
  std::shared_ptr<LastPlayed> lastLevelPlayed;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
  std::shared_ptr<Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<engine::io::IPreferences> preferences;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
