/*
 * Builds the profile menu as scene objects under a given root: a title and a close button, then a
 * content object holding the avatar image, the name field, its edit button and a grid of avatar
 * buttons. The controls start non-interactable and nothing here turns them on. The parts that
 * other code needs are bound under "ProfileMenu/..." ids, so an id changed here must change
 * wherever it is looked up.
 */
#include "sample/features/profile/sample_profile_scene.h"

#include <string>

#include "sample/features/profile/sample_profile.h"
#include "sample/root/game_screen_scene.h"
#include "shared/look/look.h"

namespace SampleGame::Scripts::Runtime::Profile::Scene {

using namespace engine::scene;
namespace look = Lettora::Scripts::Runtime::Look;
using look::Palette;

void BuildProfileMenu(SceneBuilder& b, GameObject& root) {
  Text& title = b.AddText(root, "Title", UiRect::At({0, 780}, {700, 110}), "Profile", look::TypeScale::kTitle);
  title.SetColor(Palette::kPaper);
  title.SetRaycastTarget(false);
  Button& close = Game::AddSampleButton(b, root, "CloseButton", "Back", UiRect::At({-380, 820}, {260, 110}), 40);
  close.SetInteractable(false);
  b.Bind("ProfileMenu/CloseButton", close);

  GameObject& content = b.Ui("Content", root, UiRect::Stretch());
  CanvasGroup& group = b.AddCanvasGroup(content, 0);
  b.Bind("ProfileMenu/Content/CanvasGroup", group);
  Image& avatar = b.AddImage(content, "CurrentUserAvatarImage", UiRect::At({0, 480}, {220, 220}), {}, Palette::kHidden);
  avatar.SetRaycastTarget(false);
  b.Bind("ProfileMenu/CurrentUserAvatarImage", avatar);
  InputField& field = b.AddInputField(content, "UserNameEdit", UiRect::At({0, 260}, {720, 110}), "Your name", look::TypeScale::kBody);
  field.SetCharacterLimit(20);
  field.SetInteractable(false);
  // The search for a Text under the field can come back null, so the colour is set only on a hit.
  if (Text* value = field.GetGameObject().GetComponentInChildren<Text>(true)) value->SetColor(Palette::kInk);
  b.Bind("ProfileMenu/UserNameEdit", field);
  Button& edit = Game::AddSampleButton(b, content, "ChangeNameButton", "Edit name", UiRect::At({0, 110}, {420, 120}), 36);
  edit.SetInteractable(false);
  b.Bind("ProfileMenu/ChangeNameButton", edit);

  Text& pick = b.AddText(content, "PickAvatar", UiRect::At({0, -40}, {800, 70}), "Pick an avatar", look::TypeScale::kBody);
  pick.SetColor(Palette::kGold);
  pick.SetRaycastTarget(false);
  GameObject& grid = b.Ui("DefaultAvatarContainer", content, UiRect::At({0, -300}, {800, 420}));
  auto& container = grid.AddComponent<AvatarsContainerExposer>();
  for (int i = 0; i < kAvatarButtons; ++i) {
    // Three columns and two rows: i = 4 gives column 1, so x = 0 and y = -120. The row test knows
    // two rows only, so a seventh button (i = 6) would land on top of button 3.
    const float x = -260.0f + 260.0f * static_cast<float>(i % 3);
    const float y = i < 3 ? 100.0f : -120.0f;
    Button& button = b.AddButton(grid, "Avatar" + std::to_string(i), UiRect::At({x, y}, {180, 180}));
    auto& exposer = button.GetGameObject().AddComponent<ProfileAvatarButtonExposer>();
    exposer.Button = &button;
    // The cast gives null when the button's target graphic is not an Image.
    exposer.BackgroundImage = dynamic_cast<Image*>(button.TargetGraphic());
    button.SetInteractable(false);
    // Pushed in index order, so position n in the list is the button named "Avatar" plus n.
    container.avatarButtonExposers.push_back(&exposer);
  }
  b.Bind("ProfileMenu/DefaultAvatarContainer", container);
}

}  // namespace SampleGame::Scripts::Runtime::Profile::Scene
