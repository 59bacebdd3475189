// Legacy clip animation and the curves clips are made of.

#include "engine/scene/legacy_animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/animation_curve.h"
#include "engine/scene/test_kit.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

// Inside the keys the tangents shape the curve; outside them the end values hold unless wrap modes
// are set.
TEST(AnimationCurve, EvaluatesKeysWithTheirTangentsAndHoldsTheEnds) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 10);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // With flat tangents at both ends the cubic gives 3 × 0.01 - 2 × 0.001 = 0.028 at 0.1, well
  // under the straight line.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "flat start";
  AnimationCurve looping = AnimationCurve::Linear(0, 0, 1, 1);
  looping.SetWrapModes(WrapMode::Loop, WrapMode::PingPong);
  // Before the first key the curve loops, so -0.25 reads 0.75. After the last it runs back, so
  // 1.25 reads 0.75 as well.
  EXPECT_NEAR(looping.Evaluate(-0.25f), 0.75f, 1e-5);
  EXPECT_NEAR(looping.Evaluate(1.25f), 0.75f, 1e-5);
  // An infinite tangent turns the segment into a step: the first key's value holds until the
  // second key is reached.
  AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

// A chest with a lid and two clips. An empty path drives the object itself and "Lid" the child of
// that name. "Open" is added first, which makes it the default clip that Play() without a name
// starts.
struct Animated {
  TestBed bed;
  GameObject* object = nullptr;
  GameObject* child = nullptr;
  Animation* animation = nullptr;

  Animated() {
    auto open = std::make_shared<AnimationClip>("Open", 1.0f);
    open->AddCurve("", ClipProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 100));
    open->AddCurve("Lid", ClipProperty::LocalRotationZ, AnimationCurve::Linear(0, 0, 1, 90));
    auto pulse = std::make_shared<AnimationClip>("Pulse", 0.5f, WrapMode::Loop);
    pulse->AddCurve("", ClipProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 0.5f, 2));
    bed.Load([&](SceneBuilder& b) {
      object = &b.Object("Chest");
      child = &b.Object("Lid", object);
      animation = &object->AddComponent<Animation>();
      animation->AddClip(open);
      animation->AddClip(pulse);
    });
  }
};

TEST(Animation, PlaysAClipToItsEndThenStopsAndRewinds) {
  Animated a;
  ASSERT_TRUE(a.animation->Play());
  EXPECT_TRUE(a.animation->IsPlaying("Open"));
  a.bed.Advance(0.5);
  EXPECT_NEAR(a.object->GetTransform().LocalPosition().x, 50, 0.5);
  EXPECT_NEAR(a.child->GetTransform().LocalEulerAngles().z, 45, 0.5);
  // Brings the time to 1.5, past the length of 1. The pose is clamped to the end and written
  // before the state stops, so x is 100 while the time is back at 0.
  a.bed.Advance(1.0);
  EXPECT_FALSE(a.animation->IsPlaying());
  EXPECT_FLOAT_EQ(a.object->GetTransform().LocalPosition().x, 100) << "the last pose stays";
  EXPECT_FLOAT_EQ(a.animation->State("Open")->Time(), 0);
}

TEST(Animation, PlayingAnotherClipStopsTheFirst) {
  Animated a;
  a.animation->Play("Open");
  a.bed.Advance(0.25);
  a.animation->Play("Pulse");
  EXPECT_FALSE(a.animation->IsPlaying("Open"));
  a.bed.Advance(0.75);
  EXPECT_TRUE(a.animation->IsPlaying("Pulse")) << "a looping clip goes on";
  // 0.75 s into a 0.5 s loop is 0.25 s, halfway from scale 1 to 2.
  EXPECT_NEAR(a.object->GetTransform().LocalScale().x, 1.5f, 0.05f);
  core::ScopedLogCapture capture;
  EXPECT_FALSE(a.animation->Play("Missing"));
}

TEST(Animation, SamplingAtATimeThenRestoringLeavesPlaybackAsItWas) {
  // What the game's Sample helper does: remember, set, sample, put back.
  Animated a;
  a.animation->Play("Open");
  a.bed.Advance(0.7);
  AnimationState& state = *a.animation->State("Open");
  const float time = state.Time();
  const float weight = state.Weight();
  const bool enabled = state.Enabled();
  state.SetTime(0.2f);
  state.SetEnabled(true);
  state.SetWeight(1);
  a.animation->Sample();
  EXPECT_NEAR(a.object->GetTransform().LocalPosition().x, 20, 0.01);
  // All three values go back before the next frame; otherwise playback would continue from 0.2 s.
  state.SetEnabled(enabled);
  state.SetWeight(weight);
  state.SetTime(time);
  EXPECT_TRUE(a.animation->IsPlaying("Open"));
  EXPECT_NEAR(state.Time(), 0.7f, 1e-4);
  a.bed.Advance(0.1);
  // 0.7 + 0.1 = 0.8 s on a curve that reaches 100 at 1 s.
  EXPECT_NEAR(a.object->GetTransform().LocalPosition().x, 80, 0.5) << "it plays on from 0.7 s";
}

TEST(Animation, HalfAWeightMovesHalfWayFromTheCurrentValue) {
  Animated a;
  a.object->GetTransform().SetLocalPosition({10, 0, 0});
  AnimationState& state = *a.animation->State("Open");
  // Enabled by hand rather than through Play(), which would set the weight to 1.
  state.SetEnabled(true);
  state.SetWeight(0.5f);
  state.SetTime(1);
  a.animation->Sample();
  // From 10 towards the clip's 100 at weight 0.5: 10 + 0.5 × 90 = 55.
  EXPECT_FLOAT_EQ(a.object->GetTransform().LocalPosition().x, 55);
}

TEST(Animation, StopAndRewindPutTimesBackToZero) {
  Animated a;
  a.animation->Play("Pulse");
  a.bed.Advance(0.3);
  a.animation->Rewind();
  EXPECT_FLOAT_EQ(a.animation->State("Pulse")->Time(), 0);
  // Rewinding touches only the times, so the clip stays enabled and goes on from the start.
  EXPECT_TRUE(a.animation->IsPlaying());
  a.bed.Advance(0.3);
  a.animation->Stop();
  EXPECT_FALSE(a.animation->IsPlaying());
  EXPECT_FLOAT_EQ(a.animation->State("Pulse")->Time(), 0);
}

}  // namespace
}  // namespace engine::scene
