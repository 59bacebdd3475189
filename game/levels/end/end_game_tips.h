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

  using Interfaces = engine::di::Interfaces<IEndGameTips>;

  struct Dependencies {
    engine::di::Id<"EndGameMenu/LexicalIQ/Root", engine::scene::GameObject> lexicalIQRoot;
    engine::di::Id<"EndGameMenu/LexicalIQ/Button", IButton> lexicalIQButton;
    engine::di::Id<"EndGameMenu/Leaderboard/Root", engine::scene::GameObject> leaderboardRoot;
    engine::di::Id<"EndGameMenu/Leaderboard/Button", IButton> leaderboardButton;
    engine::di::Id<"EndGameMenu/Missions/Root", engine::scene::GameObject> missionsRoot;
    engine::di::Id<"EndGameMenu/Missions/Button", IButton> missionsButton;
    engine::di::Id<"EndGameMenu/StarMultiplier", EndGameStarMultiplierExposer> starMultiplier;
    engine::di::Id<"EndGameMenu/StarMultiplier/AdsX2Button", IButton> adsX2Button;
    engine::di::Id<"EndGameMenu/StarMultiplier/AdsX3Button", IButton> adsX3Button;
    engine::di::Id<"EndGameMenu/BuyBooster", EndGameBuyBoosterExposer> buyBooster;
    engine::di::Id<"EndGameMenu/BuyBooster/Button", IButton> buyBoosterButton;
    std::shared_ptr<IGameCompletedLeaderboardButtonController> leaderboardButtonController;
    std::shared_ptr<IEndGameTutorialService> tutorialService;
    std::shared_ptr<IAdFreeStarMultiplierDiscounts> discounts;
    std::shared_ptr<IRewardedVideoReadiness> rewardedVideo;
    std::shared_ptr<IAdFreeStarMultiplierTutorialController> adFreeStarMultiplierTutorialController;
    std::shared_ptr<LastPlayed> lastLevelPlayed;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<engine::io::IPreferences> preferences;
  };
  explicit EndGameTips(Dependencies deps);

  engine::tasks::Task<GameCompletedMenuEvent> DisplayTutorialsIfNeeded(int32_t levelIndex,
                                                                       engine::tasks::CancellationToken token) override;

 private:
  engine::tasks::Task<bool> ShowPointingTip(std::string text, engine::scene::GameObject& zone, std::shared_ptr<IButton> button,
                                            engine::tasks::CancellationToken token);
  void WriteLeaderboardShown(int64_t period, int32_t result);

  Dependencies deps;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
