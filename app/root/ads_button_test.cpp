// The rewarded-ad button on the real composition: hidden while no ad is
// ready; with one ready on a level it shows, a press asks the ad layer for a
// rewarded ad, a watched ad credits its coins once through the balances, and
// a skipped one gives the button back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "board/ads_button/ads_button_binding.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "engine/scene/canvas.h"
#include "shared/currencies/currencies_contracts.h"
#include "monetisation/ads/rewarded_stand_in.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using AdsPackageToTemplateWrapper::RewardedStandInController;
using Common::Application::AdRewardedResultType;
using Currencies::CurrencyType;

constexpr const char* kButton = "InGame/Bonus/Ads";

struct AdsLaunch {
  StartBed s;
  RewardedStandInController& Ads() { return *s.Scene()->Resolve<RewardedStandInController>(); }
  const Proto::AdsButtonController& Button() { return s.Scene()->Resolve<Proto::AdsButtonBinding>()->Controller(); }
  int32_t Coins() {
    return s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(CurrencyType::Coins).Value();
  }
  /// How much of the button a player sees (0 hidden, 1 shown).
  float Seen() { return engine::scene::CanvasGroup::GroupAlpha(s.Button(kButton).GetGameObject()); }
  /// Shown, its appear timeline over, and waiting for a press.
  bool Offered() {
    return s.bed.RunUntil([&] { return Button().Visible() && Button().Interactable() && Seen() == 1.0f; }, 120);
  }
};

TEST(AdsButtonInGame, StaysHiddenWhileNoRewardedAdIsReady) {
  AdsLaunch a;
  ASSERT_TRUE(a.s.FirstLevelReady()) << a.s.Report().menu;
  a.s.bed.RunFrames(60);
  EXPECT_FALSE(a.Button().Visible());
  EXPECT_EQ(a.Seen(), 0.0f);
  a.s.Tap(kButton);
  a.s.bed.RunFrames(5);
  EXPECT_EQ(a.Ads().Requests(), 0) << "a hidden button asks for nothing";
}

TEST(AdsButtonInGame, AReadyAdIsOfferedAndAWatchedOnePaysOnceASkippedOneGivesTheButtonBack) {
  AdsLaunch a;
  ASSERT_TRUE(a.s.SecondLevelReady()) << a.s.Report().menu;
  // Level 2 may open on its embedded tutorial (it depends on the grid drawn), which holds the board until a move ends it.
  auto& board = a.s.Board();
  Proto::testing::ScriptedPlayer player = a.s.Player();
  while (board.Play().mustShowEmbeddedTutorial && board.Level().currentGridWords.size() > 1 &&
         player.MakeValidMoves(1) == 1) {
  }
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return board.IsActionAllowed(); }, 3000));
  a.Ads().SetRewardedReady(true);
  ASSERT_TRUE(a.Offered());
  // The button's first showing brings its one-time tip, which holds the board until got it.
  a.s.CloseTipIfShown();
  EXPECT_TRUE(a.s.bed.Preferences()->HasKey("InGame_RewardedAd_Tutorial_Shown"));
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return board.IsActionAllowed(); }, 600));
  EXPECT_EQ(a.s.Button(kButton).GetGameObject().GetComponentInChildren<engine::scene::Text>(true)->GetText(), "+25");

  // Watched to the end, with the advert calling back twice: 25 coins, once.
  a.Ads().SetDuplicateCallbacks(true);
  const int32_t before = a.Coins();
  a.s.Tap(kButton);
  EXPECT_EQ(a.Ads().Requests(), 1);
  EXPECT_TRUE(a.Button().Serving());
  EXPECT_FALSE(a.Button().Interactable());
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return a.Coins() != before; }, 60));
  EXPECT_EQ(a.Coins(), before + 25);
  // The coins fly to their counter in the full-screen animation (some 4 s) before the button comes back.
  auto animations = a.s.Scene()->Resolve<Animations::IAnimationRewardsController>();
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return animations->Status().Value().OnGoing; }, 60));
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return !animations->Status().Value().OnGoing; }, 600));
  ASSERT_TRUE(a.Offered()) << "after the coin animation, the ad still ready";
  EXPECT_EQ(a.Coins(), before + 25);

  // Skipped: no coins, and the button is back at once.
  a.Ads().SetNextResult(AdRewardedResultType::Skipped);
  a.s.Tap(kButton);
  EXPECT_EQ(a.Ads().Requests(), 2);
  ASSERT_TRUE(a.Offered());
  EXPECT_EQ(a.Coins(), before + 25);

  // No ad ready any more: the button goes.
  a.Ads().SetRewardedReady(false);
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return !a.Button().Visible() && a.Seen() == 0.0f; }, 120));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
