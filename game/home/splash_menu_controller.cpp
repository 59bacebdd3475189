/*
 * Runs the home screen as a series of "lives", each one a coroutine chain that starts when the
 * menu opens and is cancelled when the menu leaves the screen. A life refreshes the buttons and
 * plays the entrance, offers any tip that is due, then loops over player actions until one of them
 * names the next menu, which it announces as a signal. Popups are requested by signal or through a
 * button service, and the life then waits until the popup controller is quiet before it takes
 * another action. The chain shares one life token, replaced by Reset, and the level type, which
 * must be set before the in-game menu is chosen as the destination. InitializeController must run
 * first, since it creates that token and makes the subscriptions that drive the rest.
 */
#include "game/home/splash_menu_controller.h"

#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/rx/combine_latest.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/first.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/select.h"
#include "engine/rx/switch.h"
#include "engine/rx/where.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

namespace {

using engine::tasks::CancellationTokenSource;
using engine::tasks::OperationCanceledException;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using PopupTransitionState = ::Popups::PopupTransitionState;

/// The error of a value outside its table (no parameter name).
[[noreturn]] void OutOfRange() { throw std::out_of_range("Specified argument was out of the range of valid values."); }

/// Emits nothing until loading has completed, then the values of `stream`.
template <class T>
engine::rx::Observable<T> AfterLoading(const ::Loading::ILoadingCompletedStream& loading, engine::rx::Observable<T> stream) {
  // First() takes a single loading signal, Select maps it to the stream and Switch subscribes to
  // that stream only then. Menu states sent before loading completes therefore cannot start or end
  // a life.
  return loading.AsObservable() | engine::rx::First() |
         engine::rx::Select([stream](const engine::rx::Unit&) { return stream; }) | engine::rx::Switch();
}

// Wraps a stream as a plain task so that the back request can sit in the same vector as the button
// clicks in WaitForAction. The stream and token are taken by value, so the suspended coroutine
// keeps its own copies.
engine::tasks::Task<> FirstValueOf(engine::rx::Observable<engine::rx::Unit> stream, engine::tasks::CancellationToken token) {
  co_await engine::tasks::FirstValue(stream, token);
}

}  // namespace

// Only stores the dependencies; nothing is subscribed until InitializeController runs.
template <class L>
SplashMenuController<L>::SplashMenuController(Dependencies deps) : deps_(std::move(deps)) {}

template <class L>
void SplashMenuController<L>::InitializeController() {
  // Comes before the subscriptions because their handlers ask for the life token, and Reset is
  // what creates its source.
  Reset();
  const auto menuStates = deps_.currentMenuStateStream->AsObservable();

  // 1. Each opening of the home menu starts one life, a frame later.
  Disposable.Add((AfterLoading(*deps_.loadingCompletedStream, menuStates) |
                  engine::rx::Where([](const MenuState& state) { return state.IsOpening(MenuType::SplashMenu); }) |
                  engine::rx::DelayFrame(1, *deps_.scheduler))
                     .Subscribe([this](const MenuState& state) { MenuLifeTask(state, LifeToken()).Forget(); }));

  // 2. Leaving the screen ends the life.
  Disposable.Add((AfterLoading(*deps_.loadingCompletedStream, menuStates) |
                  engine::rx::Select([](const MenuState& state) { return state.IsVisible(MenuType::SplashMenu); }) |
                  engine::rx::DistinctUntilChanged() | engine::rx::Where([](bool visible) { return !visible; }))
                     .Subscribe([this](bool) { Reset(); }));

  // 3. Fading out behind popups, back in when they are gone.
  Disposable.Add((engine::rx::CombineLatest(menuStates, deps_.popupController->CurrentPopupState().AsObservable(),
                                            [](const MenuState& menu, const ::Popups::PopupState<PopupType>& popup) {
                                              // All three conditions must hold to hide. With the
                                              // home menu open, an ApplicationQuit popup gives
                                              // false and the screen stays, while a popup type
                                              // outside the exempt list gives true until it is
                                              // Closed. DistinctUntilChanged then lets through one
                                              // fade per change rather than one per state update.
                                              return menu.IsOpen(MenuType::SplashMenu) &&
                                                     popup.TransitionState != PopupTransitionState::Closed &&
                                                     ShouldHideBehindPopup(popup.CustomInfo);
                                            }) |
                  engine::rx::DistinctUntilChanged())
                     .Subscribe([this](bool hide) { deps_.splashMenuTimelinesService->FadeTask(hide, LifeToken()).Forget(); }));

  // 4. The Play label and the lexical IQ texts follow the save while the menu is on screen.
  using Save = std::shared_ptr<::User::IUserSaveData<L>>;
  // CombineLatest fires on a change of either side, so the texts are refreshed both when a new
  // save arrives and when the menu state changes under an unchanged save.
  Disposable.Add(
      (AfterLoading(*deps_.loadingCompletedStream,
                    engine::rx::CombineLatest(deps_.lastUserSaveDataStream->AsObservable(), menuStates,
                                              [](const Save& save, const MenuState& menu) { return std::make_pair(save, menu); })) |
       engine::rx::Where([](const std::pair<Save, MenuState>& pair) {
         // The null test must come first: it keeps an absent save away from the dereference in the
         // subscriber.
         return pair.first && pair.second.IsVisible(MenuType::SplashMenu);
       }))
          .Subscribe([this](const std::pair<Save, MenuState>& pair) {
            deps_.playButtonService->UpdateButtonText(pair.first->MaxLevelIndexCompleted());
            deps_.splashMenuLexicalIQContainerService->UpdateContainer();
          }));
}

// Ends the current life and prepares the next. It runs once at initialization and again each time
// the menu stops being visible.
template <class L>
void SplashMenuController<L>::Reset() {
  // The old source is cancelled before it is replaced, because tasks of the previous life hold its
  // token and would otherwise run on into the next one. The pointer is null on the first call.
  if (lifeTimeTokenSource) lifeTimeTokenSource->Cancel();
  // Linked to the controller's own token, so a life also ends when that token is cancelled,
  // without a separate Reset.
  lifeTimeTokenSource = std::make_unique<CancellationTokenSource>(CancellationTokenSource::CreateLinkedTokenSource(Token()));
  deps_.splashMenuTimelinesService->Reset();
}

template <class L>
bool SplashMenuController<L>::ShouldHideBehindPopup(PopupType popupType) {
  // The listed popups leave the home screen visible behind them. A popup type added later hides
  // the screen unless it is listed here.
  switch (popupType) {
    case PopupType::ApplicationQuit:
    case PopupType::ShopPresentBox:
    case PopupType::LeaderboardPresentation:
    case PopupType::ProfilePresentation:
    case PopupType::DailyPuzzlePresentation:
    case PopupType::DailyRewardPresentation:
      return false;
    default:
      return true;
  }
}

// One life from opening to departure. The state is taken by value because the coroutine outlives
// the subscriber call that passed it. A cancellation in any step leaves as an exception, so the
// later steps, including the navigation signal, are skipped.
template <class L>
engine::tasks::Task<> SplashMenuController<L>::MenuLifeTask(MenuState menuState, CancellationToken token) {
  co_await OpenMenuHandler(menuState, token);
  const Common::Optional<MenuType> first = co_await HandleFirstAction(token);
  // A destination from the first actions bypasses the action loop: after the profile tip, for
  // example, `first` holds ProfileMenu and the life goes straight to closing.
  const MenuType nextMenu = first.HasValue() ? first.Value() : co_await MenuLifeHandler(token);
  co_await CloseMenuHandler(nextMenu, token);
}

template <class L>
engine::tasks::Task<> SplashMenuController<L>::FadeBrainyInLife(bool fadeIn, CancellationToken token) {
  try {
    co_await deps_.splashMenuTimelinesService->FadeBrainy(fadeIn, 0.5f, token);
  } catch (const OperationCanceledException&) {
    // Two different causes arrive as the same exception. If this life's token is cancelled the
    // life is over and the exception must travel on; otherwise only the fade was interrupted and
    // the caller continues.
    if (token.IsCancellationRequested()) throw;
    // A fade behind a popup took the mascot over; the life goes on.
  }
}

template <class L>
engine::tasks::Task<> SplashMenuController<L>::OpenMenuHandler(MenuState menuState, CancellationToken token) {
  deps_.dailyButtonService->Refresh();
  // Must run before the action loop, where WaitForLeaderboardResultTutorial waits for the status
  // that this call works out.
  deps_.leaderboardResultTutorialService->UpdateTutorialStatus(token);
  deps_.splashMenuProfileButtonService->Refresh(token);
  // Forgotten rather than awaited, so the entrance does not wait for the leaderboard refresh.
  deps_.splashMenuLeaderboardButtonService->Refresh(token).Forget();
  deps_.splashMenuDailyRewardButtonService->Refresh();
  deps_.splashMenuStopAdsButtonService->Refresh();
  deps_.splashMenuBundleOfferButtonService->Refresh();
  // Started now: the stream replays its state, so it is done at once when the transition is.
  engine::tasks::Task<> transitionDone = [](engine::rx::Observable<MenuState> states, CancellationToken t) -> engine::tasks::Task<> {
    // The lambda captures nothing and receives the stream and token as parameters, which live in
    // the coroutine frame. Captures would belong to the temporary lambda, which is gone while the
    // task is still waiting.
    co_await engine::tasks::FirstValue(states, [](const MenuState& s) { return s.HasState(TransitionState::Done); }, t);
  }(deps_.currentMenuStateStream->AsObservable(), token);
  if (firstEnterSplashMenu) {
    co_await deps_.splashMenuTimelinesService->FirstEnterSplashMenu(menuState.Previous == MenuType::LoadingMenu, token);
    // Cleared only after the entrance has finished. If the life is cancelled during it, the flag
    // stays set and the next opening plays the entrance again.
    firstEnterSplashMenu = false;
  }
  co_await engine::tasks::Delay(0.1, token);
  co_await FadeBrainyInLife(true, token);
  // Awaited last, so first actions begin only when both the mascot's fade and the menu transition
  // are over, whichever takes longer.
  co_await std::move(transitionDone);
}

// Offers launch-time steps in a fixed order: language tip, daily reward, profile tip. An empty
// result means the player stays on the home screen and the action loop takes over.
template <class L>
engine::tasks::Task<Common::Optional<::Transitions::MenuType>> SplashMenuController<L>::HandleFirstAction(
    CancellationToken token) {
  const Popups::ShouldShowGameLanguageSplashTutorialProperty language = deps_.gameLanguageTutorial->ShouldShowTutorial().Value();
  if (language.ShouldPlayAtLaunch && !language.HasBeenPlayed) {
    // Named first: GCC 12 frees the awaited task of a co_await in a condition while it still runs.
    const bool toOptions = co_await deps_.gameLanguageTutorial->ShowTutorialIfNeededTask(token);
    // Returns whatever the burger menu gives, even an empty result. If the player just closes it,
    // the daily reward and profile steps below are skipped for this life and the action loop
    // starts.
    if (toOptions) co_return co_await HandleBurgerMenu(token);
  }
  if (deps_.splashMenuDailyRewardButtonService->ShouldShowTutorial()) {
    co_await deps_.splashMenuDailyRewardButtonService->ShowTutorial(token);
    co_await ShowDailyRewardPopup(token);
  } else {
    const auto& configuration = deps_.dailyRewardConfigurationController->Configuration().Value();
    // Without a due tip, the popup opens by itself only if a configuration exists, it asks for
    // automatic display, a free spin is available and the reward status is available. The null
    // test on the configuration guards the call that follows it.
    if (configuration && configuration->DisplayAutomaticallyPopup() && deps_.dailyRewardAvailableController->FreeSpinAvailable() &&
        deps_.dailyRewardStatusController->Available().Value()) {
      co_await ShowDailyRewardPopup(token);
    }
  }
  // Reached only after the daily reward popup, if any, has closed, so the tip does not compete
  // with it.
  if (deps_.splashMenuProfileTutorialService->ShouldShowTutorial()) {
    co_await deps_.splashMenuProfileTutorialService->ShowTutorial(token);
    co_return Common::Optionals::Of(MenuType::ProfileMenu);
  }
  co_return Common::Optionals::Empty<MenuType>();
}

template <class L>
engine::tasks::Task<::Transitions::MenuType> SplashMenuController<L>::MenuLifeHandler(CancellationToken token) {
  // Each pass handles one action. A `break` leaves only the switch, so the loop waits for another
  // action; a `co_return` ends the loop with the menu to open.
  while (!token.IsCancellationRequested()) {
    const ActionType action = co_await WaitForAction(token);
    switch (action) {
      case ActionType::Quit:
        co_await ShowApplicationQuitPopup(token);
        break;
      case ActionType::PlayClassic:
        if (deps_.playButtonService->ExplainNoLevel()) break;  // the home screen stays usable
        // Set only once Play is known to have a level. CloseMenuHandler reads it to choose between
        // the two signals that share InGameMenu.
        levelType = LevelType::Classic;
        co_return MenuType::InGameMenu;
      case ActionType::PlayDailyPuzzle: {
        const Common::Optional<MenuType> next = co_await HandleDailyPuzzleAction(token);
        if (next.HasValue()) co_return next.Value();
        break;
      }
      case ActionType::BurgerMenu: {
        const Common::Optional<MenuType> next = co_await HandleBurgerMenu(token);
        if (next.HasValue()) co_return next.Value();
        break;
      }
      case ActionType::LexicalIQ:
        co_await ShowLexicalIQPopup(token);
        break;
      case ActionType::BundleOffer:
        co_await ShowBundleOfferPopup(token);
        break;
      case ActionType::StopAds:
        co_await ShowStopAdsPopup(token);
        break;
      case ActionType::Profile: {
        const bool opened = co_await HandleProfileAction(token);
        if (opened) co_return MenuType::ProfileMenu;
        break;
      }
      case ActionType::Leaderboard: {
        const bool opened = co_await HandleLeaderboardAction(token);
        if (opened) co_return MenuType::LeaderboardMenu;
        break;
      }
      case ActionType::PrizeWheel:
        co_await HandleDailyRewardAction(token);
        break;
      case ActionType::ResultTutorial: {
        const ExceptionResult shown = co_await deps_.leaderboardResultTutorialService->ShowTutorial(token);
        // A successful tip leads to the leaderboard; an error result keeps the player on the home
        // screen.
        if (shown.IsOk()) co_return MenuType::LeaderboardMenu;
        break;
      }
      default:
        OutOfRange();
    }
  }
  // Reached when the token is found cancelled between two actions. Throwing, rather than returning
  // some menu, keeps MenuLifeTask from emitting a navigation signal for a dead life.
  throw OperationCanceledException(token);
}

template <class L>
engine::tasks::Task<typename SplashMenuController<L>::ActionType> SplashMenuController<L>::WaitForAction(
    CancellationToken token) {
  // The order must match the push_back calls below, because the winner is known only by its index.
  // The prize wheel wait is pushed eighth, so its click gives index 7, which is PrizeWheel here. A
  // new action needs an entry at the same position in both lists.
  static constexpr ActionType kByIndex[] = {
      ActionType::Quit,        ActionType::PlayClassic, ActionType::PlayDailyPuzzle, ActionType::BurgerMenu,
      ActionType::LexicalIQ,   ActionType::BundleOffer, ActionType::StopAds,         ActionType::PrizeWheel,
      ActionType::Profile,     ActionType::Leaderboard, ActionType::ResultTutorial,
  };
  // A source of its own lets the losing waits be cancelled without ending the life, while the link
  // still makes a cancelled life end all of them.
  CancellationTokenSource race = CancellationTokenSource::CreateLinkedTokenSource(token);
  const CancellationToken raceToken = race.Token();
  std::vector<engine::tasks::Task<>> waits;
  waits.push_back(FirstValueOf(deps_.wantToBackStream->AsObservable(), raceToken));
  waits.push_back(deps_.playButton->OnClickAsync(raceToken));
  waits.push_back(deps_.dailyPuzzleButton->OnClickAsync(raceToken));
  waits.push_back(deps_.burgerButton->OnClickAsync(raceToken));
  waits.push_back(deps_.lexicalIQButton->OnClickAsync(raceToken));
  waits.push_back(deps_.splashMenuBundleOfferButtonService->OnClickAsync(raceToken));
  waits.push_back(deps_.splashMenuStopAdsButtonService->OnClickAsync(raceToken));
  waits.push_back(deps_.splashMenuDailyRewardButtonService->OnClickAsync(raceToken));
  waits.push_back(deps_.profileButton->button->OnClickAsync(raceToken));
  waits.push_back(deps_.leaderboardButtonExposer->Button->OnClickAsync(raceToken));
  waits.push_back(WaitForLeaderboardResultTutorial(raceToken));
  const size_t winner = co_await engine::tasks::WhenAny(std::move(waits));
  // Without this, the waits that lost would stay subscribed and pile up beside the fresh set made
  // on the next pass of the loop.
  race.Cancel();  // the ten losers end here
  co_return kByIndex[winner];
}

template <class L>
engine::tasks::Task<> SplashMenuController<L>::WaitForLeaderboardResultTutorial(CancellationToken token) {
  const BoolOrException due = co_await deps_.leaderboardResultTutorialService->ShouldShowTutorial(token);
  // IsOk is tested first because only a good result may be unwrapped. Completing here wins the
  // race for ResultTutorial; an error or a false answer must never complete, so it parks on Never
  // until the race is cancelled.
  if (due.IsOk() && due.UnsafeUnwrap()) co_return;
  co_await engine::tasks::Never(token);
}

// Translates the chosen menu into a signal, then fades the mascot out. A menu without a case here
// throws, so a new destination needs its own signal.
template <class L>
engine::tasks::Task<> SplashMenuController<L>::CloseMenuHandler(MenuType nextMenu, CancellationToken token) {
  switch (nextMenu) {
    case MenuType::OptionMenu:
      Emit<WantToDisplayOptionsMenuFromSplashMenu>();
      break;
    case MenuType::InGameMenu:
      // InGameMenu serves both kinds of level, so the menu alone does not say which to start.
      // MenuLifeHandler sets Classic and HandleDailyPuzzleAction sets DailyPuzzle before either
      // returns it.
      if (levelType == LevelType::Classic) {
        Emit<WantToPlayClassicFromSplashMenu>();
      } else if (levelType == LevelType::DailyPuzzle) {
        Emit<WantToPlayDailyPuzzleFromSplashMenu>();
      } else {
        OutOfRange();
      }
      break;
    case MenuType::ThemeMenu:
      Emit<WantToDisplayThemeMenuFromSplashMenu>();
      break;
    case MenuType::DailyPuzzleMenu:
      Emit<WantToDisplayDailyPuzzleListMenuFromSplashMenu>();
      break;
    case MenuType::LeaderboardMenu:
      Emit<WantToShowLeaderboardMenuFromSplashMenu>();
      break;
    case MenuType::ProfileMenu:
      Emit<WantToDisplayProfileMenuFromSplashMenu>();
      break;
    default:
      OutOfRange();
  }
  // Runs after the signal has gone out. If the menu stops being visible during the fade, Reset
  // cancels the token and the fade ends with the cancellation exception.
  co_await FadeBrainyInLife(false, token);
}

// Used by both the first actions and the action loop. Themes and Options return a menu to open;
// Close and the popup choices return empty, the latter only after their popups have closed.
template <class L>
engine::tasks::Task<Common::Optional<::Transitions::MenuType>> SplashMenuController<L>::HandleBurgerMenu(
    CancellationToken token) {
  using Choice = InGame::BurgerMenuActionType;
  const Choice choice = co_await deps_.burgerMenuStateController->BurgerMenuTask(token);
  switch (choice) {
    case Choice::Close:
      break;
    case Choice::LexicalIQ:
      co_await ShowLexicalIQPopup(token);
      break;
    case Choice::QuizList:
      co_await ShowQuizListPopup(token);
      break;
    case Choice::Achievements:
      co_await ShowAchievementsPopup(token);
      break;
    case Choice::Themes:
      co_return Common::Optionals::Of(MenuType::ThemeMenu);
    case Choice::Options:
      co_return Common::Optionals::Of(MenuType::OptionMenu);
    case Choice::Privacy:
      co_await ShowPrivacyPopup(token);
      break;
    default:
      OutOfRange();
  }
  co_return Common::Optionals::Empty<MenuType>();
}

template <class L>
engine::tasks::Task<Common::Optional<::Transitions::MenuType>> SplashMenuController<L>::HandleDailyPuzzleAction(
    CancellationToken token) {
  // While locked, the press only shows the presentation popup, and the empty result sends the
  // caller back to its loop with the level type untouched.
  if (!deps_.dailyButtonService->IsUnlocked()) {
    co_await ShowDailyPuzzlePresentationPopup(token);
    co_return Common::Optionals::Empty<MenuType>();
  }
  levelType = LevelType::DailyPuzzle;
  // With no save for today's level the player goes directly into the game; with one, the daily
  // puzzle list opens instead. The level type set above matters only in the first case.
  co_return Common::Optionals::Of(deps_.dailyButtonService->IsNew() ? MenuType::InGameMenu : MenuType::DailyPuzzleMenu);
}

template <class L>
engine::tasks::Task<bool> SplashMenuController<L>::HandleProfileAction(CancellationToken token) {
  // True means the caller should leave for the profile menu. While the profile is locked the popup
  // is shown instead, and false keeps the life going.
  if (!deps_.splashMenuProfileTutorialService->ShouldShowPresentation()) co_return true;
  co_await ShowProfilePresentationPopup(token);
  co_return false;
}

template <class L>
engine::tasks::Task<bool> SplashMenuController<L>::HandleLeaderboardAction(CancellationToken token) {
  // Same contract as HandleProfileAction: true lets the caller open the leaderboard, false means
  // its presentation popup was shown.
  if (!deps_.splashMenuLeaderboardPresentationService->ShouldShowPresentationPopup()) co_return true;
  co_await ShowLeaderboardPresentationPopup(token);
  co_return false;
}

template <class L>
engine::tasks::Task<> SplashMenuController<L>::HandleDailyRewardAction(CancellationToken token) {
  // Not a coroutine itself: it picks one of two tasks and hands it to the caller to await.
  if (deps_.splashMenuDailyRewardButtonService->IsEligible()) return ShowDailyRewardPopup(token);
  return ShowDailyRewardPresentationPopup(token);
}

// Waits for a quiet popup controller in two steps: a Closed state with nothing queued, then a
// second look one frame later. If popup A closes and popup B opens during that frame, the second
// look fails and the loop waits for B to close as well.
template <class L>
engine::tasks::Task<> SplashMenuController<L>::WaitForAllPopupsClosed(CancellationToken token) {
  const auto states = deps_.popupController->CurrentPopupState().AsObservable();
  while (!token.IsCancellationRequested()) {
    co_await engine::tasks::FirstValue(
        states,
        [this](const ::Popups::PopupState<PopupType>& state) {
          // Closed alone is not enough, since a queued popup would open next; both conditions must
          // hold on the same state.
          return state.TransitionState == PopupTransitionState::Closed && !deps_.popupController->NextPopup().HasValue();
        },
        token);
    // A popup asked for a frame after its signal, or chained to the one that closed, opens meanwhile.
    co_await engine::tasks::NextFrame(token);
    // Turns a cancellation during the frame into an exception, so a dead life is not mistaken for
    // popups that have closed.
    token.ThrowIfCancellationRequested();
    if (deps_.popupController->CurrentPopupState().Value().TransitionState == PopupTransitionState::Closed) co_return;
  }
}

// The signal type `S` selects the popup. Emitting comes first, so the wait that follows covers the
// popup it asks for, including one that opens a frame late.
template <class L>
template <class S>
engine::tasks::Task<> SplashMenuController<L>::EmitAndWaitForPopups(CancellationToken token) {
  Emit<S>();
  co_await WaitForAllPopupsClosed(token);
}

template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowApplicationQuitPopup(CancellationToken token) {
  return EmitAndWaitForPopups<WantToShowApplicationQuitPopupFromSplashMenu>(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowQuizListPopup(CancellationToken token) {
  return EmitAndWaitForPopups<WantToDisplayQuizListFromSplashMenu>(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowAchievementsPopup(CancellationToken token) {
  return EmitAndWaitForPopups<WantToShowAchievementsPopupFromSplashMenu>(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowPrivacyPopup(CancellationToken token) {
  return EmitAndWaitForPopups<WantToDisplayPrivacyPopupFromSplashMenu>(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowProfilePresentationPopup(CancellationToken token) {
  return EmitAndWaitForPopups<WantToShowProfilePresentationPopupFromSplashMenu>(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowDailyPuzzlePresentationPopup(CancellationToken token) {
  return EmitAndWaitForPopups<WantToShowDailyPuzzlePresentationPopup>(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowDailyRewardPresentationPopup(CancellationToken token) {
  return EmitAndWaitForPopups<DailyReward::WantToShowDailyRewardPresentationPopup>(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowLeaderboardPresentationPopup(CancellationToken token) {
  return EmitAndWaitForPopups<WantToShowLeaderboardPresentationPopupFromSplashMenu>(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowDailyRewardPopup(CancellationToken token) {
  co_await EmitAndWaitForPopups<WantToShowDailyRewardPopupFromSplashMenu>(token);
  // Refreshed only after the popups have closed, so the button reflects whatever the player did in
  // them.
  deps_.splashMenuDailyRewardButtonService->Refresh();
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowLexicalIQPopup(CancellationToken token) {
  return EmitAndWaitForPopups<WantToShowLexicalIQPopupFromSplashMenu>(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowBundleOfferPopup(CancellationToken token) {
  co_await deps_.splashMenuBundleOfferButtonService->OpenPresentBoxPopup(token);
  // The service's task covers its own popup flow; this further wait holds the action loop until
  // any popup still open or queued has gone.
  co_await WaitForAllPopupsClosed(token);
}
template <class L>
engine::tasks::Task<> SplashMenuController<L>::ShowStopAdsPopup(CancellationToken token) {
  co_await deps_.splashMenuStopAdsButtonService->PurchaseStopAds(token);
  // The purchase task completes with its outcome, and popups open or queued at that point must
  // close before the next action is taken.
  co_await WaitForAllPopupsClosed(token);
}

// The member templates are defined in this source file, so other translation units can link only
// against the instantiations made here. Using another type for `L` needs its own line.
template class SplashMenuController<float>;

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
