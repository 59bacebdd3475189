/*
 * Turns grants, a restored end and direct calls into one end time, all through SetNewEndDate,
 * which publishes the status and arms the timer for its end. Storing hangs on the status property
 * and not on those callers, so a change from the timer is written as well. InitializeController
 * makes the subscriptions, and the stored end is read only when the loading stream speaks.
 */
#include "meta/economy/discounts/timed_discount_status_controller.h"

#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/skip.h"
#include "engine/rx/timer.h"
#include "meta/economy/discounts/timed_discount_end_time.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

using engine::core::DateTime;

TimedDiscountStatusController::TimedDiscountStatusController(TimedDiscountType kind, Dependencies dependencies)
    : kind(kind), deps(std::move(dependencies)), reactiveProperty(TimedDiscountStatus{}) {
  SaveKeyOf(kind);  // refuses a kind outside the list at once
}

// kNames follows the enum's numbers less one: RevealWord is 3, so index 2 gives
// "TimedDiscount_RevealWord_EndTime". A changed name or order would lose the ends already stored
// under the old keys.
std::string TimedDiscountStatusController::SaveKeyOf(TimedDiscountType kind) {
  static constexpr std::string_view kNames[] = {"BonusWordStarBoost", "RevealLetter",      "RevealWord",
                                                "Shuffle",            "AdFreeDoubleStars", "AdFreeTripleStars"};
  const int32_t index = static_cast<int32_t>(CheckedTimedDiscountType(static_cast<int32_t>(kind), "kind")) - 1;
  return "TimedDiscount_" + std::string(kNames[index]) + "_EndTime";
}

std::string TimedDiscountStatusController::PlayerPrefsSaveKey() const { return SaveKeyOf(kind); }

DateTime TimedDiscountStatusController::Now() const { return DateTime::Now(*deps.clocks); }

void TimedDiscountStatusController::InitializeController() {
  if (deps.newTimedDiscountStream) {
    Disposable.Add(deps.newTimedDiscountStream->AsObservable().Subscribe(
        [this](const NewTimedDiscount& granted) { ProcessReward(granted.Discount); }));
  }
  if (deps.loadingCompletedStream) {
    Disposable.Add(deps.loadingCompletedStream->AsObservable().Subscribe([this](engine::rx::Unit) { Restore(); }));
  }
  // The property hands its current status to each new subscriber. Skip(1) drops it, or the minimum
  // date would overwrite the stored end before Restore reads it.
  Disposable.Add((reactiveProperty.AsObservable() | engine::rx::Skip(1))
                     .Subscribe([this](const TimedDiscountStatus& status) { Persist(status); }));
}

void TimedDiscountStatusController::Dispose() {
  // The timer is not in Disposable and its callback holds this, so it is stopped here.
  endTimer.Dispose();
  Common::AbstractController::Dispose();
}

void TimedDiscountStatusController::Restore() {
  const std::string key = PlayerPrefsSaveKey();
  if (!deps.preferences->HasKey(key)) return;
  const std::string text = deps.preferences->GetString(key);
  auto end = ParseEndTime(text);
  if (!end) {
    // Kept aside for a look later; the discount starts over as ended.
    engine::core::Log::Warning(key + " does not read as a date; kept as " + key + ".bak", "TimedDiscount");
    deps.preferences->SetString(key + ".bak", text);
  }
  SetNewEndDate(end.value_or(DateTime::MinValue()));
}

void TimedDiscountStatusController::ProcessReward(const TimedDiscount& reward) {
  if (KindOf(reward) != kind) return;
  const DateTime now = Now();
  const DateTime current = Value().EndTime;
  // A running discount grows from its end and an ended one from now: at 12:10, a grant of 15
  // minutes turns an end of 12:20 into 12:35 and an end of 12:00 into 12:25.
  const DateTime from = current > now ? current : now;
  // A grant that would pass the calendar's last instant ends there.
  const int64_t room = engine::core::kMaxTicks - from.Ticks();
  const int64_t minutes = reward.Duration < 0 ? 0 : reward.Duration;
  const int64_t ticks = minutes > room / engine::core::kTicksPerMinute ? room : minutes * engine::core::kTicksPerMinute;
  SetNewEndDate(DateTime(from.Ticks() + ticks, engine::core::DateTimeKind::Local));
}

void TimedDiscountStatusController::SetNewEndDate(DateTime end) {
  const double seconds = static_cast<double>(end.Ticks() - Now().Ticks()) / engine::core::kTicksPerSecond;
  // Drops the old timer before the new status goes out, so an earlier end cannot clear the flag of
  // a later one.
  endTimer.Set({});
  reactiveProperty.SetValue(TimedDiscountStatus{seconds > 0, end});
  if (seconds <= 0 || !deps.scheduler) return;
  // The wait is fixed here from the wall clock; later changes to that clock do not move it.
  endTimer.Set(engine::rx::Timer(engine::rx::Duration(seconds), deps.scheduler->Unscaled())
                   .Subscribe([this, end](int64_t) { reactiveProperty.SetValue(TimedDiscountStatus{false, end}); }));
}

void TimedDiscountStatusController::Persist(const TimedDiscountStatus& status) {
  const std::string key = PlayerPrefsSaveKey();
  deps.preferences->SetString(key, FormatEndTime(status.EndTime));
  deps.preferences->Save();
}

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
