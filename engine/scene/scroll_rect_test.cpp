// The scroll view: drag through the EventSystem, the glide and its decay,
// the three movement types at an end, the normalised position, and a press
// that stops a glide; all in frames of 1/60 s.

#include "engine/scene/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;
using testkit::InputSimulator;
using testkit::ScreenCenterOf;

/// A 400 × 600 vertical scroll view at the centre of an overlay canvas (one
/// canvas unit per pixel), over a content `height` high with a button at its top.
struct ScrollFixture {
  // Screen pixels and canvas units match here, so the tests compare pointer travel with content
  // positions directly. The window is 600 high and the row covers the top 300 of the content, so
  // before scrolling the row fills the upper half of the window.
  explicit ScrollFixture(float height = 3000, MovementType type = MovementType::Elastic) {
    bed.Load([&](SceneBuilder& b) {
      Canvas& canvas = b.AddCanvas("Menu", {.referenceResolution = {1080, 1920}});
      scroll = &AddScrollView(b, canvas.GetGameObject(), "List", UiRect::At({0, 0}, {400, 600}), height);
      scroll->SetHorizontal(false);
      scroll->SetMovementType(type);
      row = &b.AddButton(scroll->Content()->GetGameObject(), "Row", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}});
    });
    clicks = row->OnClick().Subscribe([this](rx::Unit) { ++clicked; });
    bed.RunFrames(1);
  }
  Vector2 Centre() const { return ScreenCenterOf(*scroll->Viewport()); }
  // 0 with the top ends aligned, growing as the content moves up to height − 600 at the bottom
  // end. A negative value means the top end was pulled down into the window.
  float ContentY() const { return scroll->Content()->AnchoredPosition().y; }

  // Members are destroyed in reverse order, so `clicks` goes before the bed whose scene holds the
  // button. `scroll` and `row` own nothing and point into that scene.
  TestBed bed;
  ScrollRect* scroll = nullptr;
  Button* row = nullptr;
  int clicked = 0;
  rx::Disposable clicks;
};

TEST(ScrollRect, DragMovesTheContentAlongItsAxisFromWhereTheDragBeganAndTakesTheClick) {
  ScrollFixture f;
  InputSimulator input(f.bed);
  const Vector2 from = f.Centre() + Vector2{0, 250};  // over the row
  input.Press(from);
  input.Move(from + Vector2{30, 40});  // past the threshold: the drag starts here
  EXPECT_TRUE(f.scroll->Dragging());
  EXPECT_FLOAT_EQ(f.ContentY(), 0);
  // The drag counts from the point where it began, at y + 40, so the content moves 240 − 40 = 200
  // and not 240. The 60 pixels sideways are ignored because the horizontal axis is off.
  input.Move(from + Vector2{90, 240});
  EXPECT_FLOAT_EQ(f.ContentY(), 200);
  EXPECT_FLOAT_EQ(f.scroll->Content()->AnchoredPosition().x, 0) << "vertical only";
  input.Release(from + Vector2{90, 240});
  EXPECT_FALSE(f.scroll->Dragging());
  EXPECT_EQ(f.clicked, 0) << "the drag took the press from the row's button";
}

TEST(ScrollRect, AFlingGlidesOnAndSlowsByTheDecelerationRatePerSecond) {
  // A content 20000 high leaves 19400 of travel, so the glide slows by decay alone and never meets
  // an end, where the spring would change the velocity.
  ScrollFixture f(20000);
  InputSimulator input(f.bed);
  const Vector2 from = f.Centre() - Vector2{0, 200};
  input.Press(from);
  for (int i = 1; i <= 10; ++i) input.Move(from + Vector2{0, 40.0f * static_cast<float>(i)});
  input.Release(from + Vector2{0, 400});
  const float released = f.ContentY();
  const float speed = f.scroll->Velocity().y;
  ASSERT_GT(speed, 1000) << "about 40 px per frame of 1/60 s";
  f.bed.Advance(1.0, core::TimeKind::Unscaled);
  // At about 2400 units per second, one second of gliding should leave about 2400 · 0.135 = 324.
  // The check uses the ratio, so it doesn't depend on the exact release speed.
  EXPECT_NEAR(f.scroll->Velocity().y / speed, 0.135f, 0.01f);
  EXPECT_GT(f.ContentY(), released + 300);
  f.bed.Advance(10.0, core::TimeKind::Unscaled);
  // Exactly 0 is expected. Decay alone would still leave a tiny speed after eleven seconds (2400 ·
  // 0.135^11 is about 6e-7), so the glide has to be cut off at some point for this to hold.
  EXPECT_EQ(f.scroll->Velocity().y, 0) << "the glide ends";
  const float rest = f.ContentY();
  f.bed.RunFrames(5);
  EXPECT_EQ(f.ContentY(), rest);
}

TEST(ScrollRect, AtAnEndTheMovementTypeDecidesHowFarThePullGoes) {
  struct Case {
    MovementType type;
    bool resisted;  ///< moves, but less than the pointer
    // Not read for the elastic case, whose held position is only checked to lie between −300 and
    // −50.
    float whileHeld;  ///< exact position while held, when not resisted
    float afterRelease;
  };
  const Case cases[] = {
      {MovementType::Elastic, true, 0, 0},
      {MovementType::Clamped, false, 0, 0},
      {MovementType::Unrestricted, false, -300, -300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ScrollFixture f(3000, c.type);
    // Without inertia nothing glides after release, so only the spring can move the content. With
    // it, the unrestricted content would travel on past −300.
    f.scroll->SetInertia(false);
    InputSimulator input(f.bed);
    const Vector2 from = f.Centre();
    input.Press(from);
    // This move only starts the drag. The next one ends 320 below the press, so the pull is 320 −
    // 20 = 300.
    input.Move(from - Vector2{0, 20});
    input.Move(from - Vector2{0, 320});  // pulls the top end 300 down into the window
    if (c.resisted) {
      EXPECT_LT(f.ContentY(), -50);
      EXPECT_GT(f.ContentY(), -300);
    } else {
      EXPECT_FLOAT_EQ(f.ContentY(), c.whileHeld);
    }
    input.Release(from - Vector2{0, 320});
    // Ten times the default elasticity of 0.1 s, enough for the elastic content to settle within
    // 0.01 of the end.
    f.bed.Advance(1.0, core::TimeKind::Unscaled);
    EXPECT_NEAR(f.ContentY(), c.afterRelease, 0.01f);
  }
}

// The travel is 3000 − 600 = 2400 and the normalised value runs against the anchored position: 0
// gives 2400, and 0.25 gives 0.75 · 2400 = 1800. Both positions are set before a LateUpdate runs,
// so only the last one is reported.
TEST(ScrollRect, NormalisedPositionMapsTheEndsAndReportsMoves) {
  ScrollFixture f(3000);
  std::vector<float> reported;
  auto subscription = f.scroll->OnValueChanged().Subscribe([&](Vector2 p) { reported.push_back(p.y); });
  EXPECT_FLOAT_EQ(f.scroll->VerticalNormalizedPosition(), 1) << "top end on the window's top";
  f.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(f.ContentY(), 2400) << "bottom end on the window's bottom";
  f.scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(f.ContentY(), 1800);
  EXPECT_FLOAT_EQ(f.scroll->VerticalNormalizedPosition(), 0.25f);
  EXPECT_TRUE(reported.empty()) << "reported in LateUpdate";
  f.bed.RunFrames(2);
  EXPECT_EQ(reported, (std::vector<float>{0.25f})) << "once for the frame in which it moved";

  ScrollFixture small(200);
  EXPECT_FLOAT_EQ(small.scroll->VerticalNormalizedPosition(), 1) << "a content that fits reads the top";
  // Half a second of frames, in which an elastic spring would show up if a content shorter than
  // the window were wrongly treated as being past an end.
  small.bed.RunFrames(30);
  EXPECT_FLOAT_EQ(small.ContentY(), 0) << "and rests at the top";
}

TEST(ScrollRect, APressOnTheViewportStopsAGlide) {
  ScrollFixture f(20000);
  // Starts in the middle, at 9700, so three frames at 2000 units per second (about 100 units) stay
  // far from both ends. The row is scrolled out of the window, so the press lands on no button.
  f.scroll->SetVerticalNormalizedPosition(0.5f);
  f.scroll->SetVelocity({0, 2000});
  f.bed.RunFrames(3);
  ASSERT_GT(f.scroll->Velocity().y, 0);
  InputSimulator input(f.bed);
  input.Press(f.Centre());
  EXPECT_EQ(f.scroll->Velocity().y, 0);
  const float held = f.ContentY();
  f.bed.RunFrames(3);
  EXPECT_EQ(f.ContentY(), held);
  input.Release(f.Centre());
  EXPECT_EQ(f.clicked, 0);
}

}  // namespace
}  // namespace engine::scene
