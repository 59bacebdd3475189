// The options menu in a window under Xvfb, from the home screen of a second
// launch: every switch flipped, the languages panel opened, French asked for
// and cancelled (nothing restarts), asked for again and accepted (the game
// restarts in French), the help popup opened and closed by its button and by
// the back key, the panel closed by its own button and by the back key, the
// menu left by the back key; a screenshot of each step, over the menus' grey
// background.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// Before the kit, whose X11 headers define None and Status as macros.
#include "engine/io/preferences_recovery.h"
#include "engine/io/sqlite_preferences.h"

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The grey background half-way down the screen (its gradient's middle).
constexpr uint32_t kGreyMiddle = 0x4A505C;

class OptionsRoad : public WindowRoad {
 protected:
  void Back() { Xdotool("windowfocus --sync " + window_ + " key Escape"); }
  WindowPicture Now() const { return WindowPicture(display_, std::stoul(window_)); }
  /// Clicks `at` until the picture shows `colour` at `check` (a busy X server may drop a click).
  bool ClickUntil(WindowPoint at, WindowPoint check, uint32_t colour, int tolerance = 40) {
    return WaitFor(
        [&] {
          if (Near(Now().At(check.x, check.y), colour, tolerance)) return true;
          Click(at);
          return WaitFor([&] { return Near(Now().At(check.x, check.y), colour, tolerance); }, 1500ms);
        },
        15s);
  }
  bool ClickUntilMenu(WindowPoint at, const std::string& menu) {
    const size_t since = Log().size();
    return WaitFor(
        [&] {
          if (ReachedSince(since, menu)) return true;
          Click(at);
          return WaitFor([&] { return ReachedSince(since, menu); }, 3s);
        },
        30s);
  }
  /// Through the burger menu: its button, then its options entry once the panel is open.
  void OpenOptions() {
    const size_t since = Log().size();
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Log().find("Burger menu: Open\n", since) != std::string::npos) return true;
          Click(ToWindow(540 - 420, 960 + 820));
          return WaitFor([&] { return Log().find("Burger menu: Open\n", since) != std::string::npos; }, 3s);
        },
        30s))
        << Log();
    ASSERT_TRUE(ClickUntilMenu(ToWindow(380, 960 + 640), "OptionMenu")) << Log();
    std::this_thread::sleep_for(800ms);
  }
};

TEST_F(OptionsRoad, TheOptionsSwitchesLanguagesPanelConfirmationAndHelpPopup) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  {
    // A daily reward collected: the notifications switch shows only from then.
    auto preferences = engine::io::OpenPreferences(data / engine::io::SqlitePreferences::kFileName).store;
    preferences->SetInt("DailyReward_ConsumedCount", 1);
    ASSERT_TRUE(preferences->Save().Ok());
  }
  LaunchAtHome(data);

  OpenOptions();
  const WindowPoint margin = ToWindow(540 - 490, 960);
  uint32_t seen = 0;
  EXPECT_TRUE(WaitFor([&] { return Near(seen = Now().At(margin.x, margin.y), kGreyMiddle, 30); }, 5s))
      << "no grey background beside the options: " << Hex(seen);
  Shot("options-1-menu-on-grey");

  // Each switch: left of its middle, its lit track while on, its knob while off.
  for (float y : {600.0f, 480.0f, 360.0f, 240.0f}) {
    const WindowPoint knobSide = ToWindow(540 + 250 - 60, 960 + y);
    const uint32_t off = y == 240 ? kPrimary : kPaper;  // the reminders start off
    EXPECT_TRUE(ClickUntil(ToWindow(540 + 250, 960 + y), knobSide, off, 30)) << "switch at " << y;
  }
  Shot("options-2-switches-flipped");

  // The panel, from the language button: the other three languages under it.
  // Points are checked beside the labels, clicked on them.
  const WindowPoint languageButton = ToWindow(540, 960 - 10);
  const WindowPoint french = ToWindow(540, 960 + 50 - 180), frenchFace = ToWindow(540 - 220, 960 + 50 - 180);
  ASSERT_TRUE(ClickUntil(languageButton, frenchFace, kSecondary)) << Log();
  std::this_thread::sleep_for(600ms);  // the rows' own fades
  Shot("options-3-languages-panel");

  // French asked for; Cancel restarts nothing.
  const WindowPoint accept = ToWindow(540 + 190, 960 - 200), decline = ToWindow(540 - 190, 960 - 200);
  const WindowPoint acceptFace = ToWindow(540 + 190 + 130, 960 - 200);
  ASSERT_TRUE(ClickUntil(french, acceptFace, kPrimary)) << Log();
  std::this_thread::sleep_for(500ms);
  Shot("options-4-language-confirmation");
  size_t since = Log().size();
  ASSERT_TRUE(ClickUntil(decline, frenchFace, kSecondary)) << "the confirmation did not close onto the panel";
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(Log().find("LoadingMenu", since), std::string::npos) << "a cancelled confirmation restarted the game";

  // Asked again and accepted: the game restarts at home, in French.
  ASSERT_TRUE(ClickUntil(french, acceptFace, kPrimary)) << Log();
  since = Log().size();
  Click(accept);
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ReachedSince(since, "SplashMenu")) return true;
        if (Near(Now().At(acceptFace.x, acceptFace.y), kPrimary, 40)) Click(accept);
        return false;
      },
      60s))
      << Log();
  std::this_thread::sleep_for(3s);
  Shot("options-5-home-in-french");

  // The help popup: closed by its button, then by the back key.
  OpenOptions();
  const WindowPoint helpButton = ToWindow(540, 960 - 330), closeHelp = ToWindow(540, 960 - 430);
  const WindowPoint closeFace = ToWindow(540 + 130, 960 - 430);
  ASSERT_TRUE(ClickUntil(helpButton, closeFace, kPrimary)) << Log();
  std::this_thread::sleep_for(500ms);
  Shot("options-6-help-popup");
  EXPECT_TRUE(WaitFor(
      [&] {
        if (!Near(Now().At(closeFace.x, closeFace.y), kPrimary, 40)) return true;
        Click(closeHelp);
        return false;
      },
      15s))
      << "the help popup's close button left it open";
  std::this_thread::sleep_for(800ms);
  ASSERT_TRUE(ClickUntil(helpButton, closeFace, kPrimary)) << Log();
  EXPECT_TRUE(WaitFor(
      [&] {
        if (!Near(Now().At(closeFace.x, closeFace.y), kPrimary, 40)) return true;
        Back();
        return WaitFor([&] { return !Near(Now().At(closeFace.x, closeFace.y), kPrimary, 40); }, 1500ms);
      },
      15s))
      << "the back key left the help popup open";
  std::this_thread::sleep_for(800ms);
  ASSERT_TRUE(ReachedSince(0, "OptionMenu"));

  // The panel: closed by its own top row, then by the back key, which leaves the menu only once it is closed.
  ASSERT_TRUE(ClickUntil(languageButton, frenchFace, kSecondary)) << Log();
  std::this_thread::sleep_for(600ms);
  EXPECT_TRUE(WaitFor(
      [&] {
        if (!Near(Now().At(frenchFace.x, frenchFace.y), kSecondary, 40)) return true;
        Click(languageButton);  // the panel's top row lies over the language button
        return WaitFor([&] { return !Near(Now().At(frenchFace.x, frenchFace.y), kSecondary, 40); }, 1500ms);
      },
      15s))
      << "the panel's own button left it open";
  std::this_thread::sleep_for(800ms);
  ASSERT_TRUE(ClickUntil(languageButton, frenchFace, kSecondary)) << Log();
  std::this_thread::sleep_for(600ms);
  since = Log().size();
  Back();
  EXPECT_TRUE(WaitFor([&] { return !Near(Now().At(frenchFace.x, frenchFace.y), kSecondary, 40); }, 5s))
      << "the back key left the panel open";
  std::this_thread::sleep_for(800ms);
  EXPECT_FALSE(ReachedSince(since, "SplashMenu")) << "the back key that closed the panel also left the menu";
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ReachedSince(since, "SplashMenu")) return true;
        Back();
        return WaitFor([&] { return ReachedSince(since, "SplashMenu"); }, 3s);
      },
      30s))
      << Log();

  ASSERT_TRUE(CloseWindow(display_, std::stoul(window_)));
  EXPECT_EQ(WaitExit(app_, 20s), 0) << Log();
  app_ = -1;
}

}  // namespace
