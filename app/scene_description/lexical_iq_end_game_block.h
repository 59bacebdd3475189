#pragma once
/// The end-of-level menu's lexical IQ block under its root: the lock and IQ
/// texts, the figure holder with its particles, and the brain figures.

#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Under `root` ("EndGameMenu/LexicalIQ/Root"); binds "EndGameMenu/LexicalIQ/Exposer".
void BuildLexicalIQEndGameBlock(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
