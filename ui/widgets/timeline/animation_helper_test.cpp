/*
 * Steps a test bed's clock through the shakes and reads the icon's rotation and scale back at
 * chosen moments. One test follows the turns into the second loop and then kills the shake; the
 * other checks the delay and that the punch comes back with each loop.
 */
#include "ui/widgets/timeline/animation_helper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"

namespace Animation::Runtime::Scripts::Helpers {
namespace {

/// The Z angle in -180..180.
float Z(const engine::scene::Transform& t) {
  // fmod keeps the sign of its input, so both corrections are needed: 350 becomes -10 and -350
  // becomes 10.
  float z = std::fmod(t.LocalEulerAngles().z, 360.f);
  if (z > 180) z -= 360;
  if (z < -180) z += 360;
  return z;
}

struct ShakeBed {
  engine::testing::TestBed bed;
  engine::scene::Transform* icon = nullptr;
  ShakeBed() {
    bed.Load([this](engine::scene::SceneBuilder& b) { icon = &b.Object("Icon").GetTransform(); });
  }
};

TEST(AnimationHelper, ShakeTurnsInQuarterStepsAndLoopsEveryOneAndAHalfDurations) {
  ShakeBed s;
  // A pose away from rest, so that the scale check below can pass only if the start of the shake
  // reset it.
  s.icon->SetLocalEulerAngles({0, 0, 40});
  s.icon->SetLocalScale({3, 3, 1});
  auto shake = AnimationHelper::ShakeTransform(s.bed.Tweens(), *s.icon, 0.4f, std::nullopt, 10);
  struct Mark {
    double at;
    float z;
  };
  // 0.1 s per step: -10, 0, +10, 0, -10, 0; then again from 0.6 s.
  for (const Mark& mark : {Mark{0.05, -5}, Mark{0.1, -10}, Mark{0.2, 0}, Mark{0.3, 10}, Mark{0.5, -10}, Mark{0.6, 0},
                           Mark{0.7, -10}}) {
    // Advance takes a step and not a moment, so the marks must be in ascending order.
    s.bed.Advance(mark.at - s.bed.Clocks().Time());
    EXPECT_NEAR(Z(*s.icon), mark.z, 0.05f) << "at " << mark.at;
  }
  EXPECT_EQ(s.icon->LocalScale(), (engine::core::Vector3{1, 1, 1})) << "reset when the shake started";
  // Stops in the middle of a turn, at about -7 degrees, so the reset by the kill can be seen.
  s.bed.Advance(0.03);
  shake.Kill();
  EXPECT_EQ(Z(*s.icon), 0.f) << "reset when killed";
}

TEST(AnimationHelper, ADelayedShakeAndPunchWaitsThenPunchesEachLoop) {
  ShakeBed s;
  auto shake = AnimationHelper::ShakeAndPunchTransform(s.bed.Tweens(), *s.icon, 0.4f, 0.5f, 10, 0.3f);
  s.bed.Advance(0.45);
  EXPECT_EQ(Z(*s.icon), 0.f);
  EXPECT_EQ(s.icon->LocalScale(), (engine::core::Vector3{1, 1, 1}));
  s.bed.Advance(0.1);  // 0.05 s into the first loop
  EXPECT_NE(s.icon->LocalScale().x, 1.f) << "punched";
  EXPECT_EQ(s.icon->LocalScale().z, 1.f) << "not along z";
  s.bed.Advance(0.2);  // the punch lasts 0.2 s
  EXPECT_NEAR(s.icon->LocalScale().x, 1.f, 1e-4f);
  s.bed.Advance(0.4);  // the second loop started at 1.1 s
  EXPECT_NE(s.icon->LocalScale().x, 1.f) << "punched again";
  shake.Kill();
}

}  // namespace
}  // namespace Animation::Runtime::Scripts::Helpers
