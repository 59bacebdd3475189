#pragma once
/// The sample's layers for the test-ad network: the click interceptor over
/// the menus while an ad runs ("Foreground/AdClickInterceptorRoot"), and the
/// network's card and banner strip above everything.

#include "engine/scene/scene_builder.h"

namespace SampleGame::Scripts::SceneDescription {

/// Above the popups' canvas and every camera.
inline constexpr int kSampleTestAdsSortingOrder = 1000;
/// Above the menus and below the popups.
inline constexpr int kSampleForegroundSortingOrder = 9;

void BuildSampleTestAds(engine::scene::SceneBuilder& b);

}  // namespace SampleGame::Scripts::SceneDescription
