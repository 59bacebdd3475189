/*
 * Runs the countdown of a timed daily level, draws it, and decides when it starts, pauses, resumes
 * and stops. The first controller wraps the timer: a LateUpdate callback held in display draws the
 * remaining time, and the timer's signals are mapped to the daily puzzle's own. The second listens
 * to level loads, play beginning, refuels, menus and popups, and drives the first. The time to
 * start from travels through timerRemainingTimeAtStart, which a level load fills and HandelTimer
 * uses, so the load has to come before play begins.
 */
#include "meta/daily/timed/daily_puzzle_timer_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/rx/select.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

namespace {
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using PTS = ::Popups::PopupTransitionState;
}  // namespace

// The timer is built from deps.loop and not d.loop, since d has already been moved from. This
// relies on deps being declared before timer in the class.
DailyPuzzleTimerController::DailyPuzzleTimerController(Dependencies d)
    : deps(std::move(d)), timer(std::make_shared<TimedEvent::ScaledDeltaTimeTimer>(deps.loop)) {}

std::chrono::milliseconds DailyPuzzleTimerController::TimerDurationAsSpan() const {
  return std::chrono::seconds(deps.configValues->GetIntValue(kTimerDurationKey));
}

void DailyPuzzleTimerController::InitializeController() {
  SetAlpha(deps.timedMode->IsUsingTimedDailyPuzzle() ? 1 : 0);
  // The callback is dropped and zero is drawn by hand, so the bar ends empty whatever the last
  // frame showed.
  Disposable.Add(timer->OnTimerEndedAsObservable().Subscribe([this](const TimedEvent::TimerEndedSignal&) {
    display.Reset();
    SetTimerTextAndProgress(0);
  }));
  // Stopping only ends the drawing. The last text and bar stay until something draws again, such
  // as ResetVisualState at the next level load.
  Disposable.Add(timer->OnTimerStoppedAsObservable().Subscribe(
      [this](const TimedEvent::TimerStoppedSignal&) { display.Reset(); }));
}

// The duration may be shorter than the configured one. The bar is still measured against the
// configured one, so starting 30 s of 60 s shows it half full.
void DailyPuzzleTimerController::StartTimer(std::chrono::milliseconds timerDuration) {
  display = deps.loop->Add(engine::core::Phase::LateUpdate, [this] {
    SetTimerTextAndProgress(static_cast<double>(timer->RemainingTime().count()) / 1000.0);
  });
  timer->Start(timerDuration, {});
  // Drawn at once, without waiting for the next LateUpdate.
  SetTimerTextAndProgress(static_cast<double>(timerDuration.count()) / 1000.0);
}

double DailyPuzzleTimerController::GetRemainingTimeInSecond() const {
  if (!deps.timedMode->IsUsingTimedDailyPuzzle()) {
    // The error does not end the call: the caller still gets the timer's value.
    engine::core::Log::Error("Should not ask for remaining time if we do not use timed daily puzzle");
  }
  return static_cast<double>(timer->RemainingTime().count()) / 1000.0;
}

TimerSave DailyPuzzleTimerController::GetSave() const {
  return TimerSave{false, timer->RemainingTime(), timer->TimerDuration()};
}

void DailyPuzzleTimerController::ResetVisualState() {
  SetAlpha(1);
  SetTimerTextAndProgress(static_cast<double>(TimerDurationAsSpan().count()) / 1000.0);
  if (auto* view = Exposer()) view->Reset();
}

void DailyPuzzleTimerController::SetAlpha(int alpha) {
  if (auto* view = Exposer()) view->SetAlpha(static_cast<float>(alpha));
}

// Text and bar round differently. With 12.7 s left of 60 the text shows 12 and the bar is about
// 0.21 full, so during the last second the text reads 0 while a sliver of bar remains. Negative
// input shows 0, and a missing view, text or bar is skipped.
void DailyPuzzleTimerController::SetTimerTextAndProgress(double seconds) {
  auto* view = Exposer();
  if (!view) return;
  const double whole = std::floor(std::max(seconds, 0.0));
  if (view->timerText) {
    view->timerText->SetText(engine::core::Format("{0}", static_cast<int32_t>(whole)) +
                             deps.localization->Get(kSecondIdentifierKey, "s"));
  }
  if (view->progressFill) {
    const double full = static_cast<double>(TimerDurationAsSpan().count()) / 1000.0;
    // A configured duration of zero gives an empty bar instead of a division by zero.
    const double share = full > 0 ? seconds / full : 0.0;
    view->progressFill->SetAnchorMax({static_cast<float>(std::clamp(share, 0.0, 1.0)), 1.0f});
  }
}

engine::rx::Disposable DailyPuzzleTimerController::SubscribeObserver(
    engine::rx::ObserverPtr<DailyPuzzleTimerStartedSignal> o) {
  return (timer->OnTimerStartedAsObservable() |
          engine::rx::Select([](const TimedEvent::TimerStartedSignal&) { return DailyPuzzleTimerStartedSignal{}; }))
      .Subscribe(std::move(o));
}

engine::rx::Disposable DailyPuzzleTimerController::SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzleTimerOverSignal> o) {
  return (timer->OnTimerEndedAsObservable() |
          engine::rx::Select([](const TimedEvent::TimerEndedSignal&) { return DailyPuzzleTimerOverSignal{}; }))
      .Subscribe(std::move(o));
}

void DailyPuzzleHourglassAndTimerController::InitializeController() {
  // Hidden until the first level load decides whether the level is a timed one.
  if (deps.container) deps.container->SetActive(false);
  Disposable.Add(deps.levelLoads->AsObservable().Subscribe(
      [this](const ::Transitions::LoadedLevelData<L, float>& loaded) { LevelLoaded(loaded); }));
  if (deps.playBegins) {
    Disposable.Add(deps.playBegins->AsObservable().Subscribe([this](const TimedDailyLevelPlayBegins&) { PlayBegins(); }));
  }
  if (deps.refuels) {
    Disposable.Add(deps.refuels->AsObservable().Subscribe([this](const WantToRefuelDailyPuzzleTimer&) { Refuel(); }));
  }
  Disposable.Add(deps.menuState->CurrentMenuState().AsObservable().Subscribe(
      [this](const ::Transitions::MenuState& state) { OnMenuState(state); }));
  Disposable.Add(deps.popups->CurrentPopupState().AsObservable().Subscribe(
      [this](const ::Popups::PopupState<Popups::PopupType>& state) { OnPopupState(state); }));
  // The shop grants the infinite hourglass by setting it: a purchase made while a level is open shows the badge.
  Disposable.Add(deps.hourglasses->InfiniteHourglassActivatedProperty().AsObservable().Subscribe(
      [this](const InfiniteHourglassActivated& activated) {
        if (activated.IsActivated && deps.menuState->CurrentMenuState().Value().IsOpen(MenuType::InGameMenu)) {
          watchingPurchase = true;
          // Checked at once with the current state, because if no popup is open there may be no
          // later popup event to clear watchingPurchase. If one is open, the badge waits for the
          // queue to become idle.
          OnPopupState(deps.popups->CurrentPopupState().Value());
        }
      }));
}

void DailyPuzzleHourglassAndTimerController::LevelLoaded(const ::Transitions::LoadedLevelData<L, float>& loaded) {
  currentLevel = loaded.LevelConfiguration;
  // Cancels a refill begun on the previous level, which would otherwise start the countdown on
  // this one.
  refuel.Reset();
  ResetTimerRemainingTime();
  deps.timer->ResetVisualState();
  const bool timed = deps.timedMode->IsUsingTimedDailyPuzzle() && currentLevel &&
                     currentLevel->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
  if (deps.container) deps.container->SetActive(timed);
  const bool infinite = timed && deps.hourglasses->IsInfiniteHourglassCurrentlyAvailable();
  // Has to follow ResetVisualState, which sets the alpha to 1 for any level.
  deps.timer->SetAlpha(timed && !infinite ? 1 : 0);
  if (deps.badge) deps.badge->SetAlpha(infinite ? 1.0f : 0.0f);
}

void DailyPuzzleHourglassAndTimerController::PlayBegins() {
  if (!deps.timedMode->IsUsingTimedDailyPuzzle() || !currentLevel ||
      currentLevel->LevelType() != Common::LevelConfig::LevelType::DailyPuzzle) {
    return;
  }
  blocks.OnNext({currentLevel->Date()});
  HandelTimer();
}

void DailyPuzzleHourglassAndTimerController::HandelTimer() {
  if (!deps.timedMode->IsUsingTimedDailyPuzzle()) {
    engine::core::Log::Error("Should not try to use HandelTimer when feature is unactivated ");
    return;
  }
  if (deps.hourglasses->IsInfiniteHourglassCurrentlyAvailable()) {
    HandelInfinitHourglass();
  } else {
    deps.timer->StartTimer(timerRemainingTimeAtStart);
    engine::core::Log::Info(engine::core::Format("countdown started at {0} s", timerRemainingTimeAtStart.count() / 1000), "[DailyPuzzle]");
  }
  // Sent for the badge as well as for the countdown, and again after a refuel, but not when the
  // timed mode is off.
  animationComplete.OnNext({});
}

TimerSave DailyPuzzleHourglassAndTimerController::GetSave() const {
  if (!deps.timedMode->IsUsingTimedDailyPuzzle()) return {};
  TimerSave save = deps.timer->GetSave();
  // The timer controller builds its save with the flag false. It is raised here, where the mode is
  // known to be on.
  save.IsTimeUsed = true;
  return save;
}

void DailyPuzzleHourglassAndTimerController::HandelInfinitHourglass() {
  if (deps.badge) deps.badge->SetAlpha(1);
  deps.timer->SetAlpha(0);
  // Nothing here writes the key, so the request is repeated at each call until the key is stored
  // elsewhere.
  if (!deps.preferences->HasKey(kInfiniteTutorialShownKey)) infiniteTutorial.OnNext({});
}

// Animates from the time left to the full time, then restarts. From 0 with 60 s full, the display
// shows 30 at 0.15 s and 60 at 0.3 s, then holds 60 until 0.9 s, when the real countdown begins.
void DailyPuzzleHourglassAndTimerController::Refuel() {
  refuelFrom = deps.timer->GetRemainingTimeInSecond();
  refuelElapsed = 0;
  refuel = deps.loop->Add(engine::core::Phase::Update, [this] {
    refuelElapsed += deps.loop->GetClocks().DeltaTime();
    const double full = static_cast<double>(deps.timer->TimerDurationAsSpan().count()) / 1000.0;
    const double t = std::min(refuelElapsed / kRefillSeconds, 1.0);
    deps.timer->SetTimerTextAndProgress(refuelFrom + (full - refuelFrom) * t);
    // The small slack absorbs rounding in the summed frame times: nine steps of 0.1 add up to
    // slightly less than 0.9 and would otherwise cost one more frame.
    if (refuelElapsed + 1e-9 < kRefuelSeconds) return;
    refuel.Reset();
    // HandelTimer starts from timerRemainingTimeAtStart, which may still hold a shorter time set
    // through SetTimerRemainingTime.
    ResetTimerRemainingTime();
    HandelTimer();
  });
}

void DailyPuzzleHourglassAndTimerController::OnMenuState(const ::Transitions::MenuState& state) {
  // The shop counts as part of the level only when it was entered from it, so going there pauses
  // the countdown, while going on from the shop to another menu stops it.
  const bool nowInLevel = state.Current == MenuType::InGameMenu ||
                          (state.Current == MenuType::ShopMenu && state.Previous == MenuType::InGameMenu);
  if (inLevel && !nowInLevel) {
    // Without this a refill under way would start the countdown after the player has left.
    refuel.Reset();
    deps.timer->StopTimer();
  }
  inLevel = nowInLevel;
  // Stopping above happens at the first state that leaves the level, but pausing and resuming wait
  // until the transition is done.
  if (!state.HasState(TransitionState::Done)) return;
  if (state.Previous == MenuType::InGameMenu && state.Current == MenuType::ShopMenu) deps.timer->PauseTimer();
  if (state.Current == MenuType::InGameMenu && state.Previous == MenuType::ShopMenu) deps.timer->ResumeTimer();
}

// Closed alone is not enough: between two queued popups the current one is closed while the next
// is waiting, and the countdown must not run in that gap.
bool DailyPuzzleHourglassAndTimerController::PopupQueueIdle() const {
  return deps.popups->CurrentPopupState().Value().TransitionState == PTS::Closed && !deps.popups->NextPopup().HasValue();
}

void DailyPuzzleHourglassAndTimerController::OnPopupState(const ::Popups::PopupState<Popups::PopupType>& state) {
  // Handled before the menu check below, so a purchase noted in the level is settled even if
  // another menu is open by then.
  if (watchingPurchase && state.TransitionState == PTS::Closed && PopupQueueIdle()) {
    watchingPurchase = false;
    HandelInfinitHourglass();
  }
  if (!deps.menuState->CurrentMenuState().Value().IsOpen(MenuType::InGameMenu)) return;
  if (state.TransitionState == PTS::Opened && state.CustomInfo != Popups::PopupType::BonusWords) deps.timer->PauseTimer();
  if (state.TransitionState == PTS::Closed && PopupQueueIdle()) deps.timer->ResumeTimer();
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
