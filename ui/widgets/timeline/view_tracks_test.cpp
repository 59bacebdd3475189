/*
 * Plays short timelines on a test bed to check the rotation and canvas activation tracks. The
 * rotation test compares the accumulated angle with and without the track's mixer, and the
 * activation test looks at the canvas, its camera and its raycaster before, during and after a
 * clip.
 */
#include "ui/widgets/timeline/view_tracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"

namespace Brovik::Animations::Timeline {
namespace {

using engine::scene::SceneBuilder;

// The axis keeps its default of z, which is why the test reads the z angle.
std::shared_ptr<RotationAsset> Spin(float degreesPerSecond) {
  auto asset = std::make_shared<RotationAsset>();
  asset->templateSettings.anglePerSec = degreesPerSecond;
  return asset;
}

TEST(RotationTrack, OverlappingClipsAddTheirSpeedsThroughTheMixer) {
  struct Case {
    const char* name;
    bool withMixer;
    double after;
    float degrees;
  };
  // Clips: 90 deg/s from 0 to 1 s, 30 deg/s from 0.5 to 1.5 s.
  const Case cases[] = {
      {"one clip", true, 0.5, 45},
      {"both clips at weight 1", true, 1.0, 45 + 60},
      {"on a track without the mixer each clip turns by its own speed", false, 1.0, 45 + 60},
  };
  // Every row gets a new bed and wheel, so the angle starts from zero each time.
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    engine::testing::TestBed bed;
    auto timeline = std::make_shared<engine::scene::TimelineAsset>("Spin");
    // The cast brings both branches to the base class, so one reference serves either track. The
    // plain track has no rotation mixer to mark the clips.
    engine::scene::TrackAsset& track = row.withMixer ? static_cast<engine::scene::TrackAsset&>(timeline->AddTrack<RotationTrack>("Spin"))
                                                     : timeline->AddTrack("Spin");
    track.AddClip(0, 1, Spin(90));
    track.AddClip(0.5, 1, Spin(30));
    engine::scene::Transform* wheel = nullptr;
    engine::scene::PlayableDirector* director = nullptr;
    bed.Load([&](SceneBuilder& b) {
      auto& object = b.Object("Wheel");
      wheel = &object.GetTransform();
      director = &b.Object("Director").AddComponent<engine::scene::PlayableDirector>();
      director->SetPlayableAsset(timeline);
      director->SetGenericBinding(track, &object);  // an object stands for its transform
    });
    director->Play();
    bed.Advance(row.after);
    // At 1 s the first clip has turned 90 degrees and the second 30 * 0.5 = 15, together 105, the
    // same as 45 alone plus 60 overlapped. Turning twice would give 210. The tolerance is what 90
    // degrees per second covers in a sixtieth of a second.
    EXPECT_NEAR(wheel->LocalEulerAngles().z, row.degrees, 1.5f);
  }
}

TEST(CanvasActivationTrack, SwitchesTheCanvasItsCameraAndItsRaycasterApart) {
  engine::testing::TestBed bed;
  auto timeline = std::make_shared<engine::scene::TimelineAsset>("Hide");
  auto& track = timeline->AddTrack<Views::CanvasActivationTrack>("Canvas");
  auto hide = std::make_shared<Views::CanvasActivationAsset>();
  // The two switches are set to opposite values, so a behaviour that used one for both would be
  // caught.
  hide->enabled = false;
  hide->raycasterEnabled = true;
  track.AddClip(0.2, 0.5, hide);
  engine::scene::Canvas* canvas = nullptr;
  engine::scene::Camera* camera = nullptr;
  engine::scene::PlayableDirector* director = nullptr;
  bed.Load([&](SceneBuilder& b) {
    camera = &b.AddCamera("Camera");
    canvas = &b.AddCanvas("Menu", {.camera = camera});
    director = &b.Object("Director").AddComponent<engine::scene::PlayableDirector>();
    director->SetPlayableAsset(timeline);
    director->SetGenericBinding(track, canvas);
  });
  auto* raycaster = canvas->GetGameObject().GetComponent<engine::scene::GraphicRaycaster>();
  ASSERT_NE(raycaster, nullptr);
  // The raycaster starts off, so finding it on later proves that the clip did it.
  raycaster->SetEnabled(false);
  director->Play();
  bed.Advance(0.1);
  EXPECT_TRUE(canvas->Enabled()) << "before the clip";
  // The clip runs from 0.2 to 0.7 s. The checks fall at about 0.1, 0.3 and 0.9 s, one on each side
  // of it and one inside.
  bed.Advance(0.2);
  EXPECT_FALSE(canvas->Enabled());
  EXPECT_FALSE(camera->Enabled()) << "the camera of a camera-space canvas too";
  EXPECT_TRUE(raycaster->Enabled()) << "the raycaster has its own switch";
  bed.Advance(0.6);
  EXPECT_FALSE(canvas->Enabled()) << "nothing is restored after the clip";
  EXPECT_FALSE(camera->Enabled());
}

}  // namespace
}  // namespace Brovik::Animations::Timeline
