/*
 * Registers the daily wheel's signals, controllers and request streams in the container, which
 * then builds each from the dependencies its class lists.
 */
#include "meta/daily_reward/daily_reward_installer.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/daily_reward/daily_reward_controllers.h"
#include "meta/daily_reward/daily_reward_popup_requests.h"
#include "meta/daily_reward/daily_reward_presentation.h"
#include "meta/daily_reward/daily_wheel_popup.h"
#include "monetisation/ads/rewarded_requests.h"

namespace Lettora::Scripts::Runtime::DailyReward {

void GameDailyRewardInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // Bound as itself too, because DailyRewardAvailableController asks for the concrete class. It
  // must stay single: with two instances, a signal raised on one would not reach listeners of the
  // other.
  container.BindInterfacesAndSelfTo<DailyRewardSignals>().AsSingle();
  // This controller depends on the configuration and status controllers bound below it.
  B::BindController<DailyRewardAvailableController>(container);
  B::BindController<DailyRewardConfigurationController>(container);
  B::BindController<DailyRewardWheelPopupController>(container);
  B::BindController<DailyRewardStatusController>(container);
  B::BindController<SaveDailyRewardCountController>(container);
  B::BindController<DailyRewardPresentationPopupController>(container);
  container.BindInterfacesTo<DailyRewardPopupRequests>().AsSingle();
  container.BindInterfacesTo<DailyRewardPresentationPopupRequests>().AsSingle();
  container.BindInterfacesTo<DailyRewardAskNotificationsRequests>().AsSingle();
  B::BindStream<WantToShowDailyRewardPopupAutomaticallyStream>(container);
  container.BindInterfacesTo<DailyRewardPopupHides>().AsSingle();
  // NonLazy creates the rule up front instead of waiting for something to request it.
  container.BindInterfacesTo<Ads::RewardedRequestsOf<ShowRewardedToOpenAnotherDailyReward, Ads::RewardedAdSourceType::DailyReward>>()
      .AsSingle()
      .NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
