/*
 * Builds the themes menu's scrolling list and the popup that confirms a theme. The list is a
 * configuration component that points at a row prefab, a container, a mask, a scaler and a camera.
 * Each row built from the prefab gets as many cards as the largest category has themes, so any
 * category fits in one row. The popup is built separately, hidden, and bound by name.
 */
#include "app/scene_description/theme_menu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/selectable.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "meta/themes/theme_unlock_popup.h"
#include "meta/themes/theme_list.h"
#include "meta/themes/themes_menu.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

namespace {

/// One theme's card in a row; `x` its centre.
Themes::ThemeListItemExposer& AddThemeItem(engine::scene::SceneBuilder& b, engine::scene::GameObject& row, int index, float x) {
  using namespace engine::scene;
  using Look::Palette;
  using Look::TypeScale;
  // A card is 320 wide and rows place them 340 apart, which leaves a gap of 20.
  GameObject& card = b.Ui("Theme" + std::to_string(index), row, UiRect::At({x, 0}, {320, 340}));
  auto& item = card.AddComponent<Themes::ThemeListItemExposer>();
  Look::AddPanel(b, card, "Card", UiRect::Stretch(), Palette::kDusk, Palette::kNight);
  GameObject& selected = b.Ui("Selected", card, UiRect::Stretch());
  Look::AddPanel(b, selected, "Frame", UiRect::Stretch(), Palette::kPrimary, Palette::kPrimary);
  item.selectedMark = &selected;
  // The button spans y -95 to 155 and the coin button below it -162 to -98, so their touch areas
  // don't overlap.
  item.themeSelectButton = &b.AddButton(card, "SelectButton", UiRect::At({0, 30}, {290, 250}));
  item.themeImage = &b.AddImage(item.themeSelectButton->GetGameObject(), "Icon", UiRect::Stretch());
  // The icon fills its button, so it must leave the taps to it.
  item.themeImage->SetRaycastTarget(false);
  // The lock covers the same area as the select button. The coin button belongs to the card and
  // not to the lock, so hiding the lock leaves it as it is.
  GameObject& lock = b.Ui("Lock", card, UiRect::At({0, 30}, {290, 250}));
  Look::AddPanel(b, lock, "Shade", UiRect::Stretch(), Look::Hex(0x000000, 0.55f), Look::Hex(0x000000, 0.55f));
  item.lockRoot = &lock;
  item.progressionText = &b.AddText(lock, "Progression", UiRect::At({0, 40}, {280, 80}), "", TypeScale::kBody);
  item.progressionText->SetColor(Palette::kGold);
  item.progressionText->SetRaycastTarget(false);
  item.coinsUnlockButton = &b.AddButton(card, "CoinsButton", UiRect::At({0, -130}, {220, 64}));
  Look::StyleButton(b, *item.coinsUnlockButton, Palette::kGold);
  item.coinsPriceUnlockText = &b.AddText(item.coinsUnlockButton->GetGameObject(), "Price", UiRect::Stretch(), "", TypeScale::kCaption);
  item.coinsPriceUnlockText->SetRaycastTarget(false);
  return item;
}

/// The most themes one category holds: each row has that many cards.
size_t LargestCategory() {
  // Counts start at zero on a category's first theme, so themes need not be grouped: categories A,
  // B, A count 1, 1, 2 and give 2. With no themes the result is 0.
  std::map<Themes::ThemeCategory, size_t> counts;
  size_t largest = 0;
  for (const auto& theme : Themes::ClassicColorsAndBackgrounds().ColorsAndBackGrounds) {
    largest = std::max(largest, ++counts[theme.ThemeCategory]);
  }
  return largest;
}

}  // namespace

void BuildThemeList(engine::scene::SceneBuilder& b, engine::scene::GameObject& root) {
  using namespace engine::scene;
  const size_t perRow = LargestCategory();
  // The row count is captured by value because the prefab's builder can run after this function
  // has returned.
  auto row = std::make_shared<Prefab>("ThemeRow", true, [perRow](SceneBuilder& builder, GameObject& rowRoot) {
    // Stretches the row across its parent's width at the top edge, with kSize as its height.
    UiRect{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, Themes::ThemeRowListItemExposer::kSize}}.ApplyTo(*rowRoot.GetRectTransform());
    auto& exposer = rowRoot.AddComponent<Themes::ThemeRowListItemExposer>();
    const float step = 340;
    for (size_t i = 0; i < perRow; ++i) {
      // Centres the cards around 0: three cards sit at -340, 0 and 340, and two at -170 and 170.
      // When perRow is 0 the loop body never runs, so perRow - 1 can't wrap around.
      const float x = (static_cast<float>(i) - static_cast<float>(perRow - 1) / 2) * step;
      // The position in items equals the card's index from left to right.
      exposer.items.push_back(&AddThemeItem(builder, rowRoot, static_cast<int>(i), x));
    }
  });
  // Below the back button and the coin counter, above the screen's foot.
  GameObject& maskObject = b.Ui("ThemeList", root, UiRect::At({0, -140}, {1040, 1400}));
  RectMask2D& mask = maskObject.AddComponent<RectMask2D>();
  // Pinned to the mask's top edge with its pivot there too, so a change of height extends it
  // downwards. The 1400 matches the mask's height.
  GameObject& container = b.Ui("Container", maskObject, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1400}});
  auto& list = b.Ui("ThemeListConfiguration", root).AddComponent<Themes::ThemeListItemConfiguration>();
  list.Prefab = row;
  list.Container = container.GetRectTransform();
  list.Mask = &mask;
  // The scaler and the canvas are looked up in the parents now, so root must already hang below
  // its canvas when the list is built.
  list.ListCanvasScaler = root.GetComponentInParent<CanvasScaler>();
  // Without a canvas above root the camera is left unset.
  if (auto* canvas = root.GetComponentInParent<Canvas>()) list.ListCamera = canvas->WorldCamera();
  b.Bind("Menu/Themes/ThemeList", list);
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
  // The group is on the popup's root, so its alpha covers the card, the title and both buttons
  // together.
  popup.CanvasGroupConfirmPopup = &b.AddCanvasGroup(root, 0);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 150}, {820, 140}), "ThemePopup_Title", TypeScale::kHeading, Palette::kInk);
  // The two buttons mirror each other around the centre: 340 wide at -210 and 210, they leave 80
  // between them.
  popup.ButtonDeny = &b.AddButton(root, "DenyButton", UiRect::At({-210, -120}, {340, 140}));
  Look::StyleButton(b, *popup.ButtonDeny, Palette::kSecondary, "ThemePopup_Later");
  popup.ButtonValid = &b.AddButton(root, "ValidButton", UiRect::At({210, -120}, {340, 140}));
  Look::StyleButton(b, *popup.ButtonValid, Palette::kPrimary, "ThemePopup_Apply");
  // The popup starts inactive and at alpha 0, so showing it takes both activating the root and
  // raising the group's alpha. The root is bound on its own below for that first step.
  root.SetActive(false);
  b.Bind("Popup/ThemeUnlock", popup);
  b.Bind("Popup/ThemeUnlock/Root", root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
