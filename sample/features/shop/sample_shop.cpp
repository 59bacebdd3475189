/*
 * Turns shop buttons into store purchases and completed purchases into grants and success notices,
 * and credits Diamonds for a rewarded video. A button's product id goes through AddPurchaseIntent
 * to the store; the store's answer comes back as an event, which Bought filters before
 * ProcessPurchase grants it. The onGoing flag links the two halves: it is raised before the store
 * is asked and lowered by a sale, a failure or a return from pause. Notices may wait for a
 * suitable menu, but grants do not.
 */
#include "sample/features/shop/sample_shop.h"

#include <algorithm>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/io/assets.h"
#include "engine/rx/merge.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/shop/sandbox_store.h"
#include "meta/economy/shop/shop_installer.h"
#include "shared/saves/config_paths.h"

namespace SampleGame::Scripts::SampleShop {
namespace {

using engine::sdk::ProductType;
using ::Transitions::MenuType;
namespace Requests = Popups::Requests;

/// The unlock source of a bought non-consumable; the unlock records keep it as read.
constexpr auto kNonConsumablePurchase = static_cast<UnlockableContents::UnlockSource>(1);

// While one of these menus is visible a success notice is held in the waiting list; the grant
// itself is made at once.
constexpr MenuType kForbiddenPurchaseSuccessMenu[] = {MenuType::LoadingMenu, MenuType::EndGameMenu, MenuType::QuizMenu,
                                                      MenuType::AdvertisementMenu};

}  // namespace

// Without a configuration the list holds just the two subscriptions. Two categories of which one
// has an empty product id give three items: that one non-consumable, then the subscriptions.
ShopConfiguration ShopService::GetShopConfiguration() const {
  ShopConfiguration shop;
  const auto* game = configuration ? configuration->Value().get() : nullptr;
  if (game) {
    for (const auto& entry : game->CategoryConfigurations())
      if (entry.second && !entry.second->ShopProductId().empty()) shop.ShopItems.push_back({entry.second->ShopProductId(), ProductType::NonConsumable});
  }
  shop.ShopItems.push_back({TEST_SUBSCRIPTION_1_PRODUCT_ID, ProductType::Subscription});
  shop.ShopItems.push_back({TEST_SUBSCRIPTION_2_PRODUCT_ID, ProductType::Subscription});
  return shop;
}

// The first category with a matching product wins. The empty id is refused up front because a
// category without a product has an empty id too, and would otherwise match.
std::optional<std::string> ShopService::CategoryOfProduct(const std::string& productId) const {
  const auto* game = configuration ? configuration->Value().get() : nullptr;
  if (!game || productId.empty()) return std::nullopt;
  for (const auto& entry : game->CategoryConfigurations())
    if (entry.second && entry.second->ShopProductId() == productId) return entry.second->Id();
  return std::nullopt;
}

std::vector<engine::sdk::ProductDefinition> ShopService::StoreProducts() const {
  std::vector<engine::sdk::ProductDefinition> products;
  // The loop binds to a member of the returned temporary, which keeps the whole configuration
  // alive until the loop ends.
  for (const ShopItem& item : GetShopConfiguration().ShopItems) products.push_back({item.ProductId, item.ProductType});
  products.push_back({STOP_ADS_PRODUCT_ID, ProductType::NonConsumable});
  products.push_back({TEST_BUY_SOFT_CURRENCY_1_ID, ProductType::Consumable});
  products.push_back({TEST_CONSUMABLE_PRODUCT_ID, ProductType::Consumable});
  return products;
}

const engine::rx::IReadOnlyReactiveProperty<Lettora::Scripts::Runtime::Shop::StopAdsPurchased>& StopAdsPurchasedController::StopAds()
    const {
  // Ownership is pulled from the store's record on reading, until it is first seen as true; from
  // then on the store is no longer asked. A read can therefore change the value and notify
  // subscribers.
  if (!stopAds.Value().IsPurchased && store->HasPurchased(STOP_ADS_PRODUCT_ID)) stopAds.SetValue({true});
  return stopAds;
}

// --- The shop controller ---

bool ShopController::AllowPopup(const ::Transitions::MenuState& state) {
  const bool forbidden = std::any_of(std::begin(kForbiddenPurchaseSuccessMenu), std::end(kForbiddenPurchaseSuccessMenu),
                                     [&](MenuType menu) { return state.IsVisible(menu); });
  // Both conditions are needed: a permitted menu that is still opening does not allow the notice
  // yet.
  return !forbidden && state.HasState(::Transitions::TransitionState::Done);
}

void ShopController::InitializeController() {
  // The callback captures nothing, so it does not depend on this controller still being alive when
  // the store answers.
  deps.store->Initialize(deps.shop->StoreProducts(), [](bool ready) {
    if (!ready) engine::core::Log::Warning("The store knows none of the shop's products", "[ShopController]");
  });
  // The handlers capture this, so their subscriptions are kept in Disposable and end with the
  // controller.
  Disposable.Add(deps.store->Purchased().Subscribe([this](const engine::sdk::StorePurchase& purchase) { Bought(purchase); }));
  Disposable.Add(deps.store->PurchaseFailed().Subscribe([this](const engine::sdk::PurchaseFailure& failure) {
    // A second purchase refused while one waits does not end the one that waits.
    if (failure.reason != engine::sdk::PurchaseFailureReason::ExistingPurchasePending) onGoing.SetValueAndForceNotify(false);
    // Recorded before it is published, so an observer of the failure that reads LastFailedPurchase
    // gets this one.
    lastFailure = failure;
    failures.OnNext({failure});
  }));
  if (deps.pause) {
    // A store sheet left without an answer must not lock the shop for good.
    Disposable.Add(deps.pause->PauseChanged().Subscribe([this](bool paused) {
      // This only releases the lock. A sale that arrives later is still granted, because Bought
      // does not require onGoing to be true.
      if (!paused && onGoing.Value()) onGoing.SetValueAndForceNotify(false);
    }));
  }
  if (deps.menus) {
    Disposable.Add(deps.menus->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
      if (!AllowPopup(state) || waiting.empty()) return;
      // The list is emptied before anything is sent, so an observer that changes the menu and
      // re-enters this handler cannot send the same notices twice.
      auto due = std::move(waiting);
      waiting.clear();
      for (auto& success : due) successes.OnNext(success);
    }));
  }
  // The id is captured by value because the returned handler outlives this call.
  auto ask = [this](const std::string& id) {
    return [this, id](const engine::rx::Unit&) { AddPurchaseIntent(id); };
  };
  if (deps.stopAdsButton) {
    Disposable.Add(deps.stopAdsButton->OnClick().Subscribe(ask(STOP_ADS_PRODUCT_ID)));
    // Reading the state also consults the store's record, so ads removed in an earlier run hide
    // the button from the start.
    if (deps.stopAds->StopAds().Value().IsPurchased) deps.stopAdsButton->GetGameObject().SetActive(false);
  }
  if (deps.diamondsButton) Disposable.Add(deps.diamondsButton->OnClick().Subscribe(ask(TEST_BUY_SOFT_CURRENCY_1_ID)));
  if (deps.consumableButton) Disposable.Add(deps.consumableButton->OnClick().Subscribe(ask(TEST_CONSUMABLE_PRODUCT_ID)));
  if (deps.weeklyButton) Disposable.Add(deps.weeklyButton->OnClickAsObservable().Subscribe(ask(TEST_SUBSCRIPTION_1_PRODUCT_ID)));
  if (deps.monthlyButton) Disposable.Add(deps.monthlyButton->OnClickAsObservable().Subscribe(ask(TEST_SUBSCRIPTION_2_PRODUCT_ID)));
  if (deps.manageButton)
    Disposable.Add(deps.manageButton->OnClickAsObservable().Subscribe([this](const engine::rx::Unit&) { deps.store->OpenSubscriptionManagement(); }));
  if (deps.restoreButton) Disposable.Add(deps.restoreButton->OnClick().Subscribe([this](const engine::rx::Unit&) { Restore(); }));
  // Restoring is the store's own on Apple's systems only; this desktop is not one.
  if (deps.restoreRoot) deps.restoreRoot->SetActive(false);
}

void ShopController::AddPurchaseIntent(const std::string& productId) {
  if (onGoing.Value()) return;
  // Raised before the store is asked: a store that answers inside Purchase would otherwise have
  // its release overwritten, leaving the shop locked.
  onGoing.SetValueAndForceNotify(true);
  intent.SetValueAndForceNotify(productId);
  if (!productId.empty()) deps.store->Purchase(productId);
}

void ShopController::Restore() {
  // While this is set, an ordinary sale is still granted but shows no success notice. Restored
  // products arrive through Bought; the callback reports only the outcome.
  restoring = true;
  deps.store->RestorePurchases([this](std::optional<engine::sdk::RestoreFailureReason> failure) {
    restoring = false;
    if (failure) {
      lastRestoreFailure = failure;
      restoreFailed.OnNext({*failure});
    } else {
      restored.OnNext({});
    }
  });
}

void ShopController::Bought(const engine::sdk::StorePurchase& purchase) {
  const std::string& id = purchase.product.id;
  // Restored purchases leave before the lock, the transaction list and the analytics, so they
  // neither end a waiting purchase nor count as a new sale.
  if (purchase.restored) {
    if (id == STOP_ADS_PRODUCT_ID && deps.stopAds->StopAds().Value().IsPurchased) return;
    // A restore gives back what lasts: a consumable's grant was made when it was bought.
    if (purchase.product.type != ProductType::Consumable) ProcessPurchase(id);
    return;
  }
  if (onGoing.Value()) onGoing.SetValueAndForceNotify(false);
  // A sale with id "t-1" sent twice is granted the first time and dropped the second. A sale
  // without an id cannot be recognised, so it skips this check.
  if (!purchase.transactionId.empty()) {
    if (std::find(granted.begin(), granted.end(), purchase.transactionId) != granted.end()) return;
    // Noted before the grant, so a repeat arriving while the grant is still running is refused as
    // well.
    granted.push_back(purchase.transactionId);
  }
  if (deps.events) {
    // Receipts are not checked on a server here: the sale is reported as the sandbox's.
    deps.events->InAppPurchase(!purchase.test, purchase.product.localizedPrice, purchase.product.isoCurrencyCode, 1,
                               purchase.product.storeSpecificId, purchase.transactionId, true);
  }
  ProcessPurchase(id);
  if (deps.performance) deps.performance->SetUserAsPayer();
  engine::core::Log::Info("Purchase granted: " + id, "[ShopController]");
  if (restoring) return;
  AskSuccessWhenAllowed(purchase.product);
}

// Shared by sales and restores. Ids that match no branch, such as the test consumable and the
// subscriptions, pass through without a grant.
void ShopController::ProcessPurchase(const std::string& productId) {
  if (productId == TEST_BUY_SOFT_CURRENCY_1_ID) {
    deps.balances->TryTransaction(Currencies::CurrencyType::Diamonds, Currencies::CurrencyUpdateReason::EarnFromPurchase, kDiamondsPack);
  } else if (productId == STOP_ADS_PRODUCT_ID) {
    deps.stopAds->SetStopAdsPurchased();
    if (deps.stopAdsButton) deps.stopAdsButton->GetGameObject().SetActive(false);
  } else if (const auto category = deps.shop->CategoryOfProduct(productId); category && deps.categories) {
    deps.categories->UnlockContent(*category, kNonConsumablePurchase);
  }
}

void ShopController::AskSuccessWhenAllowed(const engine::sdk::StoreProduct& product) {
  Requests::WantToShowPurchaseSuccessPopup success{product.id, product.localizedTitle.empty() ? product.id : product.localizedTitle,
                                                   product.localizedDescription, product.localizedPriceString};
  // Without a menu source nothing would ever empty the waiting list, so the notice goes out
  // immediately.
  if (!deps.menus || AllowPopup(deps.menus->CurrentMenuState().Value())) {
    successes.OnNext(success);
    return;
  }
  waiting.push_back(std::move(success));
}

// An unknown product and a known one with an empty price text both give nullopt, which PriceLabel
// turns into its placeholder.
std::optional<std::string> ShopController::PriceText(const std::string& productId) const {
  const auto product = deps.store->Product(productId);
  if (!product || product->localizedPriceString.empty()) return std::nullopt;
  return product->localizedPriceString;
}

std::string ShopController::PriceLabel(const std::string& productId) const { return PriceText(productId).value_or("*Price Not Set!*"); }

// --- The post-shop offer ---

void PostShopPopupController::InitializeController() {
  // Without the card nothing below is subscribed, the reward credit included.
  if (!deps.view) return;
  // The amount is read from the configuration at each use instead of being stored: once for the
  // label when loading completes, and again for each credit.
  auto reward = [this] { return deps.config->GetIntValue("ad_video_service_reward_currency_1"); };
  Disposable.Add(deps.loadingCompleted->Subscribe([this, reward](const engine::rx::Unit&) {
    if (auto* text = deps.view->rewardAmount.Get())
      text->SetText(deps.texts->Get("PostShopPopup_RewardAmount", "+{0} Diamonds", {std::to_string(reward())}));
  }));
  if (auto* button = deps.view->rewardedButton.Get()) {
    Disposable.Add(button->OnClick().Subscribe([this](const engine::rx::Unit&) {
      if (deps.player) deps.player->Play(Levels::RewardedAdSourceType::PostShop);
    }));
  }
  using Result = Common::Application::AdRewardedResult<Levels::RewardedAdSourceType>;
  Disposable.Add(deps.rewarded->Subscribe([this, reward](const Result& result) {
    // The stream carries results for other advert sources too; only a completed video started from
    // this offer pays.
    if (result.SourceInfo != Levels::RewardedAdSourceType::PostShop || result.ResultType != Common::Application::AdRewardedResultType::Completed)
      return;
    deps.balances->TryTransaction(Currencies::CurrencyType::Diamonds, Currencies::CurrencyUpdateReason::RewardedVideo, reward());
  }));
}

// --- Installation ---

void ShopInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  Lettora::Scripts::Runtime::Shop::BindSandboxStore(container);
  // Bound under its own type as well as its interface, because ShopController depends on the
  // concrete class for StoreProducts and CategoryOfProduct.
  container.BindInterfacesAndSelfTo<ShopService>().AsSingle().NonLazy();
  container.BindInterfacesTo<StopAdsPurchasedController>().AsSingle();
  B::BindController<ShopController>(container);
  container.BindInterfacesTo<ShopPurchaseIntent>().AsSingle();
  B::BindController<PostShopPopupController>(container);
  B::BindStream<Lettora::Scripts::Runtime::Shop::StorePurchasedProductsStream>(container);
}

}  // namespace SampleGame::Scripts::SampleShop
