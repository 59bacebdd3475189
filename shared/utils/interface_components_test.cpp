/*
 * Runs both interface components in a real scene on a test bed and reads back what they produce.
 * The clock test pauses scaled time and compares the shader value with the unscaled clock. The
 * picture tests build a FittedPicture, give its image a sprite, let frames run, and check the
 * fitter's ratio and the resulting rectangle.
 */
#include "shared/utils/interface_components.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/shader_globals.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/sprite.h"
#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Utils {
namespace {

using engine::scene::RatioLock;
using engine::scene::ShaderGlobals;
using engine::scene::UiRect;

TEST(UnscaledTimeShaderExposer, GivesShadersTheUnscaledClockWhileTheGameIsPaused) {
  engine::testing::TestBed bed(0.05);
  bed.Load([](engine::scene::SceneBuilder& b) { b.Object("Clock").AddComponent<UnscaledTimeShaderExposer>(); });
  bed.Clocks().SetTimeScale(0);
  // Ten frames of 0.05 s make about 0.5 s of unscaled time, which the check for more than 0.4
  // allows some slack.
  bed.RunFrames(10);
  // Scaled time stands at 0, so a component reading that clock would fail the comparison below.
  EXPECT_EQ(bed.Clocks().Time(), 0);
  ASSERT_GT(bed.Clocks().UnscaledTime(), 0.4);
  EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat(UnscaledTimeShaderExposer::kProperty, -1),
                  static_cast<float>(bed.Clocks().UnscaledTime()));
}

std::shared_ptr<const engine::scene::Sprite> SpriteOf(float width, float height) {
  auto sprite = std::make_shared<engine::scene::Sprite>();
  sprite->size = {width, height};
  return sprite;
}

/// A picture fitted inside (or over) a 400 x 400 frame at its sprite's proportions.
struct FittedPicture {
  // Builds a 100 x 100 picture inside the 400 x 400 frame. The members' default initialisers have
  // run before this body, so the pointers set during Load are not reset to null afterwards.
  explicit FittedPicture(RatioLock::LockMode mode) {
    bed.Load([&](engine::scene::SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Menu");
      auto& frame = b.Ui("Frame", canvas.GetGameObject(), UiRect::At({}, {400, 400}));
      image = &b.AddImage(frame, "Picture", UiRect::At({}, {100, 100}));
      fitter = &image->GetGameObject().AddComponent<RatioLock>();
      fitter->SetLockMode(mode);
      auto& keeper = image->GetGameObject().AddComponent<ImageAspectRatioFitter>();
      // Both references must be set, or the component's Update returns without touching the ratio.
      keeper.aspectRatioFitter = fitter;
      keeper.referenceImage = image;
    });
  }
  engine::core::Vector2 Size() const {
    const auto r = image->GetRectTransform()->Rect();
    return {r.width, r.height};
  }
  engine::testing::TestBed bed;
  engine::scene::Image* image = nullptr;
  RatioLock* fitter = nullptr;
};

TEST(ImageAspectRatioFitter, KeepsTheFitterAtTheSpritesProportions) {
  // At ratio 2, Inside takes the frame's full width and gives 400 x 200, while Cover takes its
  // full height and gives 800 x 400. The last two modes ignore the frame and start from the
  // picture's own 100 x 100: width 100 gives height 50, and height 100 gives width 200.
  const struct {
    RatioLock::LockMode mode;
    float spriteWidth, spriteHeight;
    engine::core::Vector2 size;
  } cases[] = {
      {RatioLock::LockMode::Inside, 200, 100, {400, 200}},
      {RatioLock::LockMode::Inside, 100, 200, {200, 400}},
      {RatioLock::LockMode::Cover, 200, 100, {800, 400}},
      {RatioLock::LockMode::HeightFromWidth, 200, 100, {100, 50}},
      {RatioLock::LockMode::WidthFromHeight, 200, 100, {200, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    FittedPicture picture(c.mode);
    picture.image->SetSprite(SpriteOf(c.spriteWidth, c.spriteHeight));
    // The ratio is copied in Update and the rectangle sized in LateUpdate, so the frames must run
    // before anything is read.
    picture.bed.RunFrames(2);
    EXPECT_FLOAT_EQ(picture.fitter->AspectRatio(), c.spriteWidth / c.spriteHeight);
    EXPECT_FLOAT_EQ(picture.Size().x, c.size.x);
    EXPECT_FLOAT_EQ(picture.Size().y, c.size.y);
  }
}

TEST(ImageAspectRatioFitter, FollowsANewSpriteAndKeepsTheRatioWithoutOne) {
  FittedPicture picture(RatioLock::LockMode::Inside);
  picture.image->SetSprite(SpriteOf(300, 100));
  picture.bed.RunFrames(2);
  // Ratio 3 fills the width of 400, leaving a height of 400 / 3.
  EXPECT_FLOAT_EQ(picture.Size().y, 400.0f / 3);
  picture.image->SetSprite(SpriteOf(100, 400));
  picture.bed.RunFrames(2);
  // Ratio 0.25 is limited by the height instead: 400 * 0.25 gives a width of 100.
  EXPECT_FLOAT_EQ(picture.Size().x, 100);
  // No sprite, or one without a size: the last ratio stays.
  picture.image->SetSprite(nullptr);
  picture.bed.RunFrames(2);
  EXPECT_FLOAT_EQ(picture.fitter->AspectRatio(), 0.25f);
  // This sprite exists but would mean dividing 0 by 0; the ratio of 0.25 from the 100 x 400 sprite
  // must survive it.
  picture.image->SetSprite(SpriteOf(0, 0));
  picture.bed.RunFrames(2);
  EXPECT_FLOAT_EQ(picture.fitter->AspectRatio(), 0.25f);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Utils
