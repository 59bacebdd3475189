#pragma once
/// The timed discounts' shared vocabulary: the six kinds, one kind's status,
/// a granted discount with its source, and the four statuses the board reads.

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "foundations/streams/observable_contract.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "meta/rewards/rewardable_json.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

/// The six kinds, 1 to 6, as the reward animation already names them.
using TimedDiscountType = Animations::TimedDiscountType;

/// Throws std::out_of_range naming `parameter` for a number outside 1 to 6.
inline TimedDiscountType CheckedTimedDiscountType(int32_t value, std::string_view parameter) {
  if (value < 1 || value > 6) throw std::out_of_range("argument out of range: " + std::string(parameter));
  return static_cast<TimedDiscountType>(value);
}

/// One kind's state: `Active` while the discount runs; `EndTime` the local
/// wall-clock end, the minimum date-time before any grant.
struct TimedDiscountStatus {
  bool Active = false;
  engine::core::DateTime EndTime;
  bool operator==(const TimedDiscountStatus& other) const {
    return Active == other.Active && EndTime.Ticks() == other.EndTime.Ticks();
  }
};

using TimedDiscount = Rewardables::TimedDiscount;

inline TimedDiscountType KindOf(const TimedDiscount& discount) {
  return static_cast<TimedDiscountType>(static_cast<int32_t>(discount.Type));
}
inline TimedDiscount MakeTimedDiscount(TimedDiscountType type, int32_t minutes) {
  return TimedDiscount(static_cast<Rewardables::TimedDiscountType>(static_cast<int32_t>(type)), minutes);
}

/// A discount granted now, with where it came from.
struct NewTimedDiscount {
  ::Rewardables::RewardableSource Source = ::Rewardables::RewardableSource::DailyReward;
  TimedDiscount Discount = MakeTimedDiscount(TimedDiscountType::BonusWordStarBoost, 0);
};

/// Every granted discount, from all its sources merged.
class INewTimedDiscountStream : public virtual Common::IObservable<NewTimedDiscount> {};

/// The grants of the sources that stand above the discounts (a mission's
/// reward, the quiz's), handed in by the composition, which reads them.
class TimedDiscountGrants final {
 public:
  void Grant(const NewTimedDiscount& granted) { subject.OnNext(granted); }
  engine::rx::Observable<NewTimedDiscount> AsObservable() const { return subject.AsObservable(); }

 private:
  engine::rx::Subject<NewTimedDiscount> subject;
};

/// The four discounts the board reads, by the board's field names.
class ITimedDiscountStatusProperties {
 public:
  virtual ~ITimedDiscountStatusProperties() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<TimedDiscountStatus>& BonusWordStarBoost() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<TimedDiscountStatus>& RevealWord() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<TimedDiscountStatus>& RevealLetter() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<TimedDiscountStatus>& Shuffle() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
