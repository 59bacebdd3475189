#pragma once
/// A button that the reward animation updates when a reward flies to it.

namespace Lettora::Scripts::Runtime::AnimationRewards {

class IAnimationRewardsButton {
 public:
  virtual ~IAnimationRewardsButton() = default;
  virtual void PlayDiscountTimeline() = 0;
  virtual void PlayUpdateTimeline() = 0;
  virtual void SetActive(bool active) = 0;
};

}  // namespace Lettora::Scripts::Runtime::AnimationRewards
