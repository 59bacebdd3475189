/*
 * Builds the button under the in-game menu's animation root and binds it under fixed ids, by which
 * other code can find it.
 */
#include "app/root/ingame_leaderboard_button_scene.h"

#include "engine/scene/scene.h"
#include "engine/scene/selectable.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::Root {

using namespace engine::scene;
using Look::Palette;

void BuildInGameLeaderboardButton(SceneBuilder& b) {
  GameObject* inGameRoot = b.GetScene().Find("InGameMenu/AnimationRoot");
  // Without the in-game menu nothing is built and neither id is bound.
  if (!inGameRoot) return;
  GameObject& root = b.Ui("LeaderboardButtonRoot", *inGameRoot, UiRect::At({0, 860}, {120, 120}));
  Button& button = b.AddButton(root, "LeaderboardButton", UiRect::Stretch());
  Look::StyleButton(b, button, Palette::kSecondary);
  // A cup: bowl, stem and foot.
  Look::AddPanel(b, button.GetGameObject(), "Bowl", UiRect::At({0, 14}, {56, 44}), Palette::kGold, Palette::kGold, 0.5f);
  // Read as centres and heights, the parts overlap by 2 units, leaving no gaps: the bowl ends at
  // -8 and the stem starts at -6.
  Look::AddPanel(b, button.GetGameObject(), "Stem", UiRect::At({0, -18}, {14, 24}), Palette::kGold, Palette::kGold, 0.2f);
  Look::AddPanel(b, button.GetGameObject(), "Foot", UiRect::At({0, -34}, {44, 12}), Palette::kGold, Palette::kGold, 0.3f);
  // Switching off the root hides the button and the whole cup together.
  root.SetActive(false);
  b.Bind("InGame/HeaderZone/LeaderboardButtonRoot", root);
  b.Bind("InGame/HeaderZone/LeaderboardButton", button);
}

}  // namespace Lettora::Scripts::Runtime::Root
