#include "services/leaderboards/ingame_leaderboard_button_controller.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using ::Transitions::MenuState;
using ::Transitions::MenuType;

namespace {
constexpr int32_t kAlreadyInGroupThisPeriod = 2;
}

std::string LeaderboardTutorialService::Key() const { return kShownKeyPrefix + localization->GetLanguage(); }

bool LeaderboardTutorialService::LeaderboardShown() const { return preferences->GetInt(Key(), 0) != 0; }

void LeaderboardTutorialService::SetLeaderboardShown(bool shown) {
  preferences->SetInt(Key(), shown ? 1 : 0);
  preferences->Save();
}

void InGameLeaderboardButtonController::InitializeController() {
  RenewLifetime();
  isDisplayingTutorial = false;
  ShowButton(false);
  Disposable.Add(d.menuState->CurrentMenuState().AsObservable().Subscribe([this](const MenuState& m) {
    if (m.IsOpening(MenuType::InGameMenu)) {
      OnInGameOpening();
    } else if (m.IsOpen(MenuType::InGameMenu)) {
      OnHeaderSettled();
    } else if (m.IsClosing(MenuType::InGameMenu)) {
      RenewLifetime();
    }
  }));
  if (d.button) {
    Disposable.Add(d.button->OnClick().Subscribe([this](const engine::rx::Unit&) {
      // A tap in the middle of a move or under a popup is dropped.
      if (d.actionAllowed->IsActionAllowed()) clicks.OnNext({});
    }));
  }
}

void InGameLeaderboardButtonController::Dispose() {
  if (!lifetime.IsDisposed()) lifetime.Cancel();
  AbstractController::Dispose();
}

void InGameLeaderboardButtonController::RenewLifetime() {
  if (!lifetime.IsDisposed()) lifetime.Cancel();
  lifetime = CancellationTokenSource::CreateLinkedTokenSource(Token());
}

void InGameLeaderboardButtonController::ShowButton(bool shown) {
  if (d.root) d.root->SetActive(shown);
  if (d.button) d.button->SetInteractable(shown);
}

void InGameLeaderboardButtonController::OnInGameOpening() {
  if (!d.eligibility->IsEligibleToAccessLeaderboard()) return;
  RenewLifetime();
  needToDisplayTutorial = false;
  scoreDisplayed = false;
  tipStarted = false;
  ShowButton(false);
  CheckLeaderboard(lifetime.Token()).Forget();
}

// The header shows no score of its own here: it has settled once the in-game
// menu is fully open. The check is not cut at that moment, since on a real
// network it would seldom have answered by then.
void InGameLeaderboardButtonController::OnHeaderSettled() {
  if (!d.eligibility->IsEligibleToAccessLeaderboard()) return;
  scoreDisplayed = true;
  MaybeStartTip();
}

void InGameLeaderboardButtonController::MaybeStartTip() {
  if (tipStarted || !scoreDisplayed || !needToDisplayTutorial) return;
  tipStarted = true;
  DisplayTutorialWhenNotBusy(lifetime.Token()).Forget();
}

Task<bool> InGameLeaderboardButtonController::CheckIfLeaderboardIsRunningAndUserHasScored(CancellationToken token) {
  const auto remaining = co_await d.server->PeriodRemainingTime(token);
  if (remaining.IsErr()) co_return false;
  const auto status = co_await d.server->UserStatus(token);
  if (status.IsErr()) co_return false;
  co_return (status.UnsafeUnwrap().us & kAlreadyInGroupThisPeriod) != 0;
}

Task<> InGameLeaderboardButtonController::CheckLeaderboard(CancellationToken token) {
  try {
    const bool running = co_await CheckIfLeaderboardIsRunningAndUserHasScored(token);
    if (token.IsCancellationRequested()) co_return;
    ShowButton(running);
    engine::core::Log::Info(std::string("[Leaderboard InGame Button] ") + (running ? "shown" : "hidden"));
    if (running && !TutorialShown()) needToDisplayTutorial = true;
    MaybeStartTip();
  } catch (const engine::tasks::OperationCanceledException&) {
  } catch (...) {
    engine::core::Log::Exception(std::current_exception());
  }
}

Task<> InGameLeaderboardButtonController::DisplayTutorialWhenNotBusy(CancellationToken token) {
  try {
    engine::core::Log::Info("[Leaderboard InGame Button] tip waits for the board");
    // The header's other tips share the one message box: this one waits its turn until no box is open or
    // closing, then claims the board in the same frame, so a tip that frees the board and a tip that takes
    // it never ask for the box together.
    while (!d.actionAllowed->IsActionAllowed() || d.tutorials->IsShowingTip()) co_await engine::tasks::NextFrame(token);
    isDisplayingTutorial = true;
    engine::core::Log::Info("[Leaderboard InGame Button] tip shown");
    // Over the plain grey background, in the top zone next to the header's button.
    co_await d.tutorials->ShowTutorialWithGotItButton(d.localization->Get(kTutorialTextKey), d.tutorials->TopContext(),
                                                      token);
    isDisplayingTutorial = false;
    SetInGameHeaderLeaderboardButtonShown(true);
    engine::core::Log::Info("[Leaderboard InGame Button] tip closed");
  } catch (const engine::tasks::OperationCanceledException&) {
    isDisplayingTutorial = false;
    engine::core::Log::Info("[Leaderboard InGame Button] tip cancelled");
  } catch (...) {
    isDisplayingTutorial = false;
    engine::core::Log::Exception(std::current_exception());
  }
}

bool InGameLeaderboardButtonController::TutorialShown() const { return d.preferences->GetInt(kTutorialShownKey, 0) != 0; }

void InGameLeaderboardButtonController::SetInGameHeaderLeaderboardButtonShown(bool shown) {
  d.preferences->SetInt(kTutorialShownKey, shown ? 1 : 0);
  d.preferences->Save();
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
