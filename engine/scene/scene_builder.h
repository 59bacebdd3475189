#pragma once
/// SceneBuilder: the authoring API of scenes and prefabs. A scene is a C++
/// function per menu that builds its objects with these helpers and binds the
/// ones controllers inject by id ("SplashMenu/PlayButton"):
///
///     void BuildSplashMenu(scene::SceneBuilder& b) {
///       auto& camera = b.AddCamera("SplashMenu/Camera", {.depth = 1});
///       auto& canvas = b.AddCanvas("SplashMenu", {.camera = &camera, .sortingOrder = 1});
///       auto& play = b.AddButton(canvas.GetGameObject(), "PlayButton",
///                                scene::UiRect::At({0, -300}, {400, 120}), "ui/button_green");
///       b.AddText(play.GetGameObject(), "Label", scene::UiRect::Stretch(), "Play");
///       b.Bind("SplashMenu/Camera", camera);
///       b.Bind("SplashMenu/Canvas", canvas);
///       b.Bind("SplashMenu/PlayButton", play);
///     }
///
/// Everything built stays dormant until the build ends (scene load or
/// Instantiate), then wakes parents first. Bind records the object for the
/// scene's container as itself and the interfaces it lists (di::Interfaces);
/// it only has effect while a scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/container.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"

namespace engine::scene {

/// Where an interface object sits in its parent's rectangle.
struct UiRect {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};

  /// A fixed size at an offset from the parent's centre.
  static UiRect At(Vector2 position, Vector2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
  /// Fills the parent, inset by `inset` on every side.
  static UiRect Stretch(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * inset, -2 * inset}}; }
  void ApplyTo(RectTransform& rect) const;
};

struct CameraSettings {
  float orthographicSize = 5;
  float depth = 0;
  Vector3 position{0, 0, -10};
  core::Color background{0, 0, 0, 1};
  CameraClearFlags clearFlags = CameraClearFlags::Depth;
  bool enabled = true;
};

struct CanvasSettings {
  /// Camera space with a camera, overlay without one.
  Camera* camera = nullptr;
  int sortingOrder = 0;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  float planeDistance = 10;
  bool raycaster = true;
  bool enabled = true;
};

class SceneBuilder {
 public:
  explicit SceneBuilder(Scene& scene) : scene_(&scene) {}

  Scene& GetScene() const { return *scene_; }
  /// The sprite of a key, from the scene manager's catalog.
  SpriteRef Sprite(std::string_view key) const;

  /// A plain object (a root when `parent` is null).
  GameObject& Object(std::string name, GameObject* parent = nullptr);
  /// An interface object under `parent`.
  GameObject& Ui(std::string name, GameObject& parent, const UiRect& rect = {});

  Camera& AddCamera(std::string name, const CameraSettings& settings = {});
  /// A root canvas with a scaler (and a raycaster unless told otherwise).
  Canvas& AddCanvas(std::string name, const CanvasSettings& settings = {});
  CanvasGroup& AddCanvasGroup(GameObject& object, float alpha = 1);
  Image& AddImage(GameObject& parent, std::string name, const UiRect& rect, std::string_view spriteKey = {},
                  core::Color color = {1, 1, 1, 1});
  Text& AddText(GameObject& parent, std::string name, const UiRect& rect, std::string text, float fontSize = 36,
                TextAlignment alignment = {HorizontalAlignment::Center, VerticalAlignment::Middle});
  /// An image that takes the touch and a button over it.
  Button& AddButton(GameObject& parent, std::string name, const UiRect& rect, std::string_view spriteKey = {});
  /// A background image, a check-mark image child, and the toggle.
  Toggle& AddToggle(GameObject& parent, std::string name, const UiRect& rect, bool isOn = false);
  /// A background, a text child and a placeholder child.
  InputField& AddInputField(GameObject& parent, std::string name, const UiRect& rect,
                            std::string placeholder = {}, float fontSize = 36);

  /// Binds a component for injection by id, as itself and its listed interfaces.
  /// The container and what it injects hold the scene's objects without owning
  /// them: the scene owns them, and its controllers, which are injected into
  /// its components in turn, would otherwise keep each other alive for good.
  template <class T>
  void Bind(std::string id, T& component) {
    auto shared = std::shared_ptr<T>(std::shared_ptr<void>(), &component);
    bindings_.push_back({id, [id, shared](di::Container& container) { container.BindSceneObject<T>(id, shared); }});
  }
  /// Binds an object itself (a root that controllers show and hide).
  void Bind(std::string id, GameObject& object) {
    auto shared = std::shared_ptr<GameObject>(std::shared_ptr<void>(), &object);
    bindings_.push_back({id, [id, shared](di::Container& container) { container.BindSceneObject<GameObject>(id, shared); }});
  }
  const std::vector<SceneBinding>& Bindings() const { return bindings_; }

 private:
  Scene* scene_;
  std::vector<SceneBinding> bindings_;
};

}  // namespace engine::scene
