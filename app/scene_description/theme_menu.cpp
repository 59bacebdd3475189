#include "app/scene_description/theme_menu.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "meta/themes/theme_unlock_popup.h"
#include "meta/themes/themes_menu.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildThemeList(engine::scene::SceneBuilder& b, engine::scene::GameObject& root) {
  using namespace engine::scene;
  using Look::Palette;
  using Look::TypeScale;
  auto& content = b.Ui("ThemeList", root, UiRect::Stretch()).AddComponent<Themes::ThemesMenuContentExposer>();
  const size_t count = Themes::ClassicColorsAndBackgrounds().ColorsAndBackGrounds.size();
  for (size_t i = 0; i < count; ++i) {
    // Two columns, top to bottom.
    const Vector2 at{i % 2 == 0 ? -240.0f : 240.0f, 520.0f - 440.0f * static_cast<float>(i / 2)};
    GameObject& card = b.Ui("Theme" + std::to_string(i), content.GetGameObject(), UiRect::At(at, {420, 400}));
    auto& item = card.AddComponent<Themes::ThemeListItemExposer>();
    Look::AddPanel(b, card, "Card", UiRect::Stretch(), Palette::kDusk, Palette::kNight);
    GameObject& selected = b.Ui("Selected", card, UiRect::At({0, 0}, {420, 400}));
    Look::AddPanel(b, selected, "Frame", UiRect::Stretch(), Palette::kPrimary, Palette::kPrimary);
    item.selectedMark = &selected;
    item.themeSelectButton = &b.AddButton(card, "SelectButton", UiRect::At({0, 30}, {380, 300}));
    item.themeImage = &b.AddImage(item.themeSelectButton->GetGameObject(), "Icon", UiRect::Stretch());
    item.themeImage->SetRaycastTarget(false);
    GameObject& lock = b.Ui("Lock", card, UiRect::At({0, 30}, {380, 300}));
    Look::AddPanel(b, lock, "Shade", UiRect::Stretch(), Look::Hex(0x000000, 0.55f), Look::Hex(0x000000, 0.55f));
    item.lockRoot = &lock;
    item.progressionText = &b.AddText(lock, "Progression", UiRect::At({0, 40}, {360, 80}), "", TypeScale::kBody);
    item.progressionText->SetColor(Palette::kGold);
    item.progressionText->SetRaycastTarget(false);
    item.coinsUnlockButton = &b.AddButton(card, "CoinsButton", UiRect::At({0, -160}, {240, 70}));
    Look::StyleButton(b, *item.coinsUnlockButton, Palette::kGold);
    item.coinsPriceUnlockText =
        &b.AddText(item.coinsUnlockButton->GetGameObject(), "Price", UiRect::Stretch(), "", TypeScale::kCaption);
    item.coinsPriceUnlockText->SetRaycastTarget(false);
    content.items.push_back(&item);
  }
  b.Bind("Menu/Themes/Content", content);
}

void BuildThemeUnlockPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot) {
  using namespace engine::scene;
  using Look::Palette;
  using Look::TypeScale;
  // A card low on the screen, so the background's preview shows above it.
  GameObject& root = b.Ui("ThemeUnlock", popupRoot, UiRect::At({0, -560}, {900, 520}));
  auto& popup = root.AddComponent<Themes::ThemeUnlockPopupExposer>();
  popup.Root = &root;
  Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  popup.CanvasGroupConfirmPopup = &b.AddCanvasGroup(root, 0);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 150}, {820, 140}), "ThemePopup_Title", TypeScale::kHeading, Palette::kInk);
  popup.ButtonDeny = &b.AddButton(root, "DenyButton", UiRect::At({-210, -120}, {340, 140}));
  Look::StyleButton(b, *popup.ButtonDeny, Palette::kSecondary, "ThemePopup_Later");
  popup.ButtonValid = &b.AddButton(root, "ValidButton", UiRect::At({210, -120}, {340, 140}));
  Look::StyleButton(b, *popup.ButtonValid, Palette::kPrimary, "ThemePopup_Apply");
  root.SetActive(false);
  b.Bind("Popup/ThemeUnlock", popup);
  b.Bind("Popup/ThemeUnlock/Root", root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
