/*
 * Carries a purchase from request to reward. AddPurchaseIntent raises the onGoing flag and calls
 * the store, whose answers come back through the subscriptions made in InitializeController.
 * Completed drops repeated transactions, reports new sales, finds the offer and grants it through
 * ProcessPurchase, while restored purchases bring back just the lasting contents. Only the display
 * waits for the menus: WhenAllowed runs ShowResult at once or queues it until a menu state allows
 * it. ShowResult then picks a reward animation, a success popup or silence.
 */
#include "meta/economy/shop/shop_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

using ::Rewardables::RewardableType;
using ::Transitions::MenuType;

// While one of these is visible AllowPopup is false, so the results of purchases are queued
// instead of shown over it.
constexpr MenuType kForbiddenPurchaseSuccessMenus[] = {MenuType::LoadingMenu, MenuType::EndGameMenu, MenuType::QuizMenu,
                                                       MenuType::AdvertisementMenu};

bool Is(const ::Rewardables::RewardablePtr& content, RewardableType type) {
  return content->GetRewardType() == static_cast<int32_t>(type);
}

// Null unless the currency is the offer's sole content: 100 coins alone match Coins, but coins
// together with hints do not, and neither does an empty offer.
const Currencies::Currency* OnlyCurrency(const ShopProduct& offer, Currencies::CurrencyType type) {
  if (offer.Contents.size() != 1) return nullptr;
  const auto* currency = dynamic_cast<const Currencies::Currency*>(offer.Contents.front().get());
  return currency && currency->GetCurrencyType() == type ? currency : nullptr;
}

/// A timed discount of the two ad-free star kinds, alone in its offer: bought from the end-of-level offer.
bool IsLoneAdFreeStarDiscount(const ShopProduct& offer) {
  if (offer.Contents.size() != 1 || !Is(offer.Contents.front(), RewardableType::TimedDiscount)) return false;
  const auto* discount = dynamic_cast<const Rewardables::TimedDiscount*>(offer.Contents.front().get());
  if (!discount) return false;
  const auto type = static_cast<int32_t>(discount->Type);
  return type == static_cast<int32_t>(Animations::TimedDiscountType::AdFreeDoubleStars) ||
         type == static_cast<int32_t>(Animations::TimedDiscountType::AdFreeTripleStars);
}

}  // namespace

bool ShopController::AllowPopup(const ::Transitions::MenuState& state) {
  const bool forbidden = std::any_of(std::begin(kForbiddenPurchaseSuccessMenus), std::end(kForbiddenPurchaseSuccessMenus),
                                     [&](MenuType menu) { return state.IsVisible(menu); });
  return !forbidden && state.HasState(::Transitions::TransitionState::Done);
}

// The callbacks capture this directly, so the subscriptions are kept in Disposable and must end
// before the controller does. Until this has run, the store's answers go unheard.
void ShopController::InitializeController() {
  Disposable.Add(deps.store->Purchased().Subscribe([this](const engine::sdk::StorePurchase& purchase) { Completed(purchase); }));
  Disposable.Add(deps.store->PurchaseFailed().Subscribe([this](const engine::sdk::PurchaseFailure& failure) {
    // The flag drops before the failure is passed on, so an observer may ask for another purchase
    // from within its own handler.
    onGoing.SetValueAndForceNotify(false);
    failures.OnNext(failure);
  }));
  // A pending purchase frees the shop: the store completes it later, and that completion is granted as any other.
  Disposable.Add(deps.store->PurchaseLeftPending().Subscribe([this](const engine::sdk::PendingPurchase& pending) {
    engine::core::Log::Info("Purchase pending: " + pending.product.id, "[ShopController]");
    onGoing.SetValueAndForceNotify(false);
    pendings.OnNext(pending);
  }));
  if (deps.pause) {
    // A store that never answers must not lock the shop for good.
    Disposable.Add(deps.pause->PauseChanged().Subscribe([this](bool paused) {
      // Acts on the return from pause, not on its start. A completion that arrives later is still
      // granted, because Completed does not look at the flag.
      if (!paused) onGoing.SetValueAndForceNotify(false);
    }));
  }
  if (deps.menus) {
    Disposable.Add(deps.menus->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
      if (!AllowPopup(state)) return;
      // The queue is moved out before it is run, because a result being shown may lead to another
      // WhenAllowed, and adding to the vector during the loop would break the iteration. The clear
      // then makes sure that the moved-from vector is empty.
      auto due = std::move(waiting);
      waiting.clear();
      for (auto& show : due) show();
    }));
  }
}

void ShopController::AddPurchaseIntent(const std::string& productId) {
  if (onGoing.Value()) return;
  // Raised before the store is called: an answer arriving inside Purchase lowers the flag, and
  // raising it afterwards would leave the shop locked with nothing to wait for.
  onGoing.SetValueAndForceNotify(true);
  intent.SetValueAndForceNotify(productId);
  deps.store->Purchase(productId);
}

void ShopController::Completed(const engine::sdk::StorePurchase& purchase) {
  // A restored purchase is not the answer to the current request, so it must not end that
  // request's wait.
  if (!purchase.restored) onGoing.SetValueAndForceNotify(false);
  const std::string& transaction = purchase.transactionId;
  // If the store sends "t1" twice, the second stops here, before the analytics event, the grant
  // and the popup. Purchases with an empty id cannot be told apart, so they skip this check and
  // each goes through.
  if (!transaction.empty()) {
    if (std::find(granted.begin(), granted.end(), transaction) != granted.end()) return;
    granted.push_back(transaction);
  }
  if (!purchase.restored && deps.events) {
    // Receipts are not checked on a server here: the sale is reported as not validated.
    deps.events->InAppPurchase(!purchase.test, purchase.product.localizedPrice, purchase.product.isoCurrencyCode, 1,
                               purchase.product.storeSpecificId, transaction, false);
  }
  // Find accepts either id, so a sale under the discount id grants the same contents as one at the
  // full price.
  const ShopProductPtr offer = deps.catalogue->ShopRemoteConfig().Find(purchase.product.id);
  if (!offer) return;
  if (purchase.restored) {
    // Only what lasts comes back: the currencies of that sale were credited when it was made.
    for (const auto& content : offer->Contents) {
      if (Is(content, RewardableType::StopAds)) deps.stopAds->SetStopAdsPurchased();
      if (Is(content, RewardableType::InfiniteHourglass)) hourglasses.OnNext({});
    }
    return;
  }
  ProcessPurchase(*offer);
  if (deps.performance) deps.performance->SetUserAsPayer();
  engine::core::Log::Info("Purchase granted: " + purchase.product.id, "[ShopController]");
  // The contents are already granted at this point, and only showing them may wait. The lambda
  // holds the offer by shared pointer, which keeps it alive in the queue.
  WhenAllowed([this, offer] { ShowResult(offer); });
}

// Handles the contents one by one in offer order, so a bundle of ad removal and coins sets the
// first and credits the second. Contents that this class does not keep itself are announced on
// their own streams for other features to act on.
void ShopController::ProcessPurchase(const ShopProduct& offer) {
  for (const auto& content : offer.Contents) {
    switch (static_cast<RewardableType>(content->GetRewardType())) {
      case RewardableType::Currency: {
        // A cast to a reference throws std::bad_cast if the content reports the currency type
        // without being a Currency; there is no null to check.
        const auto& currency = dynamic_cast<const Currencies::Currency&>(*content);
        deps.balances->TryTransaction(currency.GetCurrencyType(), Currencies::CurrencyUpdateReason::EarnFromPurchase,
                                      currency.Amount());
        break;
      }
      case RewardableType::StopAds:
        deps.stopAds->SetStopAdsPurchased();
        break;
      case RewardableType::TimedDiscount:
        // The discount is sent along because subscribers need to know which one was bought; the
        // signals below carry no content.
        timedDiscounts.OnNext({content});
        break;
      case RewardableType::TreasureChestKey:
        chestKeys.OnNext({});
        break;
      case RewardableType::InfiniteHourglass:
        hourglasses.OnNext({});
        break;
      case RewardableType::PremiumDailyRewardSpin:
        premiumSpins.OnNext({});
        break;
      default:
        // An unknown type is logged and the loop goes on, so the other contents of the offer are
        // still granted.
        engine::core::Log::Error("Unhandled rewardable type: '" + std::to_string(content->GetRewardType()) + "'");
    }
  }
}

void ShopController::WhenAllowed(std::function<void()> show) {
  // Without a menu controller nothing would ever empty the queue, so the result is shown
  // immediately.
  if (!deps.menus || AllowPopup(deps.menus->CurrentMenuState().Value())) {
    show();
    return;
  }
  waiting.push_back(std::move(show));
}

void ShopController::ShowResult(const ShopProductPtr& offer) {
  // These offers end here with neither animation nor popup. The check uses the offer's main id, so
  // a sale under its discount id is treated alike.
  if (offer->Id == TreasureChestProductId() || offer->Id == PremiumDailyRewardProductId() || IsLoneAdFreeStarDiscount(*offer)) {
    return;
  }
  using Animations::AnimationRewardConfig;
  using Animations::AnimationSource;
  using Animations::Entities::AnimationType;
  std::optional<AnimationRewardConfig> animation;
  const bool stopAds = offer->HasContent(RewardableType::StopAds);
  // The branches for a single content come first, so the last one is reached only by bundles that
  // include ad removal. A pack of two currencies matches none of them and leaves the animation
  // empty.
  if (OnlyCurrency(*offer, Currencies::CurrencyType::Coins)) {
    animation = AnimationRewardConfig(AnimationSource::Shop, AnimationType::Coins, offer->Contents.front(), false);
  } else if (OnlyCurrency(*offer, Currencies::CurrencyType::Hourglass)) {
    animation = AnimationRewardConfig(AnimationSource::Shop, AnimationType::Hourglass, offer->Contents.front(), false);
  } else if (offer->Contents.size() == 1 && Is(offer->Contents.front(), RewardableType::InfiniteHourglass)) {
    animation = AnimationRewardConfig(AnimationSource::Shop, AnimationType::InfiniteHourglass,
                                      std::make_shared<Rewardables::InfiniteHourglass>(), false);
  } else if (stopAds && offer->Contents.size() == 1) {
    animation = AnimationRewardConfig(AnimationSource::Shop, AnimationType::StopAds, std::make_shared<Rewardables::RewardableStopAds>(), false);
  } else if (stopAds) {
    // Ad removal leads, followed by the first currency alone: a bundle of ad removal, coins and
    // hints animates ad removal and coins, though all three were granted.
    AnimationRewardConfig::Rewardables rewards{std::make_shared<Rewardables::RewardableStopAds>()};
    for (const auto& content : offer->Contents) {
      if (Is(content, RewardableType::Currency)) {
        rewards.push_back(content);
        break;
      }
    }
    animation = AnimationRewardConfig(AnimationSource::Shop, AnimationType::StopAdsSpecial, std::move(rewards), false);
  }
  if (animation && deps.animations) {
    deps.animations->PlayRewardAnimation(*animation, Token());
    return;
  }
  // The popup is for offers that have no animation of their own, such as a pack of several
  // currencies.
  if (!animation) successPopups.OnNext({offer, std::nullopt});
}

}  // namespace Lettora::Scripts::Runtime::Shop
