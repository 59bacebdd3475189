#pragma once
/// The daily wheel's signals: what the wheel popup tells the model, the
/// balances, the popup requests and the ad layer. One object owns them, so
/// the popup emits and the model listens without either reading the other.

#include <cstdint>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/streams/observable_contract.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/rewards/wheel_reward_streams.h"

namespace Lettora::Scripts::Runtime::DailyReward {

/// One spin's reward, chosen before the wheel turns; BoxIndex is the spin's
/// ordinal within one opening of the popup.
struct DailyRewardBoxOpenInfo {
  int32_t BoxIndex = 0;
  ::Rewardables::RewardablePtr Reward;
  bool operator==(const DailyRewardBoxOpenInfo&) const = default;
};
/// The period's free spin was taken.
struct DailyRewardFreeSpinConsumed {
  bool operator==(const DailyRewardFreeSpinConsumed&) const = default;
};
/// A visit of the wheel popup ended normally.
struct EveryDailyRewardConsumedSignal {
  bool operator==(const EveryDailyRewardConsumedSignal&) const = default;
};
/// The player asks for a rewarded ad to spin again.
struct ShowRewardedToOpenAnotherDailyReward {
  bool operator==(const ShowRewardedToOpenAnotherDailyReward&) const = default;
};
/// The daily wheel hands over to the premium wheel.
struct WantToOpenPremiumDailyRewardFromClassicDailyReward {
  bool operator==(const WantToOpenPremiumDailyRewardFromClassicDailyReward&) const = default;
};

/// The player left, by its back button, the premium wheel that the daily wheel had opened.
struct PremiumDailyRewardLeftToClassic {
  bool operator==(const PremiumDailyRewardLeftToClassic&) const = default;
};

class IEveryDailyRewardConsumedStream : public virtual Common::IObservable<EveryDailyRewardConsumedSignal> {};
class IShowRewardedToOpenAnotherDailyRewardStream : public virtual Common::IObservable<ShowRewardedToOpenAnotherDailyReward> {};

class DailyRewardSignals final : public ISingleDailyRewardConsumedStream,
                                 public IEveryDailyRewardConsumedStream,
                                 public IShowRewardedToOpenAnotherDailyRewardStream,
                                 public virtual Common::IObservable<DailyRewardBoxOpenInfo>,
                                 public virtual Common::IObservable<DailyRewardFreeSpinConsumed>,
                                 public virtual Common::IObservable<WantToOpenPremiumDailyRewardFromClassicDailyReward> {
 public:
  using Interfaces = engine::di::Interfaces<ISingleDailyRewardConsumedStream, IEveryDailyRewardConsumedStream,
                                            IShowRewardedToOpenAnotherDailyRewardStream,
                                            Common::IObservable<ShowRewardedToOpenAnotherDailyReward>, Common::IObservable<DailyRewardBoxOpenInfo>,
                                            Common::IObservable<DailyRewardFreeSpinConsumed>,
                                            Common::IObservable<WantToOpenPremiumDailyRewardFromClassicDailyReward>>;

  /// The box first (the model stores it), then the reward for the balances.
  void BoxOpened(const DailyRewardBoxOpenInfo& box) {
    boxes.OnNext(box);
    rewards.OnNext(box.Reward);
  }
  void FreeSpinConsumed() { freeSpins.OnNext({}); }
  void VisitEnded() { visits.OnNext({}); }
  void ShowRewarded() { rewarded.OnNext({}); }
  void OpenPremium() { premium.OnNext({}); }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Rewardables::RewardablePtr> o) override {
    return rewards.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<EveryDailyRewardConsumedSignal> o) override {
    return visits.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ShowRewardedToOpenAnotherDailyReward> o) override {
    return rewarded.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyRewardBoxOpenInfo> o) override {
    return boxes.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyRewardFreeSpinConsumed> o) override {
    return freeSpins.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToOpenPremiumDailyRewardFromClassicDailyReward> o) override {
    return premium.SubscribeObserver(std::move(o));
  }

 private:
  engine::rx::Subject<DailyRewardBoxOpenInfo> boxes;
  engine::rx::Subject<::Rewardables::RewardablePtr> rewards;
  engine::rx::Subject<DailyRewardFreeSpinConsumed> freeSpins;
  engine::rx::Subject<EveryDailyRewardConsumedSignal> visits;
  engine::rx::Subject<ShowRewardedToOpenAnotherDailyReward> rewarded;
  engine::rx::Subject<WantToOpenPremiumDailyRewardFromClassicDailyReward> premium;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
