#pragma once
/// The sample's popup views besides the consent and the choice popup: the
/// notice with its OK button ("Popup/NextButton"), the corner close button
/// ("Popup/CloseButton"), the roots the features fill (privacy, post-shop
/// offer, missions, daily reward, subscription, quiz list, leaderboard
/// result), the choice popup's pictures and the grey layer behind them.
#include "engine/scene/scene_builder.h"

namespace SampleGame::Scripts::Popups {
class ChoicePopup;
}

namespace SampleGame::Scripts::SceneDescription {

void BuildSamplePopupViews(engine::scene::SceneBuilder& b, engine::scene::Canvas& popupCanvas, engine::scene::GameObject& popupRoot,
                           Popups::ChoicePopup& choice);

}  // namespace SampleGame::Scripts::SceneDescription
