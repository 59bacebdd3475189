// The reward animation in the window: a player one star short of the first
// step of the reward bar wins level 1, the bar completes that step, the
// full-screen reward animation plays over the end-of-level menu (its coins
// on their way to the counter when the step gives coins) and the balance
// rises by the step's reward.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/preferences_recovery.h"
#include "engine/io/sqlite_preferences.h"
// Last: the kit brings Xlib, whose macros (None, Status) clash with names of the headers above.
#include "boot/program/window_test_kit.h"

namespace window_animations_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The stored balances of coins, hints and stars.
constexpr const char* kCoinsKey = "currency_1";
constexpr const char* kHintsKey = "currency_3";
constexpr const char* kStarsKey = "currency_5";
/// The first step of the packaged reward bar.
constexpr int kFirstStepStars = 5, kFirstStepCoins = 20, kFirstStepHints = 1;

/// The top of the layer's kind picture (a disc whose colour darkens downwards), and the line its coins fly along
/// (design points).
constexpr double kPictureX = 540, kPictureY = 960 + 120 + 130;
constexpr double kCoinsFromX = 540, kCoinsFromY = 960 - 200, kCounterX = 540 - 380, kCounterY = 960 + 820;
/// An empty point of the end-of-level card, under the layer when it shows.
constexpr double kCardX = 200, kCardY = 900;

class RewardAnimationRoad : public WindowRoad {
 protected:
  std::string Board() const { return Read(folder_ / "board.txt"); }
  WindowPicture Now() const { return WindowPicture(display_, std::stoul(window_)); }
  fs::path Data() const { return folder_ / "data"; }

  /// The stored balances, or the value `set` gives them first.
  std::vector<int> Balances(const std::vector<std::pair<const char*, int>>& set = {}) {
    auto opened = engine::io::OpenPreferences(Data() / engine::io::SqlitePreferences::kFileName);
    for (const auto& [key, value] : set) opened.store->SetInt(key, value);
    if (!set.empty()) opened.store->Save();
    return {opened.store->GetInt(kCoinsKey), opened.store->GetInt(kHintsKey), opened.store->GetInt(kStarsKey)};
  }
  /// The words still to find, once nothing on the board moves; -1 while something does.
  int WordsLeftAtRest(const std::string& board) const {
    const auto left = Lines(board, "left");
    if (left.empty() || left[0].size() != 10 || left[0][5] != "0" || left[0][9] != "0") return -1;
    return std::stoi(left[0][1]);
  }
  /// Swipes the first word of the board's description until none is left (a dropped drag is swiped again).
  void FindEveryWord() {
    for (int swipe = 0; swipe < 30; ++swipe) {
      std::string board;
      ASSERT_TRUE(WaitFor([&] { return WordsLeftAtRest(board = Board()) >= 0; }, 15s)) << board;
      if (WordsLeftAtRest(board) == 0) return;
      const auto words = Lines(board, "word");
      ASSERT_FALSE(words.empty()) << board;
      const auto& w = words.front();
      Swipe(ToWindow(std::stod(w[2]), std::stod(w[3])), ToWindow(std::stod(w[4]), std::stod(w[5])));
      // One read of the description: the game rewrites it between two.
      WaitFor(
          [&] {
            const auto now = Lines(Board(), "word");
            return now.empty() || now.front()[1] != w[1];
          },
          4s);
    }
    FAIL() << "words left after every swipe\n" << Board();
  }
  /// Sampled points of a square around a design point that show `colour`.
  static int Seen(const WindowPicture& picture, double x, double y, double half, uint32_t colour) {
    const WindowPoint from = ToWindow(x - half, y + half), to = ToWindow(x + half, y - half);
    int seen = 0;
    for (int py = from.y; py <= to.y; py += 2) {
      for (int px = from.x; px <= to.x; px += 2) seen += Near(picture.At(px, py), colour, 40) ? 1 : 0;
    }
    return seen;
  }
  /// Gold on the coins' line past the kind's picture and the ribbon, before the counter.
  static bool CoinsInFlight(const WindowPicture& picture) {
    for (double t : {0.8, 0.88}) {
      const double x = kCoinsFromX + (kCounterX - kCoinsFromX) * t, y = kCoinsFromY + (kCounterY - kCoinsFromY) * t;
      if (Seen(picture, x, y, 40, kGold) > 20) return true;
    }
    return false;
  }
};

TEST_F(RewardAnimationRoad, WinningAtACompletedStepPlaysTheRewardAndRaisesTheBalance) {
  // A first launch into level 1, then a second at home one star short of the first step.
  LaunchHeadlessOnce(Data());
  const std::vector<int> before = Balances({{kStarsKey, kFirstStepStars - 1}});
  ASSERT_EQ(before[2], kFirstStepStars - 1);
  LaunchAtHome(Data(), {"--dump-board", (folder_ / "board.txt").string()});
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Has("To InGameMenu, state Done")) return true;
        Click(ToWindow(540, 960 - 500));  // Play
        return WaitFor([&] { return Has("To InGameMenu, state Done"); }, 5s);
      },
      40s))
      << Log();
  ASSERT_TRUE(WaitFor([&] { return Board().rfind("level 1\n", 0) == 0 && !Lines(Board(), "word").empty(); }, 30s))
      << Board() << Log();
  FindEveryWord();
  ASSERT_TRUE(WaitFor([&] { return Has("To EndGameMenu, state Done"); }, 60s)) << Board() << Log();

  // The step gives 20 coins or a hint: the layer shows the kind's picture in gold or in the buttons' blue.
  bool coins = false, shown = false, flying = false;
  WaitFor(
      [&] {
        const WindowPicture picture = Now();
        // The end-of-level card's star bar stands where the layer shows its picture: only once the layer's shade
        // darkens the card does the colour there tell the reward's kind.
        const WindowPoint card = ToWindow(kCardX, kCardY);
        if (Near(picture.At(card.x, card.y), kPanel, 40)) return false;
        const bool gold = Seen(picture, kPictureX, kPictureY, 30, kGold) > 40;
        const bool blue = Seen(picture, kPictureX, kPictureY, 30, kSecondary) > 40;
        if (!gold && !blue) return false;
        if (!shown) picture.Save(screens_ / "reward-1-animation.png");
        shown = true;
        coins = gold;
        if (gold && CoinsInFlight(picture)) {
          flying = picture.Save(screens_ / "reward-2-coins-in-flight.png");
          return true;
        }
        return !gold;
      },
      60s);
  ASSERT_TRUE(shown) << "no reward animation over the end-of-level menu\n" << Log();
  EXPECT_TRUE(flying || !coins) << "no coin on its way to the counter";
  // The layer goes once the animation is over.
  EXPECT_TRUE(WaitFor([&] { return Seen(Now(), kPictureX, kPictureY, 30, coins ? kGold : kSecondary) < 10; }, 30s));
  Shot("reward-3-after");

  EXPECT_TRUE(CloseWindow(display_, std::stoul(window_)));
  ASSERT_EQ(WaitExit(app_, 30s), 0) << Log();
  app_ = -1;
  const std::vector<int> after = Balances();
  if (coins) {
    EXPECT_GE(after[0] - before[0], kFirstStepCoins) << "coins " << before[0] << " then " << after[0];
  } else {
    EXPECT_GE(after[1] - before[1], kFirstStepHints) << "hints " << before[1] << " then " << after[1];
  }
  EXPECT_GE(after[2], kFirstStepStars) << "the level's stars are counted in";
}

}  // namespace window_animations_test
