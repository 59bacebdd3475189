// The badge on the home screen's burger button in the composed game: it
// follows the achievements that wait to be collected.
#include <gtest/gtest.h>

#include <vector>

#include "app/root/start_bed.h"
#include "meta/progress/achievements/achievements_controller.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

// Clears whatever already waits after the first level, then makes one achievement due and collects
// it, so the badge is seen off, on and off again.
TEST(BurgerBadge, ShowsWhileAnAchievementWaitsToBeCollected) {
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
  auto badge = s.Scene()->Resolve<engine::scene::GameObject>("SplashMenu/BurgerMenuButton/Picto");
  Achievements::AchievementsBook& book = s.Scene()->Resolve<Achievements::AchievementsController>()->Book();
  // A copy of the list, so collecting inside the loop cannot disturb the sequence being walked.
  const std::vector<Achievements::LettoraAchievement> waiting = book.AchievementsWaitingToBeCollected();
  for (const auto& achievement : waiting) book.Collect(achievement);
  s.bed.RunFrames(2);
  // Stops the test here if the badge is still on, since a badge lit beforehand would make the
  // later check prove nothing.
  ASSERT_FALSE(badge->ActiveSelf()) << "nothing waits: the quiz and options inputs are off on a fresh game";

  // Ten completed levels bring exactly one achievement due, which the size check below confirms
  // before front() is used.
  book.UpdateAchievement(Achievements::AchievementType::CompletedLevels, 10);
  s.bed.RunFrames(2);
  ASSERT_EQ(book.AchievementsWaitingToBeCollected().size(), 1u);
  EXPECT_TRUE(badge->ActiveSelf()) << "a goal reached waits for the player";
  book.Collect(book.AchievementsWaitingToBeCollected().front());
  s.bed.RunFrames(2);
  EXPECT_FALSE(badge->ActiveSelf()) << "collected, it no longer calls";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
