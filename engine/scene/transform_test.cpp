// Transforms, rect transforms, canvases and cameras: the conversions between
// local, world and screen space.

#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/test_kit.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Transform, ComposesTranslationRotationAndScaleDownTheChain) {
  TestBed bed;
  Scene& scene = bed.Load({});
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = scene.CreateObject("Child", &parent.GetTransform());
  parent.GetTransform().SetLocalPosition({10, 0, 5});
  parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  child.GetTransform().SetLocalPosition({1, 0, 1});
  // The child's (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by (10, 0); z is 1 · 1 + 5
  // = 6.
  ExpectNear(child.GetTransform().Position(), {10, 2, 6});
  EXPECT_NEAR(child.GetTransform().RotationZ(), 90, 1e-4);
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
  ExpectNear(child.GetTransform().InverseTransformPoint({10, 2, 6}), {0, 0, 0});
  // A change up the chain reaches the cached world values at once.
  parent.GetTransform().SetLocalPosition({0, 0, 0});
  // The child's world matrix was cached by the checks above, so this fails if moving the parent
  // does not mark its children.
  ExpectNear(child.GetTransform().Position(), {0, 2, 1});
  child.GetTransform().SetPosition({4, 4, 0});
  // The world point (4, 4) turned back by 90 degrees is (4, -4), and halving it for the parent's
  // scale gives (2, -2).
  ExpectNear(child.GetTransform().LocalPosition(), {2, -2, 0});
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  TestBed bed;
  Scene& scene = bed.Load({});
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  GameObject& item = scene.CreateObject("Item");
  a.GetTransform().SetLocalPosition({5, 5, 0});
  a.GetTransform().SetLocalEulerAngles({0, 0, 45});
  b.GetTransform().SetLocalPosition({-3, 1, 0});
  b.GetTransform().SetLocalScale({2, 2, 2});
  item.GetTransform().SetLocalPosition({1, 2, 3});
  // The world placement is kept by default: the item's local angle becomes -45 to cancel the
  // parent's 45.
  item.GetTransform().SetParent(&a.GetTransform());
  ExpectNear(item.GetTransform().Position(), {1, 2, 3});
  EXPECT_NEAR(item.GetTransform().RotationZ(), 0, 1e-4);
  // Goes straight from one parent to another. B's scale of 2 is cancelled by a local scale of 0.5,
  // which leaves a world scale of 1.
  item.GetTransform().SetParent(&b.GetTransform(), true);
  ExpectNear(item.GetTransform().Position(), {1, 2, 3});
  ExpectNear(item.GetTransform().LossyScale(), {1, 1, 1});
  // Without keeping the world placement the local values stay as they were under B, and at the
  // root they are the world values too.
  item.GetTransform().SetParent(nullptr, false);
  ExpectNear(item.GetTransform().Position(), item.GetTransform().LocalPosition());
  EXPECT_EQ(scene.RootObjects().back().get(), &item);
}

TEST(Transform, RefusesToGoUnderItsOwnDescendant) {
  TestBed bed;
  // Captures the log so that the refusal can be counted: the test expects exactly one error and an
  // unchanged tree.
  core::ScopedLogCapture capture;
  Scene& scene = bed.Load({});
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B", &a.GetTransform());
  a.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_EQ(capture->Count(core::LogLevel::Error), 1u);
}

TEST(Transform, SiblingIndexOrdersChildren) {
  TestBed bed;
  Scene& scene = bed.Load({});
  GameObject& root = scene.CreateObject("Root");
  GameObject& first = scene.CreateObject("First", &root.GetTransform());
  GameObject& second = scene.CreateObject("Second", &root.GetTransform());
  // The order goes from First, Second to Second, First.
  first.GetTransform().SetAsLastSibling();
  EXPECT_EQ(&root.Child(0), &second);
  EXPECT_EQ(first.GetTransform().GetSiblingIndex(), 1);
  // A negative index is clamped to 0 and not refused.
  first.GetTransform().SetSiblingIndex(-5);
  EXPECT_EQ(&root.Child(0), &first);
}

// One placement under the same parent. The expected rectangle is x, y, width and height in the
// child's own space, measured from its pivot.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  core::Rect expectedRect;
  Vector2 expectedLocal;  ///< pivot position in the parent's space
};

TEST(RectTransform, PlacesItselfByAnchorsPivotAndSize) {
  // Parent: 400 × 200, pivot at its centre, so its rectangle spans (-200, -100)..(200, 100).
  const RectCase cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
      {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {0, 0}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}, {0, 0, 30, 30}, {-195, -95}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {-200, -40, 400, 40}, {0, 90}},
  };
  // The size is the anchors' span plus sizeDelta: the stretched case gives 400 - 20 by 200 - 20.
  // The local position is the anchor point plus the anchored position: the bottom-left case gives
  // (-200 + 5, -100 + 5), and the top strip hangs at y = 100 - 10 = 90.
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so that no layout carries over from the one before.
    TestBed bed;
    Scene& scene = bed.Load({});
    GameObject& parent = scene.CreateUiObject("Parent");
    parent.GetRectTransform()->SetSizeDelta({400, 200});
    RectTransform& rect = *scene.CreateUiObject("Child", &parent.GetTransform()).GetRectTransform();
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchored);
    EXPECT_EQ(rect.Rect(), c.expectedRect);
    ExpectNear(ToVector2(rect.LocalPosition()), c.expectedLocal);
  }
}

TEST(RectTransform, AnOffsetMovesOneCornerAndKeepsTheOtherAndThePivot) {
  TestBed bed;
  Scene& scene = bed.Load({});
  GameObject& parent = scene.CreateUiObject("Parent");
  parent.GetRectTransform()->SetSizeDelta({400, 200});
  RectTransform& rect = *scene.CreateUiObject("Child", &parent.GetTransform()).GetRectTransform();
  rect.SetPivot({0.25f, 0.75f});
  rect.SetSizeDelta({100, 40});
  rect.SetAnchoredPosition({10, 20});
  // The lower corner is the anchored position less pivot times size: (10 - 0.25 · 100, 20 - 0.75 ·
  // 40) = (-15, -10). Adding the size gives the upper corner, (85, 30).
  EXPECT_EQ(rect.OffsetMin(), (Vector2{-15, -10}));
  EXPECT_EQ(rect.OffsetMax(), (Vector2{85, 30}));
  // The lower corner moves by (-20, -10), so the size grows by (20, 10). With the pivot fixed as a
  // fraction, the anchored position has to shift to (-5, 17.5) for the upper corner to stay at
  // (85, 30).
  rect.SetOffsetMin({-35, -20});
  EXPECT_EQ(rect.OffsetMax(), (Vector2{85, 30})) << "the other corner stays";
  EXPECT_EQ(rect.SizeDelta(), (Vector2{120, 50}));
  rect.SetOffsetMax({95, 40});
  EXPECT_EQ(rect.OffsetMin(), (Vector2{-35, -20}));
  EXPECT_EQ(rect.SizeDelta(), (Vector2{130, 60}));
  EXPECT_EQ(rect.Pivot(), (Vector2{0.25f, 0.75f}));
}

TEST(RectTransform, FollowsItsParentsSizeAndReportsWorldCorners) {
  TestBed bed;
  Scene& scene = bed.Load({});
  RectTransform& parent = *scene.CreateUiObject("Parent").GetRectTransform();
  parent.SetSizeDelta({100, 100});
  RectTransform& child = *scene.CreateUiObject("Child", &parent).GetRectTransform();
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({1, 0.5f});
  child.SetSizeDelta({0, 0});
  child.SetPivot({0, 0});
  child.SetAnchoredPosition({0, 0});
  // Only the parent is touched after the child is set up. The child spans the full width and the
  // lower half, so it must become 200 by 40 by itself.
  parent.SetSizeDelta({200, 80});
  EXPECT_EQ(child.Rect(), (core::Rect{0, 0, 200, 40}));
  parent.SetLocalPosition({1000, 0, 0});
  // The parent now covers x from 900 to 1100 and y from -40 to 40, and the child its lower half.
  // Corner 0 is the bottom left and corner 2 the top right.
  const auto corners = child.GetWorldCorners();
  ExpectNear(corners[0], {900, -40, 0});
  ExpectNear(corners[2], {1100, 0, 0});
  // Setting the local position re-derives the anchored position.
  child.SetLocalPosition({-90, -30, 0});
  // The child's anchor is the parent's bottom-left corner, (-100, -40) in the parent's space, and
  // (-90, -30) lies (10, 10) from it.
  ExpectNear(child.AnchoredPosition(), {10, 10});
}

TEST(Camera, ConvertsBetweenWorldAndScreen) {
  TestBed bed({.screenWidth = 1000, .screenHeight = 2000});
  Camera* camera = nullptr;
  bed.Load([&](SceneBuilder& b) { camera = &b.AddCamera("Camera", {.orthographicSize = 10, .position = {3, 4, -10}}); });
  EXPECT_NEAR(camera->Aspect(), 0.5f, 1e-6);
  // The view is 10 wide and 20 tall, centred on (3, 4).
  ExpectNear(camera->WorldToScreenPoint({3, 4, 0}), {500, 1000, 10});
  // The top-right corner of the view, (3 + 5, 4 + 10), maps to the screen's far corner. The z of a
  // screen point is the distance from the camera: 0 - (-10) = 10.
  ExpectNear(camera->WorldToScreenPoint({8, 14, 0}), {1000, 2000, 10});
  // The way back reads z as that same distance, so 10 in front of the camera at -10 is world z =
  // 0.
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-2, -6, 0});
  const Ray ray = camera->ScreenPointToRay({250, 500});
  // A quarter of the way across and up the view: x = -2 + 2.5 and y = -6 + 5. The ray starts on
  // the near plane, not at the camera.
  ExpectNear(ray.origin, {0.5f, -1, -10 + camera->NearClipPlane()});
  ExpectNear(ray.direction, {0, 0, 1});
  camera->SetViewportRect({0.5f, 0, 0.5f, 1});
  // The camera now draws to the right half, pixels 500 to 1000, so its centre moves to x = 750.
  ExpectNear(camera->WorldToScreenPoint({3, 4, 0}), {750, 1000, 10});
}

TEST(Canvas, ACameraCanvasFillsItsCamerasViewAndMapsScreenPoints) {
  TestBed bed;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  bed.Load([&](SceneBuilder& b) {
    camera = &b.AddCamera("Camera", {.orthographicSize = 5, .position = {100, 0, -10}});
    canvas = &b.AddCanvas("Menu", {.camera = camera, .referenceResolution = {1080, 1920}});
    button = &b.AddButton(canvas->GetGameObject(), "Play", UiRect::At({0, -300}, {400, 120}));
  });
  RectTransform& root = *canvas->GetRectTransform();
  ExpectNear(root.SizeDelta(), {1080, 1920});
  const auto corners = root.GetWorldCorners();
  // Half the view's height is 5, and half its width is 5 times the screen's aspect, about 2.81, on
  // either side of the camera's x of 100.
  ExpectNear(corners[0], {100 - 5 * 1080.0f / 1920, -5, 0});
  ExpectNear(corners[2], {100 + 5 * 1080.0f / 1920, 5, 0});
  // The button's centre is 300 canvas units below the middle of the screen.
  const Vector2 centre = testkit::ScreenCenterOf(*button);
  ExpectNear(centre, {540, 960 - 300});
  // The button is 400 wide around x = 540, so it reaches x = 740: that pixel still counts and 741
  // does not.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*button->GetRectTransform(), {740, 660}, camera));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*button->GetRectTransform(), {741, 660}, camera));
  Vector2 local{};
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*button->GetRectTransform(), {540, 700}, camera, local));
  // The point is 40 pixels above the button's centre at y = 660, and one canvas unit is one pixel
  // here.
  ExpectNear(local, {0, 40});
  // Scaled to nothing along one axis (a label that grows in): it covers no point, far or near.
  button->GetTransform().SetLocalScale({1, 0, 1});
  // Affine2D::Inverse sends every point to (0, 0) for such a scale, and that lies inside the
  // button. Going by the inverse alone would make it cover the whole screen, hence the second,
  // distant point.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*button->GetRectTransform(), {540, 660}, camera));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*button->GetRectTransform(), {10, 1800}, camera));
}

TEST(Canvas, FollowsTheScreenWithItsScaler) {
  TestBed bed;
  Canvas* canvas = nullptr;
  bed.Load([&](SceneBuilder& b) { canvas = &b.AddCanvas("Overlay", {.referenceResolution = {1080, 1920}, .matchWidthOrHeight = 0}); });
  EXPECT_NEAR(canvas->ScaleFactor(), 1, 1e-6);
  // With a match of 0 only the width counts: 2160 / 1080 = 2. The canvas is then 3000 / 2 = 1500
  // units tall, not the reference 1920.
  bed.Scenes().GetScreen().SetSize(2160, 3000);
  bed.RunFrames(1);
  EXPECT_NEAR(canvas->ScaleFactor(), 2, 1e-6);
  ExpectNear(canvas->GetRectTransform()->SizeDelta(), {1080, 1500});
  // Overlay: world units are screen pixels.
  ExpectNear(canvas->GetRectTransform()->GetWorldCorners()[2], {2160, 3000, 0});
}

TEST(CanvasScaler, BlendsWidthAndHeightLogarithmically) {
  CanvasScaler scaler;
  scaler.SetReferenceResolution({1000, 1000});
  scaler.SetMatchWidthOrHeight(0.5f);
  // The width ratio is 2 and the height ratio 0.5. Their base-2 logarithms, 1 and -1, average to
  // 0, which gives a factor of 1; a plain average would give 1.25.
  EXPECT_NEAR(scaler.ScaleFactorFor({2000, 500}), 1.0f, 1e-5);
  scaler.SetMatchMode(ScreenMatchMode::Expand);
  // Expand takes the smaller of the two ratios, and Shrink below takes the larger.
  EXPECT_NEAR(scaler.ScaleFactorFor({2000, 500}), 0.5f, 1e-5);
  scaler.SetMatchMode(ScreenMatchMode::Shrink);
  EXPECT_NEAR(scaler.ScaleFactorFor({2000, 500}), 2.0f, 1e-5);
}

TEST(Screen, SafeAreaIsTheWholeScreenUntilSet) {
  Screen screen;
  screen.SetSize(1080, 2340);
  EXPECT_EQ(screen.SafeArea(), (core::Rect{0, 0, 1080, 2340}));
  // Takes 60 off one end and 80 off the other: 60 + 2200 + 80 = 2340.
  screen.SetSafeArea({0, 60, 1080, 2200});
  EXPECT_EQ(screen.SafeArea(), (core::Rect{0, 60, 1080, 2200}));
  screen.ResetSafeArea();
  EXPECT_EQ(screen.SafeArea().height, 2340);
}

}  // namespace
}  // namespace engine::scene
