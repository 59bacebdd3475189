// The goals in a window under Xvfb, from the home screen of a second launch
// whose player holds enough stars for a first achievement: the home goal card
// with its open button, the achievements popup it opens with its rows of
// medals, the reached medal collected, and the card showing the next goal once
// the popup has closed. Screenshots of each.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"
#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

// Where the scene lays them out, in design pixels from the bottom left.
constexpr double kCardX = 540 + 400, kCardY = 960 - 790;
// The left end of the first row's first medal's collect button (the stars' row comes first).
constexpr double kCollectX = 540 - 310, kCollectY = 960 + 424;

class GoalsRoad : public WindowRoad {};

TEST_F(GoalsRoad, TheHomeCardOpensTheAchievementsPopupWhereTheReachedMedalIsCollected) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  {
    // A player holding 12 stars has reached the first stars goal (10).
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    ASSERT_TRUE(preferences.Value()->SetInt("currency_5", 12));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  LaunchAtHome(data);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor([&] { return Near(At(kCardX, kCardY), kPanel, 30); }, 20s)) << Hex(At(kCardX, kCardY)) << Log();
  Shot("goals-1-home-card");

  ASSERT_TRUE(ClickUntil(kCardX, kCardY, [&] { return PopupCardShown(); }, 30s)) << Log();
  // The reached medal unlocks over 4.5 s before its collect button can be used.
  std::this_thread::sleep_for(5500ms);
  Shot("goals-2-achievements-popup");
  ASSERT_TRUE(WaitFor([&] { return Near(At(kCollectX, kCollectY), kPrimary, 40); }, 20s)) << Hex(At(kCollectX, kCollectY));

  ASSERT_TRUE(ClickUntil(kCollectX, kCollectY, [&] { return !Near(At(kCollectX, kCollectY), kPrimary, 40); }, 30s)) << Log();
  std::this_thread::sleep_for(6s);  // the coins' reward animation, then the medal turns
  Shot("goals-3-medal-collected");
  EXPECT_TRUE(PopupCardShown());

  ASSERT_TRUE(ClickUntil(540, 960 - 660, [&] { return !PopupCardShown(); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);
  Shot("goals-4-home-card-next-goal");
}

}  // namespace
