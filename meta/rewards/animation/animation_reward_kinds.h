#pragma once
/// The reward animation kind of a currency or of a timed discount, shared by
/// the controller and the test doubles of its callers.

#include "meta/rewards/animation_rewards_controller.h"

namespace Lettora::Scripts::Runtime::Animations {

/// The kind that shows a currency or a timed discount. Each raises
/// std::out_of_range naming "type" for a value it has no kind for.
struct AnimationRewardKinds {
  static Entities::AnimationType GiftFromCurrency(Currencies::CurrencyType type);
  static Entities::AnimationType NoGiftFromCurrency(Currencies::CurrencyType type);
  static Entities::AnimationType GiftFromTimedDiscount(TimedDiscountType type);
};

}  // namespace Lettora::Scripts::Runtime::Animations
