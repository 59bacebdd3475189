/*
 * Republishes the status of the double and triple star discounts as two properties, and narrows
 * the stream of granted discounts to those two kinds. The statuses arrive through subscriptions
 * made in InitializeController, so both properties hold a default status until it has run. Grants
 * are handed straight to the subscriber and not kept.
 */
#include "app/root/ad_free_star_multiplier_discounts.h"

namespace Lettora::Scripts::Runtime::Root {

using TimedDiscounts::TimedDiscountStatus;

void AdFreeStarMultiplierDiscounts::InitializeController() {
  Disposable.Add(doubleSource->AsObservable().Subscribe([this](const TimedDiscountStatus& status) {
    doubleStars.SetValue({status.EndTime, status.Active});
  }));
  Disposable.Add(tripleSource->AsObservable().Subscribe([this](const TimedDiscountStatus& status) {
    tripleStars.SetValue({status.EndTime, status.Active});
  }));
}

engine::rx::Disposable AdFreeStarMultiplierDiscounts::SubscribeNewTimedDiscount(
    std::function<void(const EndGame::TimedDiscount&)> onGranted) {
  return granted->AsObservable().Subscribe([onGranted](const TimedDiscounts::NewTimedDiscount& discount) {
    const auto kind = TimedDiscounts::KindOf(discount.Discount);
    if (kind != TimedDiscounts::TimedDiscountType::AdFreeDoubleStars &&
        kind != TimedDiscounts::TimedDiscountType::AdFreeTripleStars) {
      return;
    }
    // The kind crosses over by its integer value, so both enums must give these two kinds the same
    // numbers.
    onGranted({static_cast<EndGame::TimedDiscountType>(static_cast<int32_t>(kind)), discount.Discount.Duration});
  });
}

}  // namespace Lettora::Scripts::Runtime::Root
