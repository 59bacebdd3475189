/*
 * Each event that can change the flash sales ends in Apply: the first catalogue announce, a wheel
 * reward, a sale under a discount id, the debug panel and the timer. Apply drops the pending
 * timer, stores the end, sets the state, publishes the update and, for an active state, hands over
 * to AwaitEnd, which calls Apply again once the end is reached. The wheel priority at the bottom
 * compares the end kept in that state with the clock.
 */
#include "meta/economy/offers/flash_sales.h"

#include <utility>

#include "engine/rx/timer.h"
#include "meta/economy/offers/promotion_time.h"
#include "meta/rewards/rewardables.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

// After a wait, 0.3 seconds left on the wall clock counts as ended, while 0.8 seconds starts
// another wait.
constexpr double kWallClockSlackSeconds = 0.5;

}  // namespace

using engine::core::DateTime;
using Reason = ShopFlashSalesUpdateReason;

DateTime ShopFlashSalesController::Now() const { return DateTime::Now(*deps.clocks); }

void ShopFlashSalesController::InitializeController() {
  if (deps.catalogueReady) {
    Disposable.Add(deps.catalogueReady->Subscribe([this](const Startup::ShopRemoteInitializedInfo&) { Restore(); }));
  }
  if (deps.dailyRewards) {
    Disposable.Add(deps.dailyRewards->Subscribe([this](const ::Rewardables::RewardablePtr& reward) {
      if (const auto* sales = dynamic_cast<const Rewardables::ShopFlashSalesRewardable*>(reward.get())) Reward(sales->Duration);
    }));
  }
  Disposable.Add(deps.store->Purchased().Subscribe([this](const engine::sdk::StorePurchase& purchase) {
    if (purchase.restored) return;
    const ShopProductPtr offer = deps.catalogue->ShopRemoteConfig().Find(purchase.product.id);
    // A sale under the offer's normal id fails the last test, so it leaves the flash sales
    // running.
    if (!offer || offer->DiscountId.empty() || offer->DiscountId != purchase.product.id) return;
    Apply({{false, Now(), 0}, Reason::PurchaseDiscount});
  }));
}

void ShopFlashSalesController::Dispose() {
  endTimer.Dispose();
  Common::AbstractController::Dispose();
}

void ShopFlashSalesController::Restore() {
  // The catalogue is announced again after a failed read; the stored end is read once.
  if (restored) return;
  restored = true;
  const DateTime end = ReadStoredTime(*deps.preferences, kEndTimeKey, "ShopFlashSales");
  Apply({{end > Now(), end, 0}, Reason::Initialize});
}

void ShopFlashSalesController::Reward(int32_t minutes) {
  const DateTime now = Now();
  const DateTime current = state.Value().EndTime;
  // With 16 hours left, 1440 minutes more give an end 40 hours from now.
  const DateTime from = current > now ? current : now;
  Apply({{true, AddMinutesWithin(from, minutes), minutes < 0 ? 0 : minutes}, Reason::DailyReward});
}

void ShopFlashSalesController::SetEndTimeFromDebugPanel(DateTime end) { Apply({{end > Now(), end, 0}, Reason::DebugPanel}); }

void ShopFlashSalesController::Apply(const ShopFlashSalesUpdate& update) {
  // Comes first, or the timer of a replaced end would still fire and end an extended run.
  endTimer.Set({});
  WriteStoredTime(*deps.preferences, kEndTimeKey, update.Update.EndTime);
  deps.preferences->Save();
  // Set before the update goes out, so a subscriber that reads the state finds the new one.
  state.SetValue(update.Update);
  updates.OnNext(update);
  if (update.Update.IsActive) AwaitEnd(update.Update.EndTime);
}

void ShopFlashSalesController::AwaitEnd(DateTime end, bool waited) {
  const double seconds = SecondsUntil(Now(), end);
  // After a wait, the wall clock's lag behind played time (its millisecond steps) is not a clock moved back.
  if (seconds <= (waited ? kWallClockSlackSeconds : 0)) {
    const Shop::ShopFlashSales current = state.Value();
    // Keeps the planned end, not the moment the timer fired, so the wheel's delay counts from it.
    Apply({{false, current.EndTime, current.Duration}, Reason::EndTime});
    return;
  }
  if (!deps.scheduler) return;
  // The wait counts played time; a wall clock moved back since then waits for the rest.
  endTimer.Set(engine::rx::Timer(engine::rx::Duration(seconds), deps.scheduler->Unscaled()).Subscribe([this, end](int64_t) {
    AwaitEnd(end, true);
  }));
}

bool FlashSalesWheelPriority::FlashSalesRewardDue() const {
  if (twoForOne && twoForOne->ShopTwoForOne().Value().IsActive) return false;
  const int64_t delayMinutes = config->GetIntValue(DefaultConfig::DefaultConfigKeys::ShopFlashSalesMinDelay);
  const int64_t since = DateTime::Now(*clocks).Ticks() - flashSales->ShopFlashSales().Value().EndTime.Ticks();
  // Strict: with a delay of 5760 minutes, an end exactly 96 hours ago is not yet due. While sales
  // run the difference is negative, and the minimum date of a player who never had any lies far
  // enough back to pass.
  return since > delayMinutes * engine::core::kTicksPerMinute;
}

}  // namespace Lettora::Scripts::Runtime::Shop
