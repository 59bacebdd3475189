/*
 * Shows the time-over message, turns its buttons into refuel, buy or quit signals, and prepares
 * the question asked on leaving. In the first controller isActive means the time-over is still
 * unsettled and isVisible means the message is on screen; OnStates compares both with the current
 * menu and popup to hide the message or bring it back. The second controller remembers the last
 * loaded level and passes its requests on through subjects, and the first learns the player's
 * answer from the closed popup's reason.
 */
#include "meta/daily/timed/daily_puzzle_timer_popups.h"

#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

namespace {
constexpr std::string_view kLogTag = "[DailyPuzzle]";
using ::Transitions::MenuType;
using PTS = ::Popups::PopupTransitionState;
using ::Popups::PopupClosingReason;
}  // namespace

float DailyPuzzleTimerPopupController::TimerDuration() const {
  return static_cast<float>(deps.timer->TimerDurationAsSpan().count()) / 1000.0f;
}

std::string DailyPuzzleTimerPopupController::DailyTimeOverText() const {
  // The placeholder receives the full configured duration, which is what a refuel restores, not
  // the time left.
  return engine::core::Format(deps.localization->Get(kTimeOverTextKey, kTimeOverTextFallback),
                              deps.localization->GetNumberStringFormat(TimerDuration()));
}

void DailyPuzzleTimerPopupController::InitializeController() {
  Disposable.Add(deps.timerOver->AsObservable().Subscribe([this](const DailyPuzzleTimerOverSignal&) {
    isActive = true;
    Show();
  }));
  if (deps.messageZone) {
    if (auto* button = deps.messageZone->Button) Disposable.Add(button->OnClick().Subscribe([this](engine::rx::Unit) { Continue(); }));
    if (auto* button = deps.messageZone->SecondButton) {
      Disposable.Add(button->OnClick().Subscribe([this](engine::rx::Unit) { Quit(); }));
    }
  }
  Disposable.Add(deps.hourglasses->InfiniteHourglassActivatedProperty().AsObservable().Subscribe(
      [this](const InfiniteHourglassActivated& activated) {
        if (!activated.IsActivated || !isActive) return;
        // Hide leaves isActive alone, so without this line the next idle state would make OnStates
        // show the message again.
        isActive = false;
        Hide();
      }));
  Disposable.Add(deps.menuState->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState&) { OnStates(); }));
  Disposable.Add(deps.popups->CurrentPopupState().AsObservable().Subscribe(
      [this](const ::Popups::PopupState<Popups::PopupType>&) { OnStates(); }));
}

void DailyPuzzleTimerPopupController::Show() {
  // The balances are read from the first time-over on: they are filled during the start-up chain.
  if (!followingBalance) {
    // Show runs again each time the message returns, and the flag keeps those calls from adding
    // further balance subscriptions.
    followingBalance = true;
    Disposable.Add(deps.balances->CurrencyCurrentValue(Currencies::CurrencyType::Hourglass).AsObservable().Subscribe(
        [this](int32_t) { SetHourglassAmountToCurrent(); }));
  }
  if (!isVisible) engine::core::Log::Info("time over shown", kLogTag);
  isVisible = true;
  SetHourglassAmountToCurrent();
  if (deps.messageZone) deps.messageZone->Show(DailyTimeOverText());
  if (deps.timerExposer) deps.timerExposer->HighlightRed(true);
}

void DailyPuzzleTimerPopupController::Hide() {
  isVisible = false;
  if (deps.messageZone) deps.messageZone->Hide();
  if (deps.timerExposer) deps.timerExposer->HighlightRed(false);
}

void DailyPuzzleTimerPopupController::Continue() {
  // Ignores taps while the message is hidden, so a second tap after a successful one cannot spend
  // another hourglass.
  if (!isVisible) return;
  if (!deps.hourglasses->IsHourGlassCurrentlyAvailable()) {
    // The message is neither hidden nor settled here. OnStates hides it once the buy popup becomes
    // the current one, and shows it again when that has closed and no popup is waiting.
    buyRequests.OnNext({});
    return;
  }
  // Settled before the refuel, so the board takes the player's input again when the new countdown runs.
  deps.hourglassValues->TrySpend1Hourglass();
  Hide();
  isActive = false;
  refuels.OnNext({});
}

// Leaves isActive set, because the player may still change their mind: a declined confirmation
// brings the message back and an accepted one settles it, both in OnStates.
void DailyPuzzleTimerPopupController::Quit() {
  if (!isVisible) return;
  Hide();
  ended.OnNext({});
}

void DailyPuzzleTimerPopupController::SetHourglassAmountToCurrent() {
  if (!deps.messageZone || !deps.messageZone->HourglassAmount) return;
  deps.messageZone->HourglassAmount->SetText(
      engine::core::Format("{0}", deps.balances->CurrencyCurrentValue(Currencies::CurrencyType::Hourglass).Value()));
}

void DailyPuzzleTimerPopupController::OnStates() {
  if (!isActive) return;
  const auto& menu = deps.menuState->CurrentMenuState().Value();
  const auto& popup = deps.popups->CurrentPopupState().Value();
  if (popup.CustomInfo == Popups::PopupType::DailyPuzzleTimedBack && popup.TransitionState == PTS::Closed) {
    if (popup.ClosingReason == PopupClosingReason::Decline) {
      Show();
    } else if (popup.ClosingReason == PopupClosingReason::Accept) {
      isActive = false;
    } else {
      engine::core::Log::Error(engine::core::Format("Not Managet PopupClosingReason {0}", ::Popups::ToString(popup.ClosingReason)));
    }
  }
  // Checked again because an accepted confirmation has just cleared the flag, and the last step
  // could otherwise show the message over a level being left.
  if (!isActive) return;
  if (isVisible && (menu.IsClosing(MenuType::InGameMenu) || popup.CustomInfo == Popups::PopupType::HourglassBuyPopup ||
                    (popup.CustomInfo == Popups::PopupType::ShopUnavailable && popup.TransitionState == PTS::Opening))) {
    Hide();
  }
  // All the conditions are needed: a popup that closes with another one waiting keeps the message
  // away until the last has closed.
  if (!isVisible && menu.IsOpen(MenuType::InGameMenu) && popup.TransitionState == PTS::Closed &&
      !deps.popups->NextPopup().HasValue()) {
    Show();
  }
}

bool DailyPuzzleTimerBackPopupController::ShouldShowBackPopup() const {
  // Before the first load lastLoaded is null and the answer is false.
  return deps.timedMode->IsUsingTimedDailyPuzzle() && lastLoaded &&
         lastLoaded->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
}

void DailyPuzzleTimerBackPopupController::InitializeController() {
  Disposable.Add(deps.levelLoads->AsObservable().Subscribe(
      [this](const ::Transitions::LoadedLevelData<L, float>& loaded) { lastLoaded = loaded.LevelConfiguration; }));
  // The level subscription comes before this return, so ShouldShowBackPopup works even without a
  // popup view.
  if (!deps.exposer) return;
  if (auto* quit = deps.exposer->QuitButton) Disposable.Add(quit->OnClick().Subscribe([this](engine::rx::Unit) { Answer(true); }));
  if (auto* stay = deps.exposer->StayButton) Disposable.Add(stay->OnClick().Subscribe([this](engine::rx::Unit) { Answer(false); }));
}

void DailyPuzzleTimerBackPopupController::AskToLeave(bool backFromTimer) {
  if (deps.exposer && deps.exposer->text) {
    // Owning the infinite hourglass takes precedence: with it, a leave after a time-over gets
    // kInfiniteTextKey and not kTimeOverTextKey.
    const std::string_view key = deps.hourglasses->IsInfiniteHourglassCurrentlyAvailable() ? kInfiniteTextKey
                                 : backFromTimer                                           ? kTimeOverTextKey
                                                                                           : kBackTextKey;
    deps.exposer->text->SetText(deps.localization->Get(key));
  }
  engine::core::Log::Info(backFromTimer ? "leaving asked after the time-over" : "leaving asked", kLogTag);
  shows.OnNext({backFromTimer});
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
