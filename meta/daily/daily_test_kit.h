/*
 * Replaces the currencies, the configuration, the timed-mode switch, the signal streams and the
 * reward registry, so that a test sets inputs through public fields and reads back what was asked.
 * Purse has the most behaviour, since it moves balances; the others mainly give fixed or settable
 * answers. PriceTable throws on unexpected reads, which makes a stray dependency visible.
 */
#pragma once
/// Test doubles of the daily puzzle's neighbours, shared by its tests.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "meta/daily/daily_puzzle_save_unlock_controller.h"
#include "meta/rewards/rewardable_contracts.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle::test_kit {

/// Balances that refuse to go below 0, as the currencies do, with every transaction asked.
class Purse final : public Currencies::ICurrenciesCurrentValueController, public Currencies::ICurrenciesBalanceController {
 public:
  // The defaulted equality lets a test compare whole transactions, reason included.
  struct Transaction {
    Currencies::CurrencyType type;
    Currencies::CurrencyUpdateReason reason;
    int32_t amount;
    bool operator==(const Transaction&) const = default;
  };
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(Currencies::CurrencyType type) const override {
    // The first use of a type creates its entry, so there is a property to return even for one
    // never touched. Map entries do not move, so the reference stays valid when other types are
    // added.
    return values[type];
  }
  const std::vector<Currencies::CurrencyType>& CurrencyTypes() const override { return types; }
  std::string GetBalancePrefKey(Currencies::CurrencyType) const override { return {}; }
  std::string GetCurrencyName(Currencies::CurrencyType) const override { return {}; }
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) override {
    // Recorded before the balance is checked, so a refused request is listed too.
    asked.push_back({type, reason, amount});
    auto& value = values[type];
    // From 25, a change of -25 is made and leaves 0; from 10 it is refused without telling the
    // caller, and the value stays 10.
    if (value.Value() + amount >= 0) value.SetValue(value.Value() + amount);
  }
  /// The amounts asked, in order.
  std::vector<int32_t> Amounts() const {
    std::vector<int32_t> amounts;
    for (const auto& transaction : asked) amounts.push_back(transaction.amount);
    return amounts;
  }
  // Mutable because the const read above may have to insert an entry.
  mutable std::map<Currencies::CurrencyType, engine::rx::ReactiveProperty<int32_t>> values;
  std::vector<Currencies::CurrencyType> types{Currencies::CurrencyType::Coins, Currencies::CurrencyType::Hourglass};
  std::vector<Transaction> asked;
};

/// The old-date price alone; any other read is a test error.
class PriceTable final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { throw std::logic_error("not read"); }
  // Takes the path of GetIntValue, so any key but the price throws here too.
  int64_t GetLongValue(std::string_view key) const override { return GetIntValue(key); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return key == DailyPuzzleSaveUnlockController::kPriceKey; }
  int32_t GetIntValue(std::string_view key) const override {
    if (key != DailyPuzzleSaveUnlockController::kPriceKey) throw std::logic_error("not read");
    return price;
  }
  double GetDoubleValue(std::string_view) const override { throw std::logic_error("not read"); }
  double GetFloatValue(std::string_view) const override { throw std::logic_error("not read"); }
  // UsingTimedDailyPuzzleController catches this exception and reports the mode as off, so through
  // that controller the throw does not reach the test.
  bool GetBoolValue(std::string_view) const override { throw std::logic_error("not read"); }
  int32_t price = 25;
};

// The answer follows the field at each call, so a test can switch the mode midway, whereas
// UsingTimedDailyPuzzleController keeps an answer once it is settled.
class TimedSwitch final : public IUsingTimedDailyPuzzle {
 public:
  bool IsUsingTimedDailyPuzzle() const override { return on; }
  bool on = false;
};

using Loaded = ::Transitions::LoadedLevelData<Levels::LevelConfigData, float>;

// The using declaration makes the name SubscribeObserver mean the SignalSource member when it is
// called on this class.
class LoadSource final : public ::Transitions::ILoadGameLevelStream<Levels::LevelConfigData, float>,
                         public PlatformTestKit::SignalSource<Loaded> {
 public:
  LoadSource() : PlatformTestKit::SignalSource<Loaded>(false) {}
  using PlatformTestKit::SignalSource<Loaded>::SubscribeObserver;
};

class ClearSource final : public ::User::IDebugPanelDailyGameSaveClearStream,
                          public PlatformTestKit::SignalSource<engine::rx::Unit> {
 public:
  ClearSource() : PlatformTestKit::SignalSource<engine::rx::Unit>(false) {}
  using PlatformTestKit::SignalSource<engine::rx::Unit>::SubscribeObserver;
};

/// A reward that remembers the configuration it was built from.
struct Built final : ::Rewardables::IRewardable {
  // In the initializer list config names the parameter, so the text is moved out of the argument
  // into the member.
  Built(int32_t type, std::string config) : type(type), config(std::move(config)) {}
  int32_t GetRewardType() const override { return type; }
  int32_t type;
  std::string config;
};

/// Builds every type but 99.
class Registry final : public ::Rewardables::IRewardablesController {
 public:
  void AddFactory(std::shared_ptr<::Rewardables::IRewardableFactory>) override {}
  Common::Optional<::Rewardables::RewardablePtr> GetRewardable(int32_t type, std::string_view json) override {
    // Lets a test reach the path where no reward can be built for a type.
    if (type == 99) return {};
    // The view is copied into a string, so the reward does not depend on the caller's JSON text
    // staying alive.
    return Common::Optionals::Of<::Rewardables::RewardablePtr>(std::make_shared<Built>(type, std::string(json)));
  }
  std::string GetRewardableName(const ::Rewardables::IRewardable&) override { return {}; }
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle::test_kit
