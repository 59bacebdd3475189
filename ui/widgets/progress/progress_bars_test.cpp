/*
 * Runs the three bar components in a small scene with simulated time and reads the results from
 * the local scales of their fills. Each test builds its own BarBed, starts a step, advances the
 * clock by parts of its duration and checks values between and at the ends. Values during a tween
 * are compared with a tolerance or a bound, settled ones as floats.
 */
#include "ui/widgets/progress/progress_bars.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"

namespace Common::Component {
namespace {

using engine::core::TimeSpan;

using engine::testing::Borrow;

/// One bar of each kind on a canvas, injected with the bed's tweens.
struct BarBed {
  // Owns the scene that the raw pointers below point into, so they are valid just as long as the
  // bed lives.
  engine::testing::TestBed bed;
  ProgressBarScript* bar = nullptr;
  DoubleColorProgressBarScript* twoColors = nullptr;
  Runtime::ScaleProgressAnimationScript* scaled = nullptr;
  engine::scene::RectTransform *fill = nullptr, *first = nullptr, *second = nullptr;
  engine::scene::Transform* scaledRoot = nullptr;

  BarBed() {
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Bars");
          auto& one = b.Ui("Bar", canvas.GetGameObject());
          fill = b.Ui("Fill", one).GetRectTransform();
          bar = &one.AddComponent<ProgressBarScript>();
          bar->fillRoot = fill;
          auto& two = b.Ui("TwoColors", canvas.GetGameObject());
          // Second is created before First, as the first-colour fill has to be drawn over it.
          second = b.Ui("Second", two).GetRectTransform();
          first = b.Ui("First", two).GetRectTransform();
          twoColors = &two.AddComponent<DoubleColorProgressBarScript>();
          twoColors->firstColorFillRoot = first;
          twoColors->secondColorFillRoot = second;
          auto& scaledObject = b.Object("Scaled");
          scaledRoot = &scaledObject.GetTransform();
          scaled = &scaledObject.AddComponent<Runtime::ScaleProgressAnimationScript>();
          scaled->root = scaledRoot;
        },
        [this](engine::di::Container& c) { c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens())); });
    // One frame passes before a test touches the bars.
    bed.RunFrames(1);
  }
};

// Out-of-range input is checked on both sides: -0.5 is stored as 0 and 1.7 as 1, and the fills
// follow the stored value, not the input.
TEST(ProgressBarScript, InstantSettingsClampAndScaleTheFills) {
  struct Case {
    float value;
    float stored;
  } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.7f, 1.0f}};
  BarBed b;
  for (const Case& c : cases) {
    b.bar->SetProgress(c.value);
    EXPECT_FLOAT_EQ(b.bar->Progress(), c.stored) << c.value;
    EXPECT_FLOAT_EQ(b.fill->LocalScale().x, c.stored) << c.value;
    EXPECT_FLOAT_EQ(b.fill->LocalScale().y, 1.0f);
    b.twoColors->SetProgress(c.value);
    EXPECT_FLOAT_EQ(b.twoColors->Progress(), c.stored) << c.value;
    EXPECT_FLOAT_EQ(b.first->LocalScale().x, c.stored) << c.value;
    EXPECT_FLOAT_EQ(b.second->LocalScale().x, c.stored) << c.value;
  }
}

TEST(ProgressBarScript, PlayProgressCompletesTheRunningTweenWithoutItsCallbackThenStartsAfresh) {
  BarBed b;
  bool firstCompleted = false;
  b.bar->SetProgress(0);
  // No Play call is needed here: the tween advances with the clock, and halfway to 0.9 it stands
  // at 0.45.
  b.bar->TweenProgress(0.9f, TimeSpan::FromSeconds(1)).OnComplete([&] { firstCompleted = true; });
  b.bed.Advance(0.5);
  EXPECT_NEAR(b.fill->LocalScale().x, 0.45f, 0.02f);  // linear

  b.bar->PlayProgress(0.2f, 0.6f, TimeSpan::FromSeconds(1));
  // Checked right after the call, before time moves, so a callback fired by completing the old
  // tween would show here. The fill must already read 0.2 and not the old end of 0.9.
  EXPECT_FALSE(firstCompleted);
  EXPECT_FLOAT_EQ(b.fill->LocalScale().x, 0.2f);
  EXPECT_FLOAT_EQ(b.bar->Progress(), 0.2f);
  b.bed.Advance(0.5);
  // Halfway from 0.2 to 0.6 is 0.4; a leftover first tween would pull the fill away from it.
  EXPECT_NEAR(b.fill->LocalScale().x, 0.4f, 0.02f);
  b.bed.Advance(0.5);
  EXPECT_FLOAT_EQ(b.fill->LocalScale().x, 0.6f);
  EXPECT_FLOAT_EQ(b.bar->Progress(), 0.6f);
  EXPECT_FALSE(firstCompleted);
}

TEST(ProgressBarScript, TaskProgressGoesPastTheClampDuringTheTweenAndSnapsBackAtTheEnd) {
  BarBed b;
  auto task = b.bar->TaskProgress(0.5f, 1.7f, TimeSpan::FromSeconds(1));
  EXPECT_FLOAT_EQ(b.bar->Progress(), 0.5f);
  // After 0.9 of the second the linear tween is near 0.5 + 1.2 x 0.9 = 1.58, well past full.
  b.bed.Advance(0.9);
  EXPECT_GT(b.fill->LocalScale().x, 1.0f);
  EXPECT_FALSE(task.IsCompleted());
  b.bed.Advance(0.1);
  ASSERT_TRUE(task.IsCompleted());
  // The clamp of SetProgress has brought both the stored value and the fill back from 1.7 to 1.
  EXPECT_FLOAT_EQ(b.bar->Progress(), 1.0f);
  EXPECT_FLOAT_EQ(b.fill->LocalScale().x, 1.0f);
}

TEST(DoubleColorProgressBarScript, SequenceAppliesItsStartOnlyWhenReachedAndGrowsTheSecondFill) {
  BarBed b;
  b.twoColors->SetProgress(0.1f);
  int completions = 0;
  auto subscription = b.twoColors->OnProgressAnimationComplete().Subscribe([&](engine::rx::Unit) { ++completions; });
  auto outer = b.bed.Tweens().CreateSequence();
  // The delay separates building the step from reaching it, so the old 0.1 must survive both the
  // construction and the first 0.4 seconds.
  outer.AppendInterval(0.5);
  outer.Append(b.twoColors->GetProgressSequence(0.2f, 0.6f, 1));
  EXPECT_FLOAT_EQ(b.twoColors->Progress(), 0.1f);
  EXPECT_FLOAT_EQ(b.first->LocalScale().x, 0.1f);
  b.bed.Advance(0.4);
  EXPECT_FLOAT_EQ(b.twoColors->Progress(), 0.1f);
  EXPECT_FLOAT_EQ(b.second->LocalScale().x, 0.1f);
  // The clock is now at 0.6, a tenth of a second into the step. A quadratic ease-in has covered
  // about 1% of the way by then, where a linear one would have covered 10%.
  b.bed.Advance(0.2);
  EXPECT_FLOAT_EQ(b.twoColors->Progress(), 0.6f);  // the step's end from its start
  EXPECT_FLOAT_EQ(b.first->LocalScale().x, 0.2f);
  EXPECT_LT(b.second->LocalScale().x, 0.4f);  // ease-in: slow at first
  // Total time is 1.6, past the step's end at 1.5. The first fill still marks the start, and the
  // subject has fired exactly once.
  b.bed.Advance(1.0);
  EXPECT_FLOAT_EQ(b.first->LocalScale().x, 0.2f);
  EXPECT_FLOAT_EQ(b.second->LocalScale().x, 0.6f);
  EXPECT_EQ(completions, 1);
}

TEST(DoubleColorProgressBarScript, ProgressTaskSetsItsStartAtOnceAndSignalsBeforeItCompletes) {
  BarBed b;
  bool signalledBeforeEnd = false;
  // Declared ahead of the subscription because the callback reads it; the real task is assigned
  // before the tween can complete.
  engine::tasks::Task<> task;
  auto subscription = b.twoColors->OnProgressAnimationComplete().Subscribe(
      [&](engine::rx::Unit) { signalledBeforeEnd = !task.IsCompleted(); });
  task = b.twoColors->ProgressTask(0.7f, 0.3f, 0.5f);  // a step down shrinks the second fill under the first
  EXPECT_FLOAT_EQ(b.twoColors->Progress(), 0.3f);
  EXPECT_FLOAT_EQ(b.first->LocalScale().x, 0.7f);
  EXPECT_FLOAT_EQ(b.second->LocalScale().x, 0.7f);
  b.bed.Advance(0.5);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(signalledBeforeEnd);
  EXPECT_FLOAT_EQ(b.first->LocalScale().x, 0.7f);
  EXPECT_FLOAT_EQ(b.second->LocalScale().x, 0.3f);
}

TEST(ScaleProgressAnimationScript, ScalesOnlyItsAxisAndANewStepCompletesTheOldOne) {
  BarBed b;
  // Three different scales make a write to a wrong axis visible.
  b.scaledRoot->SetLocalScale({2, 3, 4});
  b.scaled->vertical = true;
  b.scaled->Init(0.5f);
  EXPECT_EQ(b.scaledRoot->LocalScale(), (engine::core::Vector3{2, 0.5f, 4}));
  b.scaled->PlayScale(0, 1, TimeSpan::FromSeconds(1));
  b.bed.Advance(0.5);
  // Starts while the first step is halfway. Y must read 0.25 at once, not the 1 that completing
  // the old tween leaves.
  auto task = b.scaled->TaskPlayScale(0.25f, 0.75f, TimeSpan::FromSeconds(1));
  EXPECT_FLOAT_EQ(b.scaledRoot->LocalScale().y, 0.25f);
  b.bed.Advance(1.0);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FLOAT_EQ(b.scaledRoot->LocalScale().y, 0.75f);
  EXPECT_FLOAT_EQ(b.scaledRoot->LocalScale().x, 2.0f);
}

}  // namespace
}  // namespace Common::Component
