// The one-time tip on the board's rewarded-ad button.
#include "game/ingame/header/rewarded_ad_tip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ingame/header/ingame_header_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace rewarded_ad_tip_test {

using header_test_kit::RewardsBed;

// Every row starts from the same point, a visible button over a busy board, and differs only in
// what happens next. The two rows that hide the button separate a tip cancelled while waiting,
// which stays unseen, from one cancelled on screen.
TEST(RewardedAdTip, WaitsForTheBoardThenShowsOnceAndCountsAsSeenOnlyOnceItReachedTheScreen) {
  struct Case {
    const char* name;
    std::function<void(RewardsBed&)> act;
    size_t tips;
    bool displaying;
    bool seen;
  };
  const Case cases[] = {
      {"the board busy: it waits", [](RewardsBed&) {}, 0, false, false},
      {"the board free: it shows", [](RewardsBed& s) { s.SetActionAllowed(true); }, 1, true, false},
      {"the button hides before the board is free: no tip, not seen",
       [](RewardsBed& s) {
         s.ShowAdsButton(false);
         s.SetActionAllowed(true);
       },
       0, false, false},
      {"the button hides while it shows: it closes and counts as seen",
       [](RewardsBed& s) {
         s.SetActionAllowed(true);
         // Gives the tip time to appear, so that hiding the button cancels a shown tip and not a
         // waiting one.
         s.Advance(0.1);
         s.ShowAdsButton(false);
       },
       1, false, true},
  };
  for (const Case& c : cases) {
    RewardsBed s;
    s.SetActionAllowed(false);
    s.ShowAdsButton(true);
    s.Advance(0.1);
    c.act(s);
    s.Advance(0.1);
    auto tip = s.Get<InGameRewardedAdTutorialController>();
    // Counts the tips that were asked for, not those still open: the last row expects 1 although
    // its tip has closed.
    EXPECT_EQ(s.tips->tips.size(), c.tips) << c.name;
    EXPECT_EQ(tip->IsDisplayingTutorial(), c.displaying) << c.name;
    EXPECT_EQ(tip->TutorialHasBeenShown(), c.seen) << c.name;
  }
}

TEST(RewardedAdTip, ReadsTheCoinsOfOneVideoHighlightsTheButtonAndNeverComesBackOnceSeen) {
  RewardsBed s;
  s.ShowAdsButton(true);
  s.Advance(0.1);
  // Stops the test if there is no tip, since front() on an empty list is undefined.
  ASSERT_EQ(s.tips->tips.size(), 1u);
  const auto& shown = s.tips->tips.front();
  // The kit's table lacks the key: the built-in text, with the configured 25.
  EXPECT_EQ(shown.text, "Gagnez 25 pièces pour chaque vidéo que vous regardez !");
  EXPECT_TRUE(shown.highlight);
  EXPECT_TRUE(shown.withBorder);
  EXPECT_EQ(shown.highlightContext.targetTransform.Get(),
            s.Object<Utils::TransformAndContextExposer>("InGame/Bonus/Ads/TransformAndContext").targetTransform());
  // Hiding the button cancels the open tip, which stores the flag; the next showing then ends at
  // that flag, so the count stays at 1.
  s.ShowAdsButton(false);
  s.ShowAdsButton(true);
  s.Advance(0.1);
  EXPECT_EQ(s.tips->tips.size(), 1u) << "seen once, never again";
  EXPECT_FALSE(s.Get<InGameRewardedAdTutorialController>()->IsDisplayingTutorial());
}

}  // namespace rewarded_ad_tip_test
}  // namespace Lettora::Scripts::Runtime::InGame
