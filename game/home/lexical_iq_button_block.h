#pragma once
/// The lexical IQ block's objects on the home screen's lexical IQ button.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildLexicalIQButtonBlock(engine::scene::SceneBuilder& b, engine::scene::GameObject& button);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
