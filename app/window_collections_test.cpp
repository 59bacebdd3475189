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

class CollectionRoad : public WindowRoad {
 protected:
  bool LoggedSince(size_t since, const std::string& line) const { return Log().find(line, since) != std::string::npos; }
  /// Does `act` until the log holds `line` after the first try (a busy X server may drop a click or a key).
  bool UntilLogged(const std::function<void()>& act, const std::string& line, std::chrono::milliseconds wait = 40s) {
    const size_t since = Log().size();
    return WaitFor(
        [&] {
          if (LoggedSince(since, line)) return true;
          act();
          return WaitFor([&] { return LoggedSince(since, line); }, 4s);
        },
        wait);
  }
  void TakeTheWheelIfOffered() {
    if (!WaitFor([&] { return Has("[DailyReward] wheel WaitForFirstSpin"); }, 6s)) return;
    ASSERT_TRUE(TakeTheFirstOfferedWheel()) << Log();
  }
  /// Closes every tip the home screen shows at its first showing of a new button.
  void CloseTips() {
    for (auto quiet = std::chrono::steady_clock::now() + 4s; std::chrono::steady_clock::now() < quiet;) {
      std::this_thread::sleep_for(250ms);
      const auto tip = Lines(Board(), "gotit");
      if (tip.empty() || tip[0].size() < 5) continue;
      const double x = (std::stod(tip[0][1]) + std::stod(tip[0][3])) / 2, y = (std::stod(tip[0][2]) + std::stod(tip[0][4])) / 2;
      ASSERT_TRUE(ClickUntil(x, y, [&] { return Lines(Board(), "gotit").empty(); }, 20s)) << Board();
      std::this_thread::sleep_for(700ms);
      quiet = std::chrono::steady_clock::now() + 4s;
    }
  }
};

TEST_F(CollectionRoad, TheProfileMenuOpensTheCollectionMenuWhichScrollsAndGoesHome) {
  const fs::path data = folder_ / "data";
  fs::create_directories(data);
  {
    std::ofstream save(data / "userSaveData-en_US.json");
    save << R"({"LastCompletedLevelId":"L15","MaxLevelIndexCompleted":15,"LevelSaveData":{)";
    for (int i = 1; i <= 15; ++i) save << (i > 1 ? "," : "") << "\"L" << i << R"(":{"LevelStatus":4,"SaveData":100.0})";
    save << "}}";
  }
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
