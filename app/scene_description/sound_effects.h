#pragma once
/// The scene's sound table: the synthesised effects, their signals and the receiver that hears them.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Bound as "Game/AudioSignals" (the table) and "AudioSignalReceiver".
void BuildSoundEffects(engine::scene::SceneBuilder& b);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
