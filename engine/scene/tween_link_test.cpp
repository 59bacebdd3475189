// Scene components driven by engine/tween's helpers, and tweens linked to them.

#include "engine/scene/tween_link.h"

#include <gtest/gtest.h>

#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/text.h"
#include "engine/tween/helpers.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

// Checked at compile time: a component that loses an accessor the tween helpers need fails here,
// by name, before any test runs.
static_assert(tween::HasLocalPosition<Transform> && tween::HasPosition<Transform> && tween::HasLocalScale<Transform> &&
              tween::HasLocalEulerAngles<Transform>);
static_assert(tween::HasAnchoredPosition<RectTransform> && tween::HasSizeDelta<RectTransform> &&
              tween::HasAnchors<RectTransform>);
static_assert(tween::HasAlpha<CanvasGroup> && tween::HasColor<Image> && tween::HasAlpha<Text> &&
              tween::HasColor<SpriteRenderer>);

TEST(TweenLink, SceneComponentsAreDrivenByTheTweenHelpers) {
  TestBed bed;
  Image* image = nullptr;
  CanvasGroup* group = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Menu");
    group = &b.AddCanvasGroup(canvas.GetGameObject(), 0);
    image = &b.AddImage(canvas.GetGameObject(), "Icon", UiRect::At({0, 0}, {100, 100}));
  });
  RectTransform& rect = *image->GetRectTransform();
  tween::Fade(bed.Tweens(), *group, 1.0f, 0.5);
  // Linear easing makes the midpoint predictable: after 0.25 of 0.5 seconds x is half of 200.
  tween::AnchorPos(bed.Tweens(), rect, {200, 0}, 0.5).SetEase(tween::Ease::Linear);
  tween::ColorTo(bed.Tweens(), *image, {1, 0, 0, 1}, 0.5);
  tween::SizeDelta(bed.Tweens(), rect, {50, 50}, 0.5);
  bed.Advance(0.25);
  EXPECT_NEAR(rect.AnchoredPosition().x, 100, 1);
  EXPECT_NEAR(rect.LocalPosition().x, 100, 1) << "the local position follows the anchored one";
  // The total of 0.75 seconds is past every tween's end, so the values must be the exact targets,
  // with no overshoot.
  bed.Advance(0.5);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  EXPECT_EQ(image->GetColor(), (core::Color{1, 0, 0, 1}));
  EXPECT_EQ(rect.SizeDelta(), (Vector2{50, 50}));
  EXPECT_EQ(image->GetMesh().Vertices()[0].position, (Vector3{-25, -25, 0})) << "the mesh follows the new size";
}

TEST(TweenLink, ALinkedTweenStopsWhenItsComponentIsDestroyed) {
  TestBed bed;
  Scene& scene = bed.Load({});
  GameObject& cell = scene.CreateObject("Cell");
  Transform& transform = cell.GetTransform();
  // Keeps the component's memory alive past Destroy so that its position can still be read. The
  // link therefore has to react to the destruction itself, not to the last reference going away.
  std::shared_ptr<Transform> kept = transform.Shared<Transform>();
  tween::Tween move = LinkTo(tween::LocalMoveX(bed.Tweens(), transform, 100, 1.0), transform);
  bed.Advance(0.5);
  const float halfWay = kept->LocalPosition().x;
  EXPECT_GT(halfWay, 0);
  scene.Destroy(cell);
  // The time adds up to 1.1 seconds, past the tween's length of 1, so a tween still running would
  // have reached 100.
  bed.Advance(0.6);
  EXPECT_FALSE(move.IsActive());
  EXPECT_LT(kept->LocalPosition().x, 100) << "killed before it could finish";
}

}  // namespace
}  // namespace engine::scene
