#pragma once
/// Two timeline tracks: rotation (its bound transform spins at a set speed;
/// overlapping clips add their weighted speeds through the track's mixer) and
/// canvas activation (while a clip is active its bound canvas, the canvas's
/// camera and its input raycaster are switched on or off; nothing is restored
/// when the clip ends).
///
/// A rotation clip on a rotation track is turned by the mixer only, so two
/// clips of 90 and 30 degrees per second at weight 1 turn by 120 degrees per
/// second; on a track without the mixer the clip turns by its own speed.

#include <memory>

#include "engine/core/math.h"
#include "engine/scene/director.h"
#include "engine/scene/timeline.h"

namespace Brovik::Animations::Timeline {

class RotationBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData& frame,
                    engine::scene::Object* playerData) override;

  float anglePerSec = 0;  ///< degrees per second
  engine::core::Vector3 axis{0, 0, 1};
  /// Set by the rotation track's mixer, which turns for its clips.
  bool mixed = false;
};

class RotationMixerBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void OnGraphStart(engine::scene::Playable& playable) override;
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData& frame,
                    engine::scene::Object* playerData) override;
};

class RotationAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;
  /// The settings each clip copies.
  RotationBehaviour templateSettings;
};

/// Bound to a transform (or an object, for its transform).
class RotationTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateTrackMixer(engine::scene::Playable&) override {
    return std::make_unique<RotationMixerBehaviour>();
  }
};

}  // namespace Brovik::Animations::Timeline

namespace Brovik::Animations::Timeline::Views {

class CanvasActivationBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData& frame,
                    engine::scene::Object* playerData) override;

  bool enabled = true;
  bool raycasterEnabled = true;
};

class CanvasActivationAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;
  bool enabled = true;
  bool raycasterEnabled = true;
};

/// Bound to a canvas (or an object, for its canvas); no mixer of its own.
class CanvasActivationTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};

}  // namespace Brovik::Animations::Timeline::Views
