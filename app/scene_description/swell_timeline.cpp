/*
 * Makes a one-clip timeline that scales a rect up by 8% and back in a straight-line rise and fall.
 * AddSwell builds the asset and its director, and the clip's factory makes a Swell that sets the
 * scale on each processed frame.
 */
#include "app/scene_description/swell_timeline.h"

#include <algorithm>
#include <memory>

#include "engine/scene/timeline.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;

namespace {

class Swell final : public PlayableBehaviour {
 public:
  explicit Swell(Ref<RectTransform> target) : target_(std::move(target)) {}
  void ProcessFrame(engine::scene::Playable& playable, const FrameData&, Object*) override {
    const double duration = playable.GetDuration();
    // A clip without a duration counts as finished, which gives scale 1 and avoids dividing by
    // zero.
    const double t = duration > 0 ? std::clamp(playable.GetTime() / duration, 0.0, 1.0) : 1.0;
    // With 0.8 seconds, time 0.2 gives t = 0.25 and scale 1.04, time 0.4 the peak of 1.08, and
    // time 0.8 gives 1 again.
    const float scale = 1.0f + 0.08f * static_cast<float>(t < 0.5 ? t * 2 : (1 - t) * 2);
    if (auto* target = target_.Get()) target->SetLocalScale({scale, scale, 1});
  }

 private:
  Ref<RectTransform> target_;
};

}  // namespace

Ref<PlayableDirector> AddSwell(SceneBuilder& b, GameObject& parent, const std::string& name, Ref<RectTransform> target,
                               double seconds) {
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  // The lambda holds its own copy of the reference, since it runs after AddSwell has returned.
  asset->AddTrack("Clips").AddClip(0, seconds, std::make_shared<LambdaPlayableAsset>([target](engine::scene::Playable&) {
    return std::make_unique<Swell>(target);
  }));
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  return &director;
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
