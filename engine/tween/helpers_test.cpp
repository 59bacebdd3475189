/*
 * Runs the tween helpers on fake transforms, rects, groups and graphics, and checks the values
 * they leave there. Most tests start tweens on the fixture's manager, step its loop frame by frame
 * and compare the fake's fields with exact end values. Rotation, punch and shake build a local
 * TestBed with its own frame step, so one run's clock and random state cannot leak into the next.
 */
#include "engine/tween/helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween_test_kit.h"

namespace engine::tween {
namespace {

using core::Color;
using core::Vector2;
using core::Vector3;
using testkit::FakeGraphic;
using testkit::FakeGroup;
using testkit::FakeRect;
using testkit::FakeTransform;
using testkit::TweenTest;

class HelpersTest : public TweenTest {
 protected:
  // The fixture's loop advances 0.25 s a frame, so 40 frames are 10 s, well past the 0.5 s and 1 s
  // tweens used here.
  void Finish() { loop.RunFrames(40); }
};

TEST_F(HelpersTest, EachHelperDrivesItsPropertyToTheEndAndTargetsTheObject) {
  FakeTransform t;
  t.localPosition = {1, 2, 3};
  t.localScale = {1, 1, 1};
  FakeRect r;
  FakeGroup g;
  FakeGraphic c;
  LocalMove(tweens, t, {4, 5, 6}, 0.5);
  Move(tweens, t, {7, 8, 9}, 0.5);
  Scale(tweens, t, 2.0f, 0.5);
  AnchorPos(tweens, r, {10, 20}, 0.5);
  SizeDelta(tweens, r, {30, 40}, 0.5);
  AnchorMin(tweens, r, {-1, 0}, 0.5);
  AnchorMax(tweens, r, {0, 1}, 0.5);
  Fade(tweens, g, 0.0f, 0.5);
  ColorTo(tweens, c, Color{0.2f, 0.4f, 0.6f, 0.8f}, 0.5);
  // Tweens are looked up by the address of the object they drive, so one query covers the move and
  // scale tweens on t together.
  EXPECT_TRUE(tweens.IsTweening(&t));
  EXPECT_TRUE(tweens.IsTweening(&r));
  Finish();
  EXPECT_EQ(t.localPosition, (Vector3{4, 5, 6}));
  EXPECT_EQ(t.position, (Vector3{7, 8, 9}));
  EXPECT_EQ(t.localScale, (Vector3{2, 2, 2}));
  EXPECT_EQ(r.anchored, (Vector2{10, 20}));
  EXPECT_EQ(r.sizeDelta, (Vector2{30, 40}));
  EXPECT_EQ(r.anchorMin, (Vector2{-1, 0}));
  EXPECT_EQ(r.anchorMax, (Vector2{0, 1}));
  EXPECT_EQ(g.alpha, 0);
  EXPECT_EQ(c.color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_FALSE(tweens.IsTweening(&t));
}

TEST_F(HelpersTest, SingleAxisTweensLeaveTheOtherAxesToOtherWriters) {
  FakeTransform t;
  FakeRect r;
  FakeGraphic c;
  c.color = {1, 1, 1, 0};
  ScaleY(tweens, t, 3, 1.0).SetEase(Ease::Linear);
  LocalMoveX(tweens, t, 8, 1.0);
  AnchorPosY(tweens, r, -50, 1.0);
  Fade(tweens, c, 1, 1.0).SetEase(Ease::Linear);
  // Two frames are 0.5 s, half of each 1 s tween. The writes below therefore land while the tweens
  // run; a helper that wrote the whole vector or colour would overwrite them on the next frame.
  loop.RunFrames(2);
  t.localScale.x = 5;  // someone else scales x meanwhile
  c.color.r = 0;       // and recolours the graphic
  r.anchored.x = 7;
  Finish();
  EXPECT_EQ(t.localScale, (Vector3{5, 3, 1}));
  EXPECT_EQ(t.localPosition, (Vector3{8, 0, 0}));
  EXPECT_EQ(r.anchored, (Vector2{7, -50}));
  EXPECT_EQ(c.color, (Color{0, 1, 1, 1}));
}

TEST_F(HelpersTest, RotationModes) {
  struct Case {
    RotateMode mode;
    float from, to;
    float halfWay, end;
  };
  // The end angle is not wrapped into 0 to 360: 350 to 10 ends at 370, so the value moves steadily
  // and never jumps.
  const Case cases[] = {
      {RotateMode::Shortest, 350, 10, 360, 370},     // +20 through 360, not -340
      {RotateMode::Shortest, 10, -90, -40, -90},     // -100
      {RotateMode::Beyond360, 0, -720, -360, -720},  // two full turns
      {RotateMode::Relative, 30, 360, 210, 390},     // one more full turn
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    testing::TestBed l(0.25);
    TweenManager& m = l.Tweens();
    FakeTransform t;
    t.localEuler = {0, 0, c.from};
    LocalRotate(m, t, {0, 0, c.to}, 0.5, c.mode).SetEase(Ease::Linear);
    // One 0.25 s frame is half of the 0.5 s rotation, and linear easing makes the angle exactly
    // the midpoint.
    l.RunFrames(1);
    EXPECT_FLOAT_EQ(t.localEuler.z, c.halfWay);
    l.RunFrames(1);
    EXPECT_FLOAT_EQ(t.localEuler.z, c.end);
  }
}

TEST_F(HelpersTest, PunchSwingsOutAndBackAndEndsOnTheStart) {
  struct Case {
    int vibrato;
    float elasticity;
    bool passesStart;
  };
  // With elasticity 1 the swing goes past the start to the other side. Elasticity 0, or a vibrato
  // of 0, keeps it on the side of the punch.
  for (const Case c : {Case{10, 1, true}, Case{10, 0, false}, Case{0, 0.5f, false}}) {
    SCOPED_TRACE("vibrato " + std::to_string(c.vibrato) + " elasticity " + std::to_string(c.elasticity));
    testing::TestBed l(1.0 / 64);
    TweenManager& m = l.Tweens();
    FakeTransform t;
    float highest = 1, lowest = 1;
    PunchScale(m, t, {0.5f, 0.5f, 0}, 0.5, c.vibrato, c.elasticity).SetEase(Ease::Linear).OnUpdate([&] {
      highest = std::max(highest, t.localScale.x);
      lowest = std::min(lowest, t.localScale.x);
    });
    l.RunFrames(40);
    EXPECT_EQ(t.localScale, (Vector3{1, 1, 1}));
    // The peak is the start plus the strength, 1 + 0.5. It is sampled once per 1/64 s frame, so
    // the true top can fall between two frames, hence the tolerance.
    EXPECT_NEAR(highest, 1.5f, 0.05);
    if (c.passesStart) {
      EXPECT_LT(lowest, 1 - 0.1f);
    } else {
      EXPECT_GE(lowest, 1 - 1e-6f);
    }
  }
}

TEST_F(HelpersTest, ShakeStaysWithinItsStrengthEndsOnTheStartAndRepeatsWithTheSameSeed) {
  auto run = [](uint64_t seed) {
    testing::TestBed l(1.0 / 64);
    TweenManager& m = l.Tweens();
    m.SeedRandom(seed);
    FakeTransform t;
    t.localPosition = {3, 4, 5};
    std::vector<Vector3> path;
    ShakePosition(m, t, 0.5, 0.2f).OnUpdate([&] { path.push_back(t.localPosition); });
    l.RunFrames(40);
    EXPECT_EQ(t.localPosition, (Vector3{3, 4, 5}));
    float largest = 0;
    for (const auto& p : path) {
      largest = std::max(largest, std::hypot(p.x - 3, p.y - 4));
      EXPECT_EQ(p.z, 5);
    }
    // The lower bound keeps a shake that hardly moves from passing. The upper bound is the 0.2
    // strength plus room for float rounding, measured as the distance in x and y together.
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.2f + 1e-4f);
    return path;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(HelpersTest, KillingAnObjectsTweensStopsThemAll) {
  FakeTransform t;
  LocalMove(tweens, t, {1, 1, 1}, 1.0);
  PunchScale(tweens, t, {1, 1, 1}, 1.0);
  LocalRotate(tweens, t, {0, 0, 90}, 1.0);
  loop.RunFrames(1);
  EXPECT_EQ(tweens.Kill(&t), 3);
  // This copy has its own address, so it is a plain snapshot that no tween drives.
  const FakeTransform reached = t;
  Finish();
  EXPECT_EQ(t.localPosition, reached.localPosition);
  EXPECT_EQ(t.localScale, reached.localScale);
}

}  // namespace
}  // namespace engine::tween
