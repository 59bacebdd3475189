/*
 * Turns transforms and switches canvases while timeline clips are active. The assets copy their
 * settings into a fresh behaviour for each clip, and the behaviours act on the bound object once
 * per processed frame. For rotation, the mixer marks its clips at graph start and from then on
 * does the turning for them. A binding of an unsuitable type is passed over silently.
 */
#include "ui/widgets/timeline/view_tracks.h"

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Brovik::Animations::Timeline {

namespace {

// A null binding fails both casts and gives null, so callers need just one check.
engine::scene::Transform* TransformOf(engine::scene::Object* bound) {
  if (auto* transform = dynamic_cast<engine::scene::Transform*>(bound)) return transform;
  if (auto* object = dynamic_cast<engine::scene::GameObject*>(bound)) return &object->GetTransform();
  return nullptr;
}

}  // namespace

void RotationBehaviour::ProcessFrame(engine::scene::Playable&, const engine::scene::FrameData& frame,
                                     engine::scene::Object* playerData) {
  // Without this test a clip under a mixer would be turned twice in a frame, so 90 degrees per
  // second would become 180.
  if (mixed) return;
  engine::scene::Transform* transform = TransformOf(playerData);
  if (transform == nullptr) return;
  transform->Rotate(axis, anglePerSec * static_cast<float>(frame.deltaTime));
}

// The marking has to precede the first processed frame. Inputs that are missing or are not
// rotation clips are skipped.
void RotationMixerBehaviour::OnGraphStart(engine::scene::Playable& playable) {
  for (int i = 0; i < playable.GetInputCount(); ++i) {
    engine::scene::Playable* input = playable.GetInput(i);
    if (auto* clip = input ? dynamic_cast<RotationBehaviour*>(input->GetBehaviour()) : nullptr) clip->mixed = true;
  }
}

void RotationMixerBehaviour::ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData& frame,
                                          engine::scene::Object* playerData) {
  engine::scene::Transform* transform = TransformOf(playerData);
  if (transform == nullptr) return;
  for (int i = 0; i < playable.GetInputCount(); ++i) {
    engine::scene::Playable* input = playable.GetInput(i);
    auto* clip = input ? dynamic_cast<RotationBehaviour*>(input->GetBehaviour()) : nullptr;
    if (clip == nullptr) continue;
    // The turns are applied one after another in input order, which matters when the axes differ.
    // On one axis they add up: 90 and 30 degrees per second at weight 0.5 give 60. An input of
    // weight 0 adds nothing.
    transform->Rotate(clip->axis, playable.GetInputWeight(i) * clip->anglePerSec * static_cast<float>(frame.deltaTime));
  }
}

// The mixed flag is not copied, so a new behaviour turns by itself until a mixer claims it.
std::unique_ptr<engine::scene::PlayableBehaviour> RotationAsset::CreateBehaviour(engine::scene::Playable&) {
  auto behaviour = std::make_unique<RotationBehaviour>();
  behaviour->anglePerSec = templateSettings.anglePerSec;
  behaviour->axis = templateSettings.axis;
  return behaviour;
}

}  // namespace Brovik::Animations::Timeline

namespace Brovik::Animations::Timeline::Views {

void CanvasActivationBehaviour::ProcessFrame(engine::scene::Playable&, const engine::scene::FrameData&,
                                             engine::scene::Object* playerData) {
  engine::scene::Canvas* canvas = dynamic_cast<engine::scene::Canvas*>(playerData);
  if (canvas == nullptr) {
    if (auto* object = dynamic_cast<engine::scene::GameObject*>(playerData)) canvas = object->GetComponent<engine::scene::Canvas>();
  }
  if (canvas == nullptr) return;
  // This is written again on every processed frame, so a change made elsewhere during the clip
  // does not last.
  canvas->SetEnabled(enabled);
  // An overlay canvas is not drawn through a camera, so none is touched for it. In the other modes
  // the camera itself is switched, which affects everything else it draws.
  if (canvas->GetRenderMode() != engine::scene::RenderMode::ScreenSpaceOverlay) {
    if (engine::scene::Camera* camera = canvas->WorldCamera()) camera->SetEnabled(enabled);
  }
  if (auto* raycaster = canvas->GetGameObject().GetComponent<engine::scene::GraphicRaycaster>()) {
    raycaster->SetEnabled(raycasterEnabled);
  }
}

std::unique_ptr<engine::scene::PlayableBehaviour> CanvasActivationAsset::CreateBehaviour(engine::scene::Playable&) {
  auto behaviour = std::make_unique<CanvasActivationBehaviour>();
  behaviour->enabled = enabled;
  behaviour->raycasterEnabled = raycasterEnabled;
  return behaviour;
}

}  // namespace Brovik::Animations::Timeline::Views
