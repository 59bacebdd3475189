#pragma once
/// The timed discount popup's objects under the popup layer: one icon and one
/// minutes text per hint kind, the title, the description and the collect button.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildTimedDiscountPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
