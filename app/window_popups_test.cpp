// The shared popups in a window under a real X server: from level 1, the
// pause menu's restart asks on the choice popup, its Restart confirms on the
// notification, whose OK closes it and lets the grey layer fade. A
// screenshot of each in the build folder, the drawn colours sampled.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The palette's main button and card colours (docs/look.md).
constexpr uint32_t kMainButton = 0xF5A623, kCard = 0xF7F1E3;

class PopupGallery : public WindowRoad {
 protected:
  WindowPicture Now() const { return WindowPicture(display_, std::stoul(window_)); }
  /// The colour at a design point of the picture.
  static uint32_t At(const WindowPicture& picture, double x, double y) {
    const WindowPoint p = ToWindow(x, y);
    return picture.At(p.x, p.y);
  }
};

TEST_F(PopupGallery, TheChoiceAndNotificationPopupsOverTheGreyLayer) {
  app_ = Spawn({program_.string(), "--log-input", "--data-dir", (folder_ / "data").string()},
               {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
               folder_ / "velmora.log");
  ASSERT_GT(app_, 0);
  ASSERT_TRUE(FindWindow("Velmora")) << Log();
  // The consent popup's accept button, until the game has gone on into level 1.
  ASSERT_TRUE(ClickUntil(540, 960 - 350, [&] { return Has("To InGameMenu, state Done"); }, 60s)) << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("EnterLevel grid: 1 "); }, 30s)) << Log();
  std::this_thread::sleep_for(2s);

  ASSERT_TRUE(ClickUntil(540 - 420, 960 + 860, [&] { return Has("To PauseMenu, state Done"); }, 20s)) << Log();
  std::this_thread::sleep_for(800ms);
  const WindowPicture paused = Now();

  // The restart question: the choice popup's card, Restart on the right in the main colour.
  const auto choiceShown = [&] { return Near(At(Now(), 540 + 190, 960 - 180), kMainButton, 40); };
  ASSERT_TRUE(ClickUntil(540, 960 - 150, choiceShown, 20s)) << Log();
  std::this_thread::sleep_for(700ms);  // the popup's bump and the grey layer's fade
  const WindowPicture choice = Shot("popups-1-choice");
  EXPECT_TRUE(Near(At(choice, 540 - 380, 960 + 260), kCard, 20)) << Hex(At(choice, 540 - 380, 960 + 260));
  // Outside the card the pause menu shows through the grey layer, darker.
  const uint32_t before = At(paused, 540, 960 + 800), dimmed = At(choice, 540, 960 + 800);
  EXPECT_LT(dimmed & 0xFF, before & 0xFF) << Hex(before) << " -> " << Hex(dimmed);

  // Restart: the notification's single OK button in the middle.
  const auto notificationShown = [&] {
    const WindowPicture now = Now();
    return Near(At(now, 540, 960 - 180), kMainButton, 40) && !Near(At(now, 540 + 190, 960 - 180), kMainButton, 40);
  };
  ASSERT_TRUE(ClickUntil(540 + 190, 960 - 200, notificationShown, 20s)) << Log();
  std::this_thread::sleep_for(700ms);
  const WindowPicture notification = Shot("popups-2-notification");
  EXPECT_TRUE(Near(At(notification, 540 - 380, 960 + 260), kCard, 20));

  // OK: the card goes, and the grey layer fades out behind it over half a second.
  Click(ToWindow(540, 960 - 200));
  ASSERT_TRUE(WaitFor([&] { return !Near(At(Now(), 540, 960 - 180), kMainButton, 40); }, 10s)) << Log();
  Shot("popups-3-background-fading");
  std::this_thread::sleep_for(1s);
  const WindowPicture after = Shot("popups-4-closed");
  EXPECT_TRUE(Near(At(after, 540, 960 + 800), before, 12)) << Hex(At(after, 540, 960 + 800)) << " " << Hex(before);
}

}  // namespace
