#pragma once
/// The steps of the end-of-level menu that its controller hands over to:
/// the bars, stars and step rewards, the one-time tips, the star multiplier
/// and the leaderboard button. Each is its own object behind one of these
/// contracts, so a step is replaced by one installer row.

#include <cstdint>
#include <functional>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "game/levels/end/game_completed_state_machines.h"
#include "shared/levels/level_config_data.h"
#include "shared/currencies/currency_type.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "shared/levels/level_flow_models.h"

namespace Lettora::Scripts::Runtime::EndGame {

using GameResult = ::Transitions::EndGameResult<Levels::LevelConfigData, float>;

/// What the bars ask back of the menu that runs them.
struct EndGameBarsMenu {
  /// The completed level's index.
  std::function<int32_t()> levelIndex;
  /// Called once the gain's rewards are known (GainReward): a due reward ends the skip and hides its button.
  std::function<void()> rewardsKnown;
  /// Fades the Next button in (not awaited).
  std::function<void()> fadeInNextLevelButton;
  /// Asks for the theme unlock popup of a theme the stars unlocked.
  std::function<void(const Themes::ColorsAndBackGround&)> showThemePopup;
};

/// The progress bars with their stars and step rewards.
class IEndGameProgressBars {
 public:
  virtual ~IEndGameProgressBars() = default;
  /// The menu's side of the sequence, given once before any sequence runs.
  virtual void ConnectMenu([[maybe_unused]] EndGameBarsMenu menu) {}
  /// The bars at rest for the credit: FinalAmount the total stars, Amount the stars won.
  virtual void SetProgressBarsAtRest(const Currencies::CurrencyUpdate& update) = 0;
  /// The automatic stars, bars and rewards sequence for the credit; ends when
  /// it is over (the menu then moves on), or cancelled with the token.
  virtual engine::tasks::Task<> SetAnimations(Currencies::CurrencyUpdate update, engine::tasks::CancellationToken token) = 0;
  /// The bars' animation for added stars, without collecting.
  virtual engine::tasks::Task<> AnimateAddedStars(Currencies::CurrencyUpdate update) = 0;
  /// A reward is being granted (skipping is refused meanwhile).
  virtual bool GainReward() const = 0;
  /// The menu closed: forget the level's transient state.
  virtual void ResetBars() = 0;
};

/// The one-time tips of the end-of-level menu.
class IEndGameTips {
 public:
  virtual ~IEndGameTips() = default;
  /// Shows the tips due and answers the one event the menu machine gets next
  /// (HandleTutorialsClosed when none is due); cancelled with the token.
  virtual engine::tasks::Task<GameCompletedMenuEvent> DisplayTutorialsIfNeeded(int32_t levelIndex,
                                                                               engine::tasks::CancellationToken token) = 0;
};

/// The star multiplier block.
class IEndGameStarMultiplier {
 public:
  virtual ~IEndGameStarMultiplier() = default;
  /// The x2 and x3 labels.
  virtual void PrepareLabels() = 0;
  /// The block reset and its button prepared for the level.
  virtual void ResetAndPrepareButton(int32_t levelIndex) = 0;
  /// A bought booster is activated; ends when its tip was closed.
  virtual engine::tasks::Task<> HandleAdFreeStarMultiplierActivation(engine::tasks::CancellationToken token) = 0;
  /// Credits the multiplied share of the level's stars.
  /// False when nothing was credited (a multiplier below 2): no star report follows.
  virtual bool ApplyMultiplier(const GameResult& gameResult) = 0;
  /// The block's canvas group stops taking taps (the menu starts closing).
  virtual void DisableInput() = 0;
  /// The menu closed: the booster countdown texts are stopped.
  virtual void StopTimers() = 0;
};

/// The leaderboard button of the end-of-level menu.
class IGameCompletedLeaderboardButtonController {
 public:
  virtual ~IGameCompletedLeaderboardButtonController() = default;
  virtual void Reset() = 0;
  virtual engine::tasks::Task<> PrepareLeaderboardButton(engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<> UpdateLeaderboardRank(engine::tasks::CancellationToken token) = 0;
  virtual bool ResultAvailable() const = 0;
  virtual int32_t LatestPendingResultSeasonId() const = 0;
  virtual bool LeaderboardActive() const = 0;
  virtual int64_t CurrentLeaderboardPeriod() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
