/*
 * Remembers when the next leaderboard period starts and when the current one ends, and turns these
 * moments into local notifications while the player is away. Menu changes and score increases ask
 * the server and write the moments to the preferences. Losing focus only reads them back, so
 * scheduling waits for no request. Regaining focus, or the first completed loading, cancels both
 * notifications.
 */
#include "services/leaderboards/leaderboard_notifications_controller.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/core/date_format.h"
#include "engine/core/log.h"
#include "engine/rx/take.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using engine::core::DateTime;
using engine::tasks::CancellationToken;
using engine::tasks::Task;
using ::Transitions::MenuState;
using ::Transitions::MenuType;

// The handlers capture this, so the subscriptions in Disposable must not outlive the controller.
void LeaderboardNotificationController::InitializeController() {
  Disposable.Add(d.menuState->CurrentMenuState().AsObservable().Subscribe([this](const MenuState& m) {
    // Masking first lets other flags be set beside Done without hiding it.
    const bool done = (m.TransitionState & ::Transitions::TransitionState::Done) == ::Transitions::TransitionState::Done;
    if (done && (m.Current == MenuType::EndGameMenu || m.Current == MenuType::SplashMenu))
      RecordPeriodStart(Token()).Forget();
  }));
  Disposable.Add(d.scoreIncreased->Subscribe([this](const LeaderboardScoreIncreased&) { RecordPeriodResult(Token()).Forget(); }));
  Disposable.Add((d.loadingCompleted->AsObservable() | engine::rx::Take(1)).Subscribe([this](const engine::rx::Unit&) {
    // Opens the gate for Schedule: losing focus before this point schedules nothing.
    loaded = true;
    Cancel();
  }));
  Disposable.Add(d.focus->FocusChanged().Subscribe([this](bool hasFocus) {
    if (hasFocus) {
      Cancel();
      return;
    }
    // Read at each loss of focus, so a setting changed during play counts at once.
    const auto status = d.notificationsStatus->NotificationsStatus().Value();
    if (loaded && status.FeatureAvailable && status.NotificationsEnabled) Schedule();
  }));
}

// Text that does not parse gives MinValue, which is never ahead of the clock, so SendIfAhead sends
// nothing for it.
DateTime LeaderboardNotificationController::Read(std::string_view key) const {
  const auto parsed = engine::core::TryParseRoundTrip(d.preferences->GetString(key));
  // Written in universal time; a text without a zone is read as such too.
  return parsed ? parsed->WithKind(engine::core::DateTimeKind::Utc) : DateTime::MinValue();
}

void LeaderboardNotificationController::Write(std::string_view key, const DateTime& moment) {
  // Every moment here comes from the universal clock.
  d.preferences->SetString(key, engine::core::ToRoundTripString(moment.WithKind(engine::core::DateTimeKind::Utc)));
  d.preferences->Save();
}

// Tries the season's next period first, then the next season's start date, and gives nullopt when
// neither is known. The clock is read before the request, so time spent waiting is not added:
// asked at 12:00 with two hours to start, the result is 14:00.
Task<std::optional<DateTime>> LeaderboardNotificationController::GetNextPeriodStart(CancellationToken token) {
  const DateTime now = DateTime::UtcNow(*d.clocks);
  const auto season = co_await d.server->CurrentSeason(token);
  if (season.IsOk() && season.UnsafeUnwrap().NextPeriod) co_return now + season.UnsafeUnwrap().NextPeriod->TimeToStart;
  const auto next = co_await d.server->NextSeason(token);
  if (next.IsOk()) co_return now + (next.UnsafeUnwrap().StartDate - now);
  co_return std::nullopt;
}

// Has no fallback: an error or a season without a running period gives nullopt.
Task<std::optional<DateTime>> LeaderboardNotificationController::GetCurrentPeriodEnd(CancellationToken token) {
  const DateTime now = DateTime::UtcNow(*d.clocks);
  const auto season = co_await d.server->CurrentSeason(token);
  if (season.IsOk() && season.UnsafeUnwrap().CurrentPeriod) co_return now + season.UnsafeUnwrap().CurrentPeriod->RemainingTime;
  co_return std::nullopt;
}

// Started with Forget, so nobody awaits a failure; it is logged here, and cancellation ends
// quietly. Without a known start the moment stored earlier stays.
Task<> LeaderboardNotificationController::RecordPeriodStart(CancellationToken token) {
  try {
    const auto start = co_await GetNextPeriodStart(token);
    if (start) Write(kPeriodStartKey, *start);
  } catch (const engine::tasks::OperationCanceledException&) {
  } catch (...) {
    engine::core::Log::Exception(std::current_exception());
  }
}

Task<> LeaderboardNotificationController::RecordPeriodResult(CancellationToken token) {
  try {
    const auto end = co_await GetCurrentPeriodEnd(token);
    if (end) Write(kPeriodResultKey, *end);
  } catch (const engine::tasks::OperationCanceledException&) {
  } catch (...) {
    engine::core::Log::Exception(std::current_exception());
  }
}

// Sends only for a moment strictly later than now. With 14:00 stored and 13:30 on the clock the
// delay is 1,800,000 ms; at 14:00 or later nothing is sent. The texts are looked up now, not when
// the notification appears.
void LeaderboardNotificationController::SendIfAhead(int id, std::string_view key, const char* titleKey,
                                                    const char* messageKey) {
  const DateTime now = DateTime::UtcNow(*d.clocks);
  const DateTime at = Read(key);
  if (!(at > now)) return;
  const auto delay = std::chrono::milliseconds(static_cast<int64_t>((at - now).TotalMilliseconds()));
  d.notifications->SendNotification(
      ::Common::Notifications::LocalNotification{id, delay, d.localization->Get(titleKey), d.localization->Get(messageKey)});
}

// The two are judged separately, so one can go out while the other's moment has passed.
void LeaderboardNotificationController::Schedule() {
  SendIfAhead(kPeriodStartId, kPeriodStartKey, "Leaderboard_PeriodStart_Notification_Title",
              "Leaderboard_PeriodStart_Notification_Message");
  SendIfAhead(kPeriodResultId, kPeriodResultKey, "Leaderboard_PeriodResult_Notification_Title",
              "Leaderboard_PeriodResult_Notification_Message");
}

// Uses the same ids as Schedule; a notification sent under another id would stay pending.
void LeaderboardNotificationController::Cancel() {
  d.notifications->CancelNotification(kPeriodStartId);
  d.notifications->CancelNotification(kPeriodResultId);
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
