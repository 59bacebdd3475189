/*
 * Checks the highlight window and the hand against a target on the menu canvas, which has another
 * camera and scale. Positions and sizes are therefore compared on screen, after each rectangle is
 * projected through its own canvas's camera. The last test samples the alpha and scale of a faded
 * tap at chosen moments.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/scene/test_kit.h"
#include "game/foreground/foreground_hand.h"
#include "game/foreground/foreground_test_kit.h"
#include "game/foreground/highlight_grey_zone.h"

namespace Lettora::Scripts::Runtime::Foreground {
namespace {

using engine::core::Seconds;
using engine::core::Vector2;
using engine::scene::RectTransform;
using engine::scene::testkit::ScreenCenterOf;
using testkit::ForegroundBed;

// Corners 0 and 2 lie diagonally opposite, so their difference on screen is the width and height
// of a rectangle that is not rotated.
Vector2 ScreenSize(const RectTransform& rect) {
  const auto* canvas = rect.GetGameObject().GetComponentInParent<engine::scene::Canvas>();
  const auto* camera = canvas ? canvas->EventCamera() : nullptr;
  const auto corners = rect.GetWorldCorners();
  const Vector2 low = engine::scene::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  const Vector2 high = engine::scene::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
  return {high.x - low.x, high.y - low.y};
}

// Half a pixel of tolerance absorbs float rounding from the two projections.
void ExpectSameOnScreen(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 0.5f);
  EXPECT_NEAR(a.y, b.y, 0.5f);
}

// Targets on the menu canvas, seen through its own camera; the last lies off screen.
const std::array<Vector2, 3> kTargets = {Vector2{300, -400}, Vector2{-250, 500}, Vector2{2000, -3000}};

TEST(HighlightGreyZone, TheWindowCoversTheTargetOnScreen) {
  for (const Vector2 at : kTargets) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    // A new bed for each target, so no size or position is left over from the one before.
    ForegroundBed t;
    t.target->SetAnchoredPosition(at);
    t.highlight->SetZonePositionAndSize(*t.target, *t.menuCamera);
    ExpectSameOnScreen(ScreenCenterOf(*t.zone), ScreenCenterOf(*t.target));
    ExpectSameOnScreen(ScreenSize(*t.zone), ScreenSize(*t.target));
  }
}

TEST(HighlightGreyZone, ShowSetsTheBorderAsAskedAndHideLeavesItOn) {
  ForegroundBed t;
  EXPECT_FALSE(t.highlight->Visible);
  // Hide leaves the border on, so the final false checks that Show switches it off again and not
  // merely that it was off.
  for (const bool withBorder : {false, true, false}) {
    t.highlight->Show(withBorder);
    EXPECT_TRUE(t.highlight->Visible);
    EXPECT_TRUE(t.HighlightShown());
    EXPECT_EQ(t.border->Enabled(), withBorder);
    EXPECT_EQ(t.zone->GetGameObject().GetComponent<engine::scene::CanvasGroup>()->Alpha(), 1.0f);
    t.highlight->Hide();
    EXPECT_FALSE(t.highlight->Visible);
    EXPECT_FALSE(t.HighlightShown());
    EXPECT_TRUE(t.border->Enabled());
  }
}

TEST(ForegroundHand, StartsHiddenAndLandsOnTheTargetsCentre) {
  ForegroundBed t;
  EXPECT_FALSE(t.handRect->GetGameObject().ActiveSelf());
  EXPECT_EQ(t.handGroup->Alpha(), 0.0f);
  for (const Vector2 at : kTargets) {
    t.target->SetAnchoredPosition(at);
    t.hand->SetPositionRelativeToContext(*t.target, *t.menuCamera);
    ExpectSameOnScreen(ScreenCenterOf(*t.handRect), ScreenCenterOf(*t.target));
  }
}

TEST(ForegroundHand, AFadedTapFadesInStaysAndFadesOutWhilePressingAndReleasing) {
  ForegroundBed t(0.01);
  t.hand->ActivateHand(true);
  // The returned sequence is dropped and nothing here starts it, so the samples rely on it playing
  // by itself as the bed advances.
  t.hand->FadedTapAnimation(1, 0.3f);
  struct Sample {
    double at;        // seconds from the start
    float alpha;      // -1: strictly between 0 and 1
    float scale;      // -1: strictly between 1 and 1.3
  };
  // Alpha rises until 0.3 s, stays at 1 until 0.7 s and falls until 1 s, while scale goes from 1.3
  // to 1 by 0.5 s and back by 1 s. At 0.65 s the hand is thus still opaque but already growing,
  // and 1.02 s lies just past the end.
  const Sample samples[] = {{0.15, -1, -1}, {0.5, 1, 1}, {0.65, 1, -1}, {0.85, -1, -1}, {1.02, 0, 1.3f}};
  double now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    // Advance takes a step, not a point in time: from 0.15 to 0.5 it is given 0.35 s.
    t.bed.Advance(Seconds(s.at - now));
    now = s.at;
    const float alpha = t.handGroup->Alpha();
    const float scale = t.handRect->LocalScale().x;
    if (s.alpha < 0) {
      EXPECT_GT(alpha, 0.0f);
      EXPECT_LT(alpha, 1.0f);
    } else {
      EXPECT_NEAR(alpha, s.alpha, 0.02f);
    }
    if (s.scale < 0) {
      EXPECT_GT(scale, 1.0f);
      EXPECT_LT(scale, 1.3f);
    } else {
      EXPECT_NEAR(scale, s.scale, 0.02f);
    }
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Foreground
