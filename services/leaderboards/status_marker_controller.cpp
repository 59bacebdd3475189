/*
 * Shows or hides a marker that tells whether a leaderboard result is waiting. Menu changes start
 * StatusRun, which asks the server and writes periodResultIsAvailable, and a subscription to that
 * value switches the marker.
 */
#include "services/leaderboards/status_marker_controller.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using ::Transitions::MenuState;
using ::Transitions::MenuType;

void UpdateLeaderboardStatusController::InitializeController() {
  Disposable.Add(d.menuState->CurrentMenuState().AsObservable().Subscribe([this](const MenuState& m) {
    // While StatusRun waits for the period's end, coming back from the leaderboard doesn't start a
    // second loop beside it.
    const bool backHome = !timerIsRunning && m.IsOpening(MenuType::SplashMenu) && m.Previous == MenuType::LeaderboardMenu;
    if (backHome || m.Previous == MenuType::LoadingMenu) StatusRun(Token()).Forget();
  }));
  Disposable.Add(periodResultIsAvailable.AsObservable().Subscribe([this](bool available) {
    engine::core::Log::Info(std::string("[Leaderboard Status] result waiting: ") + (available ? "yes" : "no"));
    if (d.marker) d.marker->SetActive(available);
  }));
}

// A waiting result or a server error ends the loop; otherwise it sleeps until just after the
// period's end and asks again.
engine::tasks::Task<> UpdateLeaderboardStatusController::StatusRun(engine::tasks::CancellationToken token) {
  try {
    while (!token.IsCancellationRequested()) {
      const auto status = co_await d.server->UserStatus(token);
      if (status.IsErr()) {
        periodResultIsAvailable.SetValue(false);
        co_return;
      }
      if (!status.UnsafeUnwrap().prs.empty()) {
        periodResultIsAvailable.SetValue(true);
        co_return;
      }
      // Nothing waits any more (collected in the menu, say): the marker goes at once rather than at the period's end.
      periodResultIsAvailable.SetValue(false);
      const auto remaining = co_await d.server->PeriodRemainingTime(token);
      if (remaining.IsErr()) {
        periodResultIsAvailable.SetValue(false);
        co_return;
      }
      timerIsRunning = true;
      try {
        co_await engine::tasks::Delay(remaining.UnsafeUnwrap().TotalSeconds() + kAfterPeriodEndSeconds, token);
      } catch (...) {
        // Cleared on cancellation too, or a later return from the leaderboard would be ignored.
        timerIsRunning = false;
        throw;
      }
      timerIsRunning = false;
    }
  } catch (const engine::tasks::OperationCanceledException&) {
  } catch (...) {
    // The task is started with Forget, so nobody takes its result and an error has to be logged
    // here.
    engine::core::Log::Exception(std::current_exception());
  }
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
