/*
 * Declares the button's controller, the values and errors its two requests return, and the scene
 * component that holds its timelines. PrepareLeaderboardButton does the main work and fills the
 * four values behind the getters, so these mean something only once it has got its answer.
 * UpdateLeaderboardRank can refresh the rank afterwards, and Reset hides the button, stops the
 * countdown and clears the flags.
 */
#pragma once
/// The end-of-level menu's leaderboard button. It asks the game-service
/// facade whether a leaderboard period runs for the player: then it shows
/// the player's rank and the time left; else, when a past period's result
/// waits, it shows its result look; else it stays hidden. What it learns also
/// drives the leaderboard tips and the bars' star flight.
///
/// Every request waits at most LeaderboardRequestTimeout seconds of unscaled
/// time, so the skip's fast-forward of game time does not cut it short.

#include <cstdint>
#include <memory>

#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/result/result.h"
#include "game/levels/end/end_game_parts.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "platform/localisation/localization_manager.h"
#include "services/facade/client_bundle_contracts.h"
#include "services/facade/season_contracts.h"

namespace engine::tween {
// A declaration is enough, as this header uses TweenManager only as a template argument; the full
// type is included where the tweens are made.
class TweenManager;
}

namespace Lettora::Scripts::Runtime::EndGame {

/// The button's timelines, made in the scene.
class EndGameLeaderboardButtonExposer : public engine::scene::Behaviour {
 public:
  // Played when a period is running, before the button is scaled up.
  engine::scene::Ref<engine::scene::PlayableDirector> DisplayLeaderboardIconTimeline;
  engine::scene::Ref<engine::scene::PlayableDirector> DisplayLeaderboardRankTimeline;
  // Played instead of the icon timeline when only a past result is waiting.
  engine::scene::Ref<engine::scene::PlayableDirector> DisplayLeaderboardResultTimeline;
};

// The three answers that together describe a running period. In an Ok result
// CurrentSeason.CurrentPeriod is set, and PrepareLeaderboardButton dereferences it without a
// further test.
struct EndGameGetCurrentLeaderboardPeriod {
  // Needed because callers declare an empty value first and let TryUnwrap fill it.
  EndGameGetCurrentLeaderboardPeriod() = default;
  EndGameGetCurrentLeaderboardPeriod(engine::core::TimeSpan timeLeft, ClientBundle::CurrentGroupUserInfo user,
                                     ClientBundle::GetCurrentSeasonInfoResult currentSeason)
      : TimeLeft(timeLeft), User(user), CurrentSeason(std::move(currentSeason)) {}
  engine::core::TimeSpan TimeLeft;
  ClientBundle::CurrentGroupUserInfo User;
  ClientBundle::GetCurrentSeasonInfoResult CurrentSeason;
};

// In an Ok result UserStatus.prs has at least one entry, which the search for the highest one
// depends on.
struct EndGameGetLeaderboardPeriodResult {
  ClientBundle::GetUserStatusResponse UserStatus;
};

// Canceled is the one that changes the flow: it ends the preparation, while Timeout and
// NoRunningPeriod lead on to the request for a past result. NoRunningPeriod also covers an answer
// that could not be unwrapped.
enum class EndGameGetCurrentLeaderboardPeriodError : int32_t { Canceled = 0, Timeout = 1, NoRunningPeriod = 2 };
// PrepareLeaderboardButton treats these three alike and leaves the button hidden.
enum class EndGameGetLeaderboardPeriodResultError : int32_t { Canceled = 0, Timeout = 1, NoResult = 2 };

class GameCompletedLeaderboardButtonController final : public Common::AbstractController,
                                                       public IGameCompletedLeaderboardButtonController {
 public:
  // In seconds, and for each wait on its own: a preparation that needs both requests can take up
  // to about 20.
  static constexpr int LeaderboardRequestTimeout = 10;

  using PeriodResult = Brovik::Common::Result<EndGameGetCurrentLeaderboardPeriod, EndGameGetCurrentLeaderboardPeriodError>;
  using ResultResult = Brovik::Common::Result<EndGameGetLeaderboardPeriodResult, EndGameGetLeaderboardPeriodResultError>;

  using Inject = engine::di::Deps<
      engine::di::Id<"EndGameMenu/Leaderboard/Root", engine::scene::GameObject>,
      engine::di::Id<"EndGameMenu/Leaderboard/Timer/Root", engine::scene::GameObject>,
      engine::di::Id<"EndGameMenu/Leaderboard/Timer/Text", engine::scene::Text>,
      engine::di::Id<"EndGameMenu/LexicalIQAndButtonContainer/LeaderboardButton/RankText", engine::scene::Text>,
      engine::di::Id<"EndGameMenu/Leaderboard/Timelines", EndGameLeaderboardButtonExposer>,
      ClientBundle::IClientBundleIndividualLeaderboardService, ClientBundle::IClientBundleConfigurationService,
      ::Localization::ILocalizationManager, ::Localization::IRemainingTimeTextController, engine::tween::TweenManager>;
  using Interfaces = engine::di::Interfaces<IGameCompletedLeaderboardButtonController>;

  // The parameters stand in the order of the Inject list. The two GameObjects and the two Texts
  // have the same types, so swapping a pair in one place would still compile and put the wrong
  // object in the field.
  GameCompletedLeaderboardButtonController(
      std::shared_ptr<engine::scene::GameObject> leaderboardButtonRoot,
      std::shared_ptr<engine::scene::GameObject> leaderboardTimerRoot,
      std::shared_ptr<engine::scene::Text> leaderboardTimerText, std::shared_ptr<engine::scene::Text> leaderboardRankText,
      std::shared_ptr<EndGameLeaderboardButtonExposer> endGameLeaderboardButtonExposer,
      std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> clientBundleIndividualLeaderboardService,
      std::shared_ptr<ClientBundle::IClientBundleConfigurationService> clientBundleConfigurationService,
      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTextController,
      std::shared_ptr<engine::tween::TweenManager> tweens);

  void Reset() override;
  // Can be called again: it starts by hiding the button and clearing both flags.
  engine::tasks::Task<> PrepareLeaderboardButton(engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> UpdateLeaderboardRank(engine::tasks::CancellationToken token) override;
  bool ResultAvailable() const override { return resultAvailable; }
  // Valid while ResultAvailable is true. Finding a running period sets it to -1; a failed search
  // for a result leaves the earlier value.
  int32_t LatestPendingResultSeasonId() const override { return latestPendingResultSeasonId; }
  bool LeaderboardActive() const override { return leaderboardActive; }
  // The id of the running period, or -1 once the request found none. A cancelled request leaves
  // the earlier value.
  int64_t CurrentLeaderboardPeriod() const override { return currentLeaderboardPeriod; }

  // The caller's token cancels the wait as well as the requests; the timeout is measured from the
  // call in unscaled time.
  engine::tasks::Task<PeriodResult> GetCurrentLeaderboardPeriod(engine::core::Seconds timeout,
                                                                engine::tasks::CancellationToken token);
  engine::tasks::Task<ResultResult> GetLeaderboardPeriodResult(engine::core::Seconds timeout,
                                                               engine::tasks::CancellationToken token);
  /// "#" and the rank in the number format.
  void SetLeaderboardRank(int32_t rank);

 protected:
  void InitializeController() override {}

 private:
  // The timeline may be null, in which case only the scaling is played.
  engine::tasks::Task<> ShowButton(engine::scene::PlayableDirector* timeline, engine::tasks::CancellationToken token);
  // Does nothing when no countdown is held, so it can be called at any time.
  void StopTimer();

  std::shared_ptr<engine::scene::GameObject> leaderboardButtonRoot;
  std::shared_ptr<engine::scene::GameObject> leaderboardTimerRoot;
  std::shared_ptr<engine::scene::Text> leaderboardTimerText;
  std::shared_ptr<engine::scene::Text> leaderboardRankText;
  std::shared_ptr<EndGameLeaderboardButtonExposer> endGameLeaderboardButtonExposer;
  std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> clientBundleIndividualLeaderboardService;
  std::shared_ptr<ClientBundle::IClientBundleConfigurationService> clientBundleConfigurationService;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTextController;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  // Holds a value only while the remaining-time controller manages the timer text; it is the
  // handle needed to stop that.
  Common::Optional<::Localization::RemainingTimeTextEntity> leaderboardTimeEntity;

  // Never true together with leaderboardActive: both are cleared first and each branch of the
  // preparation sets only its own.
  bool resultAvailable = false;
  int32_t latestPendingResultSeasonId = -1;
  bool leaderboardActive = false;
  // Stays at 1 until a preparation has found an id or set -1, so test leaderboardActive rather
  // than this value.
  int64_t currentLeaderboardPeriod = 1;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
