#pragma once
/// The lexical IQ popup's objects under the popup layer.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildLexicalIQPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
