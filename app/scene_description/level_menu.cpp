/*
 * Puts a back button, a title and the level list with its category header on the level menu's
 * root, over a backdrop that is added first so that it lies behind them.
 */
#include "app/scene_description/level_menu.h"

#include "app/scene_description/road_objects.h"
#include "game/levels/gallery/level_list_scene.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

void BuildLevelMenu(SceneBuilder& b, GameObject& root) {
  Look::AddBackdrop(b, root);
  ServedButton& back = AddServedButton(b, root, "BackButton", "LevelMenu/BackButton", {-420, 860}, {120, 120});
  // AddServedButton returns a wrapper, so the look goes on the button it holds.
  Look::StyleButton(b, *back.Button.Get(), Palette::kSecondary);
  AddArrow(b, back.GetGameObject());
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 860}, {600, 120}), "Home_Levels", TypeScale::kTitle);

  Levels::ListScene::BuildLevelListWithHeader<Levels::ShippedLevelListGame>(b, root, /*arrowsUnderList=*/true);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
