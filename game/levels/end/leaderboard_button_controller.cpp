/*
 * Decides what the leaderboard button shows and brings it on screen. PrepareLeaderboardButton
 * first asks for the running period and, if there is none, for a past result; the answer is kept
 * in the fields the getters read, and ShowButton animates the button in. The requests are not
 * awaited directly but polled once per frame, so that a deadline or the caller's token can end the
 * wait. Each request method passes a linked token on, which lets it stop its own requests without
 * cancelling the caller. Failures come back as error values.
 */
#include "game/levels/end/leaderboard_button_controller.h"

#include <algorithm>

#include "shared/utils/playable_director_extensions.h"
#include "engine/core/time_kind.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/waits.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using Utils::PlayableDirectorExtensions;
using Utils::TimelineTaskCancelBehavior;

// Reads the current scheduler's clocks, in seconds, so it has to run where a scheduler is current.
double UnscaledNow() {
  return engine::core::Now(engine::tasks::Scheduler::Current().Clocks(), engine::core::TimeKind::Unscaled);
}

/// One frame; true when the token was cancelled meanwhile.
engine::tasks::Task<bool> FrameOrCancelled(CancellationToken token) {
  // Turning the cancellation into a bool lets the callers cancel their linked source and return an
  // error value instead of being unwound by an exception.
  const bool cancelled = co_await engine::tasks::SuppressCancellationThrow(engine::tasks::NextFrame(token));
  co_return cancelled;
}

}  // namespace

// The parameters bear the names of the fields. Inside each pair of brackets the name means the
// parameter, which is empty after the move, so code added to the body would see the emptied
// parameter and not the field.
GameCompletedLeaderboardButtonController::GameCompletedLeaderboardButtonController(
    std::shared_ptr<engine::scene::GameObject> leaderboardButtonRoot,
    std::shared_ptr<engine::scene::GameObject> leaderboardTimerRoot,
    std::shared_ptr<engine::scene::Text> leaderboardTimerText, std::shared_ptr<engine::scene::Text> leaderboardRankText,
    std::shared_ptr<EndGameLeaderboardButtonExposer> endGameLeaderboardButtonExposer,
    std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> clientBundleIndividualLeaderboardService,
    std::shared_ptr<ClientBundle::IClientBundleConfigurationService> clientBundleConfigurationService,
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTextController,
    std::shared_ptr<engine::tween::TweenManager> tweens)
    : leaderboardButtonRoot(std::move(leaderboardButtonRoot)),
      leaderboardTimerRoot(std::move(leaderboardTimerRoot)),
      leaderboardTimerText(std::move(leaderboardTimerText)),
      leaderboardRankText(std::move(leaderboardRankText)),
      endGameLeaderboardButtonExposer(std::move(endGameLeaderboardButtonExposer)),
      clientBundleIndividualLeaderboardService(std::move(clientBundleIndividualLeaderboardService)),
      clientBundleConfigurationService(std::move(clientBundleConfigurationService)),
      localizationManager(std::move(localizationManager)),
      remainingTimeTextController(std::move(remainingTimeTextController)),
      tweens(std::move(tweens)) {}

void GameCompletedLeaderboardButtonController::StopTimer() {
  if (leaderboardTimeEntity.HasValue()) remainingTimeTextController->StopManagingText(leaderboardTimeEntity.Value());
  // Emptied so that a second call does nothing and the same entity is not handed back twice.
  leaderboardTimeEntity = {};
}

// Clears the two flags but leaves the season and period ids as they were, so read the flags before
// the ids.
void GameCompletedLeaderboardButtonController::Reset() {
  leaderboardActive = false;
  resultAvailable = false;
  leaderboardButtonRoot->SetActive(false);
  StopTimer();
}

void GameCompletedLeaderboardButtonController::SetLeaderboardRank(int32_t rank) {
  leaderboardRankText->SetText("#" + localizationManager->GetNumberStringFormat(rank));
}

// Expects the button to be active and scaled to zero already. The timeline, if there is one, plays
// first, then the button grows to full size in half a second. Cancelling during the timeline skips
// the growing.
engine::tasks::Task<> GameCompletedLeaderboardButtonController::ShowButton(engine::scene::PlayableDirector* timeline,
                                                                          CancellationToken token) {
  engine::scene::Transform& root = leaderboardButtonRoot->GetTransform();
  if (timeline) {
    engine::tasks::Task<> played =
        PlayableDirectorExtensions::ToAwaitable(*timeline, token, TimelineTaskCancelBehavior::StopAndSetEnd, 1.0f);
    const bool cancelled = co_await engine::tasks::SuppressCancellationThrow(std::move(played));
    if (cancelled) co_return;
  }
  engine::tween::TweenHandle scale = engine::tween::Scale(*tweens, root, {1, 1, 1}, engine::core::Seconds(0.5));
  engine::tasks::Task<> scaled =
      engine::tween::AwaitForComplete(scale, engine::tween::TweenCancelBehaviour::CompleteAndCancelAwait, token);
  // The cancellation is swallowed here, so a cancelled animation ends PrepareLeaderboardButton in
  // the normal way.
  co_await engine::tasks::SuppressCancellationThrow(std::move(scaled));
}

// The two requests run one after the other, each with its own limit: a first one that times out
// after 10 seconds can be followed by a second one of up to 10 more.
engine::tasks::Task<> GameCompletedLeaderboardButtonController::PrepareLeaderboardButton(CancellationToken token) {
  // Hidden and cleared before the first wait, so that nothing from an earlier call is visible or
  // readable meanwhile. Later only one branch sets its flag, so the two flags are never true
  // together.
  leaderboardButtonRoot->SetActive(false);
  leaderboardActive = false;
  resultAvailable = false;

  const PeriodResult period =
      co_await GetCurrentLeaderboardPeriod(engine::core::Seconds(LeaderboardRequestTimeout), token);
  EndGameGetCurrentLeaderboardPeriod running;
  if (period.TryUnwrap(running)) {
    latestPendingResultSeasonId = -1;
    leaderboardActive = true;
    // CurrentPeriod can be dereferenced because GetCurrentLeaderboardPeriod returns Ok only when
    // it is set.
    currentLeaderboardPeriod = running.CurrentSeason.CurrentPeriod->Id;
    // Gives up the countdown of an earlier call first; otherwise its entity would be overwritten
    // below and could no longer be stopped.
    StopTimer();
    // The service tells how long is left, while the text needs an end time: two hours left at
    // 10:00 gives 12:00.
    const auto endTime =
        engine::core::DateTime::Now(engine::tasks::Scheduler::Current().Clocks()) + running.TimeLeft;
    leaderboardTimeEntity = Common::Optional<::Localization::RemainingTimeTextEntity>(
        remainingTimeTextController->ManageText(leaderboardTimerText, endTime, "", ::Localization::RemainingTimeTextFormat::Dynamic),
        true);
    // Scaled to zero before it is activated, so the button does not flash at full size before its
    // animation.
    leaderboardButtonRoot->GetTransform().SetLocalScale({0, 0, 0});
    leaderboardButtonRoot->SetActive(true);
    leaderboardTimerRoot->SetActive(true);
    SetLeaderboardRank(running.User.Rank);
    co_await ShowButton(endGameLeaderboardButtonExposer->DisplayLeaderboardIconTimeline.Get(), token);
    co_return;
  }
  // Only a cancellation ends here. A time-out or no running period goes on to look for a past
  // result.
  if (period.UnsafeGetErr() == EndGameGetCurrentLeaderboardPeriodError::Canceled) co_return;

  currentLeaderboardPeriod = -1;
  const ResultResult pending = co_await GetLeaderboardPeriodResult(engine::core::Seconds(LeaderboardRequestTimeout), token);
  EndGameGetLeaderboardPeriodResult result;
  // Whatever the error, the button stays hidden and resultAvailable stays false.
  if (!pending.TryUnwrap(result)) co_return;
  resultAvailable = true;
  // Takes the highest entry: 3, 7 and 5 give 7. The list cannot be empty here, as
  // GetLeaderboardPeriodResult turns an empty one into NoResult; max_element would otherwise
  // return an end that must not be dereferenced.
  latestPendingResultSeasonId = *std::max_element(result.UserStatus.prs.begin(), result.UserStatus.prs.end());
  leaderboardButtonRoot->GetTransform().SetLocalScale({0, 0, 0});
  leaderboardButtonRoot->SetActive(true);
  co_await ShowButton(endGameLeaderboardButtonExposer->DisplayLeaderboardResultTimeline.Get(), token);
}

// Gathers three answers under one deadline; all three are needed for an Ok.
engine::tasks::Task<GameCompletedLeaderboardButtonController::PeriodResult>
GameCompletedLeaderboardButtonController::GetCurrentLeaderboardPeriod(engine::core::Seconds timeout,
                                                                      CancellationToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({token});
  auto remaining = clientBundleConfigurationService->SafeGetCurrentPeriodRemainingTimeAsync(
      ClientBundle::LeaderboardType::Individual, linked.Token());
  auto group = clientBundleIndividualLeaderboardService->SafeGetCurrentGroupUserInfoAsync(linked.Token());
  auto season = clientBundleConfigurationService->SafeGetCurrentSeasonInfoAsync(ClientBundle::LeaderboardType::Individual,
                                                                               linked.Token());
  const double deadline = UnscaledNow() + timeout.Count();
  bool timedOut = false;
  while (true) {
    const bool cancelled = co_await FrameOrCancelled(token);
    if (cancelled) {
      linked.Cancel();
      co_return PeriodResult::Err(EndGameGetCurrentLeaderboardPeriodError::Canceled);
    }
    // Tested before completion, so answers that are first seen in a frame at or past the deadline
    // count as a time-out.
    if (UnscaledNow() >= deadline) {
      timedOut = true;
      break;
    }
    // Requires success and not just completion, because the results are read right after the loop.
    if (remaining.IsCompletedSuccessfully() && season.IsCompletedSuccessfully() && group.IsCompletedSuccessfully()) break;
  }
  // After a time-out this is what stops the requests still running.
  linked.Cancel();
  if (timedOut) co_return PeriodResult::Err(EndGameGetCurrentLeaderboardPeriodError::Timeout);

  engine::core::TimeSpan timeLeft;
  ClientBundle::GetCurrentSeasonInfoResult seasonInfo;
  ClientBundle::CurrentGroupUserInfo user;
  // The order matters: seasonInfo is filled by its TryUnwrap before CurrentPeriod is looked at.
  if (!remaining.Result().TryUnwrap(timeLeft) || !season.Result().TryUnwrap(seasonInfo) ||
      !group.Result().TryUnwrap(user) || !seasonInfo.CurrentPeriod)
    co_return PeriodResult::Err(EndGameGetCurrentLeaderboardPeriodError::NoRunningPeriod);
  co_return PeriodResult::Ok(EndGameGetCurrentLeaderboardPeriod(timeLeft, user, std::move(seasonInfo)));
}

engine::tasks::Task<GameCompletedLeaderboardButtonController::ResultResult>
GameCompletedLeaderboardButtonController::GetLeaderboardPeriodResult(engine::core::Seconds timeout,
                                                                     CancellationToken token) {
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({token});
  auto status = clientBundleIndividualLeaderboardService->SafeGetUserStatusAsync(std::nullopt, linked.Token());
  const double deadline = UnscaledNow() + timeout.Count();
  // Tested before the first frame, so a status that is already there costs no wait.
  while (!status.IsCompleted()) {
    const bool cancelled = co_await FrameOrCancelled(token);
    if (cancelled) {
      linked.Cancel();
      co_return ResultResult::Err(EndGameGetLeaderboardPeriodResultError::Canceled);
    }
    // Completion is looked at again after the frame, so an answer that arrives in the deadline's
    // own frame is still used.
    if (!status.IsCompleted() && UnscaledNow() >= deadline) {
      linked.Cancel();
      co_return ResultResult::Err(EndGameGetLeaderboardPeriodResultError::Timeout);
    }
  }
  linked.Cancel();
  ClientBundle::GetUserStatusResponse response;
  // Result is read only after success has been confirmed, and the emptiness test needs the
  // unwrapped response, so this order has to stay.
  if (!status.IsCompletedSuccessfully() || !status.Result().TryUnwrap(response) || response.prs.empty())
    co_return ResultResult::Err(EndGameGetLeaderboardPeriodResultError::NoResult);
  co_return ResultResult::Ok(EndGameGetLeaderboardPeriodResult{std::move(response)});
}

// Changes only the rank text. On a cancellation, a time-out or an error the rank shown before
// stays.
engine::tasks::Task<> GameCompletedLeaderboardButtonController::UpdateLeaderboardRank(CancellationToken token) {
  // The facade gives no time-out of its own: this refresh ends at its own one.
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({token});
  auto group = clientBundleIndividualLeaderboardService->SafeGetCurrentGroupUserInfoAsync(linked.Token());
  const double deadline = UnscaledNow() + LeaderboardRequestTimeout;
  while (!group.IsCompleted()) {
    const bool cancelled = co_await FrameOrCancelled(token);
    if (cancelled || (!group.IsCompleted() && UnscaledNow() >= deadline)) {
      linked.Cancel();
      co_return;
    }
  }
  ClientBundle::CurrentGroupUserInfo user;
  // The token is asked once more because the loop does not look at it when the request is already
  // complete.
  if (!token.IsCancellationRequested() && group.IsCompletedSuccessfully() && group.Result().TryUnwrap(user))
    SetLeaderboardRank(user.Rank);
}

}  // namespace Lettora::Scripts::Runtime::EndGame
