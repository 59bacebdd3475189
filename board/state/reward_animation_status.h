/*
 * Turns the reward controller's current status into a plain yes or no for the board, read afresh
 * on each call with nothing cached or subscribed.
 */
#pragma once
/// The board's view of the full-screen reward animation: busy while it plays.

#include <memory>
#include <utility>

#include "board/state/board_neighbours.h"
#include "engine/di/inject.h"
#include "meta/rewards/animation_rewards_controller.h"

namespace Lettora::Scripts::Runtime::Proto {

class AnimationRewardsStatusReader final : public Themes::IAnimationRewardsStatus {
 public:
  using Inject = engine::di::Deps<Animations::IAnimationRewardsController>;
  using Interfaces = engine::di::Interfaces<Themes::IAnimationRewardsStatus>;
  explicit AnimationRewardsStatusReader(std::shared_ptr<Animations::IAnimationRewardsController> animations)
      : animations_(std::move(animations)) {}
  // The answer holds only for the moment of the call, so ask again instead of keeping it. The
  // controller given to the constructor must not be null.
  bool IsOngoing() const override { return animations_->Status().Value().OnGoing; }

 private:
  std::shared_ptr<Animations::IAnimationRewardsController> animations_;
};

}  // namespace Lettora::Scripts::Runtime::Proto
