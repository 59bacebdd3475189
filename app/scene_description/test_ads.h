#pragma once
/// The test-ad network's card and banner strip, on an overlay canvas above everything else.

#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// The canvas's sorting order: above the popups' overlay and every camera.
inline constexpr int kTestAdsSortingOrder = 1000;

/// Builds "TestAds" with its "Card" (hidden until an ad shows) and "Banner" (hidden until one is on screen).
void BuildTestAds(engine::scene::SceneBuilder& b);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
