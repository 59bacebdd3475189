// The tips in the window: on a device in none of the game's languages, the
// first launch opens the home screen, where the language tip shows in the tip
// box with the window around the options button.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;

constexpr uint32_t kPrimary = 0xF5A623;

class TipsRoad : public WindowRoad {
 protected:
  WindowPicture Now() const { return WindowPicture(display_, std::stoul(window_)); }
};

TEST_F(TipsRoad, TheLanguageTipShowsOnTheHomeScreenOfAnUnofferedLanguage) {
  app_ = Spawn({program_.string(), "--data-dir", (folder_ / "data").string()},
               {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=es_ES.UTF-8", ChildAsanOptions()},
               folder_ / "velmora.log");
  ASSERT_GT(app_, 0);
  ASSERT_TRUE(FindWindow("Velmora")) << Log();
  // The consent popup's accept, clicked again until the home screen is up (a busy X server drops clicks).
  const WindowPoint accept = ToWindow(540, 960 - 350);
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Has("To SplashMenu, state Done")) return true;
        if (Near(Now().At(accept.x, accept.y - 20), kPrimary, 40)) Click(accept);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return false;
      },
      60s))
      << Log();
  // The box logs its opening once its timeline has played.
  ASSERT_TRUE(WaitFor([&] { return Has("Popup Oppened"); }, 30s)) << Log();
  std::this_thread::sleep_for(500ms);  // the next frames draw the opened box
  EXPECT_FALSE(Shot("tips-1-language").Empty());
}

}  // namespace
