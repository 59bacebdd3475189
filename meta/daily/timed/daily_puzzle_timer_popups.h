/*
 * Declares two controllers that share no state and do not call each other: they are joined by
 * signals and by the popup state that both lead to. Each sends its results through private
 * subjects, and the type of the observer passed to SubscribeObserver selects the subject. Their
 * inputs are subscribed in InitializeController and kept in Disposable, so neither reacts to
 * events before that has run.
 */
#pragma once
/// The timed daily puzzle's two confirmations.
///
/// DailyPuzzleTimerPopupController: when the countdown ends, a message over
/// the level (outside the popup queue) offers to continue with one hourglass
/// or to quit. Continue without an hourglass asks for the hourglass buy popup
/// and keeps the message pending; the message steps aside while the buy popup
/// (or the store-unavailable notice) or the quit confirmation is on screen and
/// comes back when the queue is idle. Buying the infinite hourglass settles it.
///
/// DailyPuzzleTimerBackPopupController: leaving a timed daily level asks
/// first (popup DailyPuzzleTimedBack); its text says what is lost, and Quit or
/// Stay close it with Accept or Decline. Main thread only.

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/daily/hourglass_balance.h"
#include "meta/daily/timed/timed_daily_puzzle_contracts.h"
#include "meta/daily/timed/timed_daily_puzzle_views.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "shared/currencies/currency_type.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

inline constexpr std::string_view kTimeOverTextKey = "DailyPuzzle_Time_Over_tooltip";
// Keep the {0}: DailyTimeOverText formats the text with the duration in seconds, and without the
// placeholder the number would not appear.
inline constexpr std::string_view kTimeOverTextFallback =
    "Your time is up do you want to continue with {0} more seconds or quit";

class DailyPuzzleTimerPopupController final : public Common::AbstractController,
                                              public IDailyPuzzleTimerPopupController,
                                              public IDailyPuzzleEndedFromTimeOutStream,
                                              public virtual Common::IObservable<WantToRefuelDailyPuzzleTimer>,
                                              public virtual Common::IObservable<WantToShowHourglassBuyPopupFromTimeOverContinue> {
 public:
  using PopupStates = ::Popups::IPopupController<Popups::PopupType>;
  // The plain shared pointers are used without a null check and must be supplied. The two Optional
  // views are tested before each use, so the logic also runs without them.
  struct Dependencies {
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<PopupStates> popups;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
    // Only the over signal is needed, so the stream is taken by itself; timer below serves just to
    // read the configured duration.
    std::shared_ptr<Common::IObservable<DailyPuzzleTimerOverSignal>> timerOver;
    std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
    std::shared_ptr<IDailyPuzzleTimerController> timer;
    // Used to spend, while hourglasses below answers whether one is available and reports the
    // infinite hourglass.
    std::shared_ptr<IHourglassValueController> hourglassValues;
    std::shared_ptr<IHourglassStateProvider> hourglasses;
    // The same view id as the timer controller's. That one draws the text and bar, and this one
    // only switches the red highlight.
    engine::di::Optional<engine::di::Id<"DailyPuzzleTimerExposer", TimerExposer>> timerExposer;
    // Without the message zone no buttons are connected, but isVisible still follows Show and
    // Hide, so Continue and Quit work when called directly.
    engine::di::Optional<engine::di::Id<"DailyPuzzleTimerOverMessageZoneExposer", TutorialMessageZoneWithTwoButtonsExposer>>
        messageZone;
  };
  using Interfaces = engine::di::Interfaces<IDailyPuzzleTimerPopupController, IDailyPuzzleEndedFromTimeOutStream,
                                            Common::IObservable<DailyPuzzleEndedFromTimeOut>,
                                            Common::IObservable<WantToRefuelDailyPuzzleTimer>,
                                            Common::IObservable<WantToShowHourglassBuyPopupFromTimeOverContinue>>;
  explicit DailyPuzzleTimerPopupController(Dependencies deps) : deps(std::move(deps)) {}

  bool IsVisible() const override { return isVisible; }
  // Stays true while the message is hidden behind another popup, so this tells whether the
  // time-over is settled and IsVisible does not.
  bool IsActive() const override { return isActive; }
  float TimerDuration() const;
  std::string DailyTimeOverText() const;
  // Sends at most one signal: a refuel after spending an hourglass, or a buy request when none is
  // available.
  void Continue();
  // Announces the wish to quit but does not leave the level or settle the time-over.
  void Quit();

  // Overloads differ only in the observer's signal type, so a new signal needs its own base
  // interface, overload and subject.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzleEndedFromTimeOut> o) override {
    return ended.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToRefuelDailyPuzzleTimer> o) override {
    return refuels.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowHourglassBuyPopupFromTimeOverContinue> o) override {
    return buyRequests.SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  void Show();
  void Hide();
  void SetHourglassAmountToCurrent();
  // Takes no argument because a decision needs both menu and popup, while each event brings only
  // one of them; the current values of both are read instead.
  void OnStates();

  Dependencies deps;
  // The pair has three states: both true with the message up, only isActive true while it is
  // hidden and waiting, and both false when nothing is pending. Spending an hourglass, gaining the
  // infinite one or accepting the quit confirmation clears isActive.
  bool isActive = false;
  bool isVisible = false;
  // Set at the first Show and not cleared, since the balance subscription then lasts as long as
  // Disposable keeps it.
  bool followingBalance = false;
  engine::rx::Subject<DailyPuzzleEndedFromTimeOut> ended;
  engine::rx::Subject<WantToRefuelDailyPuzzleTimer> refuels;
  engine::rx::Subject<WantToShowHourglassBuyPopupFromTimeOverContinue> buyRequests;
};

// Keeps no record of whether a question is open: each AskToLeave sends a show request and each
// Answer a hide request, so pairing them is up to the callers.
class DailyPuzzleTimerBackPopupController final : public Common::AbstractController,
                                                  public IDailyHourglassBackPopupInfoProvider,
                                                  public virtual Common::IObservable<WantToShowDailyBackTimerPopup>,
                                                  public virtual Common::IObservable<WantToHideDailyBackTimerPopup> {
 public:
  using L = Levels::LevelConfigData;
  static constexpr std::string_view kInfiniteTextKey = "DailyPuzzleBack_quit_confirmation_popup_tooltip_with_infinite_hourglass";
  static constexpr std::string_view kTimeOverTextKey = "DailyPuzzleOver_quit_confirmation_popup_tooltop";
  static constexpr std::string_view kBackTextKey = "DailyPuzzleBack_quit_confirmation_popup_tooltip";
  struct Dependencies {
    // Without this view the text is not filled and no buttons are connected, but AskToLeave still
    // sends its request.
    engine::di::Optional<engine::di::Id<"DailyPuzzleTimedBack", DailyBackPopupExposer>> exposer;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<::Transitions::ILoadGameLevelStream<L, float>> levelLoads;
    std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
    std::shared_ptr<IHourglassStateProvider> hourglasses;
  };
  using Interfaces = engine::di::Interfaces<IDailyHourglassBackPopupInfoProvider, DailyPuzzleTimerBackPopupController,
                                            Common::IObservable<WantToShowDailyBackTimerPopup>,
                                            Common::IObservable<WantToHideDailyBackTimerPopup>>;
  explicit DailyPuzzleTimerBackPopupController(Dependencies deps) : deps(std::move(deps)) {}

  bool ShouldShowBackPopup() const override;
  /// Asks for the confirmation (the leave stream's request): fills the text, then the router opens the popup.
  void AskToLeave(bool backFromTimer);
  // True comes from the Quit button and false from Stay. The time-over controller does not listen
  // to this signal but to the popup closing: Decline shows its message again, Accept settles it.
  void Answer(bool quitConfirmed) { hides.OnNext({quitConfirmed}); }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowDailyBackTimerPopup> o) override {
    return shows.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToHideDailyBackTimerPopup> o) override {
    return hides.SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  Dependencies deps;
  ::Transitions::LevelConfigurationPtr<L> lastLoaded;
  // Carries backFromTimer, so listeners can tell a leave after a time-over from an ordinary one.
  engine::rx::Subject<WantToShowDailyBackTimerPopup> shows;
  engine::rx::Subject<WantToHideDailyBackTimerPopup> hides;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
