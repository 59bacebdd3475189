// The profile menu in a window under Xvfb, from the home screen of a save
// past the profile's unlock level: the profile button opens the menu, whose
// first opening asks for a name (a one-letter one refused with its text, a
// good one taken), grants the welcome pack with the reward animation, then
// shows the user card over the avatar list; a completed avatar tapped
// becomes the picture; the list dragged; the back key home. Screenshots of
// each.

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

namespace window_profile2_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

class ProfileRoad : public WindowRoad {
 protected:
  void Type(const std::string& text) { Xdotool("windowfocus --sync " + window_ + " type --delay 80 '" + text + "'"); }
  void Erase(int count) {
    for (int i = 0; i < count; ++i) Xdotool("windowfocus --sync " + window_ + " key BackSpace");
  }
  /// Types `name` into the name popup's field in place of its text and saves, until the log holds `line`.
  bool SubmitName(const std::string& name, const std::string& line, std::chrono::milliseconds wait) {
    return UntilLogged(
        [&] {
          Click(ToWindow(540, 960 + 30));
          std::this_thread::sleep_for(300ms);
          Erase(20);
          Type(name);
          Click(ToWindow(540, 960 - 270));
        },
        line, wait);
  }
};

TEST_F(ProfileRoad, TheProfileMenuNamesThePlayerGrantsTheWelcomePackAndTakesAnAvatar) {
  // Fifteen levels won unlock the profile; two classic avatars already completed can be taken.
  const fs::path data = folder_ / "data";
  fs::create_directories(data);
  WriteLevelsWon(data, 15);
  std::ofstream(data / "AvatarCollection.json")
      << R"({"v":20221011,"c":[{"cid":"Default","ci":0,"c":[0,-1,-1,0,0,0,0,0,0,0],"iv":true,"iu":true,"ir":false}]})";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  {
    // The daily reward, due past its unlock level too, was taken just now: no wheel comes first at home.
    char now[32];
    const std::time_t seconds = std::time(nullptr);
    std::strftime(now, sizeof now, "%m/%d/%Y %H:%M:%S", std::gmtime(&seconds));
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    ASSERT_TRUE(preferences.Value()->SetString("DailyReward_LastConsumedDateTime", now));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  LaunchAtHome(data, {"--dump-board", (folder_ / "board.txt").string()});
  if (HasFatalFailure()) return;
  TakeTheWheelIfOffered();
  if (HasFatalFailure()) return;
  CloseTips();
  if (HasFatalFailure()) return;

  // The profile picture's button, left of the name's.
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(540 - 260, 960 + 500)); }, "[Profile] Name popup open")) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("profile2-1-name-popup");

  // One letter is too short: refused in the popup, which stays.
  ASSERT_TRUE(SubmitName("R", "[Profile] Name refused: Error: ShortnameIsTooShort", 40s)) << Log();
  std::this_thread::sleep_for(800ms);
  Shot("profile2-2-name-refused");

  ASSERT_TRUE(SubmitName("Robin", "[Profile] Welcome pack of 6 parts shown", 90s)) << Log();
  // The menu reads the profile again after the pack: the picture it names then is the one to tell apart.
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::string log = Log();
        return log.find("[Profile] Picture ", log.rfind("[Profile] Welcome pack of 6 parts shown")) != std::string::npos;
      },
      30s))
      << Log();
  std::this_thread::sleep_for(1500ms);
  const std::string afterPack = Log();
  EXPECT_NE(afterPack.find("[Profile] Menu shown for "), std::string::npos) << afterPack;
  Shot("profile2-3-menu");

  // The first line of the classics: the second and third avatars are complete; one of them may be the picture.
  // The picture named last is the one shown (a name never logged must not count as later).
  const size_t last = afterPack.rfind("[Profile] Picture ");
  const bool secondIsPicture = afterPack.compare(last, 28, "[Profile] Picture Default_02") == 0;
  const std::string chosen = secondIsPicture ? "Default_03" : "Default_02";
  const double x = secondIsPicture ? 540 + 115 : 540 - 115;
  // A sanitizer build on a busy machine takes its time to redraw the list after the pack.
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(x, 960 + 15)); }, "[Profile] Picture " + chosen, 90s)) << Log();
  std::this_thread::sleep_for(800ms);
  Shot("profile2-4-avatar-taken");

  // A drag up the avatar list shows the rows below.
  Xdotool(Move(ToWindow(540, 960 - 700)) + " mousedown 1 sleep 0.05 " + Move(ToWindow(540, 960 - 500)) + " sleep 0.05 " +
          Move(ToWindow(540, 960 + 100)) + " sleep 0.05 mouseup 1");
  std::this_thread::sleep_for(1500ms);
  Shot("profile2-5-avatar-list-scrolled");

  ASSERT_TRUE(UntilLogged([&] { Xdotool("windowfocus --sync " + window_ + " key Escape"); }, "To SplashMenu, state Done"))
      << Log();
  EXPECT_EQ(Log().find("Popup ProfileUserNameTutorial refused"), std::string::npos) << Log();
}

}  // namespace window_profile2_test
