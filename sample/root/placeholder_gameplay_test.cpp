/*
 * Drives the sample level through its buttons and scripted streams, then checks the score, the
 * published results, the title and the screen's canvas and camera. The fixture records results and
 * walks the menu flow to the in-game screen, so a test body starts with that screen open and no
 * level loaded. A test then pushes a level with Load, presses buttons and reads the effect from
 * the texts, from Service or from the recorded results.
 */
#include "sample/root/placeholder_gameplay.h"

#include <gtest/gtest.h>

#include <vector>

#include "sample/root/sample_level_test_kit.h"

namespace SampleGame::Scripts::Game {
namespace {

using namespace testkit;
using ::Transitions::MenuType;
using User::UserLevelStatus;
using Result = ::Transitions::EndGameResult<LevelConfigData, float>;

class PlaceholderGameplayTest : public ::testing::Test, public SampleLevelBed {
 protected:
  void SetUp() override {
    LoadLevelScene();
    // Subscribed before a test can press the end button, so that the result published by that
    // press lands in results.
    completions = container->Resolve<::Transitions::IGameCompletedStream<LevelConfigData, float>>()->Subscribe(
        [this](const Result& result) { results.push_back(result); });
    ASSERT_TRUE(RunUntilDone());
    ASSERT_TRUE(Open(MenuType::SplashMenu));
    ASSERT_TRUE(Open(MenuType::InGameMenu));
  }
  void PressScore(int times) {
    for (int i = 0; i < times; ++i) Press(*game.increaseWithoutAd);
  }

  std::vector<Result> results;
  // Declared after results and so destroyed before it, since its callback appends to that vector.
  engine::rx::Disposable completions;
};

TEST_F(PlaceholderGameplayTest, TheScoreAtTheEndDecidesTheResult) {
  struct Case {
    int presses;
    UserLevelStatus status;
  };
  // The score earns one star per point up to 3; 4 is the first perfect score, and 10 shows that
  // higher ones stay perfect.
  const Case cases[] = {{0, UserLevelStatus::Lose},       {1, UserLevelStatus::Win1Star},
                        {2, UserLevelStatus::Win2Stars},  {3, UserLevelStatus::Win3Stars},
                        {4, UserLevelStatus::WinPerfect}, {10, UserLevelStatus::WinPerfect}};
  auto level = MakeLevel(3, "L3");
  for (const Case& c : cases) {
    // Only this case's result may be counted; without the clear the second case would find two
    // entries.
    results.clear();
    Load(level);
    PressScore(c.presses);
    EXPECT_EQ(game.scoreText->GetText(), std::to_string(c.presses));
    Press(*game.endGame);
    ASSERT_EQ(results.size(), 1u) << c.presses << " presses";
    EXPECT_EQ(results[0].UserLevelStatus, c.status) << c.presses << " presses";
    EXPECT_EQ(results[0].ResultData, static_cast<float>(c.presses));
    EXPECT_EQ(results[0].Score, c.presses);
    EXPECT_EQ(results[0].CompletedLevel, level);
    EXPECT_EQ(Service().CurrentScore(), c.presses) << "computing a result leaves the score";
  }
}

TEST_F(PlaceholderGameplayTest, OnlyACompletedRewardedAdAskedForFromTheLevelRaisesTheScore) {
  using Levels::RewardedAdSourceType;
  using Common::Application::AdRewardedResultType;
  struct Case {
    RewardedAdSourceType source;
    AdRewardedResultType type;
    int raise;
  };
  const Case cases[] = {{RewardedAdSourceType::InGameHint, AdRewardedResultType::Completed, 1},
                        {RewardedAdSourceType::InGameHint, AdRewardedResultType::Skipped, 0},
                        {RewardedAdSourceType::InGameHint, AdRewardedResultType::Error, 0},
                        {RewardedAdSourceType::LevelUnlock, AdRewardedResultType::Completed, 0},
                        {RewardedAdSourceType::DailyReward, AdRewardedResultType::Completed, 0},
                        {RewardedAdSourceType::PostShop, AdRewardedResultType::Completed, 0}};
  Load(MakeLevel(1, "L1"));
  for (const Case& c : cases) {
    // Read afresh for each case, since the score carries over: the first row raises it from 0 to
    // 1, and the later rows start and end at 1.
    const int before = Service().CurrentScore();
    RewardedResult result;
    result.SourceInfo = c.source;
    result.ResultType = c.type;
    rewarded->Push(result);
    EXPECT_EQ(Service().CurrentScore(), before + c.raise) << static_cast<int>(c.source) << "/" << static_cast<int>(c.type);
  }
  EXPECT_EQ(game.scoreText->GetText(), "1");
}

TEST_F(PlaceholderGameplayTest, EveryLoadResetsTheScoreAlsoOfTheSameLevel) {
  auto level = MakeLevel(1, "L1");
  Load(level);
  PressScore(2);
  EXPECT_EQ(game.scoreText->GetText(), "2");
  Load(level);
  EXPECT_EQ(Service().CurrentScore(), 0);
  EXPECT_EQ(game.scoreText->GetText(), "0");
  std::vector<int> heard;
  auto listening = Service().Subscribe([&](int score) { heard.push_back(score); });
  EXPECT_EQ(heard, std::vector<int>{0}) << "a new listener hears the current score first";
}

TEST_F(PlaceholderGameplayTest, EndBeforeAnyLevelEndsNothing) {
  PressScore(1);
  // No Load came before, so there is no level to complete; the score press alone must not be
  // enough for a result.
  Press(*game.endGame);
  EXPECT_TRUE(results.empty());
}

TEST_F(PlaceholderGameplayTest, TheTitleNamesAClassicLevelByIdAndADailyOneByDay) {
  const std::pair<Level, const char*> cases[] = {
      {MakeLevel(12, "12"), "Level - 12"},
      {MakeDaily(2024, 3, 2), "Level - 2024-03-02"},
  };
  for (const auto& [level, title] : cases) {
    Load(level);
    EXPECT_EQ(game.levelText->GetText(), title);
  }
  // Must follow the daily case: the title expected below is the one that case left, and neither 5
  // nor "other" may appear in it.
  Load(MakeLevel(5, "other", static_cast<LevelType>(7)));
  EXPECT_EQ(game.levelText->GetText(), "Level - 2024-03-02") << "an unknown type leaves the title";
}

TEST_F(PlaceholderGameplayTest, TheScreenStaysOnWhileItLeavesAndHides) {
  EXPECT_TRUE(game.canvas->Enabled());
  EXPECT_TRUE(game.camera->Enabled());
  auto& receiver = *container->Resolve<::Transitions::ShowHideReceiver>("Game/AnimationRoot");
  // Requested without running frames, so the checks below see the transition under way; Open would
  // have waited for it to settle, when canvas and camera are already off.
  requests.Request(MenuType::EndGameMenu);
  ASSERT_TRUE(State().HasState(::Transitions::TransitionState::Closing | ::Transitions::TransitionState::Opening));
  EXPECT_TRUE(game.canvas->Enabled()) << "still on while the end-of-level menu opens";
  EXPECT_TRUE(game.camera->Enabled());
  EXPECT_TRUE(receiver.HideGet());
  EXPECT_FALSE(receiver.ShowGet());
  ASSERT_TRUE(RunUntilDone());
  EXPECT_FALSE(game.canvas->Enabled());
  EXPECT_FALSE(game.camera->Enabled());
  ASSERT_TRUE(Open(MenuType::InGameMenu));
  EXPECT_TRUE(game.canvas->Enabled());
}

}  // namespace
}  // namespace SampleGame::Scripts::Game
