/*
 * Turns clicks, back key presses, popup closings and feature signals into display requests that
 * carry one flag: whether an interstitial is wished. In each stream class with sources, Describe()
 * wires them up; conditions and ad switches then run inside lambdas as events arrive, so they see
 * the menu, popup and rating state of that moment. The nav helpers AskingFor and
 * WithoutInterstitial turn a typed event into a wish, and ToDisplayRequest turns wishes into
 * Parameters. Several streams listen to the same back key and the same end-of-level trigger, so
 * their conditions on current menu and level type decide which one answers.
 */
#pragma once
/// The sample game's display intents: one hot stream per menu, each merging
/// its sources (clicks, the back key, popup closings, feature signals). A
/// source's condition is read when its event comes; a passing event asks its
/// interstitial switch once (or wishes none) and gives one request.
///
/// While the rating request is due, the end-of-level Retry, Next and Home do
/// not ask for their menu: the rating popup they open does, once it is Closed.
/// Sources of features that are not installed (quiz, leaderboard, profile)
/// contribute nothing.
#include <memory>
#include <utility>
#include <vector>

#include "boot/navigation/navigation_sources.h"
#include "engine/di/inject.h"
#include "engine/rx/basic_sources.h"
#include "engine/scene/selectable.h"
#include "foundations/streams/hot_streams.h"
#include "meta/progress/progress_menu_signals.h"
#include "meta/quiz/quiz_flow.h"
#include "shared/ads/ad_rules_contracts.h"
#include "platform/device_services/neighbour_contracts.h"
#include "sample/menus/level_intents.h"
#include "sample/menus/menu_signals.h"
#include "ui/navigation_bar/navigation_menu.h"
#include "sample/menus/rating.h"
#include "shared/popups/language_panel.h"
#include "sample/root/sample_level_data.h"
#include "services/leaderboards/leaderboard_menu_signals.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::Transitions::Streams {

namespace nav = Lettora::Scripts::Runtime::Transitions::detail;
using Parameters = tr::WantToDisplayMenuParameters;
using Allowed = Lettora::Scripts::Runtime::Ads::IInterstitialAllowedService;
using RatingDue = RateApplication::RateApplicationPopupShouldBeShownController;
using Popups::Entities::PopupType;
using SamplePopupState = ::Popups::PopupState<PopupType>;
using Unit = engine::rx::Unit;
using IButton = Common::Component::Runtime::IButton;
// The name is part of the type, so two buttons with different names are separate dependencies
// although both arrive as engine::scene::Button. These expose OnClick().
template <engine::di::FixedString Name>
using PlainButton = engine::di::Id<Name, engine::scene::Button>;
// Same lookup by name as PlainButton, but for buttons reached through the IButton interface, whose
// clicks come from OnClickAsObservable(). Moving a button from one alias to the other means
// changing that call too.
template <engine::di::FixedString Name>
using ServedButton = engine::di::Id<Name, IButton>;
using NavigationButton = ::Common::NavigationMenu::NavigationMenuButtonEnum;
using NavigationButtons = ::Common::NavigationMenu::INavigationMenuButtonClickedStream;
using RewardedResults = Common::Application::IAdRewardedResultStream<Levels::RewardedAdSourceType>;
using RewardedResult = Common::Application::AdRewardedResult<Levels::RewardedAdSourceType>;
using LeaderboardQuit = Common::IObservable<Lettora::Scripts::Runtime::GameServices::Leaderboard::WantToQuitLeaderboardMenu>;
using ProfileQuit = Common::IObservable<Lettora::Scripts::Runtime::Profile::WantToQuitProfileMenu>;
using QuizShow = Common::IObservable<Runtime::Quiz::WantToShowQuizMenu>;

// Only Closed counts as no popup; any other transition state, including one still on its way to
// Closed, makes this false. Back key conditions use it so that a press made over a popup does not
// also change the menu.
inline bool NoPopupOpen(const SamplePopupController& popups) {
  return popups.CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed;
}
/// Each time the popup of `kind` becomes Closed, whatever its reason.
inline engine::rx::Observable<SamplePopupState> Closed(const SamplePopupController& popups, PopupType kind) {
  // Both tests are needed: the state is shared by all popup kinds, so Closed alone would also pass
  // when some other popup goes away. For example, with kind RateApplicationAfterEndGameNext, a
  // Closed state whose CustomInfo is RateApplicationAfterEndGameRetry is dropped. The lambda holds
  // kind by value because it outlives this call.
  return popups.CurrentPopupState().AsObservable() | engine::rx::Where([kind](const SamplePopupState& state) {
           return state.CustomInfo == kind && state.TransitionState == ::Popups::PopupTransitionState::Closed;
         });
}
// Narrows the bar's single click stream to one button. The event stays a NavigationButton, so a
// caller that merges it with Unit clicks must convert it first, as WantToDisplayOptionMenuStream
// does.
inline engine::rx::Observable<NavigationButton> Pressed(const NavigationButtons& buttons, NavigationButton which) {
  return buttons.AsObservable() | engine::rx::Where([which](NavigationButton button) { return button == which; });
}
// Gives a reference to the controller's present state, not a snapshot. Read it inside the event's
// lambda and do not keep it for a later event.
inline const tr::MenuState& Now(const tr::ICurrentMenuStateController& menus) { return menus.CurrentMenuState().Value(); }

/// A display stream over sources that `describe` builds.
template <class TContract>
class DisplayStream : public Common::AbstractHotStream<Parameters>, public TContract {
 public:
  using Interfaces = engine::di::Interfaces<TContract>;
};

// The stream with the most ways in: home buttons, the back key, a closed rating popup, an unlock
// reward and the hide or quit signals of other menus. The level config type matters only for the
// typed hide signals.
template <class TLevelConfigData>
class WantToDisplaySplashMenuStream final : public DisplayStream<tr::IWantToDisplaySplashMenuStream> {
 public:
  // Gathers the constructor's needs in one aggregate, where WantToDisplayInGameMenuStream spells
  // them out in an Inject list and a long constructor.
  struct Dependencies {
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values;
    std::shared_ptr<::User::IUserAccountAndPreferencesController> account;
    PlainButton<"InGameMenu/HomeButton"> inGameHome;
    PlainButton<"EndGameMenu/HomeButton"> endGameHome;
    PlainButton<"OptionsMenu/HomeButton"> optionsHome;
    PlainButton<"PauseMenu/HomeButton"> pauseHome;
    PlainButton<"LevelMenu/HomeButton"> levelHome;
    ServedButton<"DailyPuzzleMenu/HomeButton"> dailyHome;
    ServedButton<"ThemeMenu/HomeButton"> themeHome;
    std::shared_ptr<tr::IWantToBackStream> back;
    std::shared_ptr<tr::ICurrentMenuStateController> menus;
    std::shared_ptr<SamplePopupController> popups;
    std::shared_ptr<Allowed> allowed;
    std::shared_ptr<RatingDue> rating;
    std::shared_ptr<NavigationButtons> navigation;
    std::shared_ptr<RewardedResults> rewarded;
    std::shared_ptr<EndGameHide<TLevelConfigData>> endGameHide;
    // This and the next two optional signals are tested once, while Describe() builds its list;
    // when empty, no source is added for them.
    engine::di::Optional<QuizHide<TLevelConfigData>> quizHide;
    engine::di::Optional<LeaderboardQuit> leaderboardQuit;
    engine::di::Optional<ProfileQuit> profileQuit;
    // Unlike the optional signals above, this one is tested at each back press, and an absent
    // panel counts as a closed one.
    engine::di::Optional<Lettora::Scripts::Runtime::Localization::ILanguagePanelController> languagePanel;
  };
  explicit WantToDisplaySplashMenuStream(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  // Builds the fixed sources first, appends those of installed features, then hands the whole list
  // over. A new source must be added before that last step.
  engine::rx::Observable<Parameters> Describe() override {
    using nav::AskingFor;
    using nav::WithoutInterstitial;
    using tr::MenuType;
    // The lambdas below hold this raw pointer, not a share in the object, so a subscription to
    // what Describe() returns must not outlive the stream.
    auto self = this;
    // Asks IsDue() at each event instead of keeping an answer from wiring time, since the answer
    // can change between two levels. The generic parameter lets it stand as condition for any
    // event type.
    auto notDue = [self](const auto&) { return !self->deps.rating->IsDue(); };
    // Makes a condition for one menu: it must be the current one and no popup may be open.
    // in(MenuType::ThemeMenu) therefore ignores a back press made in the daily puzzle menu, though
    // both entries listen to the same key.
    auto in = [self](MenuType menu) {
      return [self, menu](const Unit&) { return Now(*self->deps.menus).Current == menu && NoPopupOpen(*self->deps.popups); };
    };
    using EndHide = Game::WantToHideEndGameMenu<TLevelConfigData>;
    // The entries carry different event types, and Wish is the common type that lets them share a
    // vector. Each entry that passes makes its own request, so the three that listen to the back
    // key rely on their menu conditions to tell presses apart. The entry for the closed rating
    // popup has no notDue test: it speaks for the home press that notDue held back, and asks the
    // same endgame switch that press would have asked.
    std::vector<nav::Wish> sources{
        AskingFor<Unit>(deps.loadingCompleted->AsObservable(), [self](const Unit&) { return !IsFirstLaunch(*self->deps.values, *self->deps.account); },
                        deps.allowed, "ad_interstitial_loading_to_splash_next_enabled"),
        AskingFor<Unit>(deps.inGameHome->OnClick(), deps.allowed, "ad_interstitial_ingame_to_splash_next_enabled"),
        AskingFor<Unit>(deps.endGameHome->OnClick(), notDue, deps.allowed, "ad_interstitial_endgame_to_splash_enabled"),
        AskingFor<Unit>(deps.optionsHome->OnClick(), deps.allowed, "ad_interstitial_options_to_splash_enabled"),
        AskingFor<Unit>(deps.pauseHome->OnClick(), deps.allowed, "ad_interstitial_pause_to_splash_enabled"),
        AskingFor<Unit>(deps.levelHome->OnClick(), deps.allowed, "ad_interstitial_levels_to_splash_next_enabled"),
        WithoutInterstitial<Unit>(engine::rx::Merge(deps.dailyHome->OnClickAsObservable(), deps.back->AsObservable()), in(MenuType::DailyPuzzleMenu)),
        WithoutInterstitial<Unit>(engine::rx::Merge(deps.themeHome->OnClickAsObservable(), deps.back->AsObservable()), in(MenuType::ThemeMenu)),
        // In the options the back key first folds an open languages panel.
        AskingFor<Unit>(deps.back->AsObservable(),
                        [self](const Unit&) {
                          const tr::MenuState& state = Now(*self->deps.menus);
                          // True without a panel, or with one that is fully Closed. A panel in any
                          // other state makes it false, so that press asks for no menu through the
                          // options half of the test below.
                          const bool panelClosed = !self->deps.languagePanel ||
                                                   self->deps.languagePanel->TransitionState().Value() ==
                                                       Lettora::Scripts::Runtime::Localization::TransitionState::Closed;
                          // The two halves guard different things: the options look at the
                          // languages panel, the collection at popups. With OptionMenu current and
                          // the panel not closed, the first half fails and the press passes only
                          // if the collection menu is open with no popup over it. IsOpen is asked
                          // for the collection instead of comparing Current.
                          return (state.Current == MenuType::OptionMenu && panelClosed) ||
                                 (state.IsOpen(MenuType::CollectionMenu) && NoPopupOpen(*self->deps.popups));
                        },
                        deps.allowed, "ad_interstitial_options_to_splash_enabled"),
        AskingFor<SamplePopupState>(Closed(*deps.popups, PopupType::RateApplicationAfterEndGameSplash), deps.allowed,
                                    "ad_interstitial_endgame_to_splash_enabled"),
        AskingFor<NavigationButton>(Pressed(*deps.navigation, NavigationButton::Home), deps.allowed, "ad_interstitial_options_to_splash_enabled"),
        WithoutInterstitial<RewardedResult>(deps.rewarded->AsObservable(),
                                            [self](const RewardedResult& result) {
                                              // Rewarded ads have several uses, so the source is
                                              // checked first. Previous, not Current, decides
                                              // where to go: an unlock reward with SplashMenu as
                                              // the previous menu passes, and one reached from
                                              // another menu is left alone.
                                              return result.SourceInfo == Levels::RewardedAdSourceType::LevelUnlock &&
                                                     Now(*self->deps.menus).Previous == MenuType::SplashMenu;
                                            }),
        AskingFor<EndHide>(deps.endGameHide->AsObservable(),
                           [self](const EndHide& hide) { return hide.NextMenu == MenuType::SplashMenu && !self->deps.rating->IsDue(); },
                           deps.allowed, "ad_interstitial_endgame_to_splash_enabled"),
    };
    // Follows the same rule as the end-of-level hide: the signal must name SplashMenu as its next
    // menu and no rating request may be due. The destination is tested first, so a hide towards
    // another menu never asks IsDue().
    if (deps.quizHide) {
      using Hide = Lettora::Scripts::Runtime::Quiz::WantToHideQuizMenu<TLevelConfigData>;
      sources.push_back(AskingFor<Hide>(deps.quizHide->AsObservable(),
                                        [self](const Hide& hide) { return hide.NextMenu == MenuType::SplashMenu && !self->deps.rating->IsDue(); },
                                        deps.allowed, "ad_interstitial_quiz_to_splash_enabled"));
    }
    // The quit signal names its destination, and only SplashMenu concerns this stream; other
    // destinations are dropped. No interstitial switch is asked on this way back.
    if (deps.leaderboardQuit) {
      using Quit = Lettora::Scripts::Runtime::GameServices::Leaderboard::WantToQuitLeaderboardMenu;
      sources.push_back(WithoutInterstitial<Quit>(deps.leaderboardQuit->AsObservable(),
                                                  [](const Quit& quit) { return quit.Destination == MenuType::SplashMenu; }));
    }
    // Treated like the leaderboard: filtered by destination, with no interstitial.
    if (deps.profileQuit) {
      using Quit = Lettora::Scripts::Runtime::Profile::WantToQuitProfileMenu;
      sources.push_back(WithoutInterstitial<Quit>(deps.profileQuit->AsObservable(),
                                                  [](const Quit& quit) { return quit.Destination == MenuType::SplashMenu; }));
    }
    // The list is moved away here, so nothing may be added to sources after this line.
    return nav::ToDisplayRequest(std::move(sources));
  }

 private:
  // Must stay intact after Describe() has returned, since the lambdas reach menus, popups, rating
  // and the other services through self at each event.
  Dependencies deps;
};

// Covers starting, retrying, resuming and moving on to the next level. The signals that carry a
// level are used here only as a prompt, except for a selected level, which also has a say in the
// interstitial.
template <class TLevelConfigData>
class WantToDisplayInGameMenuStream final : public DisplayStream<tr::IWantToDisplayInGameMenuStream> {
 public:
  using Inject = engine::di::Deps<
      tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>, ServedButton<"SplashMenu/PlayButton">,
      PlainButton<"EndGameMenu/RetryButton">, tr::IWantToPlayNextLevelStream<TLevelConfigData>, PlainButton<"PauseMenu/ResumeButton">,
      PlainButton<"PauseMenu/RetryButton">, tr::IWantToBackStream, tr::ICurrentMenuStateController,
      tr::IWantToPlaySelectedLevelStream<TLevelConfigData>, SamplePopupController, Allowed, RatingDue>;

  // Keep the parameters in the order of the Inject list. endGameRetry, resume and pauseRetry have
  // the same pointer type, so swapping two of them still compiles but ties a button to another
  // button's switch and rating rule.
  WantToDisplayInGameMenuStream(std::shared_ptr<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>> firstLaunch,
                                std::shared_ptr<IButton> play, std::shared_ptr<engine::scene::Button> endGameRetry,
                                std::shared_ptr<tr::IWantToPlayNextLevelStream<TLevelConfigData>> next,
                                std::shared_ptr<engine::scene::Button> resume, std::shared_ptr<engine::scene::Button> pauseRetry,
                                std::shared_ptr<tr::IWantToBackStream> back, std::shared_ptr<tr::ICurrentMenuStateController> menus,
                                std::shared_ptr<tr::IWantToPlaySelectedLevelStream<TLevelConfigData>> selected,
                                std::shared_ptr<SamplePopupController> popups, std::shared_ptr<Allowed> allowed,
                                std::shared_ptr<RatingDue> rating)
      : firstLaunch(std::move(firstLaunch)),
        play(std::move(play)),
        endGameRetry(std::move(endGameRetry)),
        next(std::move(next)),
        resume(std::move(resume)),
        pauseRetry(std::move(pauseRetry)),
        back(std::move(back)),
        menus(std::move(menus)),
        selected(std::move(selected)),
        popups(std::move(popups)),
        allowed(std::move(allowed)),
        rating(std::move(rating)) {}

 protected:
  // Retry and Next after a level are held back while the rating request is due; resuming or
  // retrying from the pause menu is not. Each held button has its own rating popup kind, which
  // lets the closing ask the switch of the button that was pressed.
  engine::rx::Observable<Parameters> Describe() override {
    using nav::AskingFor;
    using Level = LevelPtr<TLevelConfigData>;
    // Captured raw by the lambdas below, so the subscription must end before this object does.
    auto self = this;
    // Generic because it serves both a button click (Unit) and the next-level signal (Level).
    auto notDue = [self](const auto&) { return !self->rating->IsDue(); };
    // Builds a wish by hand because the answer depends on the level as well as on the switch. It
    // maps and does not filter, so each selected level gives a request, whatever the flag turns
    // out to be.
    auto selectedWish = selected->AsObservable() | engine::rx::Select([self](const Level& level) {
                          // The switch is asked (and may count an attempt) before the level's own say.
                          const bool allowedNow = self->allowed->CanShowInterstitialWithConfigKey("ad_interstitial_splash_to_ingame_enabled");
                          // The level can only turn the interstitial off. With the switch at true
                          // and RequireAdDisplay() at true the wish is false, yet the level is
                          // still displayed; only true with false gives an interstitial. Folding
                          // the switch call into the right side of this && would skip it for
                          // levels that require an ad.
                          return allowedNow && !level->RequireAdDisplay();
                        });
    // The last two entries answer the rating popups. If Retry is pressed while the request is due,
    // notDue drops the press; when RateApplicationAfterEndGameRetry becomes Closed, its entry asks
    // the retry switch and makes the request. The back key counts only in the pause menu, where it
    // asks the same switch as the Resume button.
    return nav::ToDisplayRequest({
        AskingFor<Level>(firstLaunch->AsObservable(), allowed, "ad_interstitial_loading_to_splash_next_enabled"),
        AskingFor<Unit>(play->OnClickAsObservable(), allowed, "ad_interstitial_splash_to_ingame_enabled"),
        AskingFor<Unit>(endGameRetry->OnClick(), notDue, allowed, "ad_interstitial_endgame_to_ingame_retry_enabled"),
        AskingFor<Level>(next->AsObservable(), notDue, allowed, "ad_interstitial_endgame_to_ingame_next_enabled"),
        AskingFor<Unit>(resume->OnClick(), allowed, "ad_interstitial_pause_to_ingame_resume_enabled"),
        AskingFor<Unit>(pauseRetry->OnClick(), allowed, "ad_interstitial_pause_to_ingame_retry_enabled"),
        AskingFor<Unit>(back->AsObservable(), [self](const Unit&) { return Now(*self->menus).Current == tr::MenuType::PauseMenu; },
                        allowed, "ad_interstitial_pause_to_ingame_resume_enabled"),
        selectedWish,
        AskingFor<SamplePopupState>(Closed(*popups, PopupType::RateApplicationAfterEndGameRetry), allowed,
                                    "ad_interstitial_endgame_to_ingame_retry_enabled"),
        AskingFor<SamplePopupState>(Closed(*popups, PopupType::RateApplicationAfterEndGameNext), allowed,
                                    "ad_interstitial_endgame_to_ingame_next_enabled"),
    });
  }

 private:
  std::shared_ptr<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>> firstLaunch;
  std::shared_ptr<IButton> play;
  std::shared_ptr<engine::scene::Button> endGameRetry;
  std::shared_ptr<tr::IWantToPlayNextLevelStream<TLevelConfigData>> next;
  std::shared_ptr<engine::scene::Button> resume, pauseRetry;
  std::shared_ptr<tr::IWantToBackStream> back;
  std::shared_ptr<tr::ICurrentMenuStateController> menus;
  std::shared_ptr<tr::IWantToPlaySelectedLevelStream<TLevelConfigData>> selected;
  std::shared_ptr<SamplePopupController> popups;
  std::shared_ptr<Allowed> allowed;
  // Consulted at each Retry click and next-level signal; the popup entries do not ask it again.
  std::shared_ptr<RatingDue> rating;
};

// Opens from the pause button or the back key during play. Once the pause menu is current, the
// same key is answered by WantToDisplayInGameMenuStream instead, so one key toggles between the
// two menus.
class WantToDisplayPauseMenuStream final : public DisplayStream<tr::IWantToDisplayPauseMenuStream> {
 public:
  using Inject = engine::di::Deps<PlainButton<"InGameMenu/PauseButton">, tr::IWantToBackStream, tr::ICurrentMenuStateController,
                                  SamplePopupController, Allowed>;
  WantToDisplayPauseMenuStream(std::shared_ptr<engine::scene::Button> pause, std::shared_ptr<tr::IWantToBackStream> back,
                               std::shared_ptr<tr::ICurrentMenuStateController> menus, std::shared_ptr<SamplePopupController> popups,
                               std::shared_ptr<Allowed> allowed)
      : pause(std::move(pause)), back(std::move(back)), menus(std::move(menus)), popups(std::move(popups)), allowed(std::move(allowed)) {}

 protected:
  engine::rx::Observable<Parameters> Describe() override {
    auto self = this;
    // Filtered before the merge, so the condition binds the back key alone and a click on the
    // pause button passes without it. A back press over an open popup gives nothing here.
    auto backInGame = back->AsObservable() | engine::rx::Where([self](const Unit&) {
                        return Now(*self->menus).Current == tr::MenuType::InGameMenu && NoPopupOpen(*self->popups);
                      });
    // Both ways in are merged into one source because they share a switch; the switch is asked
    // once for whichever event came.
    return nav::ToDisplayRequest(
        nav::AskingFor<Unit>(engine::rx::Merge(pause->OnClick(), backInGame), allowed, "ad_interstitial_ingame_to_pause_next_enabled"));
  }

 private:
  std::shared_ptr<engine::scene::Button> pause;
  std::shared_ptr<tr::IWantToBackStream> back;
  std::shared_ptr<tr::ICurrentMenuStateController> menus;
  std::shared_ptr<SamplePopupController> popups;
  std::shared_ptr<Allowed> allowed;
};

/// The end-of-level menu after a classic level, the daily puzzle menu after a daily one (and from its home button).
template <class TLevelConfigData, Common::LevelConfig::LevelType Kind>
class EndOfLevelDisplayStream : public Common::AbstractHotStream<Parameters> {
 public:
  using Trigger = tr::IEndGameTriggerStream<TLevelConfigData>;
  // Takes only the trigger and leaves Describe() to the derived classes, which differ in level
  // type, ad switch and extra sources.
  explicit EndOfLevelDisplayStream(std::shared_ptr<Trigger> trigger) : trigger(std::move(trigger)) {}

 protected:
  // Keeps the levels whose type is Kind, then drops the level itself so that the result can be
  // merged with button clicks, which are Unit too. With Kind set to Classic, the end of a
  // DailyPuzzle level gives no event here but does in the daily stream. The level pointer is read
  // unchecked, so the trigger must send a real level.
  engine::rx::Observable<engine::rx::Unit> Ended() const {
    return trigger->AsObservable() | engine::rx::Where([](const LevelPtr<TLevelConfigData>& level) { return level->LevelType() == Kind; }) |
           engine::rx::Select([](const LevelPtr<TLevelConfigData>&) { return Unit{}; });
  }

 private:
  std::shared_ptr<Trigger> trigger;
};

// Inherits the stream from one base and the contract from another, so it declares its own
// Interfaces instead of getting them from DisplayStream.
template <class TLevelConfigData>
class WantToDisplayEndGameMenuStream final
    : public EndOfLevelDisplayStream<TLevelConfigData, Common::LevelConfig::LevelType::Classic>,
      public tr::IWantToDisplayEndGameMenuStream {
 public:
  using Base = EndOfLevelDisplayStream<TLevelConfigData, Common::LevelConfig::LevelType::Classic>;
  using Inject = engine::di::Deps<typename Base::Trigger, Allowed>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayEndGameMenuStream>;
  WantToDisplayEndGameMenuStream(std::shared_ptr<typename Base::Trigger> trigger, std::shared_ptr<Allowed> allowed)
      : Base(std::move(trigger)), allowed(std::move(allowed)) {}

 protected:
  // The end of a classic level is the only source. The base depends on a template parameter, hence
  // this-> before Ended().
  engine::rx::Observable<Parameters> Describe() override {
    return nav::ToDisplayRequest(nav::AskingFor<Unit>(this->Ended(), allowed, "ad_interstitial_ingame_to_endgame_next_enabled"));
  }

 private:
  std::shared_ptr<Allowed> allowed;
};

// Fixes Kind to DailyPuzzle, so a trigger for a classic level is left to
// WantToDisplayEndGameMenuStream.
template <class TLevelConfigData>
class WantToDisplayDailyPuzzleMenuStream final
    : public EndOfLevelDisplayStream<TLevelConfigData, Common::LevelConfig::LevelType::DailyPuzzle>,
      public tr::IWantToDisplayDailyPuzzleMenuStream {
 public:
  using Base = EndOfLevelDisplayStream<TLevelConfigData, Common::LevelConfig::LevelType::DailyPuzzle>;
  using Inject = engine::di::Deps<typename Base::Trigger, ServedButton<"SplashMenu/DailyPlayButton">>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayDailyPuzzleMenuStream>;
  WantToDisplayDailyPuzzleMenuStream(std::shared_ptr<typename Base::Trigger> trigger, std::shared_ptr<IButton> dailyPlay)
      : Base(std::move(trigger)), dailyPlay(std::move(dailyPlay)) {}

 protected:
  // Merges the daily button of the home menu with the end of a daily level. Neither asks a switch,
  // so this menu never comes with an interstitial wish.
  engine::rx::Observable<Parameters> Describe() override {
    // WithoutInterstitial takes a condition; this one lets each event through, as both sources are
    // already narrowed.
    auto always = [](const Unit&) { return true; };
    return nav::ToDisplayRequest(nav::WithoutInterstitial<Unit>(engine::rx::Merge(dailyPlay->OnClickAsObservable(), this->Ended()), always));
  }

 private:
  std::shared_ptr<IButton> dailyPlay;
};


// One button, one switch and no condition: each click becomes a request.
class WantToDisplayLevelMenuStream final : public DisplayStream<tr::IWantToDisplayLevelMenuStream> {
 public:
  using Inject = engine::di::Deps<ServedButton<"SplashMenu/LevelMenuButton">, Allowed>;
  WantToDisplayLevelMenuStream(std::shared_ptr<IButton> levels, std::shared_ptr<Allowed> allowed)
      : levels(std::move(levels)), allowed(std::move(allowed)) {}

 protected:
  engine::rx::Observable<Parameters> Describe() override {
    return nav::ToDisplayRequest(nav::AskingFor<Unit>(levels->OnClickAsObservable(), allowed, "ad_interstitial_splash_to_level_enabled"));
  }

 private:
  std::shared_ptr<IButton> levels;
  std::shared_ptr<Allowed> allowed;
};

// Reached from two places, a button in the home menu and the Settings button of the navigation
// bar, which count as one source.
class WantToDisplayOptionMenuStream final : public DisplayStream<tr::IWantToDisplayOptionMenuStream> {
 public:
  using Inject = engine::di::Deps<ServedButton<"SplashMenu/OptionMenuButton">, NavigationButtons, Allowed>;
  WantToDisplayOptionMenuStream(std::shared_ptr<IButton> options, std::shared_ptr<NavigationButtons> navigation,
                                std::shared_ptr<Allowed> allowed)
      : options(std::move(options)), navigation(std::move(navigation)), allowed(std::move(allowed)) {}

 protected:
  engine::rx::Observable<Parameters> Describe() override {
    // Turned into Unit because Merge needs both streams to have the same event type.
    auto settings = Pressed(*navigation, NavigationButton::Settings) | engine::rx::Select([](NavigationButton) { return Unit{}; });
    return nav::ToDisplayRequest(
        nav::AskingFor<Unit>(engine::rx::Merge(options->OnClickAsObservable(), settings), allowed, "ad_interstitial_splash_to_options_enabled"));
  }

 private:
  std::shared_ptr<IButton> options;
  std::shared_ptr<NavigationButtons> navigation;
  std::shared_ptr<Allowed> allowed;
};

/// One navigation bar button, with or without asking a switch.
template <class TContract, NavigationButton Which, bool AsksSwitch>
class NavigationDisplayStream final : public DisplayStream<TContract> {
 public:
  using Inject = engine::di::Deps<NavigationButtons, Allowed>;
  // Both variants take the same two dependencies, so the Inject list does not depend on
  // AsksSwitch.
  NavigationDisplayStream(std::shared_ptr<NavigationButtons> navigation, std::shared_ptr<Allowed> allowed)
      : navigation(std::move(navigation)), allowed(std::move(allowed)) {}

 protected:
  engine::rx::Observable<Parameters> Describe() override {
    auto pressed = Pressed(*navigation, Which);
    // Settled at compile time, so each alias below contains one branch only. Shop and Theme take
    // the else branch and always wish no interstitial; Achievements takes this one and asks the
    // switch shared with the options.
    if constexpr (AsksSwitch) {
      return nav::ToDisplayRequest(nav::AskingFor<NavigationButton>(pressed, allowed, "ad_interstitial_splash_to_options_enabled"));
    } else {
      return nav::ToDisplayRequest(nav::WithoutInterstitial<NavigationButton>(pressed, [](NavigationButton) { return true; }));
    }
  }

 private:
  std::shared_ptr<NavigationButtons> navigation;
  std::shared_ptr<Allowed> allowed;
};

using WantToDisplayShopMenuStream = NavigationDisplayStream<tr::IWantToDisplayShopMenuStream, NavigationButton::Shop, false>;
using WantToDisplayThemeMenuStream = NavigationDisplayStream<tr::IWantToDisplayThemeMenuStream, NavigationButton::Theme, false>;
/// The machine has no input for it: its requests open nothing.
using WantToDisplayAchievementsMenuStream =
    NavigationDisplayStream<tr::IWantToDisplayAchievementsMenuStream, NavigationButton::Achievements, true>;

// Takes no dependencies, yet still provides its contract to whoever asks for it.
class WantToDisplayAdvertisementMenuStream final : public DisplayStream<tr::IWantToDisplayAdvertisementMenuStream> {
 protected:
  // Never neither emits nor completes, so a subscriber, or a merge that includes this stream,
  // simply hears nothing from it.
  engine::rx::Observable<Parameters> Describe() override { return engine::rx::Never<Parameters>(); }
};

// Builds its Parameters directly instead of going through the nav helpers, because the switch to
// ask depends on the menu named in the event.
class WantToDisplayQuizMenuStream final : public DisplayStream<tr::IWantToDisplayQuizMenuStream> {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<QuizShow>, Allowed>;
  // shows is null when the quiz is not installed; allowed is expected in either case.
  WantToDisplayQuizMenuStream(std::shared_ptr<QuizShow> shows, std::shared_ptr<Allowed> allowed)
      : shows(std::move(shows)), allowed(std::move(allowed)) {}

 protected:
  engine::rx::Observable<Parameters> Describe() override {
    // Must come before shows is used below. Without the quiz the stream stays silent and does not
    // end.
    if (!shows) return engine::rx::Never<Parameters>();
    // A copy of the shared pointer, so the lambda keeps the service alive by itself and needs no
    // pointer to this object.
    auto allowedNow = allowed;
    // Each show signal gives one request; FromMenu only chooses the flag. From SplashMenu or
    // EndGameMenu the matching switch is asked at that moment, and from any other menu the flag is
    // false and no switch is asked.
    return shows->AsObservable() | engine::rx::Select([allowedNow](const Runtime::Quiz::WantToShowQuizMenu& show) {
             if (show.FromMenu == tr::MenuType::SplashMenu)
               return Parameters{allowedNow->CanShowInterstitialWithConfigKey("ad_interstitial_splash_to_quiz_enabled")};
             if (show.FromMenu == tr::MenuType::EndGameMenu)
               return Parameters{allowedNow->CanShowInterstitialWithConfigKey("ad_interstitial_endgame_to_quiz_enabled")};
             return Parameters{false};
           });
  }

 private:
  std::shared_ptr<QuizShow> shows;
  std::shared_ptr<Allowed> allowed;
};

}  // namespace SampleGame::Scripts::Transitions::Streams
