// The sample program in a window under a real X server (Xvfb): a player's
// road with the mouse from the first launch's consent popup through two
// levels, their end-of-level menus, the quiz after the second, the pause
// menu, the home screen with its navigation bar, the options and the burger menu. On each screen
// every label drawn (the program's --dump-labels) is read back from the
// window and must stand out from what is behind it: the contrast between the
// label's ink and the colour around it is at least 3:1. A screenshot of each
// screen goes to the build folder (window_screens/sample-*.png).

#include <gtest/gtest.h>

#include <string>

#include "sample/app/sample_window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace SampleWindowTesting;

TEST_F(SampleRoadTest, EveryLabelOnTheRoadStandsOutFromWhatIsBehindIt) {
  Launch();

  WaitForLabels({"Your privacy", "Personalised ads", "OK"}, "consent");
  ExpectLegible("1-consent");
  AcceptConsent();

  PlayLevel("Level - 1");
  Arrive("EndGameMenu");
  WaitForLabels({"Next", "Retry", "Home"}, "end of level 1");
  ExpectLegible("2-end-of-level");
  ClickLabel("Next");

  Arrive("InGameMenu", 2);
  PlayLevel("Level - 2");
  Arrive("EndGameMenu", 2);
  WaitForLabels({"Next"}, "end of level 2");
  ClickLabel("Next");

  // After the second level, the quiz.
  Arrive("QuizMenu");
  WaitForLabels({"Skip", "Complete"}, "quiz");
  ExpectLegible("3-quiz");
  ClickLabel("Skip");

  Arrive("InGameMenu", 3);
  WaitForLabels({"Pause"}, "level 3");
  ClickLabel("Pause");
  Arrive("PauseMenu");
  WaitForLabels({"Resume", "Retry", "Home"}, "pause");
  ExpectLegible("4-pause");
  ClickLabel("Home");

  Arrive("SplashMenu");
  WaitForLabels({"Play", "Levels", "Options", "Daily", "Quit", "Menu"}, "home");
  ExpectLegible("5-home");
  // The navigation bar along the bottom lights the button of the menu last asked for.
  ExpectBarLit(kBarHome, "home");
  Shot("sample-5b-navigation-bar");
  ClickLabel("Options");
  Arrive("OptionMenu");
  WaitForLabels({"Privacy", "Rate", "Home"}, "options");
  ExpectLegible("6-options");
  ExpectBarLit(kBarSettings, "options");
  ClickLabel("Home");

  Arrive("SplashMenu", 2);
  WaitForLabels({"Menu"}, "home again");
  ClickLabel("Menu");
  WaitForLabels({"X"}, "burger menu");
  ExpectLegible("7-burger-menu");

  CloseAndExpectCleanExit();
}

}  // namespace
