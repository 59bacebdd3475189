/*
 * Feeds the shop menu's scrolling list from live shop state. Construct stores the dependencies and
 * subscribes to menu, popup, ad-removal and unlock changes, which switch the list on or off, allow
 * dragging, or redraw the items in view. A redraw goes through RefreshVisualElement, which builds
 * a Content for the index, and Init copies it into the view. Construct has to run before the first
 * refresh, which uses deps mostly without checks.
 */
#include "sample/features/shop/shop_list.h"

#include "engine/scene/game_object.h"

namespace SampleGame::Scripts::SampleShop {
namespace {
using Plugins::RxInfiniteListV3::RefreshReason;
}  // namespace

// Overwrites id, productId and purchased on each call, so a reused view keeps nothing of its
// former item. References left unset in the prefab are skipped.
void ShopListItemExposer::Init(const Content& content) {
  id = content.id;
  productId = content.productId;
  purchased = content.purchased;
  if (backgroundImage) backgroundImage->SetColor(content.altColor);
  if (cornerImage) cornerImage->SetColor(content.color);
  if (buttonBackground) buttonBackground->SetColor(content.color);
  if (titleText) titleText->SetText(content.title);
  if (descriptionText) descriptionText->SetText(content.description);
  if (priceText) priceText->SetText(content.priceText);
  if (purchasedText) purchasedText->SetText(content.purchasedMessage);
  // Owned: the message in place of the description and the price button.
  if (purchasedText) purchasedText->GetGameObject().SetActive(purchased);
  if (descriptionText) descriptionText->GetGameObject().SetActive(!purchased);
  if (purchaseButton) purchaseButton->GetGameObject().SetActive(!purchased);
}

void ShopListItemConfiguration::Construct(Dependencies dependencies) {
  deps = std::move(dependencies);
  using ::Transitions::MenuState;
  subscriptions.Add(deps.menus->CurrentMenuState().AsObservable().Subscribe([this](const MenuState& state) {
    const bool visible = state.IsVisible(::Transitions::MenuType::ShopMenu);
    if (Enabled.Value() != visible) Enabled.SetValue(visible);
  }));
  if (deps.popupStates) {
    subscriptions.Add(deps.popupStates->Subscribe([this](const ::Popups::PopupState<Popups::Entities::PopupType>& state) {
      ManualDragEnabled.SetValue(state.TransitionState == ::Popups::PopupTransitionState::Closed);
    }));
  }
  // A purchase or a restore turns its item to owned in place.
  auto refresh = [this] { ListApplyOnAllListElementsIntentSubject.OnNext([this](const auto& items) {
    // Show is passed because a reason other than Show or ShowInstant would hide the item instead
    // of redrawing it.
    for (const auto& item : items)
      if (item.VisualElement) RefreshVisualElement(item.Index, *item.VisualElement, RefreshReason::Show);
  }); };
  subscriptions.Add(deps.stopAds->StopAds().AsObservable().Subscribe([refresh](const auto&) { refresh(); }));
  if (deps.unlocked) subscriptions.Add(deps.unlocked->LastUnlockedContent().AsObservable().Subscribe([refresh](const auto&) { refresh(); }));
  StartElementIndex.SetValue(0);
  ListLinearDrag.SetValue(1);
  ListGeometricDrag.SetValue(0.999f);
}

void ShopListItemConfiguration::Listen(ShopListItemExposer& item) {
  // insert reports false for a view already seen, so a view refreshed many times still sends one
  // intent per tap. The handler reads productId when tapped, so it follows the item the view shows
  // by then.
  if (!item.purchaseButton || !listened.insert(&item).second) return;
  ShopListItemExposer* view = &item;
  subscriptions.Add(item.purchaseButton->OnClick().Subscribe([this, view](const engine::rx::Unit&) {
    if (!view->purchased && !view->productId.empty()) deps.controller->AddPurchaseIntent(view->productId);
  }));
}

// Index 0 is the ad removal and 1 to n are the categories: with three categories, 0 to 3 can show,
// 3 is the last, and -1 or 4 is deactivated. With none, index 0 is both first and last.
void ShopListItemConfiguration::RefreshVisualElement(int index, ShopListItemExposer& item, RefreshReason reason) {
  const int n = static_cast<int>(CategoriesToBuy());
  item.isFirst = index == 0;
  item.isLast = index == n;
  const bool show = (reason == RefreshReason::Show || reason == RefreshReason::ShowInstant) && index >= 0 && index <= n;
  item.GetGameObject().SetActive(show);
  if (!show) return;
  Listen(item);
  ShopListItemExposer::Content content;
  if (index == 0) {
    content.id = content.productId = deps.shop->GetStopAdProductId();
    content.title = deps.texts->Get("Shop_StopAd_Text", "*No ads*");
    content.description = deps.texts->Get("Shop_StopAd_Description", "*No ads description*");
    content.purchasedMessage = deps.texts->Get("Shop_StopAd_PurchasedMessage", "*No ads purchased*");
    content.color = StopAdColor1;
    content.altColor = StopAdColor2;
    content.purchased = deps.stopAds->StopAds().Value().IsPurchased;
  } else {
    const auto& category = deps.categories->CategoriesToBuy()[static_cast<size_t>(index - 1)];
    const std::string name = deps.texts->Get(category->LocalizationKeyName(), category->Id());
    content.id = category->Id();
    content.productId = category->ShopProductId();
    content.title = deps.texts->Get("Shop_Item_Title", "{0}", {name});
    content.description = deps.texts->Get("Shop_Item_Description", "Pack of {0} pictures", {std::to_string(category->Levels().size())});
    content.purchasedMessage = deps.texts->Get("Shop_Item_PurchasedMessage", "{0} added to the gallery !", {name});
    const auto& colours = deps.colours->CategoryColors;
    const auto& alt = deps.colours->CategoryAltColors;
    // Index 1 takes slot 0 and index 5 slot 4; an index of 0 or less is held at slot 0. Past the
    // end of a table, that colour keeps Content's default.
    const size_t slot = static_cast<size_t>(std::max(0, category->Index() - 1));
    if (slot < colours.size()) content.color = colours[slot];
    if (slot < alt.size()) content.altColor = alt[slot];
    content.purchased = deps.unlocked && deps.unlocked->HasUnlockedContent(category->Id());
  }
  // Comes after both branches because each sets the productId that the price is looked up with.
  content.priceText = deps.controller->PriceLabel(content.productId);
  item.Init(content);
}

// The sign picks the bar. A pull of 2 gives x = 1 and (0.731 - 0.5) x 2 = 0.462 as the top bar's y
// scale; -2 gives the bottom bar the same. A pull of 0 takes both branches and flattens both bars.
void ShopListItemConfiguration::HandleOverDragEvent(float overDrag) {
  auto stretch = [](engine::scene::RectTransform* bar, double x) {
    if (!bar) return;
    auto scale = bar->LocalScale();
    scale.y = static_cast<float>(sigmoidReplaced(x));
    bar->SetLocalScale(scale);
  };
  if (overDrag >= 0) stretch(OverDragTop.Get(), 0.5 * overDrag);
  if (overDrag <= 0) stretch(OverDragBottom.Get(), -0.5 * overDrag);
}

}  // namespace SampleGame::Scripts::SampleShop
