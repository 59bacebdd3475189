#include "sample/root/end_of_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/event_system.h"
#include "sample/root/sample_level_test_kit.h"

namespace SampleGame::Scripts::Game {
namespace {

using namespace testkit;
using ::Transitions::MenuType;
using User::UserLevelStatus;

class EndOfLevelTest : public ::testing::Test, public SampleLevelBed {
 protected:
  // A failed assertion here keeps the test body from running, so each test starts from an open
  // in-game menu.
  void SetUp() override {
    LoadLevelScene();
    ASSERT_TRUE(RunUntilDone());
    ASSERT_TRUE(Open(MenuType::SplashMenu));
    ASSERT_TRUE(Open(MenuType::InGameMenu));
  }
  /// Plays `level` to `score` through the screen's buttons and opens the end-of-level menu.
  void Play(const Level& level, int score) {
    // The level is loaded first, so that the presses score on it; each press adds one point, so
    // the score equals the number of presses.
    Load(level);
    for (int i = 0; i < score; ++i) Press(*game.increaseWithoutAd);
    Press(*game.endGame);
    // A fatal assertion in a helper leaves the helper alone; the calling test is marked as failed
    // but goes on.
    ASSERT_TRUE(Open(MenuType::EndGameMenu));
  }
  // Opens the menu only if it is not already current, so loops can call it on their first pass
  // right after SetUp.
  bool ToInGame() { return State().Current == MenuType::InGameMenu || Open(MenuType::InGameMenu); }
  /// Next pressed the way the menu's own click handler sees it.
  void ClickNext() {
    // Calls the click handler directly, without Press.
    engine::scene::PointerEventData click;
    endMenu.nextLevel->OnPointerClick(click);
  }
  // Writes each request as menu number, colon, level id and a space, so expected strings end in a
  // space. In the cases below 32 is the in-game menu, 4 the home menu and 4096 the quiz menu.
  std::string Ids() const {
    std::string out;
    for (const Hide& hide : hidden) {
      out += std::to_string(static_cast<int>(hide.NextMenu)) + ":" +
             (hide.NextLevel.HasValue() && hide.NextLevel.Value() ? hide.NextLevel.Value()->Id() : "none") + " ";
    }
    return out;
  }
};

TEST_F(EndOfLevelTest, TheMenuTextShowsTheStatusAndTheScore) {
  const std::pair<int, const char*> cases[] = {{0, "Lose - (0%)"}, {3, "Win3Stars - (3%)"}, {10, "WinPerfect - (10%)"}};
  for (const auto& [score, text] : cases) {
    ASSERT_TRUE(ToInGame());
    Play(MakeLevel(2, "L2"), score);
    EXPECT_EQ(endMenu.endGameText->GetText(), text);
  }
  // Button presses give whole scores, so the fraction is passed to SetText directly.
  auto& controller = *container->Resolve<GameCompletedController<LevelConfigData, float>>();
  controller.SetText({UserLevelStatus::Win2Stars, MakeLevel(1, "L1"), 2.5f, 2});
  EXPECT_EQ(endMenu.endGameText->GetText(), "Win2Stars - (2.5%)") << "the shortest form of the float";
}

TEST_F(EndOfLevelTest, NextCanBePressedOnlyAfterAWin) {
  Play(MakeLevel(2, "L2"), 0);
  EXPECT_FALSE(endMenu.nextLevel->Interactable());
  ASSERT_TRUE(ToInGame());
  Play(MakeLevel(2, "L2"), 1);
  EXPECT_TRUE(endMenu.nextLevel->Interactable());
}

TEST_F(EndOfLevelTest, AClassicNextEmitsTheInGameMenuThenTheHomeMenuTwiceWithinTheClick) {
  Play(MakeLevel(7, "L7"), 4);
  size_t heardWithinTheClick = 0;
  // This listener subscribes after the controller's, so it runs later in the same click and sees
  // how many requests were already recorded.
  auto after = endMenu.nextLevel->OnClick().Subscribe([&](const engine::rx::Unit&) { heardWithinTheClick = hidden.size(); });
  Press(*endMenu.nextLevel);
  EXPECT_EQ(Ids(), "32:L8 4:L8 4:L8 ");
  EXPECT_EQ(heardWithinTheClick, 3u) << "all three before the click's later listeners";
  // One click asks the quiz service once, with the completed level's index.
  EXPECT_EQ(quiz->asked, std::vector<int32_t>{7});
}

TEST_F(EndOfLevelTest, WhereNextLeadsFollowsTheQuizTheLastLevelAndTheDays) {
  struct Case {
    const char* name;
    Level completed;
    bool quiz;
    std::vector<Level> days;
    std::string expected;
  };
  const Case cases[] = {
      {"quiz follows", MakeLevel(6, "L6"), true, {}, "4096:L7 "},
      {"last level, no loop", MakeLevel(10, "L10"), false, {}, "32:none 4:none 4:none "},
      {"new year's eve", MakeDaily(2024, 12, 31), true, {MakeDaily(2024, 12, 31), MakeDaily(2025, 1, 1)}, "4:D20250101 "},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so requests left from the previous case must go first.
    hidden.clear();
    quiz->answer = c.quiz;
    daily->value = MakeDailyConfiguration(c.days);
    ASSERT_TRUE(ToInGame());
    Play(c.completed, 2);
    ClickNext();
    EXPECT_EQ(Ids(), c.expected) << c.name;
  }
}

TEST_F(EndOfLevelTest, ADayWithoutADailyLevelLogsAndTheNextClickStillWorks) {
  bed.Log();
  // 5 January is missing between two served days: the lookup refuses it.
  daily->value = MakeDailyConfiguration({MakeDaily(2025, 1, 3), MakeDaily(2025, 1, 4), MakeDaily(2025, 1, 6)});
  // Finishing 4 January asks for 5 January, the missing day.
  Play(MakeDaily(2025, 1, 4), 1);
  ClickNext();
  EXPECT_EQ(Ids(), "");
  EXPECT_EQ(bed.Log().Count(engine::core::LogLevel::Error), 1u);
  ASSERT_TRUE(ToInGame());
  // Finishing 3 January asks for 4 January, which is served. This shows that the click
  // subscription outlived the earlier error.
  Play(MakeDaily(2025, 1, 3), 1);
  ClickNext();
  EXPECT_EQ(Ids(), "4:D20250104 ");
}

TEST_F(EndOfLevelTest, NextBeforeAnyEndedLevelEmitsNothing) {
  ClickNext();
  EXPECT_TRUE(hidden.empty());
}

TEST_F(EndOfLevelTest, AnUnknownLevelTypeFailsTheClick) {
  auto& controller = *container->Resolve<GameCompletedController<LevelConfigData, float>>();
  try {
    // The value 2 is cast because it matches neither type that the controller handles; calling
    // OnNext directly lets the exception reach the test.
    controller.OnNext({UserLevelStatus::Win1Star, MakeLevel(1, "X", static_cast<LevelType>(2)), 1.0f, 1});
    FAIL() << "no error";
  } catch (const Brovik::Common::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "LevelType");
    EXPECT_NE(std::string(e.what()).find("Unknown level type for next level"), std::string::npos);
  }
  EXPECT_TRUE(hidden.empty());
}

}  // namespace
}  // namespace SampleGame::Scripts::Game
