/*
 * Runs the leaderboard button of the home menu and the tip that points to new results. For the
 * tip, a status is computed in the background, a waiting caller picks it up, and showing the tip
 * stores a date until which it stays away. For the button, a refresh settles the lock icon, then
 * the picture, and then, when a season period is running, a countdown that is cleared at its end.
 * Both take the season from the same service and stop through the caller's cancellation token.
 */
#include "game/home/splash_menu_leaderboard_button.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/date_format.h"
#include "engine/core/log.h"
#include "engine/tasks/waits.h"
#include "game/home/leaderboard_season_loop.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

namespace {
using engine::core::DateTime;
using engine::core::DateTimeKind;

// Packs the error into an exception pointer, so it can travel inside a result without being
// thrown.
std::exception_ptr StatusFailure(const std::string& error) {
  return std::make_exception_ptr(std::runtime_error("Fait to get User status:" + error));
}
}  // namespace

bool LeaderboardOpen(const Leaderboard::ILeaderboardEligibilityService& eligibility,
                     const std::shared_ptr<SplashMenuBuiltMenus>& builtMenus) {
  // The built check comes first, so eligibility isn't asked about while the leaderboard menu is
  // not built.
  return Built(builtMenus, &SplashMenuBuiltMenus::leaderboard) && eligibility.IsEligibleToAccessLeaderboard();
}

// The result tip.

DateTime SplashMenuLeaderboardResultTutorialService::LastDateTime() const {
  // A missing or unreadable date becomes MinValue, which counts as a tip not yet shown. Otherwise
  // the text is read in the clock's time zone, the one it was written with, and turned into UTC to
  // match the comparison in TutorialShown.
  const std::string text = deps.preferences->GetString(kShownUntilKey);
  if (text.empty()) return DateTime::MinValue();
  const auto& zone = deps.clocks->TimeZone();
  const std::optional<DateTime> read = engine::core::TryParseRoundTrip(text, &zone);
  return read ? engine::core::ToUniversalTime(*read, zone) : DateTime::MinValue();
}

void SplashMenuLeaderboardResultTutorialService::LastDateTime(const DateTime& until) {
  deps.preferences->SetString(kShownUntilKey, engine::core::ToRoundTripString(until, &deps.clocks->TimeZone()));
  deps.preferences->Save();
}

bool SplashMenuLeaderboardResultTutorialService::TutorialShown() const {
  // With 12:00 UTC stored, the tip counts as shown at 11:59 and is due again at 12:00 sharp.
  // MinValue is never later than now, so it gives false.
  return DateTime::UtcNow(*deps.clocks) < LastDateTime();
}

void SplashMenuLeaderboardResultTutorialService::UpdateTutorialStatus(engine::tasks::CancellationToken token) {
  // Cleared before the computation starts: ShouldShowTutorial then waits for the new answer
  // instead of taking the last one, and an answer set without any waiting isn't wiped.
  tutorialStatus.reset();
  ComputeStatus(std::move(token)).Forget();
}

engine::tasks::Task<> SplashMenuLeaderboardResultTutorialService::ComputeStatus(engine::tasks::CancellationToken token) {
  if (TutorialShown()) {
    tutorialStatus = BoolOrException::Ok(false);
    co_return;
  }
  try {
    const auto status = co_await deps.leaderboards->SafeGetUserStatusAsync(std::nullopt, token);
    // Checked again after the wait, so a cancelled opening can't write its late answer over that
    // of a newer one.
    token.ThrowIfCancellationRequested();
    // A failed request is kept as an error value for the waiting caller; a successful one asks for
    // the tip only if prs has entries.
    tutorialStatus = status.IsErr() ? BoolOrException::Err(StatusFailure(status.UnsafeGetErr().ToString()))
                                    : BoolOrException::Ok(!status.UnsafeUnwrap().prs.empty());
  } catch (const engine::tasks::OperationCanceledException&) {
    // Left unknown: the next opening of the home menu asks again.
  }
}

// Looks once per frame until a status is there. A cancelled computation leaves none, so in that
// case the wait lasts until a new status arrives or this token ends it.
engine::tasks::Task<BoolOrException> SplashMenuLeaderboardResultTutorialService::ShouldShowTutorial(
    engine::tasks::CancellationToken token) {
  while (!tutorialStatus) co_await engine::tasks::NextFrame(token);
  co_return *tutorialStatus;
}

engine::tasks::Task<ExceptionResult> SplashMenuLeaderboardResultTutorialService::ShowTutorial(
    engine::tasks::CancellationToken token) {
  tutorialStatus = BoolOrException::Ok(false);  // offered once per opening
  const auto season = co_await deps.seasons->SafeGetCurrentSeasonInfoAsync(ClientBundle::LeaderboardType::Individual, token);
  // No date has been stored at this point, so after an error a later opening may offer the tip
  // again.
  if (season.IsErr()) co_return ExceptionResult::Err(StatusFailure(season.UnsafeGetErr().ToString()));
  const ClientBundle::GetCurrentSeasonInfoResult info = season.UnsafeUnwrap();
  // Chooses how long the tip stays away: to the end of the running period, else to the end of the
  // next one, else to the end of the season. If the next period starts in 2 days and lasts 7, the
  // stored date is 9 days from now.
  if (info.CurrentPeriod) {
    LastDateTime(info.CurrentPeriod->EndDate.WithKind(DateTimeKind::Utc));
  } else if (info.NextPeriod) {
    LastDateTime(DateTime::UtcNow(*deps.clocks) + info.NextPeriod->TimeToStart + info.NextPeriod->Duration);
  } else {
    LastDateTime(info.Season.EndDate);
  }
  // The date is already saved when the tip appears, so a tip that is cancelled halfway still
  // counts as shown.
  engine::tasks::Task<> tip =
      ShowButtonTip(*deps.tutorialService, deps.localizationManager->Get("SplashMenu_LeaderboardResult_Tutorial"),
                    deps.button->Button, deps.button->NewResultTutorialTarget, token);
  co_await std::move(tip);
  co_return ExceptionResult::Ok();
}

// The button.

engine::tasks::Task<> SplashMenuLeaderboardButtonService::Refresh(engine::tasks::CancellationToken token) {
  // This is a plain function that passes on a task, so the open check and the clearing of the
  // timer happen at the call, not when the task is awaited.
  if (!Open()) return UpdateIconsAsync(std::move(token));
  SetRemainingTimer(std::nullopt);
  return HandleIconAsync(std::move(token));
}

engine::tasks::Task<> SplashMenuLeaderboardButtonService::UpdateIconsAsync(engine::tasks::CancellationToken token) {
  // Thrown inside a coroutine, so a cancellation reaches the caller through the task although
  // nothing is awaited here.
  token.ThrowIfCancellationRequested();
  SetActive(deps.lockIcon, !Open());
  co_return;
}

engine::tasks::Task<> SplashMenuLeaderboardButtonService::HandleIconAsync(engine::tasks::CancellationToken token) {
  co_await UpdateIconsAsync(token);
  token.ThrowIfCancellationRequested();
  // Asked before the lock, so a locked button shows the no-wifi picture too when the device is
  // offline.
  if (!Common::Web::InternetReachableHelper::IsInternetConnected(*deps.reachability)) {
    deps.button->SetImage(false);
    SetRemainingTimer(std::nullopt);
    co_return;
  }
  if (!Open()) {
    deps.button->SetImage(true);
    co_return;
  }
  const SeasonAnswer answer = co_await AskSeasonUntilCurrentPeriodAsync(
      *deps.seasons, [this] { deps.button->SetImage(true); }, token);
  if (answer.IsErr()) {
    const auto error = answer.UnsafeGetErr();
    // Having no active season is an ordinary answer and gets the normal picture. Other errors are
    // logged and leave the picture as it was.
    if (error.Error == ClientBundle::GetCurrentSeasonInfoError::NoActiveSeason) {
      deps.button->SetImage(true);
    } else {
      engine::core::Log::Exception(std::make_exception_ptr(std::runtime_error(error.ToString())));
    }
    co_return;
  }
  // Relies on the season helper to answer without an error only once there is a current period.
  const engine::core::TimeSpan remaining = answer.UnsafeUnwrap().CurrentPeriod->RemainingTime;
  co_await UpdateIconsAsync(token);
  // The end is worked out from the time remaining and the device's clock: with 90 minutes left at
  // 10:00, the timer runs to 11:30 and the delay below lasts 5400 seconds.
  SetRemainingTimer(DateTime::Now(*deps.clocks) + remaining);
  co_await engine::tasks::Delay(remaining.TotalSeconds(), token);
  SetRemainingTimer(std::nullopt);
  co_await UpdateIconsAsync(token);
}

void SplashMenuLeaderboardButtonService::SetRemainingTimer(std::optional<DateTime> endDate) {
  // The old text is released before a new one is managed, so at most one countdown is held.
  // Without an end date the timer is just hidden.
  ReleaseText();
  SetActive(deps.timerRoot, endDate.has_value());
  if (endDate && deps.timerText) {
    lastText = deps.remainingTimeTexts->ManageText(deps.timerText, *endDate, "",
                                                   ::Localization::RemainingTimeTextFormat::Dynamic);
  }
}

void SplashMenuLeaderboardButtonService::ReleaseText() {
  // Calling this with nothing managed does nothing, and the reset below keeps the same text from
  // being stopped twice.
  if (!lastText) return;
  deps.remainingTimeTexts->StopManagingText(*lastText);
  lastText.reset();
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
