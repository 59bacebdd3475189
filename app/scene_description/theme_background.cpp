/*
 * Builds the background canvas with its own camera and two full-screen images, one for the current
 * background and one to fade in over it. Neither image takes raycasts and the canvas has no
 * raycaster, so touches are left to the menus. The parts are then bound by name for the theme code
 * to find.
 */
#include "app/scene_description/theme_background.h"

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ratio_lock.h"
#include "meta/themes/theme_controller.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildThemeBackground(engine::scene::SceneBuilder& b) {
  using namespace engine::scene;
  // Behind the first menu's camera, so every menu draws over it.
  Camera& camera = b.AddCamera("Background/Camera", {.depth = -1, .clearFlags = CameraClearFlags::SolidColor});
  Canvas& canvas = b.AddCanvas("Background", {.camera = &camera, .raycaster = false});
  GameObject& root = canvas.GetGameObject();
  Image& background = b.AddImage(root, "BackgroundImage", UiRect::Stretch(), {}, {1, 1, 1, 1});
  background.SetRaycastTarget(false);
  Image& next = b.AddImage(root, "NewBackgroundImage", UiRect::Stretch(), {}, {1, 1, 1, 1});
  next.SetRaycastTarget(false);
  CanvasGroup& nextGroup = b.AddCanvasGroup(next.GetGameObject(), 0);
  // The incoming image starts both disabled and at group alpha 0, so a fade has to enable it as
  // well as raise the alpha.
  next.SetEnabled(false);
  auto& highlights = root.AddComponent<Themes::ToHighlightGraphic>();
  b.Bind("Background/Camera", camera);
  b.Bind("Background/Canvas", canvas);
  b.Bind("Background/BackgroundImage", background);
  b.Bind("Background/NewBackgroundImage", next);
  // The same name as the image one line up, bound here for its canvas group: keep the two names
  // equal.
  b.Bind("Background/NewBackgroundImage", nextGroup);
  b.Bind("ToHighlightGraphic", highlights);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
