// The reward bar of the shipped game reads its packaged step table: after the
// first level's three stars the bar counts toward the first step's five.
#include <gtest/gtest.h>

#include <string>

#include "app/root/start_bed.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

TEST(EndGameRewardSteps, TheRewardBarCountsTowardTheFirstPackagedStep) {
  StartBed s(engine::sdk::SystemLanguage::English);
  ASSERT_TRUE(s.FirstLevelReady());
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu")) << s.Report().menu;
  const auto counter = s.Scene()->Resolve<engine::scene::Text>("EndGameMenu/EndGamePopup/ProgressBarNoTheme/Text");
  EXPECT_TRUE(s.bed.RunUntil([&] { return counter->GetText() == "3 / 5"; }, 600)) << counter->GetText();
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
