/*
 * Builds the shop screen, the two popups that report a purchase, and the sandbox store's dialog.
 * The menu hands its list component a container, a canvas group, a row template and a row step;
 * rows come from the template, not from the menu builder. Texts that depend on an offer or a
 * purchase start empty, and their pointers are stored in the component beside them to be filled
 * later. The result popups and the dialog are built hidden, and the views and roots are bound to
 * ids by which other code finds them.
 */
#include "app/scene_description/shop_menu.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/scene_description/art.h"
#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "meta/economy/shop/purchase_result_views.h"
#include "meta/economy/shop/sandbox_purchase_dialog.h"
#include "meta/economy/shop/shop_list.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

constexpr float kRowWidth = 900;
constexpr float kRowHeight = 180;
// Measured from one row's top to the next: 200 less the height of 180 leaves a gap of 20.
constexpr float kRowStep = 200;

/// The catalogue's icon names ("pi") and the picture each shows.
constexpr std::pair<const char*, std::string_view> kOfferPictures[] = {
    {"coins_1", Art::kShopCoinsSmallSprite}, {"coins_2", Art::kShopCoinsMediumSprite}, {"coins_3", Art::kShopCoinsLargeSprite},
    {"box_1", Art::kShopPackSmallSprite},    {"box_2", Art::kShopPackLargeSprite},     {"noads", Art::kShopNoAdsSprite},
    {"chest", Art::kChestRewardSprite},
};

// One offer: a card with its title (packs), its amount and the button that shows its price.
std::shared_ptr<Prefab> ShopRowTemplate() {
  // The lambda captures nothing and works on the builder and root it is handed, so the template
  // can outlive the call that made the menu.
  return std::make_shared<Prefab>("ShopRow", true, [](SceneBuilder& b, GameObject& root) {
    // Anchors and pivot sit at the top middle, so a row's offset is counted from the container's
    // top edge to the row's own top edge.
    UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight}}.ApplyTo(*root.GetRectTransform());
    auto& row = root.AddComponent<Shop::ShopListItemExposer>();
    Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
    // One picture per catalogue icon; the row shows its offer's.
    for (const auto& [icon, key] : kOfferPictures) {
      // All the pictures lie on the same spot, x -450 + 90 = -360, so a row should show one at a
      // time. An icon name needs an entry in kOfferPictures to have a picture here.
      Image& picture = Art::AddPicture(b, root, std::string("Icon_") + icon, UiRect::At({-kRowWidth / 2 + 90, 0}, {150, 150}), key,
                                       Palette::kGold);
      row.iconPictures.push_back({icon, &picture.GetGameObject()});
    }
    Text& title = b.AddText(root, "Title", UiRect::At({-80, 44}, {420, 60}), "", TypeScale::kCaption);
    title.SetColor(Palette::kInk);
    title.SetRaycastTarget(false);
    Text& amount = b.AddText(root, "Amount", UiRect::At({-80, -10}, {420, 80}), "", TypeScale::kHeading);
    amount.SetColor(Palette::kInk);
    amount.SetRaycastTarget(false);
    // Centred at 450 - 170 = 280, it spans x 140 to 420; the title and amount end at 130, so a
    // wider text box would run under the button.
    Button& buy = b.AddButton(root, "PurchaseButton", UiRect::At({kRowWidth / 2 - 170, 0}, {280, 120}));
    Look::StyleButton(b, buy, Palette::kSuccess, {}, TypeScale::kBody);
    Text& price = b.AddText(buy.GetGameObject(), "Price", UiRect::Stretch(), "", TypeScale::kBody);
    price.SetColor(Palette::kPaper);
    // Lets a tap on the price reach the button beneath it.
    price.SetRaycastTarget(false);
    // Flash sales: the normal price as the old price and the time left, under the amount.
    GameObject& flash = b.Ui("FlashSalesBottom", root, UiRect::At({-80, -68}, {420, 40}));
    Text& oldPrice = b.AddText(flash, "OldPrice", UiRect::At({-110, 0}, {200, 40}), "", TypeScale::kCaption);
    oldPrice.SetColor(Palette::kInk);
    oldPrice.SetRaycastTarget(false);
    Text& endTime = b.AddText(flash, "EndTime", UiRect::At({100, 0}, {220, 40}), "", TypeScale::kCaption);
    endTime.SetColor(Palette::kAlert);
    endTime.SetRaycastTarget(false);
    // Hides both flash texts at once, as they are its children; an ordinary offer leaves it off.
    flash.SetActive(false);
    // These pointers lead to objects of this same row, so each row built from the template fills
    // its own texts.
    row.purchaseButton = &buy;
    row.titleText = &title;
    row.amountText = &amount;
    row.priceText = &price;
    row.flashSalesBottom = &flash;
    row.flashSalesOldPriceText = &oldPrice;
    row.flashSalesEndTimeText = &endTime;
  });
}

// A card over the dimmed screen, hidden until the popup queue shows it.
GameObject& AddResultCard(SceneBuilder& b, GameObject& popupRoot, const char* name) {
  // Returns the root already inactive; callers go on adding children, which land above the dim and
  // the card because they come later.
  GameObject& root = b.Ui(name, popupRoot, UiRect::At({}, {860, 760}));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  root.SetActive(false);
  return root;
}

}  // namespace

void BuildPurchasePopups(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& success = AddResultCard(b, popupRoot, "PurchaseSuccess");
  auto& successView = success.AddComponent<Shop::PurchaseSuccessfulPopupScript>();
  // A tap anywhere closes it: above the dim, below the texts.
  ServedButton& anywhere = AddServedButton(b, success, "TapToContinue", "Popup/PurchaseSuccess/TapToContinue", {}, {1080, 1920});
  // Alpha 0 hides the button's image but keeps it in place as the full-screen tap area.
  if (auto* image = anywhere.GetGameObject().GetComponent<Image>()) image->SetColor({0, 0, 0, 0});
  successView.titleText = &b.AddText(success, "Title", UiRect::At({0, 250}, {780, 120}), "", TypeScale::kTitle);
  successView.titleText.Get()->SetColor(Palette::kInk);
  successView.contentsText = &b.AddText(success, "Contents", UiRect::At({0, -40}, {780, 360}), "", TypeScale::kHeading);
  successView.contentsText.Get()->SetColor(Palette::kInk);
  Look::AddLocalisedText(b, success, "TapHint", UiRect::At({0, -320}, {780, 60}), "PurchaseProductPopup_tap_to_continue",
                         TypeScale::kCaption, Palette::kInk);
  // The id leads to the popup's root object, not to its view component.
  b.Bind("Popup/PurchaseSuccess/Root", success);

  GameObject& fail = AddResultCard(b, popupRoot, "PurchaseFail");
  auto& failView = fail.AddComponent<Shop::PurchaseFailedPopupScript>();
  Look::AddLocalisedText(b, fail, "Title", UiRect::At({0, 250}, {780, 120}), "PurchaseProductPopup_fail_title",
                         TypeScale::kTitle, Palette::kInk);
  // The one text here that varies with the failure; the title and the close button use fixed keys.
  failView.description = &b.AddText(fail, "Description", UiRect::At({0, 20}, {780, 300}), "", TypeScale::kBody);
  failView.description.Get()->SetColor(Palette::kInk);
  ServedButton& close = AddServedButton(b, fail, "CloseButton", "Popup/PurchaseFail/CloseButton", {0, -270}, {340, 140});
  Look::StyleButton(b, *close.Button.Get(), Palette::kPrimary, "Help_Close");
  b.Bind("Popup/PurchaseFail/Root", fail);
}

void BuildSandboxStoreDialog(SceneBuilder& b) {
  Canvas& canvas = b.AddCanvas("SandboxStore", {.sortingOrder = kSandboxStoreSortingOrder});
  GameObject& root = b.Ui("Dialog", canvas.GetGameObject(), UiRect::Stretch());
  // The dim takes every touch: the screen below waits for the answer.
  b.AddImage(root, "Dim", UiRect::At({}, {4000, 4000}), {}, Look::Hex(0x000000, 0.6f));
  // Low on the screen, as a store's sheet rises, but above the test banner.
  GameObject& sheet = b.Ui("Sheet", root, UiRect::At({0, -480}, {1000, 760}));
  Look::AddPanel(b, sheet, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kTile);
  // Sits on the canvas object rather than on the dialog root, so the view stays on an active
  // object while the dialog is hidden.
  auto& view = canvas.GetGameObject().AddComponent<Shop::SandboxPurchaseDialogExposer>();
  view.Root = &root;
  // Returns the text so that a caller can either store its address in the view or set its words at
  // once, as the header does. These words are plain English, without localisation keys.
  auto label = [&](const char* name, Vector2 at, Vector2 size, float font, Look::Color colour) -> Text& {
    Text& text = b.AddText(sheet, name, UiRect::At(at, size), "", font);
    text.SetColor(colour);
    text.SetRaycastTarget(false);
    return text;
  };
  label("Header", {0, 300}, {900, 70}, TypeScale::kCaption, Palette::kHidden).SetText("Sandbox store - test purchase");
  view.ProductText = &label("Product", {0, 200}, {940, 80}, TypeScale::kCaption, Palette::kInk);
  view.PriceText = &label("Price", {0, 80}, {900, 110}, TypeScale::kTitle, Palette::kInk);
  auto button = [&](const char* name, const char* text, Vector2 at, Vector2 size, Look::Color fill, float font) -> Button& {
    Button& made = b.AddButton(sheet, name, UiRect::At(at, size));
    Look::StyleButton(b, made, fill, {}, font);
    Text& face = b.AddText(made.GetGameObject(), "Label", UiRect::Stretch(), text, font);
    face.SetColor(Palette::kPaper);
    face.SetRaycastTarget(false);
    return made;
  };
  // Two columns centred at -250 and 250, each 440 wide, leave 60 between them. The lower row ends
  // at y -325, inside the sheet's bottom edge at -380.
  view.ConfirmButton = &button("ConfirmButton", "Buy", {-250, -110}, {440, 140}, Palette::kSuccess, TypeScale::kHeading);
  view.CancelButton = &button("CancelButton", "Cancel", {250, -110}, {440, 140}, Palette::kSecondary, TypeScale::kHeading);
  view.FailButton = &button("FailButton", "Fail", {-250, -270}, {440, 110}, Palette::kAlert, TypeScale::kBody);
  view.PendingButton = &button("PendingButton", "Pending", {250, -270}, {440, 110}, Palette::kHidden, TypeScale::kBody);
  // Only the dialog root is switched off; the canvas stays active.
  root.SetActive(false);
  // Uses the store's own constant as the id, so the two sides cannot drift apart.
  b.Bind(Shop::SandboxPurchaseDialogStore::kViewId, view);
}

void BuildShopMenu(SceneBuilder& b, GameObject& root) {
  Look::AddBackdrop(b, root);
  GameObject& header = b.Ui("Header", root, UiRect::At({0, 800}, {1080, 200}));
  // Header and content have separate canvas groups, so one can be changed without the other.
  b.Bind("ShopMenu/Header/CanvasGroup", b.AddCanvasGroup(header));
  Look::AddLocalisedText(b, header, "Title", UiRect::At({0, 0}, {640, 120}), "ShopMenu_Title", TypeScale::kTitle);
  ServedButton& back = AddServedButton(b, header, "BackButton", "ShopMenu/BackButton", {-430, 0}, {130, 130});
  Look::StyleButton(b, *back.Button.Get(), Palette::kPrimary, {}, TypeScale::kHeading);
  b.AddText(back.GetGameObject(), "Arrow", UiRect::At({}, {130, 130}), "<", TypeScale::kHeading).SetColor(Palette::kPaper);

  GameObject& content = b.Ui("Content", root, UiRect::At({0, -100}, {1080, 1560}));
  CanvasGroup& contentGroup = b.AddCanvasGroup(content);
  b.Bind("ShopMenu/Content/CanvasGroup", contentGroup);
  // Its top row starts under the shop icon.
  GameObject& container = b.Ui("Container", content, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -90}, {0, 1470}});
  // Carries just the list component; the rows' place is the container beside it.
  GameObject& listObject = b.Ui("ShopList", content);
  auto& list = listObject.AddComponent<Shop::ShopListItemConfiguration>();
  list.Container = container.GetRectTransform();
  // The same group that is bound to "ShopMenu/Content/CanvasGroup", so a change made through
  // either route affects the whole content.
  list.ShopListCanvasGroup = &contentGroup;
  list.RowTemplate = ShopRowTemplate();
  list.RowStep = kRowStep;
  b.Bind("ShopMenu/List", list);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
