// The sample program's category gallery in a window: the first category's
// three levels won, Home and Levels open the gallery of both categories under
// the overall progress; the first category's tile glides into the header and
// plays the category's completion over its levels; a quick drag to the left
// over the levels steps to the next category (a shot mid-way and one after),
// and the header's back button returns to the gallery. The tiles take their
// category's colours, which the labels' contrast check does not hold to yet,
// so these screens are pictures only.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "sample/app/sample_window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace SampleWindowTesting;

/// A level won perfectly: four points, then its end.
class SampleGalleryRoad : public SampleRoadTest {
 protected:
  void WinPerfectly(const std::string& title) {
    WaitForLabels({title, "+1", "End"}, title);
    for (int i = 0; i < 4; ++i) {
      ClickLabel("+1");
      std::this_thread::sleep_for(300ms);
    }
    ASSERT_TRUE(WaitFor([&] { return !Dump().Shown("4").empty(); }, 10s)) << WindowTesting::Read(folder_ / "labels.txt");
    ClickLabel("End");
  }
};

TEST_F(SampleGalleryRoad, TheGalleryOpensACompletedCategoryAndASwipeStepsToTheNext) {
  Launch();
  AcceptConsent();
  WinPerfectly("Level - 1");
  Arrive("EndGameMenu");
  WaitForLabels({"Next"}, "end of level 1");
  ClickLabel("Next");
  WinPerfectly("Level - 2");
  Arrive("EndGameMenu", 2);
  WaitForLabels({"Next"}, "end of level 2");
  ClickLabel("Next");
  WaitForLabels({"Skip"}, "quiz");
  ClickLabel("Skip");
  WinPerfectly("Level - 3");
  Arrive("EndGameMenu", 3);
  WaitForLabels({"Home"}, "end of level 3");
  ClickLabel("Home");
  Arrive("SplashMenu");
  WaitForLabels({"Levels"}, "home");
  ClickLabel("Levels");
  Arrive("LevelMenu");
  WaitForLabels({"Colours", "Shapes", "Levels done 3/6", "3/3", "0/3"}, "gallery");
  Shot("sample-gallery-1-categories");

  ClickLabel("Colours");
  // The category's completion plays once its last level's item has shown its own: its title stands
  // over the list's middle for two seconds.
  ASSERT_TRUE(WaitFor(
      [&] {
        for (const Label& label : Dump().all)
          if (label.alpha > 0.99 && label.text.size() > 3 && label.y > 850 && label.y < 1010) return true;
        return false;
      },
      20s))
      << WindowTesting::Read(folder_ / "labels.txt");
  Shot("sample-gallery-2-category-completed");
  WaitForLabels({"Colours", "1", "2", "3", "Back", "<", ">"}, "the entered category");

  // A quick drag to the left; it counts once the carousel has come in, so it is tried until it does.
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto two = Dump().Shown("2");
        if (two.empty()) return false;
        const WindowPoint from = ToWindow(two.front().x + two.front().width / 2, two.front().y + two.front().height / 2);
        Press(from, {from.x - 200, from.y});
        Xdotool("mouseup 1");
        Shot("sample-gallery-3-swipe-midway");  // the try that counts is the last one kept
        return WaitFor([&] { return !Dump().Shown("FREE").empty(); }, 1500ms);
      },
      20s))
      << WindowTesting::Read(folder_ / "labels.txt");
  WaitForLabels({"Shapes", "4", "5", "6", "FREE", "Complete 3/4"}, "the next category after a swipe");
  Shot("sample-gallery-4-after-swipe");

  ClickLabel("Back");
  WaitForLabels({"Colours", "Shapes", "Levels done 3/6"}, "back in the gallery");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("Back").empty(); }, 10s));

  CloseAndExpectCleanExit();
}

}  // namespace
