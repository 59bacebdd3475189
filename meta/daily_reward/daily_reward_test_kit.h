#pragma once
/// Test kit of the daily wheel: the built-in configuration values (a test may
/// change one), a registry of the currency and game rewards, a random source
/// that answers the draws a test sets, a popup queue's state, and the model's
/// controllers on a test bed.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/core/random.h"
#include "engine/rx/reactive_property.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/observable_contract.h"
#include "meta/daily_reward/daily_reward_controllers.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/rewardables.h"
#include "platform/config/config_values.h"
#include "platform/testing/platform_test_kit.h"
#include "shared/config_values/built_in_values.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::DailyReward::testkit {

class DailyWheelConfig final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  DailyWheelConfig() {
    for (const auto& row : DefaultConfig::BuiltInConfigValues()) {
      if (auto* s = std::get_if<std::string_view>(&row.value)) strings[std::string(row.key)] = std::string(*s);
      if (auto* i = std::get_if<int32_t>(&row.value)) ints[std::string(row.key)] = *i;
      if (auto* b = std::get_if<bool>(&row.value)) bools[std::string(row.key)] = *b;
    }
  }
  std::string GetStringValue(std::string_view key) const override { return strings.at(std::string(key)); }
  int64_t GetLongValue(std::string_view key) const override { return ints.at(std::string(key)); }
  bool HasStringValue(std::string_view key) const override { return strings.count(std::string(key)) != 0; }
  bool HasIntValue(std::string_view key) const override { return ints.count(std::string(key)) != 0; }
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetFloatValue(std::string_view key) const override { return ints.at(std::string(key)); }
  bool GetBoolValue(std::string_view key) const override { return bools.at(std::string(key)); }
  std::map<std::string, std::string> strings;
  std::map<std::string, int32_t> ints;
  std::map<std::string, bool> bools;
};

class WheelRewards final : public ::Rewardables::IRewardablesController {
 public:
  void AddFactory(std::shared_ptr<::Rewardables::IRewardableFactory>) override {}
  Common::Optional<::Rewardables::RewardablePtr> GetRewardable(int32_t type, std::string_view params) override {
    if (type == 1) return currencies.Get(type, params);
    return game.Get(type, params);
  }
  std::string GetRewardableName(const ::Rewardables::IRewardable&) override { return "reward"; }
  Currencies::CurrencyFactory currencies;
  Rewardables::RewardableFactory game;
};

/// Answers each draw with the next value set, then with 0.
class SetDraws final : public engine::core::IRandom {
 public:
  int32_t Next() override { return Take(); }
  int32_t Next(int32_t maxValue) override {
    lastMax = maxValue;
    return Take();
  }
  int32_t Next(int32_t minValue, int32_t) override { return minValue + Take(); }
  double NextDouble() override { return 0; }
  void NextBytes(std::span<uint8_t>) override {}
  std::deque<int32_t> draws;
  int32_t lastMax = -1;

 private:
  int32_t Take() {
    if (draws.empty()) return 0;
    const int32_t value = draws.front();
    draws.pop_front();
    return value;
  }
};

class LoadingDone final : public ::Loading::ILoadingCompletedStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> o) override { return source.SubscribeObserver(std::move(o)); }
  PlatformTestKit::SignalSource<engine::rx::Unit> source;
};

/// A player's save with only its furthest completed level.
class FurthestLevel final : public ::User::ILastUserSaveDataStream<float> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<std::shared_ptr<::User::IUserSaveData<float>>> o) override;
  void Complete(int32_t index);
  PlatformTestKit::SignalSource<std::shared_ptr<::User::IUserSaveData<float>>> source;
};

/// A popup queue whose state a test sets.
class QueueState final : public ::Popups::IPopupController<Popups::PopupType> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Popups::PopupState<Popups::PopupType>>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> NextPopup() const override { return {}; }
  void Set(Popups::PopupType kind, ::Popups::PopupTransitionState transition) {
    ::Popups::PopupState<Popups::PopupType> next;
    next.CustomInfo = kind;
    next.TransitionState = transition;
    state.SetValue(next);
  }
  engine::rx::ReactiveProperty<::Popups::PopupState<Popups::PopupType>> state{::Popups::PopupState<Popups::PopupType>{}};
};

/// The shop's answer whether flash sales come first in the draw.
struct FlashSalesDue final : public Shop::IFlashSalesWheelPriority {
  bool FlashSalesRewardDue() const override { return due; }
  bool due = false;
};

/// The model's four controllers over the built-in values, on a bed whose wall clock starts at `utcNowMs`.
struct DailyModelBed {
  explicit DailyModelBed(int64_t utcNowMs = 1767225600000);
  ~DailyModelBed();
  /// Answers the start-up step and the loading, as a game start does.
  void Start(int32_t furthestLevel = 10);
  /// Moves the wall clock alone (the game's frames go on at their pace).
  void SetUtc(const engine::core::DateTime& utc);

  engine::testing::TestBed bed;
  std::shared_ptr<DailyWheelConfig> config = std::make_shared<DailyWheelConfig>();
  std::shared_ptr<WheelRewards> rewards = std::make_shared<WheelRewards>();
  std::shared_ptr<SetDraws> random = std::make_shared<SetDraws>();
  std::shared_ptr<PlatformTestKit::SignalSource<WantToInitializeDailyRewardInfo>> initialize =
      std::make_shared<PlatformTestKit::SignalSource<WantToInitializeDailyRewardInfo>>();
  std::shared_ptr<LoadingDone> loading = std::make_shared<LoadingDone>();
  std::shared_ptr<FurthestLevel> saves = std::make_shared<FurthestLevel>();
  std::shared_ptr<DailyRewardSignals> signals = std::make_shared<DailyRewardSignals>();
  std::shared_ptr<FlashSalesDue> flashSales = std::make_shared<FlashSalesDue>();
  std::shared_ptr<DailyRewardConfigurationController> configuration;
  std::shared_ptr<DailyRewardStatusController> status;
  std::shared_ptr<DailyRewardAvailableController> available;
  std::shared_ptr<SaveDailyRewardCountController> count;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward::testkit
