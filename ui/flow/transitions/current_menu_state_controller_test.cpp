/*
 * Runs the machine inside a loaded menu flow and compares what it emits with exact expected
 * values. The fixture records each output twice, by kind and in one common event list, so the
 * tests can check values as well as the order between streams. Reach brings the flow to a shown
 * menu and wipes the records, after which a test pushes requests, animator enters or interstitial
 * results and checks what is new. The last two tests call the transition table directly and leave
 * the held state alone.
 */
#include "ui/flow/transitions/current_menu_state_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundations/result/argument_errors.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace Transitions {
namespace {

using testkit::MenuFlowBed;
constexpr auto kClosingOpening = TransitionState::Closing | TransitionState::Opening;

/// A loaded menu flow with every output of the machine recorded.
class MenuStateMachineTest : public ::testing::Test, public MenuFlowBed {
 protected:
  void SetUp() override {
    Load();
    auto& c = *container;
    // Subscribed before the flow has run, so the held state, still Opening, is recorded as
    // states[0].
    subscriptions.Add(c.Resolve<ICurrentMenuStateStream>()->Subscribe([this](const MenuState& s) {
      states.push_back(s);
      events.push_back("state " + ToString(s.TransitionState));
    }));
    subscriptions.Add(c.Resolve<IWantToSetUpForTransitionsStream>()->Subscribe(
        [this](const PreviousAndCurrentMenu& p) {
          setUps.push_back(p);
          events.push_back("set-up");
        }));
    subscriptions.Add(c.Resolve<AdsPackageToTemplateWrapper::IWantToShowInterstitialStream>()->Subscribe(
        [this](engine::rx::Unit) {
          ++wantToShow;
          events.push_back("want to show");
        }));
    subscriptions.Add(c.Resolve<Common::IObservable<InterstitialOpportunityMissed>>()->Subscribe(
        [this](const InterstitialOpportunityMissed&) {
          ++missed;
          events.push_back("missed");
        }));
  }
  /// From the start to `menu` shown, then forgets what was recorded.
  void Reach(MenuType menu) {
    // The start must finish first: a request made while LoadingMenu is still opening would be
    // dropped.
    ASSERT_TRUE(RunUntilDone());
    if (menu != MenuType::LoadingMenu) {
      requests.Request(menu);
      ASSERT_TRUE(RunUntilDone());
    }
    states.clear();
    setUps.clear();
    events.clear();
    wantToShow = missed = 0;
    // The breadcrumb log is not cleared, so its length marks where the new ones begin. After
    // Reach(SplashMenu) it is 3: one for LoadingMenu's Done and two for the way to SplashMenu.
    crumbs = monitoring->Breadcrumbs().size();
  }
  std::vector<std::string> NewBreadcrumbs() const {
    // Held in a local so that both iterators below belong to the same vector.
    auto all = monitoring->Breadcrumbs();
    return {all.begin() + static_cast<std::ptrdiff_t>(crumbs), all.end()};
  }

  engine::rx::CompositeDisposable subscriptions;
  std::vector<MenuState> states;
  std::vector<PreviousAndCurrentMenu> setUps;
  std::vector<std::string> events;  ///< every output, in the order it came
  int wantToShow = 0;
  int missed = 0;
  size_t crumbs = 0;
};

TEST_F(MenuStateMachineTest, StartsOpeningTheLoadingMenuAndIsDoneWhenItIsShown) {
  ASSERT_EQ(states.size(), 1u) << "a new subscriber gets the held state at once";
  EXPECT_EQ(states[0], (MenuState{MenuType::LoadingMenu, MenuType::LoadingMenu, TransitionState::Opening, false}));
  ASSERT_TRUE(RunUntilDone());
  EXPECT_EQ(states.back(), (MenuState{MenuType::LoadingMenu, MenuType::LoadingMenu, TransitionState::Done, false}));
  // One entry only: the starting state is held from the beginning and not logged, so the first
  // breadcrumb is for Opening turning into Done.
  EXPECT_EQ(monitoring->Breadcrumbs(),
            std::vector<std::string>{"Menu Transition: LoadingMenu -> LoadingMenu, From LoadingMenu To LoadingMenu, "
                                     "state Done, interstitial False, inter : False"});
}

TEST_F(MenuStateMachineTest, ARequestWithoutWishClosesAndOpensThenIsDoneOnTheShownEnter) {
  Reach(MenuType::SplashMenu);
  requests.Request(MenuType::InGameMenu);
  EXPECT_EQ(setUps, (std::vector<PreviousAndCurrentMenu>{{MenuType::SplashMenu, MenuType::InGameMenu}}));
  EXPECT_EQ(states, (std::vector<MenuState>{{MenuType::SplashMenu, MenuType::InGameMenu, kClosingOpening, false}}));
  ASSERT_TRUE(RunUntilDone());
  // HandleIntent sets the state twice per intent. Having just two entries, 6 and 8, shows that
  // setting an equal value publishes nothing.
  EXPECT_EQ(states.size(), 2u) << "exactly one transition";
  EXPECT_EQ(states.back(), (MenuState{MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done, false}));
  EXPECT_EQ(NewBreadcrumbs(),
            (std::vector<std::string>{
                "Menu Transition: SplashMenu -> InGameMenu, From SplashMenu To InGameMenu, state Closing, Opening, "
                "interstitial False, inter : False",
                "Menu Transition: SplashMenu -> InGameMenu, From SplashMenu To InGameMenu, state Done, interstitial "
                "False, inter : False"}));
  EXPECT_EQ(wantToShow, 0);
  EXPECT_EQ(missed, 0);
}

TEST_F(MenuStateMachineTest, AReadyInterstitialIsShownFirstAndOnlyItsResultMovesTheMachineOn) {
  Reach(MenuType::EndGameMenu);
  ads->ready.SetValue(true);
  requests.Request(MenuType::InGameMenu, true);
  const MenuState trying{MenuType::EndGameMenu, MenuType::InGameMenu, TransitionState::TryingToShowInterstitial, true};
  EXPECT_EQ(states, std::vector<MenuState>{trying});
  // The machine subscribes to its own state while it is initialised, ahead of the fixture, so its
  // request for the advert is heard before the fixture sees state 16.
  EXPECT_EQ(events, (std::vector<std::string>{"set-up", "want to show", "state TryingToShowInterstitial"}))
      << "the machine's own subscriber asks first, while the state is published";

  // Nothing else moves it: not time, not the menus' animators, not another request.
  bed.Advance(3);
  // These three inputs meet state 16, where only InterstitialFinished is accepted: the two
  // requests arrive as BeginTransition and the Shown enter as CloseAndOpenAnimationFinished.
  requests.Request(MenuType::SplashMenu);
  machine->TransitionToMenu(MenuType::ShopMenu);
  scene.Of(MenuType::InGameMenu).root.dispatcher->BaseLayerShownEnterSubject.OnNext({});
  bed.Advance(1);
  EXPECT_EQ(states, std::vector<MenuState>{trying});
  EXPECT_EQ(setUps.size(), 3u) << "the dropped requests still announce their set-up";
  EXPECT_EQ(NewBreadcrumbs().size(), 1u);

  // Even an Error releases the machine, since the kind of result is dropped when the intent is
  // built. The wish stays true through to Done.
  ads->Answer(AdsPackageToTemplateWrapper::AdInterstitialResultType::Error);
  EXPECT_EQ(states.back(), (MenuState{MenuType::EndGameMenu, MenuType::InGameMenu, kClosingOpening, true}));
  ASSERT_TRUE(RunUntilDone());
  EXPECT_EQ(states.back(), (MenuState{MenuType::EndGameMenu, MenuType::InGameMenu, TransitionState::Done, true}));
  EXPECT_EQ(wantToShow, 1);
}

TEST_F(MenuStateMachineTest, AWishWithNothingReadyMissesTheOpportunityOnlyWhenOnline) {
  Reach(MenuType::SplashMenu);
  // Each round starts from SplashMenu shown with nothing ready, and only the connection differs.
  // The wish remains in the state although no interstitial follows.
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    connectivity->online.SetValue(online);
    states.clear();
    events.clear();
    requests.Request(MenuType::LevelMenu, true);
    const std::vector<std::string> withMissed{"set-up", "missed", "state Closing, Opening"};
    const std::vector<std::string> withoutMissed{"set-up", "state Closing, Opening"};
    EXPECT_EQ(events, online ? withMissed : withoutMissed);
    EXPECT_EQ(states, (std::vector<MenuState>{{MenuType::SplashMenu, MenuType::LevelMenu, kClosingOpening, true}}));
    ASSERT_TRUE(RunUntilDone());
    // The way back carries no wish, so it emits no missed signal and restores the starting point
    // for the next round.
    requests.Request(MenuType::SplashMenu);
    ASSERT_TRUE(RunUntilDone());
  }
}

TEST_F(MenuStateMachineTest, RequestsDuringATransitionAreDroppedButStillSetUp) {
  Reach(MenuType::SplashMenu);
  requests.Request(MenuType::InGameMenu);
  requests.Request(MenuType::ShopMenu, true);
  // The second pair starts from InGameMenu, not SplashMenu: Current names the target as soon as a
  // transition begins.
  EXPECT_EQ(setUps, (std::vector<PreviousAndCurrentMenu>{{MenuType::SplashMenu, MenuType::InGameMenu},
                                                        {MenuType::InGameMenu, MenuType::ShopMenu}}));
  EXPECT_EQ(states.size(), 1u);
  EXPECT_EQ(NewBreadcrumbs().size(), 1u);
  // Would be 1 if the wish were weighed, as the bed starts online with nothing ready; in state 6
  // the table does not get as far as that decision.
  EXPECT_EQ(missed, 0) << "the dropped wish is never weighed";

  // The menu being left reaching "Shown" again is not the awaited completion.
  scene.Of(MenuType::SplashMenu).root.dispatcher->BaseLayerShownEnterSubject.OnNext({});
  EXPECT_EQ(states.size(), 1u);
  ASSERT_TRUE(RunUntilDone());
  EXPECT_EQ(State().Current, MenuType::InGameMenu);
}

TEST_F(MenuStateMachineTest, TransitionToMenuIsARequestWithoutWishAndMayNameTheCurrentMenu) {
  Reach(MenuType::SplashMenu);
  // With one ready, a wish would lead to state 16. TransitionToMenu carries none, so the state is
  // 6 and no advert is asked for.
  ads->ready.SetValue(true);
  machine->TransitionToMenu(MenuType::SplashMenu);
  EXPECT_EQ(setUps, (std::vector<PreviousAndCurrentMenu>{{MenuType::SplashMenu, MenuType::SplashMenu}}));
  EXPECT_EQ(states, (std::vector<MenuState>{{MenuType::SplashMenu, MenuType::SplashMenu, kClosingOpening, false}}));
  EXPECT_EQ(wantToShow, 0);
}

TEST_F(MenuStateMachineTest, AnExtraInterstitialAsksEveryTimeAndItsResultChangesNothing) {
  Reach(MenuType::SplashMenu);
  // Nothing is ready and the bed is online, so this one counts as missed. The next comes offline
  // and does not, and the third finds one ready. The advert layer is asked all three times, which
  // gives 1 missed and 3 asked.
  requests.extra->OnNext({});
  EXPECT_EQ(missed, 1);
  EXPECT_EQ(wantToShow, 1);
  connectivity->online.SetValue(false);
  requests.extra->OnNext({});
  ads->ready.SetValue(true);
  connectivity->online.SetValue(true);
  requests.extra->OnNext({});
  EXPECT_EQ(missed, 1);
  EXPECT_EQ(wantToShow, 3);
  // The answer reaches the table as InterstitialFinished while the state is Done, which has no
  // rule for it, so nothing is published or logged.
  ads->Answer();
  EXPECT_TRUE(states.empty());
  EXPECT_TRUE(NewBreadcrumbs().empty());
}

/// The transition table, one held state and one intent per row.
TEST_F(MenuStateMachineTest, TheTransitionTable) {
  using T = ChangeMenuIntentType;
  constexpr auto S = MenuType::SplashMenu;
  constexpr auto G = MenuType::InGameMenu;
  constexpr auto L = MenuType::LevelMenu;
  constexpr auto I16 = TransitionState::TryingToShowInterstitial;
  // A row reads: held state, intent, whether an interstitial is ready, expected state. For (S, G,
  // Done, true) and a BeginTransition to L without a wish, G moves to Previous, L becomes Current
  // and the old true gives way to the intent's false, so the ready interstitial is not used.
  const struct Row {
    const char* name;
    MenuState held;
    ChangeMenuIntent intent;
    bool ready;
    MenuState next;
  } rows[] = {
      {"opening, own open end", {S, G, TransitionState::Opening, false}, {G, T::OpenAnimationFinished}, false,
       {S, G, TransitionState::Done, false}},
      {"opening, other menu", {S, G, TransitionState::Opening, false}, {S, T::OpenAnimationFinished}, false,
       {S, G, TransitionState::Opening, false}},
      {"opening, wrong kind", {S, G, TransitionState::Opening, false}, {G, T::CloseAndOpenAnimationFinished}, false,
       {S, G, TransitionState::Opening, false}},
      {"6, current shown", {S, G, kClosingOpening, true}, {G, T::CloseAndOpenAnimationFinished}, false,
       {S, G, TransitionState::Done, true}},
      {"6, previous shown", {S, G, kClosingOpening, false}, {S, T::CloseAndOpenAnimationFinished}, false,
       {S, G, kClosingOpening, false}},
      {"done, begin", {S, G, TransitionState::Done, true}, {L, T::BeginTransition, false}, true,
       {G, L, kClosingOpening, false}},
      {"done, begin with wish, none ready", {S, G, TransitionState::Done, false}, {L, T::BeginTransition, true},
       false, {G, L, kClosingOpening, true}},
      {"done, begin with wish, ready", {S, G, TransitionState::Done, false}, {L, T::BeginTransition, true}, true,
       {G, L, I16, true}},
      {"done, interstitial end", {S, G, TransitionState::Done, false}, {G, T::InterstitialFinished}, true,
       {S, G, TransitionState::Done, false}},
      {"16, interstitial end", {S, G, I16, true}, {G, T::InterstitialFinished}, false, {S, G, kClosingOpening, true}},
      {"16, begin", {S, G, I16, true}, {L, T::BeginTransition}, false, {S, G, I16, true}},
      {"closing, own close end", {S, G, TransitionState::Closing, false}, {S, T::CloseAnimationFinished}, true,
       {S, G, TransitionState::Opening, false}},
      {"closing, own close end with wish", {S, G, TransitionState::Closing, true}, {S, T::CloseAnimationFinished},
       true, {S, G, I16, true}},
      {"closing, other menu", {S, G, TransitionState::Closing, true}, {G, T::CloseAnimationFinished}, true,
       {S, G, TransitionState::Closing, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Readiness has to be set before the call, as the table reads it while deciding. The call
    // returns the next state without storing it, so no row affects another.
    ads->ready.SetValue(row.ready);
    EXPECT_EQ(machine->GetNextGameStateStatusFromIntent(row.held, row.intent), row.next);
  }
}

TEST_F(MenuStateMachineTest, ValuesNoSourceProducesAreArgumentErrors) {
  // Each row pairs one bad value with one good one. Two have a type the table refuses, SetUp among
  // them because HandleIntent rewrites it before the table sees it. Two have a held value that
  // matches no known state as a whole: Done | Opening, and 0.
  const struct Row {
    MenuState held;
    ChangeMenuIntentType type;
    const char* param;
    const char* message;
  } rows[] = {
      {{MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done, false}, ChangeMenuIntentType::SetUp,
       "intent.IntentType", "Unknown intent type SetUp menu Current InGameMenu Transition: Done"},
      {{MenuType::SplashMenu, MenuType::InGameMenu, kClosingOpening, false}, static_cast<ChangeMenuIntentType>(0),
       "intent.IntentType", "Unknown intent type 0 menu Current InGameMenu Transition: Closing, Opening"},
      {{MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done | TransitionState::Opening, false},
       ChangeMenuIntentType::BeginTransition, "menuState.TransitionState",
       "Unknown menuState TransitionState Opening, Done"},
      {{MenuType::SplashMenu, MenuType::InGameMenu, static_cast<TransitionState>(0), false},
       ChangeMenuIntentType::OpenAnimationFinished, "menuState.TransitionState", "Unknown menuState TransitionState 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    try {
      machine->GetNextGameStateStatusFromIntent(row.held, {MenuType::InGameMenu, row.type, false});
      // Reached only when the call returned without throwing; the loop goes on, so the remaining
      // rows are still tried.
      ADD_FAILURE() << "no error";
    } catch (const Brovik::Common::ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), row.param);
      // Searching backwards from position 0 can only match at the very start, so this is a prefix
      // test: text after the expected message is allowed.
      EXPECT_EQ(std::string(e.what()).rfind(row.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace Transitions
