#pragma once
/// What the shop's tests share: a registry that builds currencies and the
/// fixed rewards, a small catalogue with every kind of offer, and balances
/// that record their transactions.

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/economy/shop/shop_catalogue.h"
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

}  // namespace Lettora::Scripts::Runtime::Shop::testkit
