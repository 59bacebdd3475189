/*
 * Stands in for the currency, configuration and avatar services so that tests run in memory with
 * fixed, predictable answers. Rewards built from a type number and JSON come out as TestCurrency
 * or as the runtime's own reward classes, and CurrencyRewards recognises the former when a test
 * needs its kind and amount. Balances and Avatars hold state that a test sets up beforehand, lets
 * the code change, and then reads back. The remaining doubles keep no state.
 */
#pragma once
/// Doubles the season rewards' tests share: a rewardables registry that reads
/// coins (type 1, {"ct","ca"}) and the two fragment rewards (8 and 10, {"a"}),
/// balances that record every transaction, the two fallback values, and an
/// avatar collection with a number of fragments left per kind.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/rx/reactive_property.h"
#include "meta/rewards/rewardables.h"
#include "platform/config/config_values.h"
#include "services/leaderboards/prestige_points.h"

namespace Lettora::Scripts::Runtime::Leaderboard::test_kit {

/// A currency reward as the game's own class would carry it.
class TestCurrency final : public ::Rewardables::IRewardable {
 public:
  TestCurrency(Runtime::Currencies::CurrencyType type, int32_t amount) : type(type), amount(amount) {}
  int32_t GetRewardType() const override { return 1; }
  Runtime::Currencies::CurrencyType type;
  int32_t amount;
};

class CurrencyRewards final : public ILeaderboardCurrencyRewards {
 public:
  // Recognition goes by the C++ class, not by GetRewardType: a different class that also returns 1
  // yields nullopt, as do the fragment rewards.
  std::optional<Amount> AsCurrency(const ::Rewardables::IRewardable& reward) const override {
    const auto* currency = dynamic_cast<const TestCurrency*>(&reward);
    if (!currency) return std::nullopt;
    return Amount{currency->type, currency->amount};
  }
  ::Rewardables::RewardablePtr Coins(int32_t amount) const override {
    return std::make_shared<TestCurrency>(Runtime::Currencies::CurrencyType::Coins, amount);
  }
};

class StepRewardables final : public ::Rewardables::IRewardablesController {
 public:
  void AddFactory(std::shared_ptr<::Rewardables::IRewardableFactory>) override {}
  // The JSON is parsed before the type is looked at, so malformed text throws even for type 3,
  // which reads no parameter. Missing keys fall back: for type 1, {"ca":5} gives 5 of the currency
  // numbered 1. An unlisted type returns an empty Optional instead of throwing.
  Common::Optional<::Rewardables::RewardablePtr> GetRewardable(int32_t type, std::string_view paramsJson) override {
    const nlohmann::json config = nlohmann::json::parse(paramsJson);
    if (type == 1)
      return Some(std::make_shared<TestCurrency>(static_cast<Runtime::Currencies::CurrencyType>(config.value("ct", 1)),
                                                 config.value("ca", 0)));
    if (type == 8) return Some(std::make_shared<Runtime::Rewardables::AvatarPart>(config.value("a", 0)));
    if (type == 10)
      return Some(std::make_shared<Runtime::Rewardables::LeaderboardTrophy>(config.value("a", 0)));
    if (type == 3) return Some(std::make_shared<Runtime::Rewardables::RewardableStopAds>());
    return {};
  }
  std::string GetRewardableName(const ::Rewardables::IRewardable&) override { return {}; }

 private:
  // Taking the base pointer lets each branch pass its own reward class; the second member marks
  // the Optional as filled.
  static Common::Optional<::Rewardables::RewardablePtr> Some(::Rewardables::RewardablePtr reward) { return {std::move(reward), true}; }
};

struct Transaction {
  Currencies::CurrencyType type;
  Currencies::CurrencyUpdateReason reason;
  int32_t amount;
  bool operator==(const Transaction&) const = default;
};

class Balances final : public Currencies::ICurrenciesBalanceController, public Currencies::ICurrenciesCurrentValueController {
 public:
  // Each kind gets its property here, starting at 0, so the lookups below can use at() without
  // creating entries.
  Balances() {
    for (const auto type : kinds) values.emplace(type, std::make_unique<engine::rx::ReactiveProperty<int32_t>>(0));
  }
  // A transaction that would take the balance below zero is dropped without a trace: with 10 held,
  // -15 changes nothing and adds no log entry, while -10 leaves 0 and is logged. The log therefore
  // lists applied transactions only, in order. A kind outside the list below throws
  // std::out_of_range.
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) override {
    auto& value = *values.at(type);
    if (value.Value() + amount < 0) return;
    value.SetValue(value.Value() + amount);
    log.push_back({type, reason, amount});
  }
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(Currencies::CurrencyType type) const override {
    return *values.at(type);
  }
  const std::vector<Currencies::CurrencyType>& CurrencyTypes() const override { return kinds; }
  std::string GetBalancePrefKey(Currencies::CurrencyType) const override { return {}; }
  std::string GetCurrencyName(Currencies::CurrencyType) const override { return {}; }

  int32_t Of(Currencies::CurrencyType type) const { return values.at(type)->Value(); }
  // Sets a starting balance directly, without the below-zero check and without a log entry, so
  // assertions on the log see only what the tested code did.
  void Set(Currencies::CurrencyType type, int32_t value) { values.at(type)->SetValue(value); }

  std::vector<Transaction> log;

 private:
  // The two kinds that have a balance. A further currency must be added here before a test can use
  // it, since every lookup throws for an unlisted kind.
  std::vector<Currencies::CurrencyType> kinds{Currencies::CurrencyType::Coins, Currencies::CurrencyType::PrestigePoints};
  std::map<Currencies::CurrencyType, std::unique_ptr<engine::rx::ReactiveProperty<int32_t>>> values;
};

class FallbackValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view key) const override { return GetIntValue(key); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return key == LeaderboardPrestigePoints::kFallbackKey || key == LeaderboardPrestigePoints::kLastFallbackKey; }
  // Answers exactly the two keys that HasIntValue reports. Any other key throws, and so does
  // GetLongValue, which comes through here; a misspelt or unexpected key thus fails the test
  // instead of reading as 0.
  int32_t GetIntValue(std::string_view key) const override {
    if (key == LeaderboardPrestigePoints::kFallbackKey) return 25;
    if (key == LeaderboardPrestigePoints::kLastFallbackKey) return 50;
    throw std::out_of_range(std::string(key));
  }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
};

/// Fragments left to give per kind; each draw takes `amount` of them, the
/// fragment (drawn number, 0) standing for each.
class Avatars final : public ILeaderboardAvatarFragments {
 public:
  int32_t commonLeft = 0;
  int32_t trophyLeft = 0;
  // While set, both kinds of draw return an error and leave the counts untouched.
  bool failDraws = false;
  bool CanDrawCommon() const override { return commonLeft > 0; }
  bool CanDrawTrophy() const override { return trophyLeft > 0; }
  LeaderboardFragmentsResult DrawCommon(int32_t amount) override { return Draw(commonLeft, amount, 0); }
  LeaderboardFragmentsResult DrawTrophy(int32_t amount) override { return Draw(trophyLeft, amount, 9); }

 private:
  // Takes the counter by reference, so the caller's commonLeft or trophyLeft goes down with each
  // fragment. The category tells the two kinds apart in the result: 0 for common, 9 for trophy.
  LeaderboardFragmentsResult Draw(int32_t& left, int32_t amount, int32_t category) {
    if (failDraws) return LeaderboardFragmentsResult::Err("draw failed");
    std::vector<LeaderboardAvatarFragment> drawn;
    // Stops at whichever runs out first. With 2 left and 5 asked for, the result is {0, 0}, {0, 1}
    // and the counter ends at 0; the call still succeeds, with fewer fragments or none. The second
    // number restarts at 0 on every call.
    for (int32_t i = 0; i < amount && left > 0; ++i, --left) drawn.push_back({category, static_cast<int32_t>(drawn.size())});
    return LeaderboardFragmentsResult::Ok(drawn);
  }
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard::test_kit
