#pragma once
/// A bar whose fill a timeline animates: the bar keeps where the fill starts
/// and ends (fractions 0 to 1 of the bar), and the timeline's progress bar
/// clip scales the fill horizontally from the start to the end over the clip,
/// leaving it at the end once the play head has passed the clip.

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
    SetFill(value);
  }
  void SetEnd(float value) { endPoint = value; }
  float GetStart() const { return startPoint; }
  float GetEnd() const { return endPoint; }
  engine::scene::RectTransform* GetAsset() const { return asset.Get(); }
  /// The fill's horizontal scale; the other two axes keep theirs.
  void SetFill(float value) {
    if (auto* fill = asset.Get()) {
      auto scale = fill->LocalScale();
      scale.x = value;
      fill->SetLocalScale(scale);
    }
  }

  /// The transform whose horizontal scale is the fill.
  engine::scene::Ref<engine::scene::RectTransform> asset;

 private:
  float startPoint = 0;
  float endPoint = 0;
};

/// The clip of a bar timeline's fill track; the track is bound to the bar.
class ProgressBarBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                    engine::scene::Object* playerData) override {
    auto* bar = dynamic_cast<ProgressBarTimelineScript*>(playerData);
    if (!bar || !bar->GetAsset()) return;
    last = bar;
    const double duration = playable.GetDuration();
    const float t = duration > 0 ? static_cast<float>(playable.GetTime() / duration) : 1.0f;
    bar->SetFill(bar->GetStart() + (bar->GetEnd() - bar->GetStart()) * t);
  }
  void OnBehaviourPause(engine::scene::Playable& playable, const engine::scene::FrameData&) override {
    if (playable.GetTime() > playable.GetDuration()) {
      if (auto* bar = last.Get()) bar->SetFill(bar->GetEnd());
    }
  }

 private:
  engine::scene::Ref<ProgressBarTimelineScript> last;
};

class ProgressBarAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable&) override {
    return std::make_unique<ProgressBarBehaviour>();
  }
};

/// Bound to a ProgressBarTimelineScript.
class ProgressBarTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};

}  // namespace Lettora::Scripts::Runtime::Animations
