#pragma once
/// Scene components of the home screen that group a button with what its
/// services show: the profile button, the leaderboard button with its normal
/// and no-network pictures, and the profile button as the reward animation's
/// target for avatar parts.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "meta/rewards/animation_rewards_button.h"
#include "shared/utils/transform_helper.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

class SplashScreenProfileButtonExposer final : public engine::scene::Behaviour {
 public:
  std::shared_ptr<Common::Component::Runtime::IButton> button;
  /// What the profile tip highlights.
  Utils::TransformAndContext tutorialContext;
};

class SplashScreenLeaderboardButtonExposer final : public engine::scene::Behaviour {
 public:
  /// The normal picture when `wifiOn`, else the no-network picture.
  void SetImage(bool wifiOn) {
    if (auto* normal = LeaderboardTransform.Get()) normal->SetActive(wifiOn);
    if (auto* offline = noWifiTransform.Get()) offline->SetActive(!wifiOn);
  }
  engine::scene::Ref<engine::scene::GameObject> LeaderboardTransform;
  engine::scene::Ref<engine::scene::GameObject> noWifiTransform;
  /// What the result tip highlights.
  Utils::TransformAndContext NewResultTutorialTarget;
  std::shared_ptr<Common::Component::Runtime::IButton> Button;
};

/// The profile button as the reward animation sees it.
class SplashScreenButtonExposer final : public engine::scene::Behaviour,
                                        public AnimationRewards::IAnimationRewardsButton {
 public:
  using Interfaces = engine::di::Interfaces<AnimationRewards::IAnimationRewardsButton>;
  /// Not supported on this button: logged, nothing else.
  void PlayDiscountTimeline() override;
  void PlayUpdateTimeline() override;
  void SetActive(bool active) override;
  engine::scene::Ref<engine::scene::PlayableDirector> updateTimeline;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
