#pragma once
/// The timed daily puzzle's countdown and what joins it to the level, the
/// hourglasses and the menus.
///
/// DailyPuzzleTimerController owns the countdown (a ScaledDeltaTimeTimer of
/// "daily_puzzle_timer_first_time" seconds, 60 built in) and draws it:
/// "<whole seconds><seconds mark>" over a bar that empties.
///
/// DailyPuzzleHourglassAndTimerController, at every level load, resets the
/// countdown and shows it (or the infinite hourglass badge) only for a daily
/// level with the timed mode on. When such a level begins to be played, its
/// date is blocked (lost on time unless finished) and the countdown starts,
/// unless the infinite hourglass is owned, which shows the badge instead. The
/// countdown pauses under every popup but the bonus words and while the shop
/// opened from the level is shown, and stops when the player leaves the level
/// for any other menu. A refuel shows the bar filling for 0.3 s and restarts
/// the full countdown 0.9 s after it was asked. Main thread only.

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/daily/hourglass_balance.h"
#include "meta/daily/timed/event_timer.h"
#include "meta/daily/timed/timed_daily_puzzle_contracts.h"
#include "meta/daily/timed/timed_daily_puzzle_views.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

inline constexpr std::string_view kTimerDurationKey = "daily_puzzle_timer_first_time";
inline constexpr std::string_view kSecondIdentifierKey = "DailyPuzzle_time_Second_identifier";

class DailyPuzzleTimerController final : public Common::AbstractController,
                                         public IDailyPuzzleTimerController,
                                         public virtual Common::IObservable<DailyPuzzleTimerStartedSignal>,
                                         public virtual Common::IObservable<DailyPuzzleTimerOverSignal> {
 public:
  struct Dependencies {
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
    engine::di::Optional<engine::di::Id<"DailyPuzzleTimerExposer", TimerExposer>> timerExposer;
    std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
    std::shared_ptr<engine::core::FrameLoop> loop;
  };
  using Interfaces = engine::di::Interfaces<IDailyPuzzleTimerController, Common::IObservable<DailyPuzzleTimerStartedSignal>,
                                            Common::IObservable<DailyPuzzleTimerOverSignal>>;
  explicit DailyPuzzleTimerController(Dependencies deps);

  std::chrono::milliseconds TimerDurationAsSpan() const override;
  void StartTimer(std::chrono::milliseconds timerDuration) override;
  void StopTimer() override { timer->Stop(); }
  void PauseTimer() override { timer->Pause(); }
  void ResumeTimer() override { timer->Resume(); }
  double GetRemainingTimeInSecond() const override;
  TimerSave GetSave() const override;
  bool IsRunning() const { return timer->IsRunning(); }

  /// Full alpha, the full duration shown, no highlight.
  void ResetVisualState();
  void SetAlpha(int alpha);
  /// Shows `seconds` left of the full duration.
  void SetTimerTextAndProgress(double seconds);
  TimerExposer* Exposer() const { return deps.timerExposer.get(); }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzleTimerStartedSignal> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzleTimerOverSignal> o) override;

 protected:
  void InitializeController() override;

 public:
  void Dispose() override {
    AbstractController::Dispose();
    display.Reset();
    timer->Dispose();
  }

 private:
  Dependencies deps;
  std::shared_ptr<TimedEvent::ScaledDeltaTimeTimer> timer;
  engine::core::FrameCallbackHandle display;
};

class DailyPuzzleHourglassAndTimerController final : public Common::AbstractController,
                                                     public virtual Common::IObservable<WantToBlockDailyPuzzleLevel> {
 public:
  using L = Levels::LevelConfigData;
  using PopupStates = ::Popups::IPopupController<Popups::PopupType>;
  static constexpr double kRefillSeconds = 0.3;
  /// The refill, the clock's bump and its turn, one after the other.
  static constexpr double kRefuelSeconds = 0.9;
  static constexpr std::string_view kInfiniteTutorialShownKey = "Tutorial_DailyPuzzle_with_infinite_hourlgass_shown_key";

  struct Dependencies {
    std::shared_ptr<IHourglassStateProvider> hourglasses;
    std::shared_ptr<DailyPuzzleTimerController> timer;
    engine::di::Optional<engine::di::Id<"DailyPuzzleInfiiniteHourglassExposer", DailyPuzzleHourglassExposer>> badge;
    engine::di::Optional<engine::di::Id<"HourglassesAndTimerContainer", engine::scene::GameObject>> container;
    std::shared_ptr<::Transitions::ILoadGameLevelStream<L, float>> levelLoads;
    std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<PopupStates> popups;
    engine::di::Optional<Common::IObservable<WantToRefuelDailyPuzzleTimer>> refuels;
    engine::di::Optional<ITimedDailyLevelPlayBeginsStream> playBegins;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::core::FrameLoop> loop;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToBlockDailyPuzzleLevel>>;
  explicit DailyPuzzleHourglassAndTimerController(Dependencies deps) : deps(std::move(deps)) {}

  /// At the start of a timed level and after a refuel: the badge with the infinite hourglass, else the countdown.
  void HandelTimer();
  TimerSave GetSave() const;
  void SetTimerRemainingTime(const TimerSave& timerSave) { timerRemainingTimeAtStart = timerSave.remainingtime; }
  void ResetTimerRemainingTime() { timerRemainingTimeAtStart = deps.timer->TimerDurationAsSpan(); }
  engine::rx::Observable<engine::rx::Unit> AnimationCompleteAsObservable() const { return animationComplete.AsObservable(); }
  /// The infinite hourglass tutorial asks to be shown (its controller hears this).
  engine::rx::Observable<engine::rx::Unit> InfiniteTutorialRequests() const { return infiniteTutorial.AsObservable(); }

 protected:
  void InitializeController() override;

 private:
  void LevelLoaded(const ::Transitions::LoadedLevelData<L, float>& loaded);
  void PlayBegins();
  void HandelInfinitHourglass();
  void Refuel();
  void OnMenuState(const ::Transitions::MenuState& state);
  void OnPopupState(const ::Popups::PopupState<Popups::PopupType>& state);
  bool PopupQueueIdle() const;

  Dependencies deps;
  std::chrono::milliseconds timerRemainingTimeAtStart{};
  ::Transitions::LevelConfigurationPtr<L> currentLevel;
  bool inLevel = false;
  bool watchingPurchase = false;
  engine::core::FrameCallbackHandle refuel;
  double refuelElapsed = 0;
  double refuelFrom = 0;
  engine::rx::Subject<engine::rx::Unit> animationComplete;
  engine::rx::Subject<WantToBlockDailyPuzzleLevel> blocks;
  engine::rx::Subject<engine::rx::Unit> infiniteTutorial;

 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToBlockDailyPuzzleLevel> o) override {
    return blocks.SubscribeObserver(std::move(o));
  }
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
