#pragma once
/// A bar whose fill a timeline animates: the bar keeps where the fill starts
/// and ends (fractions 0 to 1 of the bar), and the timeline's fill clip
/// scales the fill horizontally from the start to the end over the clip.

#include <algorithm>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timeline.h"

namespace Lettora::Scripts::Runtime::Animations {

class ProgressBarTimelineScript : public engine::scene::Behaviour {
 public:
  /// Shows the fill at `value` at once and starts the next animation there.
  void SetStart(float value) {
    startPoint = value;
    if (auto* fill = fillAsset.Get()) fill->SetLocalScale({value, 1, 1});
  }
  void SetEnd(float value) { endPoint = value; }
  float GetStart() const { return startPoint; }
  float GetEnd() const { return endPoint; }
  /// The fill at `t` (0 to 1) of the animation.
  void Evaluate(float t) {
    if (auto* fill = fillAsset.Get()) fill->SetLocalScale({startPoint + (endPoint - startPoint) * std::clamp(t, 0.0f, 1.0f), 1, 1});
  }

  engine::scene::Ref<engine::scene::RectTransform> fillAsset;

 private:
  float startPoint = 0;
  float endPoint = 0;
};

/// The clip of a bar timeline's fill track; the track is bound to the bar.
class ProgressBarFillClip final : public engine::scene::PlayableBehaviour {
 public:
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                    engine::scene::Object* playerData) override {
    auto* bar = dynamic_cast<ProgressBarTimelineScript*>(playerData);
    if (!bar) return;
    const double duration = playable.GetDuration();
    bar->Evaluate(duration > 0 ? static_cast<float>(playable.GetTime() / duration) : 1.0f);
  }

  static std::shared_ptr<engine::scene::PlayableAsset> Asset() {
    return std::make_shared<engine::scene::LambdaPlayableAsset>(
        [](engine::scene::Playable&) { return std::make_unique<ProgressBarFillClip>(); });
  }
};

}  // namespace Lettora::Scripts::Runtime::Animations
