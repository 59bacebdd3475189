#include "meta/economy/offers/flash_sales.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/timer.h"
#include "meta/economy/discounts/timed_discount_end_time.h"
#include "meta/rewards/rewardables.h"
#include "foundations/controllers/binding_extensions.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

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
  DateTime end = DateTime::MinValue();
  if (deps.preferences->HasKey(kEndTimeKey)) {
    const std::string text = deps.preferences->GetString(kEndTimeKey);
    if (auto parsed = TimedDiscounts::ParseEndTime(text)) {
      end = *parsed;
    } else {
      engine::core::Log::Warning(std::string(kEndTimeKey) + " does not read as a date; kept as " + kEndTimeKey + ".bak",
                                 "ShopFlashSales");
      deps.preferences->SetString(std::string(kEndTimeKey) + ".bak", text);
    }
  }
  Apply({{end > Now(), end, 0}, Reason::Initialize});
}

void ShopFlashSalesController::Reward(int32_t minutes) {
  const DateTime now = Now();
  const DateTime current = state.Value().EndTime;
  const DateTime from = current > now ? current : now;
  // A reward that would pass the calendar's last instant ends there.
  const int64_t room = engine::core::kMaxTicks - from.Ticks();
  const int64_t wanted = minutes < 0 ? 0 : minutes;
  const int64_t ticks = wanted > room / engine::core::kTicksPerMinute ? room : wanted * engine::core::kTicksPerMinute;
  Apply({{true, DateTime(from.Ticks() + ticks, engine::core::DateTimeKind::Local), minutes < 0 ? 0 : minutes}, Reason::DailyReward});
}

void ShopFlashSalesController::SetEndTimeFromDebugPanel(DateTime end) { Apply({{end > Now(), end, 0}, Reason::DebugPanel}); }

void ShopFlashSalesController::Apply(const ShopFlashSalesUpdate& update) {
  endTimer.Set({});
  deps.preferences->SetString(kEndTimeKey, TimedDiscounts::FormatEndTime(update.Update.EndTime));
  deps.preferences->Save();
  state.SetValue(update.Update);
  updates.OnNext(update);
  if (update.Update.IsActive) AwaitEnd(update.Update.EndTime);
}

void ShopFlashSalesController::AwaitEnd(DateTime end, bool waited) {
  const double seconds = static_cast<double>(end.Ticks() - Now().Ticks()) / engine::core::kTicksPerSecond;
  // After a wait, the wall clock's lag behind played time (its millisecond steps) is not a clock moved back.
  if (seconds <= (waited ? kWallClockSlackSeconds : 0)) {
    const Shop::ShopFlashSales current = state.Value();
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
  const int64_t delayMinutes = config->GetIntValue(DefaultConfig::DefaultConfigKeys::ShopFlashSalesMinDelay);
  const int64_t since = DateTime::Now(*clocks).Ticks() - flashSales->ShopFlashSales().Value().EndTime.Ticks();
  return since > delayMinutes * engine::core::kTicksPerMinute;
}

void FlashSalesInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<ShopFlashSalesController>(container);
  Common::BindingExtensions::Bind<IFlashSalesWheelPriority, FlashSalesWheelPriority>(container);
}

}  // namespace Lettora::Scripts::Runtime::Shop
