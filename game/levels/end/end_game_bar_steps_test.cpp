/*
 * Checks how star gains move the two reward bars, which steps they complete and which coins reach
 * the ledger. A test builds a Steps fixture from two step lists, calls InitProgressionBars with
 * the star total and the gain, then hands the config to GrantCompletedSteps with the same total.
 * The bars object remembers earlier grants, so the order of calls on one fixture matters. Expected
 * numbers come from adding up step lengths: steps of 10 and 10 end at 10 and 20 stars.
 */
#include "game/levels/end/end_game_bar_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_bed.h"
#include "game/levels/end/step_table_fake.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {
namespace end_game_bar_steps_test {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;

using Table = testkit::StepTable;

// Answers both queries with an empty Optional, so the reward draw has no unlocked theme to work
// with.
class NoThemes final : public IStarThemesUnlocks {
 public:
  Common::Optional<Themes::ColorsAndBackGround> GetUnlockedThemeWithStars(int32_t, int32_t) const override { return {}; }
  Common::Optional<Themes::ColorsAndBackGround> LastUnlockedTheme() const override { return {}; }
};

class ThemeReward final : public ::Rewardables::IRewardable {
 public:
  int32_t GetRewardType() const override { return static_cast<int32_t>(::Rewardables::RewardableType::Theme); }
};

// With a single reward on the step the draw has one candidate, so the expected coins do not hang
// on the random seed.
Step CoinStep(int32_t id, int32_t stars, int32_t coins) {
  return {id, stars, {{100, std::make_shared<Currencies::Currency>(CurrencyType::Coins, coins)}}};
}

struct Steps {
  // Must stay declared before bars: members are initialised in declaration order and the
  // constructor passes ledger on to bars. Sharing the pointer lets a test read the credits
  // afterwards.
  std::shared_ptr<testkit::Ledger> ledger = std::make_shared<testkit::Ledger>();
  EndGameBarSteps bars;
  // The flag is true for the no-theme table, which repeats its last step, and false for the theme
  // table, which runs out.
  Steps(std::vector<Step> noTheme, std::vector<Step> themes)
      : bars(std::make_shared<Table>(std::move(noTheme), true), std::make_shared<Table>(std::move(themes), false),
             std::make_shared<EndGameRewardChoice>(std::make_shared<NoThemes>(),
                                                   std::make_shared<engine::core::DefaultRandom>(1)),
             ledger) {}
};

TEST(EndGameBarSteps, AGainThatCompletesTwoStepsGrantsBothFirstAndRefillsFromTheNextStep) {
  Steps s({CoinStep(1, 10, 5), CoinStep(2, 10, 7)}, {{1, 20, {}}, {2, 30, {}}});
  // From 8 stars the first bar runs from 8/10 to full, since 25 is past its end at 10; the theme
  // bar runs from 8/20 to full.
  const ProgressBarConfig c = s.bars.InitProgressionBars(25, 17);  // 8 stars before
  EXPECT_EQ(c.startStars, 8);
  EXPECT_FLOAT_EQ(c.noThemeStartPoint, 0.8f);
  EXPECT_FLOAT_EQ(c.noThemeEndPoint, 1.0f);
  EXPECT_EQ(c.totalShowTextNoTheme, 10);
  EXPECT_FLOAT_EQ(c.onlyThemeStartPoint, 0.4f);
  EXPECT_FLOAT_EQ(c.onlyThemeEndPoint, 1.0f);
  EXPECT_EQ(c.totalShowTextOnlyTheme, 20);

  const CompletedSteps done = s.bars.GrantCompletedSteps(c, 25);
  // 25 stars pass the ends at 10 and 20 but not the repeated step's end at 30, so two rewards
  // arrive; comparing whole vectors checks their order too.
  EXPECT_EQ(s.ledger->credits, (std::vector<std::pair<CurrencyType, int32_t>>{{CurrencyType::Coins, 5}, {CurrencyType::Coins, 7}}));
  ASSERT_EQ(done.allRewardsNoThemeConfig.size(), 2u);
  // The refilled bar after each reward: 10 of 10 (the second step is complete too), then 5 of 10.
  EXPECT_EQ(done.allRewardsNoThemeConfig[0].targetNextStarsZero, 10);
  EXPECT_EQ(done.allRewardsNoThemeConfig[1].targetNextStarsZero, 20);
  EXPECT_EQ(done.allRewardsNoThemeConfig[1].targetNext.Id, 2);  // the table loops on its last step
  // The theme steps end at 20 and at 20 + 30 = 50, so 25 stars complete just the first.
  ASSERT_EQ(done.allRewardsThemeConfig.size(), 1u);
  EXPECT_EQ(done.allRewardsThemeConfig[0].starsZero, 20);
  EXPECT_EQ(done.allRewardsThemeConfig[0].newStep.Value().Id, 2);
  EXPECT_TRUE(done.gainReward);
}

TEST(EndGameBarSteps, ATotalOnAStepsEndCompletesItAndAGainShortOfItGrantsNothing) {
  Steps s({CoinStep(1, 10, 5)}, {});
  const CompletedSteps exact = s.bars.GrantCompletedSteps(s.bars.InitProgressionBars(10, 5), 10);
  ASSERT_EQ(exact.allRewardsNoThemeConfig.size(), 1u);
  EXPECT_EQ(exact.allRewardsNoThemeConfig[0].targetNextStarsZero, 10);  // the next bar starts empty
  // Starts from 10, where the last grant ended. The repeated step ends at 20, so 19 is one star
  // short.
  const CompletedSteps shortOf = s.bars.GrantCompletedSteps(s.bars.InitProgressionBars(19, 9), 19);
  EXPECT_TRUE(shortOf.allRewardsNoThemeConfig.empty());
  EXPECT_FALSE(shortOf.gainReward);
  EXPECT_EQ(s.ledger->credits.size(), 1u);
}

TEST(EndGameBarSteps, TheSameGainGrantedTwiceByADoubleTapIsGrantedOnce) {
  Steps s({CoinStep(1, 10, 5), CoinStep(2, 10, 7)}, {});
  const ProgressBarConfig c = s.bars.InitProgressionBars(12, 4);
  EXPECT_EQ(s.bars.GrantCompletedSteps(c, 12).allRewardsNoThemeConfig.size(), 1u);
  // Passes the very same config, so the refusal rests on what bars remembers, not on the config.
  const CompletedSteps again = s.bars.GrantCompletedSteps(c, 12);
  EXPECT_TRUE(again.allRewardsNoThemeConfig.empty());
  EXPECT_FALSE(again.gainReward);
  EXPECT_EQ(s.ledger->credits, (std::vector<std::pair<CurrencyType, int32_t>>{{CurrencyType::Coins, 5}}));

  // The next gain still grants its own step; one that starts lower (another balance) starts afresh.
  s.bars.GrantCompletedSteps(s.bars.InitProgressionBars(20, 8), 20);
  // The start drops from 20 to 0 here, which is why step 1 pays its 5 coins a second time.
  s.bars.GrantCompletedSteps(s.bars.InitProgressionBars(10, 10), 10);
  EXPECT_EQ(s.ledger->credits, (std::vector<std::pair<CurrencyType, int32_t>>{
                                   {CurrencyType::Coins, 5}, {CurrencyType::Coins, 7}, {CurrencyType::Coins, 5}}));
}

TEST(EndGameBarSteps, WithNoThemeLeftTheThemeBarIsFullAndTheLastThemeStepEndsTheWalk) {
  Steps none({CoinStep(1, 100, 5)}, {});
  const ProgressBarConfig c = none.bars.InitProgressionBars(12, 4);
  EXPECT_FALSE(c.stepTheme.HasValue());
  EXPECT_FLOAT_EQ(c.onlyThemeStartPoint, 1.0f);
  EXPECT_FLOAT_EQ(c.onlyThemeEndPoint, 1.0f);
  EXPECT_EQ(c.zeroOnlyTheme, 0);
  EXPECT_EQ(c.totalShowTextOnlyTheme, 0);
  EXPECT_TRUE(none.bars.GrantCompletedSteps(c, 12).allRewardsThemeConfig.empty());

  // 35 and 40 both lie past the only theme step's 10 stars, yet one entry is expected, with an
  // empty newStep because no step follows.
  Steps last({CoinStep(1, 100, 5)}, {{1, 10, {}}});
  const CompletedSteps done = last.bars.GrantCompletedSteps(last.bars.InitProgressionBars(40, 35), 40);
  ASSERT_EQ(done.allRewardsThemeConfig.size(), 1u);
  EXPECT_FALSE(done.allRewardsThemeConfig[0].newStep.HasValue());
}

TEST(EndGameBarSteps, BrokenTablesStopTheWalkAndGrantOnlyCurrencies) {
  engine::testing::TestBed bed;
  bed.Log();
  Steps s({CoinStep(1, 10, 5), {2, 0, {}}}, {});
  // The gain runs from 5 to 50: step 1 ends at 10, then step 2 adds 0 stars and could not carry
  // the walk forward.
  const CompletedSteps done = s.bars.GrantCompletedSteps(s.bars.InitProgressionBars(50, 45), 50);
  EXPECT_EQ(done.allRewardsNoThemeConfig.size(), 1u);  // not an endless loop on the empty step
  EXPECT_TRUE(bed.Log().Contains("End game reward step 2 spans no star: the bar stops there"));

  Steps wrongKind({{1, 10, {{100, std::make_shared<ThemeReward>()}}}}, {});
  const CompletedSteps skipped = wrongKind.bars.GrantCompletedSteps(wrongKind.bars.InitProgressionBars(10, 10), 10);
  EXPECT_EQ(skipped.allRewardsNoThemeConfig.size(), 1u);
  EXPECT_EQ(skipped.allRewardsNoThemeConfig[0].reward, nullptr);  // the theme is filtered out: nothing to give
  EXPECT_TRUE(wrongKind.ledger->credits.empty());
  EXPECT_TRUE(bed.Log().Contains("End game step without a reward: nothing granted"));

  const ThemeReward theme;
  wrongKind.bars.GiveCurrencyReward(&theme);
  EXPECT_TRUE(bed.Log().Contains("End game reward of type 2 is not a currency: not granted"));
  EXPECT_TRUE(wrongKind.ledger->credits.empty());
}

}  // namespace end_game_bar_steps_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
