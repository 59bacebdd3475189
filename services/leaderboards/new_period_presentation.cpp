/*
 * Decides when a new leaderboard period is announced, by joining two streams: menu states, which
 * trigger the server request, and generated grids, which trigger the popup. The two meet in
 * currentPeriod, which outlives the menu, so a grid generated after the menu closes can still use
 * it. A cancellation source renewed whenever the menu stops being visible bounds the request.
 */
#include "services/leaderboards/new_period_presentation.h"

#include <charconv>
#include <exception>

#include "engine/core/log.h"
#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using ::Transitions::MenuState;
using ::Transitions::MenuType;

// The lifetime is renewed before subscribing because the first handler takes its token.
// currentPeriod starts at -1, so no grid can raise the popup until a season reply has arrived.
void LeaderboardNewPeriodPresentationPopupController::InitializeController() {
  RenewLifetime();
  lastPeriodShown = ReadLastPeriodShown();
  currentPeriod = -1;
  const auto& states = d.menuState->CurrentMenuState().AsObservable();
  Disposable.Add((states | engine::rx::Where([](const MenuState& m) { return m.IsOpening(MenuType::InGameMenu); }))
                     .Subscribe([this](const MenuState&) {
                       if (d.eligibility->IsEligibleToAccessLeaderboard()) LearnCurrentPeriod(lifetime.Token()).Forget();
                     }));
  // Acts on the change to not visible, not on every state while hidden; a request still running
  // then is cancelled.
  Disposable.Add((states | engine::rx::Select([](const MenuState& m) { return m.IsVisible(MenuType::InGameMenu); }) |
                  engine::rx::DistinctUntilChanged() | engine::rx::Where([](bool visible) { return !visible; }))
                     .Subscribe([this](bool) { RenewLifetime(); }));
  Disposable.Add(d.grids->Subscribe([this](const LeaderboardGridGenerated& grid) { OnGridGenerated(grid); }));
}

void LeaderboardNewPeriodPresentationPopupController::Dispose() {
  if (!lifetime.IsDisposed()) lifetime.Cancel();
  AbstractController::Dispose();
}

// Cancels work tied to the old token, then links a new source to the controller's own token, so
// ending the controller also ends requests started later.
void LeaderboardNewPeriodPresentationPopupController::RenewLifetime() {
  if (!lifetime.IsDisposed()) lifetime.Cancel();
  lifetime = CancellationTokenSource::CreateLinkedTokenSource(Token());
}

// Callers forget the task, so exceptions are dealt with here: cancellation is expected and silent,
// anything else is logged. A failed reply, or one without a period, keeps the period learnt
// earlier.
Task<> LeaderboardNewPeriodPresentationPopupController::LearnCurrentPeriod(CancellationToken token) {
  try {
    const auto season = co_await d.server->CurrentSeason(token);
    // Checked again after the wait, since a reply may still arrive once the menu has gone.
    if (token.IsCancellationRequested() || season.IsErr()) co_return;
    const auto& info = season.UnsafeUnwrap();
    if (!info.CurrentPeriod) co_return;
    currentPeriod = info.CurrentPeriod->Id;
    InternalDebug("current period " + std::to_string(currentPeriod));
  } catch (const engine::tasks::OperationCanceledException&) {
  } catch (...) {
    engine::core::Log::Exception(std::current_exception());
  }
}

void LeaderboardNewPeriodPresentationPopupController::OnGridGenerated(const LeaderboardGridGenerated& grid) {
  if (grid.Shuffled || !d.eligibility->IsEligibleToAccessLeaderboard()) return;
  // With 6 stored and 7 learnt, the first grid presents and records 7; the next finds both equal
  // and returns.
  if (currentPeriod < 0 || currentPeriod == lastPeriodShown) return;
  InternalDebug("presents period " + std::to_string(currentPeriod));
  shows.OnNext({});
  d.preferences->SetString(kLastPeriodKey, std::to_string(currentPeriod));
  d.preferences->Save();
  lastPeriodShown = currentPeriod;
}

// Leaves the stored period alone, so the regular presentation stays due if it was.
void LeaderboardNewPeriodPresentationPopupController::ForceDisplayNewPeriodPresentationPopup() { shows.OnNext({}); }

int64_t LeaderboardNewPeriodPresentationPopupController::ReadLastPeriodShown() const {
  const std::string stored = d.preferences->GetString(kLastPeriodKey, "0");
  int64_t value = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
  // The whole text must be a number: "12x" stops early and an empty text fails to parse, so both
  // give 0.
  if (error != std::errc() || end != stored.data() + stored.size()) {
    engine::core::Log::Warning("[Leaderboard] damaged " + std::string(kLastPeriodKey) + " \"" + stored + "\" read as none");
    return 0;
  }
  return value;
}

void LeaderboardNewPeriodPresentationPopupController::InternalDebug(const std::string& message) {
  engine::core::Log::Info("#NewPeriodPopupPresentation# " + message);
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
