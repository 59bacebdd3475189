/*
 * Turns clicks, menu closings, refused purchases and popup states into requests to display a menu,
 * and into the signal to quit. The classes take their sources in the constructor and override
 * Describe to filter them; menu requests are formed by detail::ToDisplayRequest, except for the
 * two built on Never. Menu and popup conditions are read when an event arrives, through shared
 * pointers copied into the lambdas. One back-from-shop signal feeds both the theme and the quiz
 * streams, and its NextMenu lets at most one of them react.
 */
#pragma once
/// The shop, theme, quiz, daily puzzle, options, pause and level-menu
/// requests, the two silent requests (advertisement, achievements) and the
/// quit signal.
///
/// The shop goes through two streams: the trigger pairs every reason to open
/// it with the store's latest readiness (dropping requests made before the
/// store ever reported), and the request lets through only the ready ones; the
/// popup router answers the others with the shop-unavailable popup.

#include <memory>
#include <tuple>
#include <utility>

#include "app/navigation/navigation_sources.h"
#include "engine/di/inject.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/with_latest_from.h"
#include "foundations/streams/hot_streams.h"
#include "game/home/splash_menu_signals.h"
#include "game/ingame/ingame_menu_signals.h"
#include "game/levels/end_game_menu_signals.h"
#include "meta/daily/daily_puzzle_popup_signals.h"
#include "shared/currencies/currency_type.h"
#include "meta/economy/economy_signals.h"
#include "meta/quiz/quiz_flow.h"
#include "ui/flow/transitions/menu_signals.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Transitions {

/// A shop request and the store's readiness when it was made.
using ShopMenuTrigger = std::tuple<tr::WantToDisplayMenuParameters, ::Shop::IAPInitializedInfo>;

// Emits a pair for an accepted request whether the store is ready or not, so a consumer must test
// the second element itself. The level configuration type enters only through the end-game and
// daily popup closings; the interface offered does not depend on it, which lets the shop request
// below be a plain class.
template <class TLevelConfigData>
class TriggerDisplayShopMenuStream final : public Common::AbstractHotStream<ShopMenuTrigger> {
 public:
  using CoinType = Currencies::CurrencyType;
  using Bankruptcies = ::Currencies::Runtime::IBankruptcyNotification<CoinType>;
  using PostShopDiscount = Shop::WantToOpenShopFromPostShopWithDiscountPopupSignal;
  using EndGameClosing = EndGame::WantToHideEndGameMenu<TLevelConfigData>;
  using DailyPopupClosing = DailyPuzzle::WantToHideDailyPuzzlePopup<TLevelConfigData>;
  using Inject = engine::di::Deps<Bankruptcies, Common::IObservable<InGame::ForegroundShopIconClickedInfo>,
                                  tr::ICurrentMenuStateController, Common::IObservable<::Shop::IAPInitializedInfo>,
                                  Common::IObservable<PostShopDiscount>, Common::IObservable<EndGameClosing>,
                                  Common::IObservable<DailyPopupClosing>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<ShopMenuTrigger>>;

  // Keeps the sources and subscribes to nothing. The parameters share the members' names, so in a
  // constructor body the bare names would mean the moved-from, empty pointers. They stand in the
  // order of the types in Inject; change the two together.
  TriggerDisplayShopMenuStream(std::shared_ptr<Bankruptcies> bankruptcies,
                               std::shared_ptr<Common::IObservable<InGame::ForegroundShopIconClickedInfo>> shopIcon,
                               std::shared_ptr<tr::ICurrentMenuStateController> menuState,
                               std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> store,
                               std::shared_ptr<Common::IObservable<PostShopDiscount>> postShopDiscount,
                               std::shared_ptr<Common::IObservable<EndGameClosing>> endGameClosing,
                               std::shared_ptr<Common::IObservable<DailyPopupClosing>> dailyPopupClosing)
      : bankruptcies(std::move(bankruptcies)),
        shopIcon(std::move(shopIcon)),
        menuState(std::move(menuState)),
        store(std::move(store)),
        postShopDiscount(std::move(postShopDiscount)),
        endGameClosing(std::move(endGameClosing)),
        dailyPopupClosing(std::move(dailyPopupClosing)) {}

 protected:
  // Joins five kinds of event into one request stream, then attaches the store's last report to
  // each request. A store report alone emits nothing, and a store that turns ready later does not
  // bring back an earlier request. Say the store reports Success false, a coin refusal arrives,
  // then Success true: one pair comes out, holding false.
  engine::rx::Observable<ShopMenuTrigger> Describe() override {
    using detail::WithoutInterstitial;
    using Bankruptcy = ::Currencies::Runtime::CurrencyBankruptcySignal<CoinType>;
    // Copied so that the filter holds the controller itself and not this object; the state is read
    // at each refusal, not when the pipeline is built.
    auto menu = menuState;
    return detail::ToDisplayRequest({
               WithoutInterstitial<Bankruptcy>(bankruptcies->AsObservable(),
                                               [menu](const Bankruptcy& refused) {
                                                 // A refusal in another currency asks for no shop,
                                                 // nor does a coin refusal while the end-game menu is
                                                 // visible. From that menu the shop is reached by the
                                                 // closing signal with NextMenu ShopMenu, the last
                                                 // source in this list.
                                                 return refused.CurrencyType == CoinType::Coins &&
                                                        !menu->CurrentMenuState().Value().IsVisible(
                                                            tr::MenuType::EndGameMenu);
                                               }),
               WithoutInterstitial<InGame::ForegroundShopIconClickedInfo>(
                   shopIcon->AsObservable(),
                   [](const InGame::ForegroundShopIconClickedInfo& tap) {
                     // The tap carries the popup state with it, so no popup controller is asked.
                     // Only Closed passes: a tap that carries Closing, for one, is dropped.
                     return tap.PopupState.TransitionState == ::Popups::PopupTransitionState::Closed;
                   }),
               WithoutInterstitial<DailyPopupClosing>(dailyPopupClosing->AsObservable(),
                                                      [](const DailyPopupClosing& hide) {
                                                        // The closing reason chooses the route: Shop comes
                                                        // here, while ClassicClose makes the same signal a
                                                        // home screen request in splash_menu_streams.h. A
                                                        // new reason that should lead to the shop has to be
                                                        // added here, as other values are dropped.
                                                        return hide.Reason ==
                                                               DailyPuzzle::DailyPopupPuzzleClosingReason::Shop;
                                                      }),
               WithoutInterstitial<PostShopDiscount>(postShopDiscount->AsObservable(),
                                                     [](const PostShopDiscount&) { return true; }),
               WithoutInterstitial<EndGameClosing>(
                   endGameClosing->AsObservable(),
                   [](const EndGameClosing& hide) { return hide.NextMenu == tr::MenuType::ShopMenu; }),
           }) |
           engine::rx::WithLatestFrom(store->AsObservable());
  }

 private:
  std::shared_ptr<Bankruptcies> bankruptcies;
  std::shared_ptr<Common::IObservable<InGame::ForegroundShopIconClickedInfo>> shopIcon;
  std::shared_ptr<tr::ICurrentMenuStateController> menuState;
  std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> store;
  std::shared_ptr<Common::IObservable<PostShopDiscount>> postShopDiscount;
  std::shared_ptr<Common::IObservable<EndGameClosing>> endGameClosing;
  std::shared_ptr<Common::IObservable<DailyPopupClosing>> dailyPopupClosing;
};

/// The shop request, only while the store is ready.
class WantToDisplayShopMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                          public tr::IWantToDisplayShopMenuStream {
 public:
  using Inject = engine::di::Deps<Common::IObservable<ShopMenuTrigger>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayShopMenuStream>;

  explicit WantToDisplayShopMenuStream(std::shared_ptr<Common::IObservable<ShopMenuTrigger>> trigger)
      : trigger(std::move(trigger)) {}

 protected:
  // Judges a request by the readiness stored in its pair and does not ask the store again, so the
  // report current at the time of the request counts. A pair with Success true goes on as its
  // parameters; one with Success false gives nothing.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    // The filter has to come before the projection, since the Select drops the store report that
    // the filter reads.
    return trigger->AsObservable() |
           engine::rx::Where([](const ShopMenuTrigger& request) { return std::get<1>(request).Success; }) |
           engine::rx::Select([](const ShopMenuTrigger& request) { return std::get<0>(request); });
  }

 private:
  std::shared_ptr<Common::IObservable<ShopMenuTrigger>> trigger;
};

/// The theme menu request: the home screen's theme button, or back from the shop.
class WantToDisplayThemeMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                           public tr::IWantToDisplayThemeMenuStream {
 public:
  using ThemeButton = Menus::Splash::WantToDisplayThemeMenuFromSplashMenu;
  using Inject = engine::di::Deps<Common::IObservable<ThemeButton>, Ads::IInterstitialAllowedService,
                                  Common::IObservable<InGame::WantToBackFromShopMenu>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayThemeMenuStream>;

  WantToDisplayThemeMenuStream(std::shared_ptr<Common::IObservable<ThemeButton>> themeButton,
                               std::shared_ptr<Ads::IInterstitialAllowedService> allowed,
                               std::shared_ptr<Common::IObservable<InGame::WantToBackFromShopMenu>> backFromShop)
      : themeButton(std::move(themeButton)), allowed(std::move(allowed)), backFromShop(std::move(backFromShop)) {}

 protected:
  // The button goes in without a filter, so each press asks, while the back signal needs one
  // because its NextMenu may name another menu: ThemeMenu passes, QuizMenu is dropped here and
  // picked up by the quiz stream. Both pass the same config key, so one setting governs the
  // interstitial for either way in.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    return detail::ToDisplayRequest({
        detail::AskingFor<ThemeButton>(themeButton->AsObservable(), allowed, Keys::AdInterstitialSplashToThemeEnabled),
        detail::AskingFor<InGame::WantToBackFromShopMenu>(
            backFromShop->AsObservable(),
            [](const InGame::WantToBackFromShopMenu& back) { return back.NextMenu == tr::MenuType::ThemeMenu; },
            allowed, Keys::AdInterstitialSplashToThemeEnabled),
    });
  }

 private:
  std::shared_ptr<Common::IObservable<ThemeButton>> themeButton;
  std::shared_ptr<Ads::IInterstitialAllowedService> allowed;
  std::shared_ptr<Common::IObservable<InGame::WantToBackFromShopMenu>> backFromShop;
};

/// The quiz menu request: a quiz starting, or back from the shop.
class WantToDisplayQuizMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                          public tr::IWantToDisplayQuizMenuStream {
 public:
  using Inject = engine::di::Deps<Common::IObservable<InGame::WantToBackFromShopMenu>, Quiz::QuizFlowController,
                                  Ads::IInterstitialAllowedService>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayQuizMenuStream>;

  WantToDisplayQuizMenuStream(std::shared_ptr<Common::IObservable<InGame::WantToBackFromShopMenu>> backFromShop,
                              std::shared_ptr<Quiz::QuizFlowController> quizFlow,
                              std::shared_ptr<Ads::IInterstitialAllowedService> allowed)
      : backFromShop(std::move(backFromShop)), quizFlow(std::move(quizFlow)), allowed(std::move(allowed)) {}

 protected:
  // Builds its first source by hand instead of with AskingFor, because the config key depends on
  // the status that arrives and AskingFor is given a fixed one. What it hands to ToDisplayRequest
  // is the answer of CanShowInterstitialWithConfigKey. A negative answer is passed on as a value,
  // not filtered out, so it does not hold back the quiz here.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    auto pacing = allowed;
    return detail::ToDisplayRequest({
        quizFlow->currentFlowStatus.AsObservable() |
            engine::rx::Where(
                [](const Quiz::QuizFlowStatus& status) { return status.Status == Quiz::QuizFlowState::Starting; }) |
            engine::rx::Select([pacing](const Quiz::QuizFlowStatus& status) {
              // FromMenu is optional and has to be tested before Value is read. SplashMenu picks
              // the splash-to-quiz key; an empty FromMenu or a different menu, ShopMenu for
              // example, picks the end-game key.
              const bool fromHome = status.FromMenu.HasValue() && status.FromMenu.Value() == tr::MenuType::SplashMenu;
              return pacing->CanShowInterstitialWithConfigKey(fromHome ? Keys::AdInterstitialSplashToQuizEnabled
                                                                       : Keys::AdInterstitialEndGameToQuizEnabled);
            }),
        detail::WithoutInterstitial<InGame::WantToBackFromShopMenu>(
            backFromShop->AsObservable(),
            [](const InGame::WantToBackFromShopMenu& back) { return back.NextMenu == tr::MenuType::QuizMenu; }),
    });
  }

 private:
  std::shared_ptr<Common::IObservable<InGame::WantToBackFromShopMenu>> backFromShop;
  std::shared_ptr<Quiz::QuizFlowController> quizFlow;
  std::shared_ptr<Ads::IInterstitialAllowedService> allowed;
};

/// The daily puzzle menu request, at every request to show its popup.
template <class TLevelConfigData>
class WantToDisplayDailyPuzzleMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                                 public tr::IWantToDisplayDailyPuzzleMenuStream {
 public:
  using ShowPopup = DailyPuzzle::WantToShowDailyPuzzlePopup<TLevelConfigData>;
  using Inject = engine::di::Deps<Common::IObservable<ShowPopup>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayDailyPuzzleMenuStream>;

  explicit WantToDisplayDailyPuzzleMenuStream(std::shared_ptr<Common::IObservable<ShowPopup>> showPopup)
      : showPopup(std::move(showPopup)) {}

 protected:
  // The filter accepts each signal, so neither the open menu nor a popup's state can hold a
  // request back here. The popup's closing is handled by two other streams, the shop trigger and
  // the home screen request, according to its reason.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    return detail::ToDisplayRequest(
        detail::WithoutInterstitial<ShowPopup>(showPopup->AsObservable(), [](const ShowPopup&) { return true; }));
  }

 private:
  std::shared_ptr<Common::IObservable<ShowPopup>> showPopup;
};

/// The options menu request, at every press of the home screen's options button.
class WantToDisplayOptionMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                            public tr::IWantToDisplayOptionMenuStream {
 public:
  using OptionsButton = Menus::Splash::WantToDisplayOptionsMenuFromSplashMenu;
  using Inject = engine::di::Deps<Common::IObservable<OptionsButton>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayOptionMenuStream>;

  explicit WantToDisplayOptionMenuStream(std::shared_ptr<Common::IObservable<OptionsButton>> optionsButton)
      : optionsButton(std::move(optionsButton)) {}

 protected:
  // Has no ad service among its dependencies, unlike the theme and level requests from the same
  // screen. Adding an interstitial means extending Inject, the constructor and this call together.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    return detail::ToDisplayRequest(detail::WithoutInterstitial<OptionsButton>(
        optionsButton->AsObservable(), [](const OptionsButton&) { return true; }));
  }

 private:
  std::shared_ptr<Common::IObservable<OptionsButton>> optionsButton;
};

/// The pause menu request: the in-game pause button while the in-game menu is
/// shown and no popup is.
class WantToDisplayPauseMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                           public tr::IWantToDisplayPauseMenuStream {
 public:
  using Button = Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<engine::di::Id<"InGameMenu/PauseButton", Button>, tr::ICurrentMenuStateController,
                                  GamePopupController, Ads::IInterstitialAllowedService>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayPauseMenuStream>;

  // The id in Inject picks which button arrives. The parameter is a plain Button pointer, so its
  // type alone does not tell the pause button from another one.
  WantToDisplayPauseMenuStream(std::shared_ptr<Button> pauseButton, std::shared_ptr<tr::ICurrentMenuStateController> menuState,
                               std::shared_ptr<GamePopupController> popups,
                               std::shared_ptr<Ads::IInterstitialAllowedService> allowed)
      : pauseButton(std::move(pauseButton)),
        menuState(std::move(menuState)),
        popups(std::move(popups)),
        allowed(std::move(allowed)) {}

 protected:
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    auto menu = menuState;
    auto popup = popups;
    return detail::ToDisplayRequest(detail::AskingFor<engine::rx::Unit>(
        pauseButton->OnClickAsObservable(),
        [menu, popup](const engine::rx::Unit&) {
          // A raw click says nothing about the screen, so both conditions are tested at the moment
          // of the click. With the in-game menu open and a popup shown, the click gives nothing;
          // the same click once the popup is gone gives a request. The popup is tested first, so
          // the menu state is not read while one is shown.
          return detail::NoPopupShown(*popup) && menu->CurrentMenuState().Value().IsOpen(tr::MenuType::InGameMenu);
        },
        allowed, Keys::AdInterstitialInGameToPauseEnabled));
  }

 private:
  std::shared_ptr<Button> pauseButton;
  std::shared_ptr<tr::ICurrentMenuStateController> menuState;
  std::shared_ptr<GamePopupController> popups;
  std::shared_ptr<Ads::IInterstitialAllowedService> allowed;
};

/// The level menu request, at every click of the home screen's level-menu button.
class WantToDisplayLevelMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                           public tr::IWantToDisplayLevelMenuStream {
 public:
  using Button = Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<engine::di::Id<"SplashMenu/LevelMenuButton", Button>, Ads::IInterstitialAllowedService>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayLevelMenuStream>;

  WantToDisplayLevelMenuStream(std::shared_ptr<Button> levelMenuButton,
                               std::shared_ptr<Ads::IInterstitialAllowedService> allowed)
      : levelMenuButton(std::move(levelMenuButton)), allowed(std::move(allowed)) {}

 protected:
  // Takes the clicks as they come, with no test of the open menu or of popups, where the pause
  // request tests both. A condition added later belongs in the other form of AskingFor, which
  // takes its predicate before the ad service.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    return detail::ToDisplayRequest(detail::AskingFor<engine::rx::Unit>(levelMenuButton->OnClickAsObservable(), allowed,
                                                                        Keys::AdInterstitialSplashToLevelEnabled));
  }

 private:
  std::shared_ptr<Button> levelMenuButton;
  std::shared_ptr<Ads::IInterstitialAllowedService> allowed;
};

/// Never emits and never completes; the rewarded preparations are injected
/// and not read.
class WantToDisplayAdvertisementMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                                   public tr::IWantToDisplayAdvertisementMenuStream {
 public:
  using Preparations = AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<Ads::RewardedAdSourceType>;
  using Inject = engine::di::Deps<Preparations>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayAdvertisementMenuStream>;

  explicit WantToDisplayAdvertisementMenuStream(std::shared_ptr<Preparations> preparations)
      : preparations(std::move(preparations)) {}

 protected:
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    // Unlike an empty stream, Never also withholds completion, so code that merges this request
    // with others sees neither an event nor an end from it.
    return engine::rx::Never<tr::WantToDisplayMenuParameters>();
  }

 private:
  std::shared_ptr<Preparations> preparations;
};

/// Never emits and never completes.
class WantToDisplayAchievementsMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                                  public tr::IWantToDisplayAchievementsMenuStream {
 public:
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayAchievementsMenuStream>;

 protected:
  // Needs no source, so the class has neither an Inject list nor a constructor of its own. It
  // still offers the interface, so code that depends on an achievements request can be wired.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    return engine::rx::Never<tr::WantToDisplayMenuParameters>();
  }
};

/// One quit signal each time the quit popup has fully closed after Accept.
class WantToQuitApplicationStream final : public Common::AbstractHotStream<tr::WantToQuitApplicationSignal> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<GamePopupState>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<tr::WantToQuitApplicationSignal>>;

  explicit WantToQuitApplicationStream(std::shared_ptr<Common::IObservable<GamePopupState>> popupStates)
      : popupStates(std::move(popupStates)) {}

 protected:
  // Three fields must match in one and the same state. ApplicationQuit with Accept and Closing
  // gives nothing yet; with Accept and Closed it gives the signal; with a different reason it
  // gives nothing even at Closed. Without the reason test a declined popup would quit too, and
  // without the Closed test the signal could come while the popup is still closing.
  engine::rx::Observable<tr::WantToQuitApplicationSignal> Describe() override {
    return popupStates->AsObservable() | engine::rx::Where([](const GamePopupState& state) {
             return state.CustomInfo == Popups::PopupType::ApplicationQuit &&
                    state.ClosingReason == ::Popups::PopupClosingReason::Accept &&
                    state.TransitionState == ::Popups::PopupTransitionState::Closed;
           }) |
           engine::rx::Select([](const GamePopupState&) { return tr::WantToQuitApplicationSignal{}; });
  }

 private:
  std::shared_ptr<Common::IObservable<GamePopupState>> popupStates;
};

}  // namespace Lettora::Scripts::Runtime::Transitions
