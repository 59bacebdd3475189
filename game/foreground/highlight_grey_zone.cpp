/*
 * Places, shows and hides the grey layer through the scene objects its exposer points to, looking
 * each of them up again on every call. Whatever the lookup finds gone is skipped, so after the
 * scene has gone a call changes at most Visible.
 */
#include "game/foreground/highlight_grey_zone.h"

#include "engine/scene/game_object.h"
#include "shared/utils/transform_helper.h"

namespace Lettora::Scripts::Runtime::Foreground {

void HighlightGreyZoneController::SetZonePositionAndSize(const engine::scene::RectTransform& objectToHighlight,
                                                         const engine::scene::Camera& fromCamera) {
  auto* zone = GreyZoneRectTransform();
  auto* camera = GreyZoneContextCamera();
  if (!zone || !camera) return;
  Utils::TransformHelper::EmulateTransformPositionAndSize(*zone, objectToHighlight, fromCamera, *camera);
}

void HighlightGreyZoneController::SetActive(bool active, bool withBorder) {
  if (auto* zone = GreyZoneRectTransform()) zone->GetGameObject().SetActive(active);
  if (auto* border = BorderImage()) border->SetEnabled(withBorder);
}

void HighlightGreyZoneController::SetAlpha(float alpha) {
  auto* exposer = highlightGreyZoneExposer.Get();
  if (auto* group = exposer ? exposer->canvasGroup.Get() : nullptr) group->SetAlpha(alpha);
}

void HighlightGreyZoneController::Show(bool withBorder) {
  // Records the last call and not what is drawn: it turns true even when no exposer is left to
  // show.
  Visible = true;
  SetActive(true, withBorder);
  SetAlpha(1);
}

void HighlightGreyZoneController::Hide() {
  Visible = false;
  SetActive(false, true);
  SetAlpha(0);
}

}  // namespace Lettora::Scripts::Runtime::Foreground
