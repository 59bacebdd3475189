#include "app/scene_description/end_game_menu.h"

#include "game/levels/end/end_game_menu_scene.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildEndGameMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root) {
  (void)EndGame::BuildEndGameMenuObjects(b, root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
