#pragma once
/// The frame the shop's offer popups share: a card over the dimmed screen,
/// hidden until the popup queue shows it, that a tap outside the card leaves,
/// with its tap hint under the card's content.
#include "engine/scene/scene_builder.h"
#include "engine/scene/text.h"
#include "meta/popups/popup_exposers.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

struct OfferPopupFrame {
  engine::scene::GameObject& root;
  Popups::PopupWithBackButtonExposer& frame;
  /// Where the offer's content goes.
  engine::scene::GameObject& card;
};

OfferPopupFrame AddOfferPopupFrame(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot, const char* name,
                                   engine::scene::Vector2 size);
/// A line of an offer's text that taps pass through, filled by its controller.
engine::scene::Text& AddOfferLine(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent, const char* name,
                                  const engine::scene::UiRect& rect, float size, engine::scene::Color color);
/// The tap hint at `hintY` and its appear and disappear swells.
void AddOfferTapHint(engine::scene::SceneBuilder& b, const OfferPopupFrame& popup, float hintY);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
