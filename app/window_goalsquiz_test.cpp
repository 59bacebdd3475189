// The quiz and the lexical IQ around the home screen in a window under Xvfb,
// for a player past level 12 who has won the first quiz and left the second
// unfinished, and has taken today's free spin: the home screen with its lexical IQ block, the burger menu with
// its quiz entry and badge, the quiz list it opens with its tiles, the quiz
// screen a won quiz replays from it. Screenshots of each.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"
#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

// Where the scene lays them out, in design pixels from the bottom left.
constexpr double kBurgerX = 540 - 420, kBurgerY = 960 + 820;
// The burger sheet's quiz entry, under its seven first entries.
constexpr double kQuizEntryX = 380, kQuizEntryY = 960 + 640 - 8 * 138;
// The home screen's lexical IQ button, where its block shows the player's IQ.
constexpr double kIQX = 540 + 120, kIQY = 960 + 500;
// The list's first tile: the first quiz, won.
constexpr double kFirstTileX = 540 - 324, kFirstTileY = 960 + 535;
constexpr uint32_t kLexicalIQFace = 0x8E5BD9;

class GoalsQuizRoad : public WindowRoad {
 protected:
  bool SeenSince(size_t since, const std::string& text) const { return Log().find(text, since) != std::string::npos; }
};

TEST_F(GoalsQuizRoad, TheQuizListOpensFromTheBurgerMenuAndAWonQuizReplaysFromIt) {
  const fs::path data = folder_ / "data";
  fs::create_directories(data);
  std::ofstream(data / "userSaveData-en_US.json")
      << R"({"LastCompletedLevelId":"L12","MaxLevelIndexCompleted":12,"LevelSaveData":{}})";
  std::ofstream(data / "quizSaveData-en_US.json")
      << R"({"Entries":[{"QuizIndex":0,"State":1,"Paid":false},{"QuizIndex":1,"State":2,"Paid":false}]})";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  {
    // Today's free spin taken: the wheel does not open over the home screen.
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", std::gmtime(&now));
    ASSERT_TRUE(preferences.Value()->SetString("DailyReward_LastConsumedDateTime", stamp));
    ASSERT_TRUE(preferences.Value()->SetString("DailyReward_ConsumeBoxInfo", R"({"BoxList":[],"PossibleRewards":[],"SeenAds":0})"));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  LaunchAtHome(data);
  if (HasFatalFailure()) return;
  // The lexical IQ block covers the button's face once the statistics are known.
  ASSERT_TRUE(WaitFor([&] { return Near(At(kIQX - 150, kIQY + 50), kLexicalIQFace, 30); }, 20s)) << Hex(At(kIQX - 150, kIQY + 50)) << Log();
  Shot("goalsquiz-1-home-lexical-iq");

  const size_t opening = Log().size();
  ASSERT_TRUE(WaitFor(
      [&] {
        Click(ToWindow(kBurgerX, kBurgerY));
        return WaitFor([&] { return SeenSince(opening, "Burger menu: Open\n"); }, 3s);
      },
      30s))
      << Log();
  std::this_thread::sleep_for(300ms);
  Shot("goalsquiz-2-burger-quiz-entry");
  EXPECT_TRUE(Near(At(kQuizEntryX, kQuizEntryY), kSuccess, 40)) << Hex(At(kQuizEntryX, kQuizEntryY));

  ASSERT_TRUE(ClickUntil(kQuizEntryX, kQuizEntryY, [&] { return PopupCardShown(); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);  // the popup's bump and its back button's fade
  Shot("goalsquiz-3-quiz-list");
  EXPECT_TRUE(Near(At(kFirstTileX, kFirstTileY), kGold, 60)) << "a won quiz's tile" << Hex(At(kFirstTileX, kFirstTileY));

  const size_t replay = Log().size();
  ASSERT_TRUE(ClickUntil(kFirstTileX, kFirstTileY, [&] { return SeenSince(replay, "To QuizMenu, state Done"); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);
  Shot("goalsquiz-4-quiz-screen");
}

}  // namespace
