#pragma once
/// What the reward animation reads of features above it or not built yet:
/// the reward's amount and discount, discount texts and the daily puzzle
/// timer. Each is optional; without one the animation writes empty texts (or
/// 0 seconds).

#include <cstdint>
#include <string>
#include <utility>

#include "foundations/optional/optional.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "meta/rewards/rewardable_contracts.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Animations {

/// A currency reward as the animation shows it.
struct ShownCurrency {
  Currencies::CurrencyType Type{};
  int32_t Amount = 0;
};

/// Reads the rewards whose classes live above this layer.
class IAnimationRewardReader {
 public:
  virtual ~IAnimationRewardReader() = default;
  /// Empty when the reward is not a currency.
  virtual Common::Optional<ShownCurrency> AsCurrency(const ::Rewardables::IRewardable& reward) const = 0;
  /// The discount's length in minutes; empty when the reward is not a timed discount.
  virtual Common::Optional<int32_t> TimedDiscountMinutes(const ::Rewardables::IRewardable& reward) const = 0;
};

/// The (title, description) of a timed discount lasting `minutes`.
class ITimedDiscountTexts {
 public:
  virtual ~ITimedDiscountTexts() = default;
  virtual std::pair<std::string, std::string> GetLocalizationText(TimedDiscountType type, int32_t minutes) const = 0;
};

/// The timed daily puzzle's timer length, which an hourglass extends.
class IDailyPuzzleTimerDuration {
 public:
  virtual ~IDailyPuzzleTimerDuration() = default;
  virtual int32_t TimerTotalSeconds() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::Animations
