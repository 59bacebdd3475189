// Animator: triggers and transitions, deferred state callbacks, exit times,
// transitions with a duration, forced states and controller swaps.

#include "engine/scene/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/crc32.h"
#include "engine/core/log.h"
#include "engine/scene/test_kit.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;
using Log = std::vector<std::string>;

/// Writes "<frame> <State>:<Callback>" for the states it is attached to.
class Recorder : public StateMachineBehaviour {
 public:
  // The log and the clocks are borrowed, so both must still be alive whenever a callback runs.
  Recorder(Log* log, std::string state, const core::Clocks* clocks) : log_(log), state_(std::move(state)), clocks_(clocks) {}
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { Write("Enter"); }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { Write("Exit"); }

 private:
  // The frame number is read when the callback runs, so an entry shows the frame in which the
  // animator acted, not the one in which a test asked for the change.
  void Write(const char* what) { log_->push_back(std::to_string(clocks_->FrameCount()) + " " + state_ + ":" + what); }
  Log* log_;
  std::string state_;
  const core::Clocks* clocks_;
};

/// The show/hide shape of the game's menus: Hidden -Show-> Show -(end)-> Shown -Hide-> Hide -(end)-> Hidden.
std::shared_ptr<AnimatorController> ShowHide(Log* log, const core::Clocks* clocks, float transitionDuration = 0) {
  auto controller = std::make_shared<AnimatorController>("ShowHide");
  controller->AddTrigger("Hide").AddTrigger("Show");
  AnimatorLayer& base = controller->AddLayer("BaseLayer");
  // Adds a state together with a recorder bearing its name, and returns the state by reference so
  // that its transitions can be chained on.
  auto state = [&](const char* name, float length) -> AnimatorState& {
    AnimatorState& s = base.AddState(name, length);
    s.AddBehaviour<Recorder>(log, std::string(name), clocks);
    return s;
  };
  // Only this transition takes the given duration. It names Show before that state is added, which
  // works because names are checked when the controller is given to an animator.
  state("Hidden", 1).AddTransition("Show").When("Show").Duration(transitionDuration);
  // The exit time counts in state lengths, not seconds: 1 means one full pass, here 0.5 s.
  state("Show", 0.5f).AddTransition("Shown").ExitTime(1);
  state("Shown", 1).AddTransition("Hide").When("Hide");
  state("Hide", 0.5f).AddTransition("Hidden").ExitTime(1);
  return controller;
}

// Members are destroyed in reverse order, so the log, declared before the bed, outlives the
// animators whose recorders write to it. The animator pointer is borrowed from the loaded scene.
struct AnimatorBed {
  Log log;
  TestBed bed;
  Animator* animator = nullptr;

  explicit AnimatorBed(float transitionDuration = 0) {
    bed.Load([&](SceneBuilder& b) {
      animator = &b.Object("Menu").AddComponent<Animator>();
      animator->SetRuntimeAnimatorController(ShowHide(&log, &bed.Clocks(), transitionDuration));
    });
  }
};

TEST(Animator, EntersItsDefaultStateInItsFirstUpdate) {
  AnimatorBed a;
  EXPECT_TRUE(a.log.empty()) << "nothing happens when the controller is set";
  a.bed.RunFrames(1);
  EXPECT_EQ(a.log, (Log{"1 Hidden:Enter"}));
  EXPECT_TRUE(a.animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
}

TEST(Animator, ATriggerActsInTheAnimatorsUpdateNeverInsideSetTrigger) {
  AnimatorBed a;
  a.bed.RunFrames(1);
  a.log.clear();
  a.animator->SetTrigger(core::Crc32Id("Show"));
  EXPECT_TRUE(a.log.empty()) << "no callback inside SetTrigger";
  EXPECT_TRUE(a.animator->GetBool(core::Crc32Id("Show"))) << "the trigger reads set until consumed";
  a.bed.RunFrames(1);
  EXPECT_EQ(a.log, (Log{"2 Hidden:Exit", "2 Show:Enter"}));
  EXPECT_FALSE(a.animator->GetBool(core::Crc32Id("Show"))) << "the transition consumed it";
  // Show lasts 0.5 s: its exit time is reached in frame 2 + 30 at 60 frames per second.
  a.log.clear();
  // Show was entered in frame 2 with its time at zero. Frames 3 to 31 bring it to 29/60, about
  // 0.483 s, which must not be enough; the thirtieth frame reaches 0.5 s.
  a.bed.RunFrames(29);
  EXPECT_TRUE(a.log.empty());
  a.bed.RunFrames(1);
  EXPECT_EQ(a.log, (Log{"32 Show:Exit", "32 Shown:Enter"}));
}

TEST(Animator, ATriggerStaysSetUntilATransitionUsesItOrItIsReset) {
  AnimatorBed a;
  a.bed.RunFrames(1);
  const int32_t hide = core::Crc32Id("Hide");
  a.animator->SetTrigger(hide);
  // Several updates pass so that a trigger which merely expired with time would be caught.
  a.bed.RunFrames(5);
  EXPECT_TRUE(a.animator->GetBool(hide)) << "Hidden has no transition that uses Hide";
  a.animator->ResetTrigger(hide);
  EXPECT_FALSE(a.animator->GetBool(hide));
}

TEST(Animator, ATransitionWithADurationEntersFirstAndExitsWhenItEnds) {
  // At 60 frames per second 0.25 s is 15 frames, so a transition begun in frame 2 ends in frame
  // 17. Until then Hidden has not heard its exit, although Show has already been entered.
  AnimatorBed a(0.25f);
  a.bed.RunFrames(1);
  a.log.clear();
  a.animator->SetTrigger("Show");
  a.bed.RunFrames(1);
  EXPECT_EQ(a.log, (Log{"2 Show:Enter"}));
  EXPECT_TRUE(a.animator->IsInTransition(0));
  a.bed.RunFrames(15);
  EXPECT_EQ(a.log, (Log{"2 Show:Enter", "17 Hidden:Exit"}));
  EXPECT_FALSE(a.animator->IsInTransition(0));
}

TEST(Animator, StandsStillAtTimeScaleZeroAndRacesAtOneHundred) {
  AnimatorBed a;
  a.bed.RunFrames(1);
  a.animator->SetTrigger("Show");
  // A transition that waits only for a trigger needs no elapsed time, so Show is entered in frame
  // 2 even at scale zero. Its exit time then stays out of reach through frame 11.
  a.bed.Clocks().SetTimeScale(0);
  a.bed.RunFrames(10);
  EXPECT_EQ(a.log.back(), "2 Show:Enter") << "triggers still act; time does not move";
  a.bed.Clocks().SetTimeScale(100);
  // A single frame at this scale covers more than the 0.5 s that Show needs, so Shown follows in
  // frame 12.
  a.bed.RunFrames(1);
  EXPECT_EQ(a.log.back(), "12 Shown:Enter") << "at most one transition per update";
}

TEST(Animator, PlayForcesAStateAtTheNextUpdate) {
  AnimatorBed a;
  a.bed.RunFrames(1);
  a.log.clear();
  // No transition links Hidden to Shown, so the result can only come from Play. The return value
  // says whether the state exists; the change itself waits for the update.
  ASSERT_TRUE(a.animator->Play("Shown"));
  EXPECT_TRUE(a.log.empty());
  a.bed.RunFrames(1);
  EXPECT_EQ(a.log, (Log{"2 Hidden:Exit", "2 Shown:Enter"}));
  // Capturing starts just before the bad name is used, so the one warning counted belongs to that
  // call.
  core::ScopedLogCapture capture;
  EXPECT_FALSE(a.animator->Play("Nowhere"));
  EXPECT_EQ(capture->Count(core::LogLevel::Warning), 1u);
}

TEST(Animator, SwappingTheControllerStartsOverAtTheNextUpdate) {
  AnimatorBed a;
  a.bed.RunFrames(1);
  a.animator->SetTrigger("Show");
  a.bed.RunFrames(1);
  a.log.clear();
  // The new controller writes to a log of its own, which keeps entries from old and new states
  // apart.
  Log other;
  a.animator->SetRuntimeAnimatorController(ShowHide(&other, &a.bed.Clocks()));
  EXPECT_TRUE(a.log.empty()) << "the old states hear no exit";
  a.bed.RunFrames(1);
  // The animator was in Show before the swap; the new controller begins at its default state
  // instead of carrying that position over.
  EXPECT_EQ(other, (Log{"3 Hidden:Enter"}));
}

TEST(Animator, DisablingForgetsTheStatesAndParameters) {
  AnimatorBed a;
  a.bed.RunFrames(1);
  a.animator->SetTrigger("Show");
  a.bed.RunFrames(1);
  // Hide is set and not yet consumed when the animator is disabled, so reading it as false shows
  // that disabling cleared it at once.
  a.animator->SetTrigger("Hide");
  a.animator->SetEnabled(false);
  EXPECT_FALSE(a.animator->GetBool("Hide"));
  // Clearing after the disable means the test makes no statement about callbacks during disabling.
  // It checks only that the restart enters Hidden rather than resuming Show.
  a.log.clear();
  a.animator->SetEnabled(true);
  a.bed.RunFrames(1);
  EXPECT_EQ(a.log, (Log{"3 Hidden:Enter"}));
}

TEST(Animator, EachAnimatorHasItsOwnBehaviourInstances) {
  class Counter : public StateMachineBehaviour {
   public:
    explicit Counter(int* total) : total_(total) {}
    // Adding the instance's own running count makes sharing visible: two instances give 1 + 1 = 2,
    // while one shared instance would give 1 + 2 = 3.
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { *total_ += ++mine_; }

   private:
    int* total_;
    int mine_ = 0;
  };
  int total = 0;
  auto controller = std::make_shared<AnimatorController>("Counter");
  controller->AddLayer("Base").AddState("Idle").AddBehaviour<Counter>(&total);
  TestBed bed;
  bed.Load([&](SceneBuilder& b) {
    b.Object("A").AddComponent<Animator>().SetRuntimeAnimatorController(controller);
    b.Object("B").AddComponent<Animator>().SetRuntimeAnimatorController(controller);
  });
  bed.RunFrames(1);
  EXPECT_EQ(total, 2) << "each instance counted its own first entry";
}

TEST(Animator, UnknownParametersAreLoggedAndIgnored) {
  AnimatorBed a;
  core::ScopedLogCapture capture;
  a.animator->SetTrigger("Jump");
  // Show exists but is a trigger, so setting it as an integer is a type mismatch. It warns just
  // like the unknown Jump, which makes two warnings.
  a.animator->SetInteger(core::Crc32Id("Show"), 3);
  EXPECT_EQ(capture->Count(core::LogLevel::Warning), 2u);
  EXPECT_FALSE(a.animator->HasParameter(core::Crc32Id("Jump")));
}

TEST(AnimatorController, ATransitionToAMissingStateIsRefused) {
  auto controller = std::make_shared<AnimatorController>("Broken");
  // State B is never added. Building the transition is still accepted; the throw comes when the
  // controller is set.
  controller->AddLayer("Base").AddState("A").AddTransition("B").ExitTime(1);
  Animator animator;
  EXPECT_THROW(animator.SetRuntimeAnimatorController(controller), std::invalid_argument);
}

TEST(Animator, ConditionsOnBoolsIntsAndFloats) {
  auto controller = std::make_shared<AnimatorController>("Conditions");
  controller->AddBool("Open").AddInt("Stars").AddFloat("Speed");
  AnimatorLayer& base = controller->AddLayer("Base");
  // Chained conditions must all hold at once. Speed is never set in this test, which therefore
  // relies on its starting value being below 0.5.
  base.AddState("Idle").AddTransition("Busy").When("Open").When("Stars", AnimatorConditionMode::Greater, 2).When(
      "Speed", AnimatorConditionMode::Less, 0.5f);
  base.AddState("Busy");
  TestBed bed;
  Animator* animator = nullptr;
  bed.Load([&](SceneBuilder& b) {
    animator = &b.Object("A").AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
  });
  bed.RunFrames(1);
  animator->SetBool("Open", true);
  // Greater is strict: with Open true and Stars at 2 the transition must not fire, and 3 is the
  // first value that lets it.
  animator->SetInteger(core::Crc32Id("Stars"), 2);
  bed.RunFrames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  animator->SetInteger(core::Crc32Id("Stars"), 3);
  bed.RunFrames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Busy"));
  EXPECT_TRUE(animator->GetBool("Open")) << "bools are not consumed";
}

}  // namespace
}  // namespace engine::scene
