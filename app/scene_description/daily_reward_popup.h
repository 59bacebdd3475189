#pragma once
/// The daily and premium wheel popups' objects under the popup layer.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildDailyRewardPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);
void BuildPremiumDailyRewardPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
