/*
 * Drives the currency reward factory through the registry: a reward type number and a stored
 * string go in, and either a Currency or no value comes out. The fixture initialises the
 * controller before each test body and disposes it afterwards, and the test bed's log shows which
 * failures were reported. One separate test covers the opposite direction, from the number pair to
 * the stored text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/testing/test_bed.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/rewardables.h"

namespace {

using namespace Lettora::Scripts::Runtime::Currencies;

class Names final : public ICurrenciesCurrentValueController {
 public:
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType) const override {
    // No case here needs a balance, so a call that asks for one fails the test instead of
    // comparing against an invented number.
    throw std::logic_error("unused");
  }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return AllCurrencyTypes(); }
  std::string GetBalancePrefKey(CurrencyType) const override { return {}; }
  std::string GetCurrencyName(CurrencyType type) const override {
    return type == CurrencyType::Stars ? "Stars" : "other";
  }
};

// A reward that is not a Currency and carries type 2, so the currency factory has to decline it.
struct Theme final : Rewardables::IRewardable {
  int32_t GetRewardType() const override { return 2; }
};

/// The registry with the currency factory added the way the game adds it.
class CurrencyRewardableTest : public ::testing::Test {
 protected:
  CurrencyRewardableTest() {
    bed.Log();
    controller->Initialize();
  }
  ~CurrencyRewardableTest() override { controller->Dispose(); }

  // Members are built in this order and released in reverse: the registry must precede the
  // controller that receives it, and the bed is there before both.
  engine::testing::TestBed bed;
  // Not initialised: the game's own factory is left out, so only the currency factory answers.
  std::shared_ptr<Lettora::Scripts::Runtime::Rewardables::RewardablesController> registry =
      std::make_shared<Lettora::Scripts::Runtime::Rewardables::RewardablesController>(nullptr);
  std::shared_ptr<CurrenciesRewardableController> controller =
      std::make_shared<CurrenciesRewardableController>(std::make_shared<Names>(), registry);
};

TEST_F(CurrencyRewardableTest, TheRegistryBuildsCurrenciesFromTheirStoredForm) {
  struct Case {
    int32_t type;
    std::string json;
    std::optional<std::pair<CurrencyType, int32_t>> expected;
    // Tells the two empty outcomes apart: a foreign type gives no value silently, unreadable
    // currency data gives no value and a log line.
    bool errorLine;
  };
  // 4294967296 is 2^32, which would wrap to 0 if cut to 32 bits, and 2.5 would become 2; both rows
  // demand rejection instead.
  const Case cases[] = {
      {1, R"({"ct":5,"ca":3})", std::pair{CurrencyType::Stars, 3}, false},
      {1, R"({"ca":10})", std::pair{static_cast<CurrencyType>(0), 10}, false},  // absent members read 0
      {1, R"({"ct":0,"ca":-10})", std::pair{static_cast<CurrencyType>(0), -10}, false},  // no bounds
      {2, R"({"ct":5,"ca":3})", std::nullopt, false},  // another factory's type: silent
      {1, "not json", std::nullopt, true},
      {1, "null", std::nullopt, true},
      {1, R"({"ct":1,"ca":4294967296})", std::nullopt, true},  // beyond 32 bits
      {1, R"({"ct":1,"ca":2.5})", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Without the clear, the line logged for "not json" would also satisfy the "null" row after
    // it.
    bed.Log().Clear();
    const auto reward = registry->GetRewardable(c.type, c.json);
    // A fatal check: it leaves the test on a mismatch, so Value() below is read only when there is
    // one.
    ASSERT_EQ(reward.HasValue(), c.expected.has_value());
    if (c.expected) {
      const auto* currency = dynamic_cast<const Currency*>(reward.Value().get());
      ASSERT_NE(currency, nullptr);
      EXPECT_EQ(currency->GetRewardType(), 1);
      EXPECT_EQ(currency->GetCurrencyType(), c.expected->first);
      EXPECT_EQ(currency->Amount(), c.expected->second);
    }
    EXPECT_EQ(bed.Log().Contains("Error parsing Currency rewardable: "), c.errorLine);
  }
}

TEST_F(CurrencyRewardableTest, NamesComeFromTheBalancesAndOtherRewardsAreLeftToOtherFactories) {
  EXPECT_EQ(registry->GetRewardableName(Currency(CurrencyType::Stars, 3)), "Stars");
  // With no factory answering, the registry returns a placeholder name and logs the type number
  // instead of throwing.
  EXPECT_EQ(registry->GetRewardableName(Theme()), "*REWARD NAME*");
  EXPECT_TRUE(bed.Log().Contains("Cannot find the name of rewardable 2 !"));
}

TEST(CurrencyJson, WritesTheStoredForm) {
  // Compared as exact text, so member order and the absence of spaces count too.
  EXPECT_EQ((CurrencyJson{1, 150}).ToJson(), R"({"ct":1,"ca":150})");
}

}  // namespace
