/*
 * Checks how a step's reward is chosen, with the draw and the theme threshold both set by hand.
 * ChoiceFixture joins the two scripted services to one EndGameRewardChoice and keeps hold of them,
 * so a test sets the answer or the threshold first and then calls the choice. The bounds kept by
 * ScriptedRandom show which weights were summed, and an empty list shows that no draw was made.
 */
#include "game/levels/end/end_game_reward_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {
namespace end_game_reward_choice_test {

/// Answers the scripted draw and remembers each bound asked.
class ScriptedRandom final : public engine::core::IRandom {
 public:
  int32_t Next() override { return answer; }
  int32_t Next(int32_t maxValue) override {
    bounds.push_back(maxValue);
    return answer;
  }
  int32_t Next(int32_t minValue, int32_t) override { return minValue; }
  double NextDouble() override { return 0; }
  void NextBytes(std::span<uint8_t>) override {}
  int32_t answer = 0;
  std::vector<int32_t> bounds;
};

class ThemesWithin final : public IStarThemesUnlocks {
 public:
  // Unlocks for a threshold above `current` and up to `total`. The default of 1000 is beyond the
  // gains used here, so theme rewards drop out unless a test lowers it.
  Common::Optional<Themes::ColorsAndBackGround> GetUnlockedThemeWithStars(int32_t current, int32_t total) const override {
    const bool within = current < themeStars && themeStars <= total;
    Themes::ColorsAndBackGround theme;
    theme.BackgroundName = "theme";
    return {theme, within};
  }
  Common::Optional<Themes::ColorsAndBackGround> LastUnlockedTheme() const override { return {}; }
  int32_t themeStars = 1000;
};

class ThemeReward final : public ::Rewardables::IRewardable {
 public:
  int32_t GetRewardType() const override { return static_cast<int32_t>(::Rewardables::RewardableType::Theme); }
};

::Rewardables::RewardablePtr Coins(int32_t amount) {
  return std::make_shared<Currencies::Currency>(Currencies::CurrencyType::Coins, amount);
}

struct ChoiceFixture {
  std::shared_ptr<ThemesWithin> themes = std::make_shared<ThemesWithin>();
  std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
  // Built from the two members above, so it has to stay declared after them.
  EndGameRewardChoice choice{themes, random};
};

// A reward is taken when the running sum passes the draw. The sums are 50, 80 and 100, so the
// cases sit on both sides of each edge: 49 is the first reward's, 50 the second's.
TEST(EndGameRewardChoice, DrawsByRunningWeightInTableOrder) {
  const auto first = Coins(1), second = Coins(2), third = Coins(3);
  const Step step{1, 10, {{50, first}, {30, second}, {20, third}}};
  const struct {
    int32_t draw;
    ::Rewardables::RewardablePtr expected;
  } cases[] = {{0, first}, {49, first}, {50, second}, {79, second}, {80, third}, {99, third}};
  for (const auto& c : cases) {
    ChoiceFixture f;
    f.random->answer = c.draw;
    EXPECT_EQ(f.choice.GetReward(step, 0, 10), c.expected) << "draw " << c.draw;
    EXPECT_EQ(f.random->bounds, (std::vector<int32_t>{100}));
  }
}

TEST(EndGameRewardChoice, ThemeRewardsCountOnlyWhenAThemeUnlocksWithinTheGain) {
  const auto coins = Coins(5);
  const auto theme = std::make_shared<ThemeReward>();
  const Step step{2, 10, {{70, theme}, {30, coins}}};
  ChoiceFixture f;
  f.themes->themeStars = 20;
  f.random->answer = 0;
  EXPECT_FALSE(f.choice.CanReceiveReward(*theme, 20, 25));  // unlocked before the gain
  EXPECT_EQ(f.choice.GetReward(step, 20, 25), coins);
  EXPECT_EQ(f.random->bounds, (std::vector<int32_t>{30}));  // the theme's weight left out

  EXPECT_TRUE(f.choice.CanReceiveReward(*theme, 19, 20));  // the gain ends on its threshold
  EXPECT_EQ(f.choice.GetReward(step, 19, 20), theme);
  EXPECT_TRUE(f.choice.CanReceiveReward(*coins, 0, 0));
}

TEST(EndGameRewardChoice, WithoutWeightsTheLastKeptRewardIsGivenWithoutADraw) {
  const auto first = Coins(1), last = Coins(2);
  ChoiceFixture f;
  // The theme reward is dropped first, so the one given is the last one kept and not the last in
  // the table.
  EXPECT_EQ(f.choice.GetReward(Step{3, 10, {{0, first}, {0, last}, {0, std::make_shared<ThemeReward>()}}}, 0, 10), last);
  EXPECT_EQ(f.choice.GetReward(Step{4, 10, {{0, first}}}, 0, 10), first);
  EXPECT_TRUE(f.random->bounds.empty());
}

TEST(EndGameRewardChoice, AStepWithNothingToGiveGivesNothingAndSaysSo) {
  engine::testing::TestBed bed;
  bed.Log();
  ChoiceFixture f;
  // Step 7 loses its only reward to the threshold, while step 8 has none to begin with; both end
  // in null.
  EXPECT_EQ(f.choice.GetReward(Step{7, 10, {{100, std::make_shared<ThemeReward>()}}}, 0, 10), nullptr);
  EXPECT_EQ(f.choice.GetReward(Step{8, 10, {}}, 0, 10), nullptr);
  EXPECT_TRUE(bed.Log().Contains("End game step 7 has no reward to give"));
  EXPECT_TRUE(f.random->bounds.empty());
}

// A step must span at least one star, and one bad step refuses the whole table, even after a good
// one.
TEST(EndGameRewardChoice, TablesWithAStepOfNoStarsAreRefused) {
  EXPECT_TRUE(StepsSpanStars({{1, 10, {}}, {2, 1, {}}}));
  EXPECT_FALSE(StepsSpanStars({{1, 10, {}}, {2, 0, {}}}));
  EXPECT_FALSE(StepsSpanStars({{1, -3, {}}}));
}

}  // namespace end_game_reward_choice_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
