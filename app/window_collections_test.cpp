// The collection menu in a window under Xvfb, from the home screen of a save
// past the profile's unlock level whose name is already chosen: the profile
// menu's collection button opens it, its rows show each image's progress,
// a drag scrolls the list, and the back key goes home. Screenshots of each.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"

#include "boot/program/window_test_kit.h"

namespace window_collections_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

class CollectionRoad : public WindowRoad {};

TEST_F(CollectionRoad, TheProfileMenuOpensTheCollectionMenuWhichScrollsAndGoesHome) {
  const fs::path data = folder_ / "data";
  fs::create_directories(data);
  WriteLevelsWon(data, 15);
  // Some images under way, one done, one category complete.
  std::ofstream(data / "ImageCollection.json")
      << R"({"v":20221011,"c":[{"cid":"Pets","ci":0,"c":[0,3,-1,5],"iv":true,"iu":true,"ir":false},)"
      << R"({"cid":"Sports","ci":1,"c":[-1,-1,-1,-1],"iv":true,"iu":true,"ir":false}]})";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  {
    char now[32];
    const std::time_t seconds = std::time(nullptr);
    std::strftime(now, sizeof now, "%m/%d/%Y %H:%M:%S", std::gmtime(&seconds));
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    // The daily reward was taken just now, and the name chosen at an earlier visit.
    ASSERT_TRUE(preferences.Value()->SetString("DailyReward_LastConsumedDateTime", now));
    ASSERT_TRUE(preferences.Value()->SetInt("profile_Name_tutorial_shown", 1));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  LaunchAtHome(data, {"--dump-board", (folder_ / "board.txt").string()});
  if (HasFatalFailure()) return;
  TakeTheWheelIfOffered();
  if (HasFatalFailure()) return;
  CloseTips();
  if (HasFatalFailure()) return;

  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(540 - 260, 960 + 500)); }, "[Profile] Menu shown for ")) << Log();
  std::this_thread::sleep_for(1000ms);
  // The collection button, right of the name's edit button on the user card.
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(540 + 380, 960 + 320)); }, "To CollectionMenu, state Done")) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("collections-1-menu");

  // A drag up the list shows the rows below.
  Xdotool(Move(ToWindow(540, 960 - 600)) + " mousedown 1 sleep 0.05 " + Move(ToWindow(540, 960 - 400)) + " sleep 0.05 " +
          Move(ToWindow(540, 960 + 500)) + " sleep 0.05 mouseup 1");
  std::this_thread::sleep_for(1500ms);
  Shot("collections-2-scrolled");

  ASSERT_TRUE(UntilLogged([&] { Xdotool("windowfocus --sync " + window_ + " key Escape"); }, "To SplashMenu, state Done"))
      << Log();
}

}  // namespace window_collections_test
