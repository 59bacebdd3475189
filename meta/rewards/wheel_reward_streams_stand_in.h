// Stand-in: the wheels are not built, so no daily wheel reward and no premium spin is ever taken; both streams never emit.
#pragma once

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "meta/rewards/wheel_reward_streams.h"

namespace Lettora::Scripts::Runtime::DailyReward {

class NoSingleDailyRewardConsumedStream final : public ISingleDailyRewardConsumedStream {
 public:
  using Interfaces = engine::di::Interfaces<ISingleDailyRewardConsumedStream>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Rewardables::RewardablePtr>) override {
    return engine::rx::Disposable::Empty();
  }
};

class NoPremiumDailyRewardSpinConsumedStream final : public virtual Common::IObservable<PremiumDailyRewardSpinConsumed> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<PremiumDailyRewardSpinConsumed>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<PremiumDailyRewardSpinConsumed>) override {
    return engine::rx::Disposable::Empty();
  }
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
