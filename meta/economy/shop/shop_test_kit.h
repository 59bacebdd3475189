#pragma once
/// What the shop's tests share: a registry that builds currencies and the
/// fixed rewards, a small catalogue with every kind of offer, and balances
/// that record their transactions, and a reward animation that records its requests.

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/economy/shop/shop_catalogue.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::Shop::testkit {

/// coins: 100 coins (normal and flash ids); pack: coins and hints; noads: ad
/// removal alone; special: ad removal and coins; forever: the infinite
/// hourglass and coins; chest: the treasure chest key; twice: two Coins contents.
inline constexpr const char* kCatalogue = R"({"p":[
  {"pid":"coins","dpid":"coins.flash","pi":"coins_icon","pc":[{"rt":1,"rc":{"ct":1,"ca":100}}]},
  {"pid":"pack","pi":"box","pk":"Pack_Key","pip":true,"pc":[{"rt":1,"rc":{"ct":1,"ca":500}},{"rt":1,"rc":{"ct":3,"ca":4}}]},
  {"pid":"com.velmora.lettora.stopads","pi":"noads","pc":[{"rt":3}]},
  {"pid":"special","pi":"noads","pb":40,"pc":[{"rt":3},{"rt":1,"rc":{"ct":1,"ca":300}}]},
  {"pid":"forever","dpid":"forever.flash","pi":"hourglass","pc":[{"rt":7},{"rt":1,"rc":{"ct":1,"ca":50}}]},
  {"pid":"com.velmora.lettora.treasure.chest","pi":"chest","pc":[{"rt":6}]},
  {"pid":"twice","pi":"coins_icon","pc":[{"rt":1,"rc":{"ct":1,"ca":7}},{"rt":1,"rc":{"ct":1,"ca":9}},{"rt":99}]}
],"sp":["pack"]})";

struct Registry {
  engine::testing::TestBed bed;
  std::shared_ptr<Rewardables::RewardablesController> registry = std::make_shared<Rewardables::RewardablesController>(nullptr);
  Registry() {
    bed.Log();
    registry->Initialize();
    registry->AddFactory(std::make_shared<Currencies::CurrencyFactory>());
  }
  ~Registry() { registry->Dispose(); }
};

class RecordingBalances final : public Currencies::ICurrenciesBalanceController {
 public:
  struct Call {
    Currencies::CurrencyType type;
    Currencies::CurrencyUpdateReason reason;
    int32_t amount;
    bool operator==(const Call&) const = default;
  };
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) override {
    calls.push_back({type, reason, amount});
  }
  std::vector<Call> calls;
};

/// Records the animations asked for; the test sends the first landing coin.
class RecordingAnimations final : public Runtime::Animations::IAnimationRewardsController {
 public:
  void PlayRewardAnimation(Runtime::Animations::AnimationRewardConfig config, engine::tasks::CancellationToken) override {
    played.push_back(config);
  }
  engine::tasks::Task<> WaitForRewardAnimation(Runtime::Animations::AnimationRewardConfig, engine::tasks::CancellationToken) override {
    co_return;
  }
  Runtime::Animations::Entities::AnimationType GetGiftTypeFromCurrencyType(Currencies::CurrencyType) const override { return {}; }
  Runtime::Animations::Entities::AnimationType GetNoGiftAnimationFromCurrencyType(Currencies::CurrencyType) const override { return {}; }
  Runtime::Animations::Entities::AnimationType GetGiftAnimationFromTimedDiscountType(Runtime::Animations::TimedDiscountType) const override { return {}; }
  const engine::rx::IReadOnlyReactiveProperty<Runtime::Animations::AnimationRewardsStatus>& Status() const override {
    return status;
  }
  engine::rx::Observable<Runtime::Animations::AnimationRewardsStartCoinsIncrement> StartCoinsIncrement() const override {
    return coins.AsObservable();
  }
  engine::rx::Observable<Runtime::Animations::AnimationRewardsShowFlashSalesIcon> ShowFlashSalesIcon() const override {
    return flash.AsObservable();
  }
  std::vector<Runtime::Animations::AnimationRewardConfig> played;
  engine::rx::ReactiveProperty<Runtime::Animations::AnimationRewardsStatus> status{Runtime::Animations::AnimationRewardsStatus{}};
  engine::rx::Subject<Runtime::Animations::AnimationRewardsStartCoinsIncrement> coins;
  engine::rx::Subject<Runtime::Animations::AnimationRewardsShowFlashSalesIcon> flash;
};

}  // namespace Lettora::Scripts::Runtime::Shop::testkit
