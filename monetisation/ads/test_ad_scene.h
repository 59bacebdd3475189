#pragma once
/// The ads' views, one for both games: the test-ad network's card and banner
/// strip, on an overlay canvas above everything else, and the foreground's
/// click interceptor.

#include "engine/scene/scene_builder.h"

namespace AdsPackageToTemplateWrapper {

/// The canvas's sorting order: above the popups' overlay and every camera.
inline constexpr int kTestAdsSortingOrder = 1000;

/// Builds "TestAds" with its "Card" (hidden until an ad shows) and "Banner" (hidden until one is on screen).
void BuildTestAds(engine::scene::SceneBuilder& b);

/// "Foreground/AdClickInterceptorRoot" under `foreground`: a clear rectangle over the whole
/// screen that takes every touch while it is active (inactive until an ad runs).
void BuildAdClickInterceptor(engine::scene::SceneBuilder& b, engine::scene::GameObject& foreground);

}  // namespace AdsPackageToTemplateWrapper
