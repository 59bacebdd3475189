// The language tutorial on the real tip box: its flags, its two ways out, and
// a cancellation at each of its waits leaving nothing half shown.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/subject_stream.h"
#include "game/foreground/foreground_test_kit.h"
#include "meta/languages/game_language_tutorial.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Localization {
namespace {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using P = ShouldShowGameLanguageSplashTutorialProperty;

// A stream the test can push into; the container hands it to the controller under its read-only
// contract.
class DeviceLanguage final : public Common::SubjectStream<::Localization::DeviceLanguageNotAvailableSignal> {};
// The menu state is whatever the test writes into it. TransitionToMenu does nothing, so no request
// from other code can change the flags behind the test's back.
struct MenuStates final : Transitions::ICurrentMenuStateController {
  const engine::rx::IReadOnlyReactiveProperty<Transitions::MenuState>& CurrentMenuState() const override {
    return state;
  }
  void TransitionToMenu(Transitions::MenuType) override {}
  engine::rx::ReactiveProperty<Transitions::MenuState> state;
};
class TestButton final : public Common::Component::Runtime::ButtonWrapper {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
};

/// What the player sees at one moment.
struct Look {
  // State and visibility are taken in the same moment, so a test can tell whether they agree, even
  // from inside a catch block.
  DisplayState state;
  bool boxShown, windowShown;
};

/// The home screen's options button on the kit's menu canvas, under the real tip box.
struct TutorialBed {
  // Both lambdas run while fg is being constructed: the first places the options button in the
  // scene, the second binds the fakes and the controller. The body can therefore resolve the
  // controller straight away.
  TutorialBed()
      : fg(0.05,
           [this](engine::scene::SceneBuilder& b) {
             auto& button = b.AddButton(*fg.target->GetGameObject().Parent(), "SplashMenu/BurgerMenuButton",
                                        engine::scene::UiRect::At({-300, 500}, {100, 100}));
             auto& served = button.GetGameObject().AddComponent<TestButton>();
             served.Button = &button;
             b.Bind("SplashMenu/BurgerMenuButton", served);
             b.Bind("SplashMenu/Camera", *fg.menuCamera);
             options = &button;
           },
           [this](engine::di::Container& c) {
             c.Bind<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>>().FromInstance(device);
             c.Bind<Transitions::ICurrentMenuStateController>().FromInstance(menus);
             c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
             Common::BindingExtensions::BindController<GameLanguageTutorialController>(c);
           }) {
    controller = fg.container->Resolve<GameLanguageTutorialController>();
    gotIt = fg.gotIt;
  }
  // Calls the button's click handler directly, with no pointer position, so a press can be sent to
  // either button whatever is drawn above it.
  static void Click(engine::scene::Button* button) {
    engine::scene::PointerEventData data;
    button->OnPointerClick(data);
  }
  Look Now() const { return {controller->State(), fg.BoxShown(), fg.HighlightShown()}; }
  // Spanish is not one of the game's languages, but the controller ignores the signal's content:
  // its arrival alone makes the tutorial due.
  void MakeDue() { device->OnNext({"es_ES", true}); }

  std::shared_ptr<DeviceLanguage> device = std::make_shared<DeviceLanguage>();
  std::shared_ptr<MenuStates> menus = std::make_shared<MenuStates>();
  std::shared_ptr<::Localization::LocalizationManager> localization =
      std::make_shared<::Localization::LocalizationManager>(
          std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
          std::make_shared<::Localization::test_kit::GameLanguages>(),
          std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  // Must stay declared before fg, as must the three fakes above. Members are initialised in
  // declaration order, and fg's construction already reads the fakes and sets this pointer; placed
  // after fg, the nullptr here would wipe out the button just stored.
  engine::scene::Button* options = nullptr;
  Foreground::testkit::ForegroundBed fg;
  // Filled in the constructor's body, once fg is complete, so the place after fg does no harm to
  // this one and the next.
  engine::scene::Button* gotIt = nullptr;
  std::shared_ptr<GameLanguageTutorialController> controller;
};

TEST(GameLanguageTutorialController, DueAfterAnUnavailableLanguageBadgeClearedByOptionsAndShownOncePerRun) {
  TutorialBed t;
  // The order inside P is HasBeenPlayed, ShouldPlayAtLaunch, OptionsPicto, as the controller's own
  // writes and checks show.
  EXPECT_EQ(t.controller->ShouldShowTutorial().Value(), (P{false, false, false}));
  auto notDue = t.controller->ShowTutorialIfNeededTask({});
  ASSERT_TRUE(notDue.IsCompletedSuccessfully());
  EXPECT_FALSE(notDue.Result());
  EXPECT_TRUE(t.fg.NothingShown()) << "nothing shown when not due";

  t.MakeDue();
  EXPECT_EQ(t.controller->ShouldShowTutorial().Value(), (P{false, true, true}));
  // Clearing the badge touches the third flag only, so the tutorial stays due and the call below
  // still starts it.
  t.menus->state.SetValue({Transitions::MenuType::SplashMenu, Transitions::MenuType::OptionMenu,
                           Transitions::TransitionState::Done});
  EXPECT_EQ(t.controller->ShouldShowTutorial().Value(), (P{false, true, false})) << "the options menu clears the badge";

  // The coroutine runs up to its first wait inside this call, so the flags can be checked without
  // running a frame.
  auto first = t.controller->ShowTutorialIfNeededTask({});
  EXPECT_EQ(t.controller->ShouldShowTutorial().Value(), (P{true, true, true})) << "the badge comes back";
  auto second = t.controller->ShowTutorialIfNeededTask({});
  ASSERT_TRUE(second.IsCompletedSuccessfully()) << "a second call ends at once";
  EXPECT_FALSE(second.Result());
  // No timeline has run and nothing was pressed, so the first call is still waiting while the
  // second has already answered.
  EXPECT_FALSE(first.IsCompleted());
}

// One way to end the tip: which button is pressed first, and the result the caller must then get.
struct WayOut {
  const char* name;
  bool options;
  bool result;
};

class TutorialWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(TutorialWayOut, OpensAroundTheOptionsButtonWaitsForTheFirstPressAndEndsDown) {
  TutorialBed t;
  t.MakeDue();
  auto task = t.controller->ShowTutorialIfNeededTask({});
  // Read before any frame has run: the box is already there, but the wait for the options button
  // has not begun.
  EXPECT_EQ(t.Now().state, DisplayState::PendingOpening);
  EXPECT_TRUE(t.Now().boxShown);

  // Plays the opening to its end, after which the service starts UntilOptionsPressed and the state
  // becomes Opened.
  t.fg.RunTimeline();
  const Look opened = t.Now();
  EXPECT_EQ(opened.state, DisplayState::Opened);
  EXPECT_TRUE(opened.windowShown) << "the window around the options button";
  EXPECT_TRUE(t.fg.GotItShown());
  EXPECT_EQ(t.fg.box->Text->GetText(),
            "Tap the <sprite name=\"icon-options\" color=\"#000000FF\"> (top left corner)\n"
            "to change the language of the game")
      << "the fallback while the table has no such key";

  TutorialBed::Click(GetParam().options ? t.options : t.gotIt);
  t.fg.bed.RunFrames(2);
  // Both ways reach this state by different paths: a press on options returns normally from the
  // wait, while got it cancels the wait and goes through its catch block.
  EXPECT_EQ(t.Now().state, DisplayState::PendingClosing);
  // Pressed while the box is closing. In the GotIt row this is the options button, which must not
  // turn the false result into true.
  TutorialBed::Click(GetParam().options ? t.gotIt : t.options);  // the loser no longer counts
  t.fg.RunTimeline();
  t.fg.bed.RunFrames(2);
  // An assertion rather than an expectation, since the result below can be read only from a
  // finished task.
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), GetParam().result);
  EXPECT_EQ(t.Now().state, DisplayState::Closed);
  EXPECT_TRUE(t.fg.NothingShown());
}

INSTANTIATE_TEST_SUITE_P(Buttons, TutorialWayOut,
                         ::testing::Values(WayOut{"GotIt", false, false}, WayOut{"Options", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The caller's view: what it finds at the moment the cancellation reaches it.
Task<> Caller(GameLanguageTutorialController* controller, CancellationToken token, const TutorialBed* t,
              std::vector<Look>* seen) {
  try {
    co_await controller->ShowTutorialIfNeededTask(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    // Sampled before the rethrow, in the first code of the caller to run after the cancellation. A
    // box taken down one frame later would show up here as still visible.
    seen->push_back(t->Now());
    // Passed on so that the caller's own task ends cancelled, which the test checks.
    throw;
  }
}

// One wait to cancel in: reach drives the bed there, and stateBefore proves that it arrived, so a
// change in timing cannot make a row test the wrong moment.
struct CancelAt {
  const char* name;
  std::function<void(TutorialBed&)> reach;
  DisplayState stateBefore;
};

class TutorialCancelled : public ::testing::TestWithParam<CancelAt> {};

TEST_P(TutorialCancelled, TakesTheBoxDownAndClosesBeforeTheCallerHearsIt) {
  TutorialBed t;
  t.MakeDue();
  CancellationTokenSource source;
  std::vector<Look> seen;
  // The task holds plain pointers to the controller, the bed and the list. All of them are
  // declared before it or owned by the bed, so they are destroyed after it.
  auto task = Caller(t.controller.get(), source.Token(), &t, &seen);
  GetParam().reach(t);
  ASSERT_EQ(t.Now().state, GetParam().stateBefore);
  source.Cancel();
  // No frame runs between Cancel and this check: the whole chain has to unwind inside the Cancel
  // call.
  ASSERT_TRUE(task.IsCanceled());
  // Exactly one look: the cancellation reached the caller, and reached it once.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].state, DisplayState::Closed);
  EXPECT_FALSE(seen[0].boxShown || seen[0].windowShown);

  t.fg.bed.Advance(1.0);  // no timeline left running shows it again
  EXPECT_TRUE(t.fg.NothingShown());
  // A wait left alive on the options button would take this press and set PendingClosing, so a
  // state that remains Closed shows that the wait has ended.
  TutorialBed::Click(t.options);
  t.fg.bed.RunFrames(2);
  EXPECT_EQ(t.Now().state, DisplayState::Closed);
}

// Opening is cancelled before the options wait starts, so only ShowTutorialTask's catch block sets
// the state. WaitingForAPress passes through the catch blocks of both coroutines. Closing comes
// after got it has won, when UntilOptionsPressed has already ended and only the box is left to
// take down.
INSTANTIATE_TEST_SUITE_P(
    Waits, TutorialCancelled,
    ::testing::Values(CancelAt{"Opening", [](TutorialBed& t) { t.fg.bed.RunFrames(1); }, DisplayState::PendingOpening},
                      CancelAt{"WaitingForAPress", [](TutorialBed& t) { t.fg.RunTimeline(); }, DisplayState::Opened},
                      CancelAt{"Closing",
                               [](TutorialBed& t) {
                                 // The same steps as the got-it way out, stopped before the
                                 // closing timeline runs.
                                 t.fg.RunTimeline();
                                 TutorialBed::Click(t.gotIt);
                                 t.fg.bed.RunFrames(2);
                               },
                               DisplayState::PendingClosing}),
    [](const auto& info) { return std::string(info.param.name); });

// A scene change while the tutorial waits: the controller's end cancels it, so
// its waits do not outlive the scene.
TEST(GameLanguageTutorialController, EndsCancelledWhenTheControllerIsDisposedWhileItWaits) {
  TutorialBed t;
  t.MakeDue();
  // The caller's token is empty and can't cancel anything, so the cancellation below can come only
  // from the controller's own token in the linked source.
  auto task = t.controller->ShowTutorialIfNeededTask({});
  t.fg.RunTimeline();
  ASSERT_EQ(t.controller->State(), DisplayState::Opened);
  t.controller->Dispose();
  // Checked right after Dispose, with no frame between: the tutorial ends within that call.
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(t.controller->State(), DisplayState::Closed);
  EXPECT_TRUE(t.fg.NothingShown());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Localization
