/*
 * Builds the rows of the shop's offer list and keeps each row's text, price and countdown current.
 * ShopListItemConfiguration listens for menu changes, store readiness, purchases and flash sales,
 * filters the catalogue with IsListed, and hands each remaining offer to a row through
 * InitProduct. A row then counts its sale down in Update and sends the product id to the shop
 * controller when pressed. No row is filled until the store has reported success. Rows are reused,
 * so InitProduct has to overwrite what the earlier offer left.
 */
#include "meta/economy/shop/shop_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

using ::Rewardables::RewardableType;

const Currencies::Currency* FirstCurrency(const ShopProduct& offer) {
  for (const auto& content : offer.Contents) {
    if (const auto* currency = dynamic_cast<const Currencies::Currency*>(content.get())) return currency;
  }
  return nullptr;
}

}  // namespace

// Drops fractions and treats negative time as 0, then picks the largest units that fit. 3725
// seconds give 1 and 2 (hours and minutes), 125 give 2 and 5 (minutes and seconds), and 59.9 give
// 59 and 0.
RemainingTimeText ShopRemainingTime(double seconds) {
  const auto total = static_cast<int64_t>(std::floor(std::max(0.0, seconds)));
  if (total >= 3600) return {"ShopMenu_Item_RemainingTime_1", total / 3600, total % 3600 / 60};
  if (total < 60) return {"ShopMenu_Item_RemainingTime_3", total, 0};
  return {"ShopMenu_Item_RemainingTime_2", total / 60, total % 60};
}

bool IsListed(const ShopProduct& offer, const std::vector<std::string>& starterPacks, bool showStarterPack, bool adsRemoved) {
  if (offer.IsTwoForOne || !(offer.Price > 0)) return false;
  for (const auto& content : offer.Contents) {
    const auto type = static_cast<RewardableType>(content->GetRewardType());
    if (type == RewardableType::InfiniteHourglass || type == RewardableType::PremiumDailyRewardSpin ||
        type == RewardableType::TimedDiscount) {
      return false;
    }
    const auto* currency = dynamic_cast<const Currencies::Currency*>(content.get());
    if (currency && currency->GetCurrencyType() == Currencies::CurrencyType::Hourglass) return false;
  }
  // The plain ad removal is listed until ads are removed; the special offer has its own popup.
  if (offer.HasContent(RewardableType::StopAds) && (offer.Contents.size() > 1 || adsRemoved)) return false;
  if (!showStarterPack && std::find(starterPacks.begin(), starterPacks.end(), offer.Id) != starterPacks.end()) return false;
  // Until the chest sells its key from the shop, its row stays hidden.
  return offer.Id != TreasureChestProductId();
}

// Has to run before Start and InitProduct. shop and localization are used without a check and must
// be set; stopAds, flashSales and clocks may be null, which leaves out the ad state, the sale
// price or the countdown's start value.
void ShopListItemExposer::Construct(std::shared_ptr<IShopController> shop,
                                    std::shared_ptr<::Localization::ILocalizationManager> localization,
                                    std::shared_ptr<IStopAdsPurchasedController> stopAds,
                                    std::shared_ptr<IShopFlashSalesController> flashSales,
                                    std::shared_ptr<engine::core::Clocks> clocks) {
  this->shop = std::move(shop);
  this->localization = std::move(localization);
  this->stopAds = std::move(stopAds);
  this->flashSales = std::move(flashSales);
  this->clocks = std::move(clocks);
}

void ShopListItemExposer::Start() {
  if (auto* button = purchaseButton.Get()) {
    subscriptions.Add(button->OnClick().Subscribe([this](engine::rx::Unit) { Press(); }));
  }
  if (stopAds) {
    subscriptions.Add(stopAds->StopAds().AsObservable().Subscribe([this](const StopAdsPurchased&) { ShowAdRemoval(); }));
  }
}

void ShopListItemExposer::InitProduct(const ShopProductPtr& offer) {
  product = offer;
  const ShopFlashSales sales = flashSales ? flashSales->ShopFlashSales().Value() : ShopFlashSales{};
  // Both conditions are needed: an active sale does not touch an offer without a discount id.
  // While it holds, Press asks for the discounted id, so the price shown and the product bought
  // stay together.
  flashPrice = sales.IsActive && !offer->DiscountId.empty();
  productId = flashPrice ? offer->DiscountId : offer->Id;
  // Cleared before ShowAdRemoval runs at the end, because that method can only set the flag.
  // Without this a reused row would go on ignoring presses.
  purchased = false;
  const Currencies::Currency* currency = FirstCurrency(*offer);
  const std::string title = offer->Key.empty() ? std::string() : localization->Get(offer->Key, offer->Key);
  std::string amount;
  if (offer->IsPack) {
    itemType = ShopItemType::Pack;
    if (currency) amount = localization->GetNumberStringFormat(currency->Amount());
  } else {
    itemType = ShopItemType::Coins;
    amount = currency ? localization->GetNumberStringFormat(currency->Amount()) : title;
  }
  if (auto* text = titleText.Get()) text->SetText(offer->IsPack ? title : std::string());
  if (auto* text = amountText.Get()) text->SetText(amount);
  if (auto* text = priceText.Get()) text->SetText(flashPrice ? offer->DiscountPriceString : offer->PriceString);
  if (auto* bottom = flashSalesBottom.Get()) bottom->SetActive(flashPrice);
  if (auto* text = flashSalesOldPriceText.Get()) text->SetText(flashPrice ? offer->PriceString : std::string());
  remainingFlashSalesSeconds = 0;
  if (flashPrice && clocks) {
    const auto now = engine::core::DateTime::Now(*clocks);
    // The sale's end is turned into seconds once, here; Update then counts down on its own. A sale
    // already over gives 0 and not a negative time.
    remainingFlashSalesSeconds = std::max(0.0, static_cast<double>(sales.EndTime.Ticks() - now.Ticks()) / engine::core::kTicksPerSecond);
  }
  sinceTick = 0;
  WriteCountdown();
  ShowIcon(offer->Icon);
  ShowAdRemoval();
}

void ShopListItemExposer::ShowIcon(const std::string& icon) {
  if (iconPictures.empty()) return;  // a row drawn without pictures
  bool found = false;
  for (IconPicture& entry : iconPictures) {
    // The first match wins and the other pictures are switched off, which also clears the one a
    // reused row showed before.
    const bool shown = !found && entry.icon == icon;
    found = found || shown;
    if (auto* picture = entry.picture.Get()) picture->SetActive(shown);
  }
  if (!found) engine::core::Log::Error("Unknown icon \"" + icon + "\"", "[ShopListItemExposer]");
}

void ShopListItemExposer::Update() {
  if (remainingFlashSalesSeconds <= 0) return;
  sinceTick += GetScene().Manager().Time().unscaledDeltaTime;
  if (sinceTick < 1) return;
  // Subtracting 1 keeps the leftover, so two frames of 0.6 seconds leave 0.2 for the next tick.
  // One second at most comes off per frame; after a long frame the following frames catch up.
  sinceTick -= 1;
  remainingFlashSalesSeconds = std::max(0.0, remainingFlashSalesSeconds - 1);
  WriteCountdown();
}

void ShopListItemExposer::WriteCountdown() {
  auto* text = flashSalesEndTimeText.Get();
  if (!text || !flashPrice) return;
  const RemainingTimeText remaining = ShopRemainingTime(remainingFlashSalesSeconds);
  // The pattern is fetched again only when the unit changes, for example from 60 to 59 seconds,
  // and not on each tick.
  if (remaining.Key != countdownKey) {
    countdownKey = remaining.Key;
    countdownPattern = localization->Get(countdownKey, countdownKey);
  }
  text->SetText(engine::core::Format(countdownPattern, remaining.First, remaining.Second));
}

void ShopListItemExposer::ShowAdRemoval() {
  if (!product || !stopAds || !product->HasContent(RewardableType::StopAds)) return;
  if (stopAds->StopAds().Value().IsPurchased) purchased = true;
}

void ShopListItemExposer::Press() {
  if (purchased || productId.empty()) return;
  shop->AddPurchaseIntent(productId);
}

void ShopListItemConfiguration::Construct(std::shared_ptr<IShopRemoteConfigurationService> catalogue,
                                          std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> storeReady,
                                          std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                                          std::shared_ptr<IStopAdsPurchasedController> stopAds,
                                          std::shared_ptr<Common::IObservable<::Shop::PurchasedProduct>> purchases,
                                          std::shared_ptr<IShopFlashSalesController> flashSales) {
  this->catalogue = std::move(catalogue);
  this->storeReady = std::move(storeReady);
  this->menus = std::move(menus);
  this->stopAds = std::move(stopAds);
  this->purchases = std::move(purchases);
  this->flashSales = std::move(flashSales);
}

// Store readiness builds the list even while the shop is hidden; the other triggers go through
// RefreshList, which needs the shop menu to be visible. Changes missed while it is hidden are
// picked up by the menu change that shows it. A failed report clears shopInit and so stops later
// rebuilding.
void ShopListItemConfiguration::Start() {
  subscriptions.Add(menus->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState&) { RefreshList(); }));
  subscriptions.Add(storeReady->Subscribe([this](const ::Shop::IAPInitializedInfo& ready) {
    shopInit = ready.Success;
    if (shopInit) SetShopItemList();
  }));
  subscriptions.Add(purchases->Subscribe([this](const ::Shop::PurchasedProduct&) { RefreshList(); }));
  if (flashSales) {
    subscriptions.Add(flashSales->ShopFlashSales().AsObservable().Subscribe([this](const ShopFlashSales&) { RefreshList(); }));
  }
}

void ShopListItemConfiguration::RefreshList() {
  if (menus->CurrentMenuState().Value().IsVisible(::Transitions::MenuType::ShopMenu)) SetShopItemList();
}

void ShopListItemConfiguration::SetShopItemList() {
  if (!shopInit) return;
  if (auto* group = ShopListCanvasGroup.Get()) group->SetAlpha(1);
  shopItems.clear();
  const bool showStarterPack = catalogue->ShowStarterPack();
  const bool adsRemoved = stopAds->StopAds().Value().IsPurchased;
  const ShopRemoteConfiguration& config = catalogue->ShopRemoteConfig();
  for (const auto& offer : config.Products) {
    if (IsListed(*offer, config.StarterPacks, showStarterPack, adsRemoved)) shopItems.push_back(offer);
  }
  auto* container = Container.Get();
  if (!container || !RowTemplate) return;
  // Walks the longer of the two lists: with 3 offers and 5 rows the last 2 rows are hidden, with 5
  // offers and 3 rows 2 more are made.
  const size_t count = std::max(shopItems.size(), currentItems.size());
  for (size_t i = 0; i < count; ++i) {
    if (i >= shopItems.size()) {
      if (auto* row = currentItems[i].Get()) row->GetGameObject().SetActive(false);
      continue;
    }
    if (i >= currentItems.size()) {
      engine::scene::GameObject& made = engine::scene::Instantiate(*RowTemplate, *container);
      // Added even if the component is missing, so that index i keeps meaning the same row; such
      // an entry is passed over below.
      currentItems.emplace_back(made.GetComponent<ShopListItemExposer>());
    }
    ShopListItemExposer* row = currentItems[i].Get();
    if (!row) continue;
    row->GetGameObject().SetActive(true);
    // Positions come from the index in the filtered list, so an offer left out leaves no gap; row
    // 2 sits two RowSteps below row 0.
    if (auto* rect = row->GetGameObject().GetRectTransform()) rect->SetAnchoredPosition({0, -RowStep * static_cast<float>(i)});
    row->InitProduct(shopItems[i]);
  }
}

}  // namespace Lettora::Scripts::Runtime::Shop
