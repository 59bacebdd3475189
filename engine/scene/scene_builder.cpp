/*
 * Builds scene objects from compact settings: the helpers create objects in the builder's scene,
 * add components and return references for callers to adjust or bind. The interface helpers stack:
 * buttons, toggles and input fields start from AddImage, which goes through Ui, so an object has
 * its placement before it gets a graphic. In the composite controls the button, toggle or field
 * component shares its object with the background image, and check marks and texts hang below it
 * as children. The scene owns all of it, so a returned reference is good only as long as the
 * scene's object is.
 */
#include "engine/scene/scene_builder.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine::scene {

void UiRect::ApplyTo(RectTransform& rect) const {
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(sizeDelta);
  rect.SetAnchoredPosition(anchoredPosition);
}

SpriteRef SceneBuilder::Sprite(std::string_view key) const { return scene_->Manager().Sprites().Get(key); }

GameObject& SceneBuilder::Object(std::string name, GameObject* parent) {
  // Parents are passed on as transforms, so a null parent has to become a null transform here,
  // which makes the object a root.
  return scene_->CreateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
}

GameObject& SceneBuilder::Ui(std::string name, GameObject& parent, const UiRect& rect) {
  GameObject& object = scene_->CreateUiObject(std::move(name), &parent.GetTransform());
  // Relies on CreateUiObject giving the object a RectTransform; creating it through Object instead
  // would take that guarantee away.
  rect.ApplyTo(*object.GetRectTransform());
  return object;
}

Camera& SceneBuilder::AddCamera(std::string name, const CameraSettings& settings) {
  GameObject& object = Object(std::move(name));
  object.GetTransform().SetLocalPosition(settings.position);
  Camera& camera = object.AddComponent<Camera>();
  camera.SetOrthographicSize(settings.orthographicSize);
  camera.SetDepth(settings.depth);
  camera.SetBackgroundColor(settings.background);
  camera.SetClearFlags(settings.clearFlags);
  camera.SetEnabled(settings.enabled);
  return camera;
}

Canvas& SceneBuilder::AddCanvas(std::string name, const CanvasSettings& settings) {
  GameObject& object = scene_->CreateUiObject(std::move(name));
  Canvas& canvas = object.AddComponent<Canvas>();
  // The camera pointer alone picks the mode. In overlay mode the next line stores a null camera.
  canvas.SetRenderMode(settings.camera ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay);
  canvas.SetWorldCamera(settings.camera);
  canvas.SetPlaneDistance(settings.planeDistance);
  canvas.SetSortingOrder(settings.sortingOrder);
  CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
  scaler.SetReferenceResolution(settings.referenceResolution);
  scaler.SetMatchWidthOrHeight(settings.matchWidthOrHeight);
  if (settings.raycaster) object.AddComponent<GraphicRaycaster>();
  canvas.SetEnabled(settings.enabled);
  return canvas;
}

CanvasGroup& SceneBuilder::AddCanvasGroup(GameObject& object, float alpha) {
  CanvasGroup& group = object.AddComponent<CanvasGroup>();
  group.SetAlpha(alpha);
  return group;
}

Image& SceneBuilder::AddImage(GameObject& parent, std::string name, const UiRect& rect, std::string_view spriteKey,
                              core::Color color) {
  GameObject& object = Ui(std::move(name), parent, rect);
  Image& image = object.AddComponent<Image>();
  // An empty key skips the catalog lookup, leaving an image that shows only its colour.
  if (!spriteKey.empty()) image.SetSprite(Sprite(spriteKey));
  image.SetColor(color);
  return image;
}

Text& SceneBuilder::AddText(GameObject& parent, std::string name, const UiRect& rect, std::string text,
                            float fontSize, TextAlignment alignment) {
  GameObject& object = Ui(std::move(name), parent, rect);
  Text& label = object.AddComponent<Text>(std::move(text));
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  // A label laid over a button leaves the touch to the button's image. A text that has to be
  // touched itself must turn this back on after the call.
  label.SetRaycastTarget(false);
  return label;
}

Button& SceneBuilder::AddButton(GameObject& parent, std::string name, const UiRect& rect, std::string_view spriteKey) {
  Image& image = AddImage(parent, std::move(name), rect, spriteKey);
  Button& button = image.GetGameObject().AddComponent<Button>();
  button.SetTargetGraphic(&image);
  return button;
}

Toggle& SceneBuilder::AddToggle(GameObject& parent, std::string name, const UiRect& rect, bool isOn) {
  Image& background = AddImage(parent, std::move(name), rect);
  // Stretch(8) gives a size delta of -16 on both axes, so a 60 by 60 toggle gets a 44 by 44 mark.
  Image& check = AddImage(background.GetGameObject(), "Checkmark", UiRect::Stretch(8));
  // Touches fall through to the background, whose object carries the Toggle.
  check.SetRaycastTarget(false);
  Toggle& toggle = background.GetGameObject().AddComponent<Toggle>();
  toggle.SetTargetGraphic(&background);
  toggle.SetCheckGraphic(&check);
  // Set once both graphics are attached, and without notifying, so building a toggle that starts
  // on reports no change.
  toggle.SetIsOnWithoutNotify(isOn);
  return toggle;
}

InputField& SceneBuilder::AddInputField(GameObject& parent, std::string name, const UiRect& rect,
                                        std::string placeholder, float fontSize) {
  Image& background = AddImage(parent, std::move(name), rect);
  const TextAlignment left{HorizontalAlignment::Left, VerticalAlignment::Middle};
  // Hint and value share inset, font size and alignment, so typed text appears exactly where the
  // hint stood. In a 400 by 80 field both get 380 by 60.
  Text& hint = AddText(background.GetGameObject(), "Placeholder", UiRect::Stretch(10), std::move(placeholder),
                       fontSize, left);
  hint.SetColor({0.5f, 0.5f, 0.5f, 1});
  Text& value = AddText(background.GetGameObject(), "Text", UiRect::Stretch(10), {}, fontSize, left);
  // Typed markup stays visible as characters instead of being interpreted as formatting.
  value.SetRichText(false);
  InputField& field = background.GetGameObject().AddComponent<InputField>();
  field.SetTargetGraphic(&background);
  field.SetTextComponent(&value);
  field.SetPlaceholder(&hint);
  return field;
}

}  // namespace engine::scene
