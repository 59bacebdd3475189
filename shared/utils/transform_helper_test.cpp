/*
 * Checks the camera-to-camera placement, the signal reaction helper and the JSON clone. The
 * placement test builds two canvases under two cameras, fits one rectangle over another, and
 * compares their corners on screen, which is where the two must agree although their world
 * positions differ. The other tests work on a single receiver and on a small serialisable struct.
 */
#include "shared/utils/transform_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"
#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Utils {
namespace {

using engine::core::Vector2;
using engine::scene::Camera;
using engine::scene::RectTransform;
using engine::scene::UiRect;

/// The screen rectangle (bottom-left, top-right) of a rectangle seen by a camera.
std::pair<Vector2, Vector2> OnScreen(const RectTransform& rect, const Camera& camera) {
  const auto corners = rect.GetWorldCorners();
  return {engine::scene::RectTransformUtility::WorldToScreenPoint(&camera, corners[0]),
          engine::scene::RectTransformUtility::WorldToScreenPoint(&camera, corners[2])};
}

TEST(TransformHelper, CoversATargetSeenThroughAnotherCameraWhateverTheirSizes) {
  struct Case {
    // Covers equal sizes, a larger own camera and a smaller one, which give size ratios of 1, 2.4
    // and 0.15.
    float targetCameraSize, myCameraSize;
  } cases[] = {{5, 5}, {5, 12}, {20, 3}};
  for (const Case& c : cases) {
    engine::testing::TestBed bed;
    RectTransform *target = nullptr, *self = nullptr;
    Camera *targetCamera = nullptr, *myCamera = nullptr;
    bed.Load([&](engine::scene::SceneBuilder& b) {
      targetCamera = &b.AddCamera("MenuCamera", {.orthographicSize = c.targetCameraSize, .depth = 0});
      // Moved away from the origin so that world positions cannot be carried over unchanged; a
      // result that skipped the screen step would miss the target.
      myCamera = &b.AddCamera("TipCamera", {.orthographicSize = c.myCameraSize, .depth = 1, .position = {40, -30, -10}});
      auto& menu = b.AddCanvas("Menu", {.camera = targetCamera});
      auto& panel = b.Ui("Panel", menu.GetGameObject(), UiRect::At({120, -80}, {600, 900}));
      target = b.Ui("Button", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {-50, 200}, {240, 90}}).GetRectTransform();
      auto& tips = b.AddCanvas("Tips", {.camera = myCamera, .sortingOrder = 5});
      auto& holder = b.Ui("Holder", tips.GetGameObject(), UiRect::At({-300, 400}, {500, 500}));
      // The anchors are spread apart, so the parent's size already contributes to this rectangle
      // and the computed size delta has to subtract that share. The initial size of 10 by 10 must
      // be replaced.
      self = b.Ui("Hole", holder, {{0.2f, 0.2f}, {0.6f, 0.4f}, {0.5f, 0.5f}, {}, {10, 10}}).GetRectTransform();
    });
    bed.RunFrames(1);  // canvases follow their cameras
    TransformHelper::EmulateTransformPositionAndSize(*self, *target, *targetCamera, *myCamera);
    const auto want = OnScreen(*target, *targetCamera);
    const auto got = OnScreen(*self, *myCamera);
    const std::string name = std::to_string(c.targetCameraSize) + " / " + std::to_string(c.myCameraSize);
    // Two opposite corners fix both place and size; half a pixel is allowed for rounding in the
    // chain of conversions.
    EXPECT_NEAR(got.first.x, want.first.x, 0.5f) << name;
    EXPECT_NEAR(got.first.y, want.first.y, 0.5f) << name;
    EXPECT_NEAR(got.second.x, want.second.x, 0.5f) << name;
    EXPECT_NEAR(got.second.y, want.second.y, 0.5f) << name;
  }
}

TEST(SignalReceiverExtensions, TheReactionOfASignalIsMadeOnceAndSharedByItsCallers) {
  engine::testing::TestBed bed;
  engine::scene::SignalReceiver* receiver = nullptr;
  bed.Load([&](engine::scene::SceneBuilder& b) { receiver = &b.Object("Receiver").AddComponent<engine::scene::SignalReceiver>(); });
  engine::scene::SignalAsset signal("Reached");
  auto first = SignalReceiverExtensions::GetOrCreateReaction(*receiver, signal).Subscribe([](engine::rx::Unit) {});
  auto second = SignalReceiverExtensions::GetOrCreateReaction(*receiver, signal).Subscribe([](engine::rx::Unit) {});
  // Two requests for the same signal must leave a single registered reaction; a second one would
  // make this count 2.
  EXPECT_EQ(receiver->Count(), 1);
}

struct Sample {
  std::vector<int> values;
  std::string name;
};
// The JSON library finds this pair of functions by argument type, so they must stay in the same
// namespace as Sample.
void to_json(nlohmann::json& j, const Sample& s) { j = {{"values", s.values}, {"name", s.name}}; }
void from_json(const nlohmann::json& j, Sample& s) {
  // at throws when the key is absent, so a key missing from the text fails the clone instead of
  // leaving an empty field.
  j.at("values").get_to(s.values);
  j.at("name").get_to(s.name);
}

TEST(CloningService, CopiesDeeplyAndKeepsAbsence) {
  EXPECT_EQ(CloningService::Clone(std::shared_ptr<Sample>()), nullptr);
  auto source = std::make_shared<Sample>(Sample{{1, 2}, "a"});
  auto copy = CloningService::Clone(source);
  ASSERT_NE(copy, nullptr);
  // Changes the source after the clone; the copy must still hold two values, which shows the
  // vector is not shared.
  source->values.push_back(3);
  EXPECT_EQ(copy->values, (std::vector<int>{1, 2}));
  EXPECT_EQ(copy->name, "a");
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Utils
