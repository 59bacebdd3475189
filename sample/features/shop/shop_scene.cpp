/*
 * Builds the shop's UI objects in code and binds the finished components under string ids. Child
 * objects are made under a parent, their addresses go into an exposer or list component, and that
 * component is bound; plain home buttons are bound directly. List items come from a prefab whose
 * lambda does the same wiring. Texts that depend on shop data start empty and are filled later
 * through the stored references.
 */
#include "sample/features/shop/shop_scene.h"

#include <memory>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "meta/economy/shop/sandbox_purchase_dialog.h"
#include "sample/features/shop/shop_list.h"
#include "sample/root/game_screen_scene.h"
#include "shared/look/look.h"

namespace SampleGame::Scripts::SampleShop {
namespace {

using namespace engine::scene;
namespace look = Lettora::Scripts::Runtime::Look;
using look::Palette;
using look::TypeScale;

constexpr float kItemWidth = 960;

// Starts the text empty and takes it out of raycasts, so a label doesn't stop a tap meant for what
// lies under it. Callers use the returned reference to set the text or keep its address.
Text& Label(SceneBuilder& b, GameObject& parent, const char* name, const UiRect& rect, float size, Color colour) {
  Text& text = b.AddText(parent, name, rect, "", size);
  text.SetColor(colour);
  text.SetRaycastTarget(false);
  return text;
}

std::shared_ptr<Prefab> ItemPrefab() {
  return std::make_shared<Prefab>("ShopItem", true, [](SceneBuilder& b, GameObject& root) {
    // The root is 138 - 12 = 126 high, 12 units less than the Size the item reports to the list,
    // which leaves room between neighbours spaced by Size.
    UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {kItemWidth, ShopListItemExposer::ITEM_HEIGHT - 12}}.ApplyTo(*root.GetRectTransform());
    auto& item = root.AddComponent<ShopListItemExposer>();
    item.backgroundImage = &b.AddImage(root, "Background", UiRect::Stretch(), {}, Palette::kPanel);
    item.backgroundImage->SetRaycastTarget(false);
    item.cornerImage = &b.AddImage(root, "Corner", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {24, 0}}, {}, Palette::kSecondary);
    item.cornerImage->SetRaycastTarget(false);
    item.titleText = &Label(b, root, "Title", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {50, 24}, {560, 56}}, TypeScale::kBody, Palette::kInk);
    item.descriptionText = &Label(b, root, "Description", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {50, -30}, {560, 44}}, TypeScale::kCaption, Palette::kInk);
    // Shares the description's place, since Init shows one or the other. It may run to 50 + 860 =
    // 910 of the 960 width because the button is hidden then; the description ends at 610, short
    // of the button's left edge at 960 - 20 - 260 = 680.
    item.purchasedText = &Label(b, root, "Purchased", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {50, -30}, {860, 44}}, TypeScale::kCaption, Palette::kInk);
    for (Text* text : {item.titleText.Get(), item.descriptionText.Get(), item.purchasedText.Get()})
      text->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    item.purchaseButton = &Game::AddSampleButton(b, root, "PurchaseButton", "", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {260, 100}},
                                                 TypeScale::kBody, Game::SampleButtonRole::Main);
    // The price is the button's own label, so hiding the button on an owned item hides the price
    // with it.
    item.priceText = item.purchaseButton->GetGameObject().GetComponentInChildren<Text>(true);
  });
}

}  // namespace

void BuildShopMenuContent(SceneBuilder& b, GameObject& root) {
  Label(b, root, "Title", UiRect::At({0, 760}, {800, 110}), TypeScale::kTitle, Palette::kPaper).SetText("Shop");
  GameObject& holder = b.Ui("ShopList", root, UiRect::At({0, -40}, {kItemWidth, 1300}));
  RectMask2D& mask = holder.AddComponent<RectMask2D>();
  GameObject& container = b.Ui("Container", holder, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1300}});
  auto& list = holder.AddComponent<ShopListItemConfiguration>();
  list.Prefab = ItemPrefab();
  list.Container = container.GetRectTransform();
  list.Mask = &mask;
  // Looked up from root through its parents, so root must already hang under the scaled canvas
  // when this runs.
  list.ListCanvasScaler = root.GetComponentInParent<CanvasScaler>();
  // The bars lie on the holder's edges: centred at -40 and 1300 high, it reaches from -690 to 610,
  // so moving or resizing it means moving them too. Their y scale starts at 0, which keeps them
  // unseen until HandleOverDragEvent stretches them.
  auto bar = [&](const char* name, float y) {
    GameObject& made = b.Ui(name, root, UiRect::At({0, y}, {kItemWidth, 40}));
    b.AddImage(made, "Face", UiRect::Stretch(), {}, look::Hex(0xFFFFFF, 0.3f)).SetRaycastTarget(false);
    made.GetTransform().SetLocalScale({1, 0, 1});
    return made.GetRectTransform();
  };
  list.OverDragTop = bar("OverDragTop", 610);
  list.OverDragBottom = bar("OverDragBottom", -690);
  b.Bind("Splash/ShopList", list);
}

void BuildShopHomeButtons(SceneBuilder& b, GameObject& root) {
  auto add = [&](const char* name, const char* label, float y) {
    Button& button = Game::AddSampleButton(b, root, name, label, UiRect::At({400, y}, {240, 120}), TypeScale::kBody);
    // The object name is also the end of the binding id, so renaming a button changes the id it is
    // found by.
    b.Bind(std::string("SplashMenu/") + name, button);
  };
  add("BuyDiamondsButton", "Buy 50", 300);
  add("StopAdsButton", "No ads", 150);
  add("BuyConsumableButton", "Test buy", -150);
  // The popup rules hear this one as a served button: it opens the subscriptions' popup.
  Button& subscriptions =
      Game::AddSampleButton(b, root, "ManageSubscriptionButton", "Subscribe", UiRect::At({400, 0}, {240, 120}), TypeScale::kBody);
  auto& served = subscriptions.GetGameObject().AddComponent<Game::SampleServedButton>();
  served.Button = &subscriptions;
  b.Bind("SplashMenu/ManageSubscriptionButton", served);
}

void BuildPostShopCard(SceneBuilder& b, GameObject& card) {
  auto& view = card.AddComponent<PostShopPopupExposer>();
  // No text is set here, so the label stays blank until the amount is written through the view.
  view.rewardAmount = &Label(b, card, "RewardAmount", UiRect::At({0, 100}, {780, 120}), TypeScale::kHeading, Palette::kInk);
  view.rewardedButton = &Game::AddSampleButton(b, card, "RewardedButton", "Watch a video", UiRect::At({0, -150}, {560, 140}),
                                               TypeScale::kHeading, Game::SampleButtonRole::Main);
  b.Bind("Popup/PostShop", view);
}

void BuildSandboxDialog(SceneBuilder& b) {
  Canvas& canvas = b.AddCanvas("SandboxStore", {.sortingOrder = 12});
  GameObject& root = b.Ui("Dialog", canvas.GetGameObject(), UiRect::Stretch());
  b.AddImage(root, "Dim", UiRect::At({}, {4000, 4000}), {}, look::Hex(0x000000, 0.6f));
  GameObject& sheet = b.Ui("Sheet", root, UiRect::At({0, -560}, {1000, 760}));
  look::AddPanel(b, sheet, "Background", UiRect::Stretch(), Palette::kPaper, Palette::kPanel);
  // Sits on the canvas object and not on Root, so deactivating Root hides the sheet while the
  // view's own object stays active.
  auto& view = canvas.GetGameObject().AddComponent<SandboxPurchaseDialogExposer>();
  view.Root = &root;
  Label(b, sheet, "Header", UiRect::At({0, 290}, {900, 80}), TypeScale::kBody, Palette::kHidden).SetText("Sandbox store - test purchase");
  view.ProductText = &Label(b, sheet, "Product", UiRect::At({0, 160}, {940, 110}), TypeScale::kCaption, Palette::kInk);
  view.PriceText = &Label(b, sheet, "Price", UiRect::At({0, 40}, {900, 100}), TypeScale::kTitle, Palette::kInk);
  view.ConfirmButton = &Game::AddSampleButton(b, sheet, "ConfirmButton", "Buy", UiRect::At({-220, -140}, {380, 140}), TypeScale::kHeading,
                                              Game::SampleButtonRole::Main);
  view.CancelButton = &Game::AddSampleButton(b, sheet, "CancelButton", "Cancel", UiRect::At({220, -140}, {380, 140}), TypeScale::kHeading);
  view.FailButton = &Game::AddSampleButton(b, sheet, "FailButton", "Fail", UiRect::At({0, -295}, {380, 90}), TypeScale::kBody);
  root.SetActive(false);
  b.Bind(Lettora::Scripts::Runtime::Shop::SandboxPurchaseDialogStore::kViewId, view);
}

}  // namespace SampleGame::Scripts::SampleShop
