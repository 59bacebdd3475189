/*
 * Checks the easing curves through Evaluate, mostly by looping over every enum value, so a newly
 * added ease is covered without a new test. General rules come first (end points, clamping, range,
 * monotonic rise), then exact values, overshoot and symmetry. ToString labels failures with the
 * curve's name.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::tween {
namespace {

Ease EaseAt(int i) { return static_cast<Ease>(i); }

// These curves leave 0..1 by design, so the range test skips them. A new overshooting ease has to
// be added here.
bool Overshoots(Ease e) {
  switch (e) {
    case Ease::InBack: case Ease::OutBack: case Ease::InOutBack:
    case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic:
      return true;
    default:
      return false;
  }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndClampsTime) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = EaseAt(i);
    SCOPED_TRACE(std::string(ToString(e)));
    EXPECT_EQ(Evaluate(e, 0), 0);
    EXPECT_EQ(Evaluate(e, 1), 1);
    EXPECT_EQ(Evaluate(e, -0.5f), 0);
    EXPECT_EQ(Evaluate(e, 1.5f), 1);
    // Continuous at the ends: the curve does not jump on its first or last step.
    EXPECT_NEAR(Evaluate(e, 1e-6f), 0, 0.01);
    EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1, 0.01);
  }
}

bool Bounces(Ease e) { return e == Ease::InBounce || e == Ease::OutBounce || e == Ease::InOutBounce; }

TEST(Ease, CurvesWithoutOvershootStayInRangeAndAllButBouncesRiseMonotonically) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = EaseAt(i);
    if (Overshoots(e)) continue;
    SCOPED_TRACE(std::string(ToString(e)));
    float previous = 0;
    for (int k = 1; k <= 200; ++k) {
      const float v = Evaluate(e, k / 200.0f);
      // Bounce curves fall back between bounces, so only their range is checked; the small
      // tolerances absorb float rounding.
      if (!Bounces(e)) {
        EXPECT_GE(v, previous - 1e-6f);
      }
      EXPECT_GE(v, -1e-6f);
      EXPECT_LE(v, 1 + 1e-6f);
      previous = v;
    }
  }
}

TEST(Ease, KnownValuesOfTheCurvesTheGameNames) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The expected values follow from the formulas by hand: InOutQuad at 0.25 is 2 * 0.0625 = 0.125,
  // and OutExpo at 0.5 is 1 - 2^-5 = 1 - 1/32.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::OutExpo, 0.5f, 1 - 1 / 32.0f}, {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.ease)));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5);
  }
}

TEST(Ease, BackCurvesOvershootByAboutTenPercent) {
  float outMax = 0;
  float inMin = 0;
  // Samples finely enough to come close to the true extremes, which lie between the end points.
  for (int k = 0; k <= 1000; ++k) {
    outMax = std::max(outMax, Evaluate(Ease::OutBack, k / 1000.0f));
    inMin = std::min(inMin, Evaluate(Ease::InBack, k / 1000.0f));
  }
  EXPECT_NEAR(outMax, 1.1f, 0.01);
  EXPECT_NEAR(inMin, -0.1f, 0.01);
}

TEST(Ease, InOutCurvesAreSymmetricAboutTheMiddle) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo,
                 Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
    SCOPED_TRACE(std::string(ToString(e)));
    // Point symmetry about (0.5, 0.5) means the two values add up to 1: InOutQuad gives 0.02 at
    // 0.1 and 0.98 at 0.9.
    for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1 - t), 1, 1e-4);
  }
}

}  // namespace
}  // namespace engine::tween
