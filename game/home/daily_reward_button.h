#pragma once
/// The home screen's daily wheel button: it always takes presses (the wheel
/// opens, or its presentation popup while it is locked), carries the gift box
/// and the countdown to the next free spin, and is offered once per launch
/// (the home screen opens the wheel after it) when that spin is waiting.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/scene_builder.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "game/home/splash_menu_button_services.h"
#include "meta/rewards/daily_reward_contracts.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

class SplashMenuDailyRewardButtonService final : public ISplashMenuDailyRewardButtonService {
 public:
  using Button = Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"SplashMenu/DailyRewardButton", Button>>,
                                  DailyReward::IDailyRewardConfigurationController, DailyReward::IDailyRewardStatusController,
                                  DailyReward::IDailyRewardAvailableController>;
  using Interfaces = engine::di::Interfaces<ISplashMenuDailyRewardButtonService>;
  SplashMenuDailyRewardButtonService(std::shared_ptr<Button> button,
                                     std::shared_ptr<DailyReward::IDailyRewardConfigurationController> configuration,
                                     std::shared_ptr<DailyReward::IDailyRewardStatusController> status,
                                     std::shared_ptr<DailyReward::IDailyRewardAvailableController> available)
      : button(std::move(button)), configuration(std::move(configuration)), status(std::move(status)), available(std::move(available)) {}

  void Refresh() override;
  bool IsEligible() const override;
  bool IsFreeSpinAvailable() const override { return available->FreeSpinAvailable(); }
  bool ShouldShowTutorial() const override { return !offered && IsEligible() && IsFreeSpinAvailable(); }
  engine::tasks::Task<> ShowTutorial(engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override;

 private:
  std::shared_ptr<Button> button;
  std::shared_ptr<DailyReward::IDailyRewardConfigurationController> configuration;
  std::shared_ptr<DailyReward::IDailyRewardStatusController> status;
  std::shared_ptr<DailyReward::IDailyRewardAvailableController> available;
  bool offered = false;
};

/// The button under the home menu's root, bound as "SplashMenu/DailyRewardButton".
void BuildDailyRewardButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& menu);

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
