/*
 * Builds the shapes the screens share out of scene objects. AddPanel makes the rounded two-colour
 * polygon that AddBackdrop and StyleButton place with their own colours, and AddLocalisedText
 * makes the labels. Panels and labels refuse raycasts, so a face or label laid over a button
 * leaves the touch to the button's own image.
 */
#include "shared/look/look.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "platform/localisation/text_localization_scripts.h"

namespace Lettora::Scripts::Runtime::Look {

using namespace engine::scene;

Common::UI::PolygonRoundCorner& AddPanel(SceneBuilder& b, GameObject& parent, std::string name, const UiRect& rect,
                                         Color top, Color bottom, float roundness) {
  GameObject& object = b.Ui(std::move(name), parent, rect);
  auto& shape = object.AddComponent<Common::UI::PolygonRoundCorner>();
  // One radius goes to all four corners; AddBackdrop passes 0, which keeps them square.
  shape.TopLeftRoundEdges = shape.TopRightRoundEdges = shape.BottomLeftRoundEdges = shape.BottomRightRoundEdges =
      roundness;
  shape.SetColors(top, bottom);
  shape.SetRaycastTarget(false);
  return shape;
}

void AddBackdrop(SceneBuilder& b, GameObject& parent) {
  AddPanel(b, parent, "Backdrop", UiRect::Stretch(), Palette::kNight, Palette::kDusk, 0);
}

Text& AddLocalisedText(SceneBuilder& b, GameObject& parent, std::string name, const UiRect& rect, std::string key,
                       float fontSize, Color color) {
  // Starts empty, since the localisation script attached below supplies the words from the key.
  Text& text = b.AddText(parent, std::move(name), rect, "", fontSize);
  text.SetColor(color);
  text.SetRaycastTarget(false);
  auto& localised = text.GetGameObject().AddComponent<::Localization::TextLocalizationScript>();
  localised.SetText(text);
  localised.SetKey(std::move(key));
  return text;
}

void StyleButton(SceneBuilder& b, Button& button, Color fill, std::string labelKey, float fontSize, Color labelColor) {
  GameObject& object = button.GetGameObject();
  // Only the alpha drops to 0: the image component stays in place to receive touches. A button
  // without an image skips this.
  if (auto* image = object.GetComponent<Image>()) image->SetColor({1, 1, 1, 0});
  // The lower colour is 15% darker with the same alpha: a red of 0.8 becomes 0.68.
  const Color shade{fill.r * 0.85f, fill.g * 0.85f, fill.b * 0.85f, fill.a};
  // Below whatever the button already holds (its labels, bars, icons).
  AddPanel(b, object, "Face", UiRect::Stretch(), fill, shade, kButtonRoundness).GetGameObject().GetTransform().SetAsFirstSibling();
  if (!labelKey.empty()) AddLocalisedText(b, object, "Label", UiRect::Stretch(), std::move(labelKey), fontSize, labelColor);
}

}  // namespace Lettora::Scripts::Runtime::Look
