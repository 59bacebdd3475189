/*
 * Merges menu requests, "Shown" enters and interstitial results into one stream of intents for
 * HandleIntent, which works out the next MenuState, logs a change and publishes it. The transition
 * table writes no state itself, though its interstitial decision may emit a missed opportunity.
 * The constructor only stores its dependencies, so InitializeController must run before these
 * sources are heard. Subscribers may push new input while they are being notified, so HandleIntent
 * can be entered again before it has returned.
 */
#include "ui/flow/transitions/current_menu_state_controller.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/result/argument_errors.h"
#include "platform/net/internet_available_controller.h"

namespace Transitions {

namespace {

using engine::rx::Observable;
using engine::rx::Unit;

// Gives a combined state a plain number for the switch below: Closing | Opening is 6 and matches
// the case of neither part.
constexpr int32_t Bits(TransitionState state) { return static_cast<int32_t>(state); }

// Does not resolve the reference: Get runs only when the returned function is called. The stream's
// own type is widened to DisplayStream so that the sources fit one array.
template <class T>
std::function<std::shared_ptr<DisplayStream>()> Source(engine::di::LazyRef<T> lazy) {
  return [lazy = std::move(lazy)]() -> std::shared_ptr<DisplayStream> { return lazy.Get(); };
}

}  // namespace

// The entries must follow kDispatcherMenus and kRequestMenus one by one, as position is the only
// link between a stream and its menu. The two orders differ: theme comes before shop among the
// dispatchers but after it among the requests, and collection and profile are swapped likewise. A
// misplaced entry still compiles and then reports the wrong menu.
CurrentMenuStateController::CurrentMenuStateController(Dependencies deps)
    : dispatchers_{std::move(deps.loading), std::move(deps.splash), std::move(deps.level), std::move(deps.options),
                  std::move(deps.inGame), std::move(deps.pause), std::move(deps.endGame),
                  std::move(deps.advertisement), std::move(deps.theme), std::move(deps.shop), std::move(deps.quiz),
                  std::move(deps.dailyPuzzle), std::move(deps.leaderboard), std::move(deps.collection),
                  std::move(deps.profile)},
      requestSources_{Source(std::move(deps.splashRequests)), Source(std::move(deps.optionRequests)),
                      Source(std::move(deps.levelRequests)), Source(std::move(deps.inGameRequests)),
                      Source(std::move(deps.pauseRequests)), Source(std::move(deps.endGameRequests)),
                      Source(std::move(deps.advertisementRequests)), Source(std::move(deps.shopRequests)),
                      Source(std::move(deps.themeRequests)), Source(std::move(deps.quizRequests)),
                      Source(std::move(deps.dailyPuzzleRequests)), Source(std::move(deps.leaderboardRequests)),
                      Source(std::move(deps.profileRequests)), Source(std::move(deps.collectionRequests))},
      extraInterstitial_(std::move(deps.extraInterstitial)),
      interstitialReady_(std::move(deps.interstitialReady)),
      interstitialResults_(std::move(deps.interstitialResults)),
      internet_(std::move(deps.internet)),
      wantToShowInterstitialSubject(std::move(deps.wantToShowInterstitial)),
      performanceMonitoring_(std::move(deps.performanceMonitoring)) {}

engine::rx::Disposable CurrentMenuStateController::SubscribeObserver(engine::rx::ObserverPtr<MenuState> observer) {
  return currentMenuState.SubscribeObserver(std::move(observer));
}
engine::rx::Disposable CurrentMenuStateController::SubscribeObserver(
    engine::rx::ObserverPtr<PreviousAndCurrentMenu> observer) {
  return wantToSetUpForTransitionsSubject.SubscribeObserver(std::move(observer));
}
engine::rx::Disposable CurrentMenuStateController::SubscribeObserver(
    engine::rx::ObserverPtr<InterstitialOpportunityMissed> observer) {
  return interstitialOpportunityMissedSubject.SubscribeObserver(std::move(observer));
}

void CurrentMenuStateController::InitializeController() {
  // An extra interstitial goes round the table: the advert layer is asked whether or not one is
  // ready, and the held state stays as it is.
  Disposable.Add(extraInterstitial_->Subscribe([this](Unit) {
    EmitMissedWhenNotReadyAndOnline();
    wantToShowInterstitialSubject->OnNext(Unit{});
  }));
  Disposable.Add(currentMenuState.Subscribe([this](const MenuState& state) {
    if (state.TransitionState == TransitionState::TryingToShowInterstitial) {
      wantToShowInterstitialSubject->OnNext(Unit{});
    }
  }));

  std::vector<Observable<ChangeMenuIntent>> intents;
  for (size_t i = 0; i < requestSources_.size(); ++i) {
    const MenuType menu = kRequestMenus[i];
    intents.push_back(requestSources_[i]()->AsObservable() | engine::rx::Select([menu](const WantToDisplayMenuParameters& p) {
                        return ChangeMenuIntent{menu, ChangeMenuIntentType::SetUp, p.WantToDisplayInterstitial};
                      }));
  }
  for (size_t i = 0; i < dispatchers_.size(); ++i) {
    const MenuType menu = kDispatcherMenus[i];
    // The flow starts with LoadingMenu in plain Opening, with no other menu to close, so its Shown
    // enter ends an opening. The other menus are awaited in state 6, so theirs ends a combined
    // close and open.
    const auto type = menu == MenuType::LoadingMenu ? ChangeMenuIntentType::OpenAnimationFinished
                                                    : ChangeMenuIntentType::CloseAndOpenAnimationFinished;
    intents.push_back(dispatchers_[i]->BaseLayerShownEnterSubject.AsObservable() |
                      engine::rx::Select([menu, type](Unit) { return ChangeMenuIntent{menu, type, false}; }));
  }
  intents.push_back(interstitialResults_->AsObservable() |
                    engine::rx::Select([this](AdsPackageToTemplateWrapper::AdInterstitialResultType) {
                      // The kind of result is ignored, so an Error moves the flow on like the
                      // others. Current is read when the result arrives, not when this is
                      // subscribed.
                      return ChangeMenuIntent{currentMenuState.Value().Current,
                                              ChangeMenuIntentType::InterstitialFinished, false};
                    }));
  Disposable.Add(engine::rx::Merge(std::move(intents)).Subscribe([this](const ChangeMenuIntent& intent) {
    HandleIntent(intent);
  }));
}

// Nothing tells the caller whether the request was taken: outside Done it only emits the set-up
// signal.
void CurrentMenuStateController::TransitionToMenu(MenuType menu) {
  HandleIntent(ChangeMenuIntent{menu, ChangeMenuIntentType::SetUp, false});
}

void CurrentMenuStateController::HandleIntent(ChangeMenuIntent intent) {
  if (intent.IntentType == ChangeMenuIntentType::SetUp) {
    // Uses Current even in mid-transition: with SplashMenu to InGameMenu running, a request for
    // ShopMenu announces (InGameMenu, ShopMenu) and is then dropped by the table. The rewrite to
    // BeginTransition is required, because the table throws on SetUp.
    wantToSetUpForTransitionsSubject.OnNext(PreviousAndCurrentMenu{currentMenuState.Value().Current, intent.State});
    intent.IntentType = ChangeMenuIntentType::BeginTransition;
  }
  const MenuState next = GetNextGameStateStatusFromIntent(currentMenuState.Value(), intent);
  // Logged before publishing, so that when a subscriber sets off a further change, its breadcrumb
  // comes after this one.
  if (next != currentMenuState.Value()) {
    performanceMonitoring_->AddBreadcrumb("Menu Transition: " + ToString(next.Previous) + " -> " +
                                          ToString(next.Current) + ", " + next.ToString() +
                                          ", inter : " + (next.TryToShowInterstitial ? "True" : "False"));
  }
  currentMenuState.SetValue(next);
  // Changes nothing unless a subscriber moved the machine while it was notified.
  currentMenuState.SetValue(GetNextGameStateStatusFromIntent(currentMenuState.Value(), intent));
}

MenuState CurrentMenuStateController::GetNextGameStateStatusFromIntent(const MenuState& menuState,
                                                                      const ChangeMenuIntent& intent) {
  const int32_t held = Bits(menuState.TransitionState);
  // Compares whole values, so a mix such as Done | Opening is refused although each part is known.
  const bool known = held == Bits(TransitionState::Closing) || held == Bits(TransitionState::Opening) ||
                     held == Bits(TransitionState::Closing | TransitionState::Opening) ||
                     held == Bits(TransitionState::Done) || held == Bits(TransitionState::TryingToShowInterstitial);
  if (!known) {
    throw Brovik::Common::ArgumentOutOfRangeException(
        "menuState.TransitionState", "Unknown menuState TransitionState " + ToString(menuState.TransitionState));
  }
  const auto type = static_cast<int32_t>(intent.IntentType);
  if (type < 1 || type > 5) {
    throw Brovik::Common::ArgumentOutOfRangeException(
        "intent.IntentType", "Unknown intent type " + ToString(intent.IntentType) + " menu Current " +
                                 ToString(menuState.Current) + " Transition: " + ToString(menuState.TransitionState));
  }
  MenuState next = menuState;
  switch (held) {
    case Bits(TransitionState::Closing):
      if (intent.IntentType == ChangeMenuIntentType::CloseAnimationFinished && intent.State == menuState.Previous) {
        next.TransitionState =
            DetermineIfWeShouldTryToDisplayAnInterstitial(menuState.TryToShowInterstitial, TransitionState::Opening);
      }
      break;
    case Bits(TransitionState::Opening):
      if (intent.IntentType == ChangeMenuIntentType::OpenAnimationFinished && intent.State == menuState.Current) {
        next.TransitionState = TransitionState::Done;
      }
      break;
    case Bits(TransitionState::Closing | TransitionState::Opening):
      // Must match Current: going from SplashMenu to InGameMenu, another Shown enter of SplashMenu
      // leaves the state at 6, while InGameMenu's gives 8.
      if (intent.IntentType == ChangeMenuIntentType::CloseAndOpenAnimationFinished &&
          intent.State == menuState.Current) {
        next.TransitionState = TransitionState::Done;
      }
      break;
    case Bits(TransitionState::Done):
      // A request is taken up only here. From (SplashMenu, InGameMenu, 8) one for LevelMenu
      // without a wish gives (InGameMenu, LevelMenu, 6). Asking for the current menu is not
      // filtered out and runs a full transition. The wish is stored even when no interstitial is
      // ready.
      if (intent.IntentType == ChangeMenuIntentType::BeginTransition) {
        next.Previous = menuState.Current;
        next.Current = intent.State;
        next.TryToShowInterstitial = intent.ShowInterstitial;
        next.TransitionState = DetermineIfWeShouldTryToDisplayAnInterstitial(
            intent.ShowInterstitial, TransitionState::Closing | TransitionState::Opening);
      }
      break;
    case Bits(TransitionState::TryingToShowInterstitial):
      if (intent.IntentType == ChangeMenuIntentType::InterstitialFinished) {
        next.TransitionState = TransitionState::Closing | TransitionState::Opening;
        next.Current = intent.State;
      }
      break;
  }
  return next;
}

// Without a wish, readiness is not looked at and nothing counts as missed. With one, the missed
// signal goes out before the new state is published, as the table runs ahead of SetValue.
TransitionState CurrentMenuStateController::DetermineIfWeShouldTryToDisplayAnInterstitial(bool wish,
                                                                                         TransitionState fallback) {
  if (!wish) return fallback;
  EmitMissedWhenNotReadyAndOnline();
  return interstitialReady_->IsInterstitialReady().Value() ? TransitionState::TryingToShowInterstitial : fallback;
}

// Silent when an interstitial is ready, and also offline, where having none does not count as a
// missed chance.
void CurrentMenuStateController::EmitMissedWhenNotReadyAndOnline() {
  if (!interstitialReady_->IsInterstitialReady().Value() && internet_->InternetAvailable().Value()) {
    interstitialOpportunityMissedSubject.OnNext(InterstitialOpportunityMissed{});
  }
}

}  // namespace Transitions
