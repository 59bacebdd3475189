// The shipped game's quiz walked in a window at each of the layout sizes and
// held to the layout rules (boot/program/layout_check.h), as far as a player
// goes in one quiz: from the quiz list, a won quiz's screen before its start,
// its first question, the question answered, and on to its end, with the
// first anecdote after a right answer. A screenshot of each in the build
// folder (layout-<screen>-<size>.png), and the default size's in the gallery
// when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "app/window_layout_seeds.h"

#include "boot/program/window_test_kit.h"

namespace ShippedQuizLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class QuizLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Check(const std::string& name) { CheckScreen(name, GetParam()); }
  bool Answered() const { return Shows("RightBadge", "QuestionPanel") || Shows("WrongBadge", "QuestionPanel"); }
  /// Clicks the list's first tile, the first quiz's: each row names its tiles alike, so the top row's.
  bool ClickTheFirstTile() {
    const LayoutCheck::Layout layout = Layout();
    const LayoutCheck::Drawn* first = nullptr;
    for (const LayoutCheck::Drawn& d : layout.drawn)
      if (d.kind == "button" && d.Name() == "Tile0" && d.Root() == "Popup" && (!first || d.box.y > first->box.y)) first = &d;
    if (!first) return false;
    Click({static_cast<int>((first->box.x + first->box.width / 2) / 2),
           static_cast<int>((layout.height - first->box.y - first->box.height / 2) / 2)});
    return true;
  }
};

TEST_P(QuizLayoutWalk, AQuizFromItsStartToAnAnsweredQuestion) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  // Past the quiz's unlock level, the first quiz won, the second left; the home screen's profile tip and today's
  // free spin behind the player.
  std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"L12","MaxLevelIndexCompleted":12,"LevelSaveData":{}})";
  std::ofstream(data / "quizSaveData-en_US.json")
      << R"({"Entries":[{"QuizIndex":0,"State":1,"Paid":false},{"QuizIndex":1,"State":2,"Paid":false}]})";
  ASSERT_TRUE(LayoutSeeds::SpinTakenWith(data, {LayoutSeeds::kProfileTipSeen}));
  LaunchLaidOutAtHome(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();
  Visit("BurgerMenuButton", "SplashMenu", [&] { return Shows("QuizButton", "BurgerMenu"); }, "", GetParam());
  Visit("QuizButton", "BurgerMenu", [&] { return Shows("Tile0", "Popup"); }, "", GetParam());
  std::this_thread::sleep_for(1s);  // the list's bump
  ASSERT_TRUE(WaitFor(
      [&] {
        ClickTheFirstTile();
        return WaitFor([&] { return Arrivals("QuizMenu") > 0; }, 1500ms);
      },
      30s))
      << LayoutText() << Log();
  ASSERT_TRUE(WaitFor([&] { return Shows("PlayButton", "JinglePanel") || Shows("AnswerButton0", "QuestionPanel"); }, 30s))
      << LayoutText();
  if (Shows("PlayButton", "JinglePanel")) {
    Check("quiz");
    ASSERT_TRUE(ClickNamedUntil("PlayButton", [&] { return Shows("AnswerButton0", "QuestionPanel"); }, 30s, "JinglePanel"))
        << LayoutText();
  }
  std::this_thread::sleep_for(1s);  // the question's appear
  Check("quiz-question");
  ASSERT_TRUE(ClickNamedUntil("AnswerButton0", [&] { return Answered(); }, 30s, "QuestionPanel")) << LayoutText();
  std::this_thread::sleep_for(1500ms);
  Check("quiz-answered");

  // On to the quiz's end: each question answered with its first answer, a wrong one continued for coins, each
  // anecdote tapped away, until the quiz leaves for the level; the first anecdote is shot.
  const size_t since = Log().size();
  bool anecdoteShot = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (LoggedSince(since, "From QuizMenu To")) return true;
        if (Shows("TapArea", "AnecdotePanel")) {
          if (!anecdoteShot) {
            std::this_thread::sleep_for(1s);  // its appear
            Check("quiz-did-you-know");
            anecdoteShot = true;
          }
          ClickNamed("TapArea", "AnecdotePanel");
        } else if (Shows("ContinueButton", "BottomBar")) {
          ClickNamed("ContinueButton", "BottomBar");
        } else if (Shows("AnswerButton0", "QuestionPanel") && !Answered()) {
          ClickNamed("AnswerButton0", "QuestionPanel");
        }
        std::this_thread::sleep_for(1500ms);  // the step's transition, before the next look
        return false;
      },
      180s))
      << LayoutText() << Log().substr(since);
  EXPECT_TRUE(anecdoteShot) << "no question told its anecdote";
}

INSTANTIATE_TEST_SUITE_P(Sizes, QuizLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedQuizLayoutWalk
