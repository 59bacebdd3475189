// The loading bar over the real start-up chain and its stand-ins.

#include <gtest/gtest.h>

#include "shared/startup/startup_test_kit.h"
#include "engine/scene/director.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "foundations/streams/subject_stream.h"
#include "game/ingame/loading_menu_controller.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace {

using Startup::StartupStandInMode;

// A bed that puts a LoadingMenuController, with a timeline and a text built for it, next to the
// start-up chain of StartupBed. The chain does not move until a test calls LoadingDone on the menu
// states, so a test can silence a step or read the controller first.
struct LoadingBed {
  explicit LoadingBed(double duration, std::function<void(Startup::testkit::StartupBed&)> modes = {})
      : s([](engine::di::Container& c, engine::testing::TestBed& bed) {
            c.Bind<engine::core::Clocks>().FromInstance(
                bed.SharedClocks());
            c.Install<LoadingMenuInstaller>();
          },
          true,
          [this, duration](engine::scene::SceneBuilder& b) {
            auto& canvas = b.AddCanvas("LoadingMenu");
            auto& bar = b.Ui("ProgressBar", canvas.GetGameObject());
            timeline = &bar.AddComponent<engine::scene::PlayableDirector>();
            auto asset = std::make_shared<engine::scene::TimelineAsset>("LoadingBar");
            asset->SetFixedDuration(duration);
            timeline->SetPlayableAsset(asset);
            text = &b.Ui("Text", bar).AddComponent<engine::scene::Text>();
            b.Bind("LoadingMenu/ProgressBarTimeline", *timeline);
            b.Bind("LoadingMenu/ProgressBar/Text", *text);
          }) {
    controller = s.container->Resolve<LoadingMenuController>();
    // Subscribed before the chain is started, so completions counts each signal from the first one
    // on. A test that expects 1 after further frames thereby also checks that the signal is not
    // sent twice.
    completed = s.container->Resolve<Loading::ILoadingCompletedStream>()->Subscribe(
        [this](engine::rx::Unit) { ++completions; });
    if (modes) modes(s);
  }
  template <class T>
  void Silence() {
    s.container->Resolve<T>()->SetMode(StartupStandInMode::Never);
  }

  // Both pointers must stay declared above s. Building s runs the scene callback that sets them,
  // and members are initialised in order of declaration, so below s their nullptr initialisers
  // would run afterwards and wipe the values. The scene owns the components; these only point at
  // them.
  engine::scene::PlayableDirector* timeline = nullptr;
  engine::scene::Text* text = nullptr;
  Startup::testkit::StartupBed s;
  std::shared_ptr<LoadingMenuController> controller;
  engine::rx::Disposable completed;
  int completions = 0;
};

TEST(LoadingMenuController, ThreeCountedAnswersMoveTheBarToThreeNineteenthsAtGameSpeed) {
  LoadingBed l(2.0);
  // Steps 1 to 3 are counted; step 4 (the game's own tags) is not, and stays silent.
  l.Silence<Startup::LettoraCustomUserPropertyStandIn>();
  l.s.menuStates->LoadingDone();
  // The chain stands at step 4 once steps 1 to 3 have answered, and the silenced step 4 keeps it
  // there, so the count cannot grow while the bar catches up.
  ASSERT_TRUE(l.s.bed.RunUntil([&] { return l.s.chain->CurrentStep() == 4; }, 100));
  EXPECT_EQ(l.controller->Count(), 3);
  EXPECT_NEAR(l.controller->TargetTime(), 2.0 * 3 / 19, 1e-6);
  // The target is 2.0 x 3 / 19 = 0.316 s, about 19 frames at 1/60 s, so 30 frames are enough to
  // reach it. The exact comparison below works because the last step is clamped to the target
  // itself. The text is 0.316 / 2.0 = 15.8%, shown rounded as 16%.
  l.s.bed.RunFrames(30);
  EXPECT_DOUBLE_EQ(l.timeline->Time(), l.controller->TargetTime()) << "reached and never past";
  EXPECT_EQ(l.text->GetText(), "16%");
  EXPECT_EQ(l.completions, 0);
}

TEST(LoadingMenuController, TheBarMovesNoFasterThanGameTime) {
  LoadingBed l(2.0);
  l.Silence<Startup::LettoraCustomUserPropertyStandIn>();
  l.s.menuStates->LoadingDone();
  ASSERT_TRUE(l.s.bed.RunUntil([&] { return l.controller->Count() == 3; }, 100));
  const double before = l.timeline->Time();
  l.s.bed.RunFrames(3);
  // Three frames of 1/60 s allow 0.05 s of timeline at most, while the target lies at 0.316 s, so
  // a bar that jumped to its target would break the limit. The 1e-9 only absorbs rounding in the
  // sums.
  EXPECT_LE(l.timeline->Time() - before, 3.0 / 60 + 1e-9);
}

TEST(LoadingMenuController, CompletesWithAFullBarAndAReplayedSignal) {
  LoadingBed l(2.0);
  l.s.menuStates->LoadingDone();
  ASSERT_TRUE(l.s.bed.RunUntil([&] { return l.completions == 1; }, 300));
  // Fifteen answers bring the target no further than 2.0 x 15 / 19 = 1.58 s, or 79%. The full bar
  // and the "100%" checked next can therefore come only from the completion, not from the
  // counting.
  EXPECT_EQ(l.controller->Count(), 15) << "15 counted answers over 23 steps";
  EXPECT_DOUBLE_EQ(l.timeline->Time(), 2.0);
  EXPECT_EQ(l.text->GetText(), "100%");
  int late = 0;
  auto lateSubscription = l.controller->Subscribe([&](engine::rx::Unit) { ++late; });
  EXPECT_EQ(late, 1);
  // A loop left running would take the smaller of its target and the current time, and so pull the
  // bar back from 2.0 to 1.58 and rewrite the text. Five frames give it the chance to show.
  l.s.bed.RunFrames(5);
  EXPECT_EQ(l.completions, 1);
  EXPECT_EQ(l.text->GetText(), "100%") << "no loop runs after the end";
}

// With a duration of 0 the percentage has no usable ratio, since time over duration would be 0 /
// 0. Holding the chain at its last step, 23, lets the text be read after the counted answers have
// moved a target that is still 0.
TEST(LoadingMenuController, ATimelineOfNoDurationShowsZeroUntilTheEnd) {
  LoadingBed l(0.0);
  l.Silence<Startup::CollectionsLoadingStandIn>();
  l.s.menuStates->LoadingDone();
  ASSERT_TRUE(l.s.bed.RunUntil([&] { return l.s.chain->CurrentStep() == 23; }, 300));
  l.s.bed.RunFrames(2);
  EXPECT_EQ(l.text->GetText(), "0%");
  l.s.container->Resolve<Startup::CollectionsLoadingStandIn>()->SetMode(StartupStandInMode::Eager);
  ASSERT_TRUE(l.s.bed.RunUntil([&] { return l.completions == 1; }, 10));
  EXPECT_EQ(l.text->GetText(), "100%");
}

/// The controller over streams the test sends on, without the chain: the end
/// can come before any counted answer, twice, or be followed by more answers.
template <class T>
struct Source final : Common::SubjectStream<T> {};
// Unpacks the list of counted signals into one subject for each type, in the list's order, so the
// test follows the list when it changes. Counted turns the tuple of Source pointers into the tuple
// of IObservable pointers that the constructor takes; both share the same subjects, so what a test
// sends on subjects reaches the controller.
template <class L>
struct Streams;
template <class... T>
struct Streams<Startup::TypeList<T...>> {
  std::tuple<std::shared_ptr<Source<T>>...> subjects{std::make_shared<Source<T>>()...};
  LoadingMenuController::Counted Counted() const {
    return std::apply([](const auto&... s) { return LoadingMenuController::Counted(s...); }, subjects);
  }
};

TEST(LoadingMenuController, TheFirstEndAloneCountsAndLaterAnswersOrEndsChangeNothing) {
  engine::testing::TestBed bed;
  engine::scene::PlayableDirector* timeline = nullptr;
  engine::scene::Text* text = nullptr;
  bed.Load([&](engine::scene::SceneBuilder& b) {
             auto& bar = b.Ui("ProgressBar", b.AddCanvas("LoadingMenu").GetGameObject());
             timeline = &bar.AddComponent<engine::scene::PlayableDirector>();
             auto asset = std::make_shared<engine::scene::TimelineAsset>("LoadingBar");
             asset->SetFixedDuration(2.0);
             timeline->SetPlayableAsset(asset);
             text = &b.Ui("Text", bar).AddComponent<engine::scene::Text>();
           },
           [](engine::di::Container&) {});
  Streams<LoadingCountedSignals> counted;
  auto end = std::make_shared<Source<Startup::PluginInitializationComplete>>();
  // The aliasing constructor over an empty shared_ptr gives a pointer that is not null but owns
  // nothing. The scene keeps ownership of both components, so the controller must not be used
  // after the bed is gone; bed is declared first and is destroyed last.
  LoadingMenuController controller(
      std::shared_ptr<engine::scene::PlayableDirector>(std::shared_ptr<void>(), timeline),
      std::shared_ptr<engine::scene::Text>(std::shared_ptr<void>(), text), counted.Counted(), end,
      bed.SharedRx(),
      bed.SharedClocks());
  controller.Initialize();
  int completions = 0;
  auto completed = controller.Subscribe([&](engine::rx::Unit) { ++completions; });

  end->OnNext({});
  EXPECT_DOUBLE_EQ(timeline->Time(), 2.0) << "from nothing straight to full";
  EXPECT_EQ(text->GetText(), "100%");
  EXPECT_EQ(completions, 1);

  // If this answer were counted, the count would be 1 and the target 2.0 x 1 / 19 = 0.105 s, and a
  // new loop would drag the full bar down to it within the five frames.
  std::get<0>(counted.subjects)->OnNext({});
  end->OnNext({});
  bed.RunFrames(5);
  EXPECT_EQ(controller.Count(), 0) << "an answer after the end is not counted";
  EXPECT_DOUBLE_EQ(timeline->Time(), 2.0);
  EXPECT_EQ(text->GetText(), "100%");
  EXPECT_EQ(completions, 1) << "a second end does nothing";
  controller.Dispose();
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::InGame
