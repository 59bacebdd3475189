// The tips in the window: on a device in none of the game's languages, the
// first launch opens the home screen, where the language tip shows in the tip
// box with the window around the options button; once it is answered, the
// badges on the burger button and its options entry lead to the language choice.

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

  // Got it (under the card at the top): the badges that lead to the language choice stay, on the
  // burger button and, in its menu, on the options entry.
  const size_t opened = Log().rfind("Popup Oppened");
  ASSERT_TRUE(ClickUntil(540, 960 + 503, [&] { return Log().find("Popup Closed", opened) != std::string::npos; }, 20s))
      << Log();
  const WindowPoint homeBadge = ToWindow(540 - 420 + 62, 960 + 820 + 62), entryBadge = ToWindow(380 + 380 - 90, 960 + 640 + 40);
  const auto shows = [&](WindowPoint p) { return Near(WindowPicture(display_, std::stoul(window_)).At(p.x, p.y), kAlert, 40); };
  EXPECT_TRUE(WaitFor([&] { return shows(homeBadge); }, 10s)) << "no badge on the burger button";
  ASSERT_TRUE(ClickUntil(540 - 420, 960 + 820, [&] { return Has("Burger menu: Open\n"); }, 20s)) << Log();
  EXPECT_TRUE(WaitFor([&] { return shows(entryBadge); }, 10s)) << "no badge on the options entry";
  Shot("tips-2-options-badge");
}

}  // namespace
