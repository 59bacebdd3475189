/*
 * Exercises the wheel's model without a screen: configuration text becomes weighted rows, a draw
 * becomes an index, and granted rewards and the period's spins become JSON. The registry passed to
 * the reader decides which rewards can be built, so the same call covers both kept and dropped
 * rows. Written rewards are compared with literal text, so a change of key order or spacing in the
 * stored form fails here.
 */
#include "meta/daily_reward/daily_reward_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "meta/daily_reward/daily_reward_test_kit.h"
#include "meta/rewards/rewards_test_kit.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::DailyReward {
namespace daily_reward_model_test {

using Currencies::Currency;
using Currencies::CurrencyType;

TEST(DailyRewardValues, BuiltInTableKeepsItsThirteenRowsInOrder) {
  testkit::DailyWheelConfig config;
  testkit::WheelRewards rewards;
  const auto rows = ReadDailyRewardValues(config.GetStringValue(DefaultConfig::DefaultConfigKeys::DailyRewardValues), rewards);
  ASSERT_EQ(rows.size(), 13u);
  // The cast to a reference throws std::bad_cast when the first row is not a currency, so a wrong
  // type fails the test before its amount is read.
  const auto& first = dynamic_cast<const Currency&>(*rows[0].Reward);
  EXPECT_EQ(first.GetCurrencyType(), CurrencyType::Coins);
  EXPECT_EQ(first.Amount(), 15);
  EXPECT_EQ(rows[0].Weight, 15);
  EXPECT_EQ(rows[7].Reward->GetRewardType(), static_cast<int32_t>(::Rewardables::RewardableType::TimedDiscount));
  EXPECT_EQ(rows[12].Reward->GetRewardType(), static_cast<int32_t>(::Rewardables::RewardableType::ShopFlashSales));
  EXPECT_EQ(rows[12].Weight, 100);
  int weights = 0;
  // The last row stays out of the sum: rows 0 to 11 add up to 100 and row 12 carries another 100
  // alone, so the whole table weighs 200.
  for (size_t i = 0; i < 12; ++i) weights += rows[i].Weight;
  EXPECT_EQ(weights, 100);
}

TEST(DailyRewardValues, SkipsRewardsNoFactoryBuildsAndRefusesOtherForms) {
  testkit::WheelRewards rewards;
  // Type 99 is the row expected to vanish. The survivor must keep its own weight 4, not inherit
  // the 3 of the dropped row before it.
  const auto rows = ReadDailyRewardValues(R"({"rws":[{"rw":{"rt":99,"rc":{}},"pc":3},{"rw":{"rt":1,"rc":{"ct":3,"ca":2}},"pc":4}]})", rewards);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Weight, 4);
  auto read = [&rewards](const std::string& text) { ReadDailyRewardValues(text, rewards); };
  ::Rewardables::testkit::ExpectRefused(read, "not json", "not JSON");
  ::Rewardables::testkit::ExpectRefused(read, "[]", "JSON object");
  ::Rewardables::testkit::ExpectRefused(read, R"({"rows":[]})", "\"rws\"");
  ::Rewardables::testkit::ExpectRefused(read, R"({"rws":[{"rw":{"rt":1},"pc":-1}]})", "negative");
}

TEST(WeightedPick, FirstRunningSumAtLeastTheDrawWins) {
  struct Case {
    std::vector<int32_t> weights;
    int64_t r;
    int expected;
  };
  // For weights 15, 15, 10 the running sums are 15, 30, 40: a draw of 15 still takes index 0, 16
  // moves on to 1, 39 lands on 2 and 41 passes the end. With 0, 10 a draw of 0 takes the
  // weightless first entry.
  const Case cases[] = {
      {{15, 15, 10}, 0, 0}, {{15, 15, 10}, 15, 0}, {{15, 15, 10}, 16, 1}, {{15, 15, 10}, 39, 2},
      {{0, 10}, 0, 0},      {{0, 10}, 9, 1},       {{15, 15, 10}, 41, -1}, {{}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(WeightedPick(c.weights, c.r), c.expected);
  }
}

TEST(DailyRewardableJson, WritesTheWheelsRewardsAndRefusesTheOthers) {
  EXPECT_EQ(DailyRewardableJson(Currency(CurrencyType::BonusHint, 2)).ToText(), R"({"rt":1,"rc":{"ct":3,"ca":2}})");
  EXPECT_EQ(DailyRewardableJson(Rewardables::TimedDiscount(static_cast<Rewardables::TimedDiscountType>(4), 15)).ToText(),
            R"({"rt":4,"rc":{"t":4,"d":15}})");
  EXPECT_EQ(DailyRewardableJson(Rewardables::ShopFlashSalesRewardable(1440)).ToText(), R"({"rt":5,"rc":{"d":1440}})");
  EXPECT_THROW(DailyRewardableJson(Rewardables::Theme(3)), std::out_of_range);
  EXPECT_THROW(DailyRewardableJson(Rewardables::RewardableStopAds()), std::out_of_range);
  EXPECT_THROW(DailyRewardableJson(Rewardables::InfiniteHourglass()), std::out_of_range);
}

TEST(DailyRewardBoxSave, ExtremeValuesRoundTrip) {
  DailyRewardBoxSave save;
  // Both ends of the int32_t range are used for the index and the amounts, and the third box has a
  // reward with no "rc", which must survive as absent.
  save.BoxList = {{INT32_MAX, ::Rewardables::RewardableJson::Parse(R"({"rt":1,"rc":{"ct":1,"ca":2147483647}})")},
                  {INT32_MIN, ::Rewardables::RewardableJson::Parse(R"({"rt":5,"rc":{"d":-2147483648}})")},
                  {0, ::Rewardables::RewardableJson::Parse(R"({"rt":2147483647})")}};
  save.PossibleRewards = {::Rewardables::RewardableJson::Parse(R"({"rt":4,"rc":{"t":1,"d":15}})")};
  save.SeenAds = true;
  const std::string text = save.ToText();
  EXPECT_EQ(DailyRewardBoxSave::Parse(text), save);
  // Writing the parsed value again must give the same text, so loading and saving without a change
  // leaves the stored form as it was.
  EXPECT_EQ(DailyRewardBoxSave::Parse(text).ToText(), text);
  EXPECT_EQ(DailyRewardBoxSave::Parse("{}"), DailyRewardBoxSave{});
}

// 4294967296 is 2 to the power 32: cut down to 32 bits it would pass as box 0, so the index has to
// be range-checked before it is narrowed.
TEST(DailyRewardBoxSave, RefusesTextsItCannotTakeBack) {
  auto parse = [](const std::string& text) { DailyRewardBoxSave::Parse(text); };
  ::Rewardables::testkit::ExpectRefused(parse, "", "not JSON");
  ::Rewardables::testkit::ExpectRefused(parse, "[1]", "JSON object");
  ::Rewardables::testkit::ExpectRefused(parse, R"({"BoxList":{}})", "array");
  ::Rewardables::testkit::ExpectRefused(parse, R"({"BoxList":[{"BoxIndex":1}]})", "Rewardable");
  ::Rewardables::testkit::ExpectRefused(parse, R"({"BoxList":[{"BoxIndex":4294967296,"Rewardable":{"rt":1}}]})", "index");
  ::Rewardables::testkit::ExpectRefused(parse, R"({"PossibleRewards":[{"rc":{}}]})", "\"rt\"");
  ::Rewardables::testkit::ExpectRefused(parse, R"({"SeenAds":1})", "SeenAds");
}

}  // namespace daily_reward_model_test
}  // namespace Lettora::Scripts::Runtime::DailyReward
