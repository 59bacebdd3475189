/*
 * Awake caches the label, and each click then follows a chain from pointer to link to address to
 * opener. The chain ends silently at the first step that yields nothing.
 */
#include "ui/widgets/touch/open_hyperlinks.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "foundations/result/argument_errors.h"

namespace Common::UI {

void OpenHyperlinks::Awake() {
  auto* label = GetGameObject().GetComponent<engine::scene::Text>();
  if (label == nullptr) throw Brovik::Common::NullReferenceException();
  text = label;
}

void OpenHyperlinks::OnPointerClick(engine::scene::PointerEventData&) {
  auto* label = text.Get();
  if (label == nullptr) return;
  const engine::core::Vector2 pointer = GetScene().Manager().GetInput().MousePosition();
  const int link = label->FindIntersectingLink(pointer, currentCamera.Get());
  if (link == -1) return;
  // A missing key is logged by the manager and comes back as the key itself.
  const std::string address = localizationManager->Get(label->LinkId(link), "");
  // A key whose text is empty stops here, so the opener is not asked at all.
  if (!address.empty()) openUrlService->OpenUrl(address);
}

}  // namespace Common::UI
