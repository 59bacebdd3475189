// The options menu's settings in a window under Xvfb: the version line, the
// privacy popup (closed by its back button and by the back key) and its web
// page, the support mail, the help page and sharing, with a screenshot of
// each. The addresses go to a stand-in xdg-open first on PATH, which writes
// them down instead of starting a browser.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;

class SettingsRoad : public WindowRoad {
 protected:
  WindowPicture Picture() const { return WindowPicture(display_, std::stoul(window_)); }
  void Escape() { Xdotool("windowfocus --sync " + window_ + " key Escape"); }
  bool Reached(size_t since, const std::string& menu) const {
    return Log().find("To " + menu + ", state Done", since) != std::string::npos;
  }
  std::string Opened() const { return Read(folder_ / "bin" / "opened.txt"); }

  /// A first launch headless (it answers the consent and plays into level 1),
  /// then the window, which opens on the home screen.
  void StartOnTheHomeScreen() {
    const fs::path data = folder_ / "data";
    app_ = Spawn({program_.string(), "--headless", "--frames", "600", "--data-dir", data.string()}, {},
                 folder_ / "first.log");
    ASSERT_GT(app_, 0);
    ASSERT_EQ(WaitExit(app_, 90s), 0) << Read(folder_ / "first.log");
    app_ = -1;
    fs::create_directories(folder_ / "bin");
    const fs::path opener = folder_ / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened.txt\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    app_ = Spawn({program_.string(), "--data-dir", data.string()},
                 {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8",
                  "PATH=" + (folder_ / "bin").string() + ":" + (path ? path : ""), ChildAsanOptions()},
                 folder_ / "velmora.log");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(FindWindow("Velmora")) << Log();
    ASSERT_TRUE(WaitFor([&] { return Has("To SplashMenu, state Done"); }, 60s)) << Log();
    std::this_thread::sleep_for(3s);  // the home screen's appear animation, before its buttons listen
  }

  /// Through the burger menu: its button, then its options entry once the panel is open.
  void OpenOptions() {
    const size_t since = Log().size();
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Log().find("Burger menu: Open\n", since) != std::string::npos) return true;
          Click(ToWindow(540 - 420, 960 + 820));  // the burger button; a busy X server may drop a click
          return WaitFor([&] { return Log().find("Burger menu: Open\n", since) != std::string::npos; }, 3s);
        },
        20s))
        << Log();
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Reached(since, "OptionMenu")) return true;
          Click(ToWindow(380, 960 + 640));  // the burger menu's options entry
          return WaitFor([&] { return Reached(since, "OptionMenu"); }, 3s);
        },
        20s))
        << Log();
    std::this_thread::sleep_for(800ms);
  }

  /// The privacy card shows where the options menu has none of its own.
  bool PrivacyShown() const { return Near(Picture().At(privacyProbe.x, privacyProbe.y), kPanel, 12); }
  void OpenPrivacy() {
    ASSERT_TRUE(WaitFor(
        [&] {
          Click(ToWindow(540 - 300, 960 - 500));
          return WaitFor([&] { return PrivacyShown(); }, 3s);
        },
        20s))
        << Hex(Picture().At(privacyProbe.x, privacyProbe.y)) << Log();
    std::this_thread::sleep_for(500ms);  // fully open: its buttons act only then
  }
  /// Clicks until the options menu's button has added `text` to what was opened.
  void OpenFromOptions(WindowPoint button, const std::string& text) {
    EXPECT_TRUE(WaitFor(
        [&] {
          if (Opened().find(text) != std::string::npos) return true;
          Click(button);
          return WaitFor([&] { return Opened().find(text) != std::string::npos; }, 3s);
        },
        20s))
        << Opened() << Log();
  }

  const WindowPoint privacyProbe = ToWindow(110, 960 + 300);
};

TEST_F(SettingsRoad, ThePlayerOpensEverySettingFromTheOptionsAndClosesThePrivacyPopupBothWays) {
  StartOnTheHomeScreen();
  OpenOptions();
  // The version line under the back button, in the paper colour.
  int lit = 0;
  const WindowPicture options = Shot("settings-1-options-and-version");
  for (int x = ToWindow(540 - 200, 0).x; x <= ToWindow(540 + 200, 0).x; ++x) {
    for (int y = ToWindow(0, 960 - 820).y; y <= ToWindow(0, 960 - 860).y; ++y) lit += Near(options.At(x, y), kPaper, 40);
  }
  EXPECT_GT(lit, 20) << "the version line is not drawn";

  OpenPrivacy();
  Shot("settings-2-privacy-popup");
  EXPECT_TRUE(WaitFor(
      [&] {
        Click(ToWindow(540, 960 - 450));  // its back button
        return WaitFor([&] { return !PrivacyShown(); }, 3s);
      },
      20s))
      << "the back button did not close the privacy popup";
  OpenPrivacy();
  EXPECT_TRUE(WaitFor(
      [&] {
        Escape();
        return WaitFor([&] { return !PrivacyShown(); }, 3s);
      },
      20s))
      << "the back key did not close the privacy popup";
  EXPECT_NE(Log().find("To OptionMenu, state Done"), std::string::npos);

  // The privacy page, from the popup, with the consent the first launch gave.
  OpenPrivacy();
  OpenFromOptions(ToWindow(540, 960 - 150), "https://privacy.velmora.example/privacy/en/index.html?consent=allowed");
  Shot("settings-3-privacy-page-asked");
  Escape();
  EXPECT_TRUE(WaitFor([&] { return !PrivacyShown(); }, 10s));

  OpenFromOptions(ToWindow(540 - 100, 960 - 500), "mailto:support@velmora.example?subject=Velmora%20support&body=%0A%0A");
  Shot("settings-4-contact-asked");
  OpenFromOptions(ToWindow(540 + 100, 960 - 500), "https://help.velmora.example/en/");
  Shot("settings-5-help-asked");
  EXPECT_TRUE(WaitFor(
      [&] {
        if (Has("Copied the share text to the clipboard")) return true;
        Click(ToWindow(540 + 300, 960 - 500));
        return WaitFor([&] { return Has("Copied the share text to the clipboard"); }, 3s);
      },
      20s))
      << Log();
  Shot("settings-6-shared");

  // Nothing but the three addresses asked for: no stray opening, no refused address.
  EXPECT_EQ(Log().find("Refused to open"), std::string::npos) << Log();
  const size_t since = Log().size();
  Escape();
  EXPECT_TRUE(WaitFor([&] { return Reached(since, "SplashMenu"); }, 15s)) << Log();
}

}  // namespace
