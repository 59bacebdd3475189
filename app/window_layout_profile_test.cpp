// The shipped game's profile walked in a window at each of the layout sizes
// and held to the layout rules (boot/program/layout_check.h), for a player
// past its unlock level who has not named themselves yet: the name popup of
// the first opening, a name refused in it, then the menu with its user card
// over the avatar list, and the list dragged down to its lower rows. A
// screenshot of each in the build folder (layout-<screen>-<size>.png), and
// the default size's in the gallery when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// Before the kit: X11's macros (Success, Status) would rename the preferences' names.
#include "app/window_layout_seeds.h"
//
#include "boot/program/window_test_kit.h"

namespace ShippedProfileLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class ProfileLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Check(const std::string& name) { CheckScreen(name, GetParam()); }
  /// A first launch headless, then fifteen levels won (the profile's unlock), two avatars of the first line
  /// completed and today's free spin taken; then the window at home at this size with its tips answered.
  void LaunchPastTheProfilesUnlock() {
    const fs::path data = folder_ / "data";
    // The save after the first launch: one past the wheel's unlock would leave its first spin waiting.
    LaunchHeadlessOnce(data);
    if (HasFatalFailure()) return;
    WriteLevelsWon(data, 15);
    std::ofstream(data / "AvatarCollection.json", std::ios::trunc)
        << R"({"v":20221011,"c":[{"cid":"Default","ci":0,"c":[0,-1,-1,0,0,0,0,0,0,0],"iv":true,"iu":true,"ir":false}]})";
    ASSERT_TRUE(LayoutSeeds::SpinTakenWith(data, {}));
    LaunchLaidOutAtHome(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();
  }
  void Type(const std::string& text) { Xdotool("windowfocus --sync " + window_ + " type --delay 80 '" + text + "'"); }
  /// `name` typed into the name popup's field in place of its text and saved, until the log holds `line`.
  bool SubmitName(const std::string& name, const std::string& line, std::chrono::milliseconds wait) {
    return UntilLogged(
        [&] {
          ClickNamed("TextInputField", "ProfileUserName");
          std::this_thread::sleep_for(300ms);
          for (int i = 0; i < 20; ++i) Xdotool("windowfocus --sync " + window_ + " key BackSpace");
          Type(name);
          ClickNamed("SaveButton", "ProfileUserName");
        },
        line, wait);
  }
};

TEST_P(ProfileLayoutWalk, TheNamePopupTheMenuAndTheAvatarList) {
  LaunchPastTheProfilesUnlock();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(UntilLogged([&] { ClickNamed("ProfilePicture", "SplashMenu"); }, "[Profile] Name popup open"))
      << LayoutText() << Log();
  std::this_thread::sleep_for(1500ms);
  Check("profile-name-popup");

  // One letter is too short: the popup says so under the field and stays.
  ASSERT_TRUE(SubmitName("R", "[Profile] Name refused: Error: ShortnameIsTooShort", 40s)) << Log();
  std::this_thread::sleep_for(800ms);
  Check("profile-name-refused");

  ASSERT_TRUE(SubmitName("Robin", "[Profile] Welcome pack of 6 parts shown", 90s)) << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("[Profile] Menu shown for ") && Shows("Avatar0", "AvatarList"); }, 60s))
      << LayoutText() << Log();
  // The welcome pack's reward flights land first.
  std::this_thread::sleep_for(3s);
  Check("profile-menu");

  // A drag up the avatar list brings its lower rows into sight.
  const LayoutCheck::Drawn* list = Find(Layout(), "AvatarList", "Profile");
  ASSERT_NE(list, nullptr) << LayoutText();
  const WindowPoint from = OnWindow(list->box.x + list->box.width / 2, list->box.y + list->box.height * 0.1);
  const WindowPoint to = OnWindow(list->box.x + list->box.width / 2, list->box.y + list->box.height * 0.9);
  Xdotool(Move(from) + " mousedown 1 sleep 0.05 " + Move({from.x, (from.y + to.y) / 2}) + " sleep 0.05 " + Move(to) +
          " sleep 0.05 mouseup 1");
  std::this_thread::sleep_for(1500ms);
  Check("profile-avatar-list");

  ASSERT_TRUE(UntilLogged([&] { BackKey(); }, "To SplashMenu, state Done")) << Log();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProfileLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedProfileLayoutWalk
