// The tips in the window: on a device in none of the game's languages, the
// first launch opens the home screen, where the language tip shows in the tip
// box with the window around the options button.

#include <gtest/gtest.h>

#include <string>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;

class TipsRoad : public WindowRoad {};

TEST_F(TipsRoad, TheLanguageTipShowsOnTheHomeScreenOfAnUnofferedLanguage) {
  app_ = Spawn({program_.string(), "--data-dir", (folder_ / "data").string()},
               {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=es_ES.UTF-8", ChildAsanOptions()},
               folder_ / "velmora.log");
  ASSERT_GT(app_, 0);
  ASSERT_TRUE(FindWindow("Velmora")) << Log();
  ASSERT_TRUE(AcceptConsentUntil("To SplashMenu, state Done", 60s)) << Log();
  // The box logs its opening once its timeline has played.
  ASSERT_TRUE(WaitFor([&] { return Has("Popup Oppened"); }, 30s)) << Log();
  std::this_thread::sleep_for(500ms);  // the next frames draw the opened box
  EXPECT_FALSE(Shot("tips-1-language").Empty());
}

}  // namespace
