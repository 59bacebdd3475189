// The rewarded-ad button on the real composition over the test-ad network:
// no ad is asked for before the third level is won; hidden while no ad is
// ready; with one ready on a level it shows, a press
// plays the test ad, a watched ad credits its coins once through the
// balances, and a skipped one gives the button back.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "board/ads_button/ads_button_binding.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "engine/scene/canvas.h"
#include "shared/currencies/currencies_contracts.h"
#include "engine/sdk/ad_mediation.h"
#include "monetisation/ads/ads_wrapper.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using Currencies::CurrencyType;
using engine::sdk::AdFormat;

constexpr const char* kButton = "InGame/Bonus/Ads";

/// A data folder whose test-ad file holds `settings` (none when empty).
std::filesystem::path FolderWithTestAds(engine::testing::TestBed& bed, const std::string& settings) {
  if (!settings.empty()) std::ofstream(bed.DataFolder() / std::string(engine::sdk::kTestAdSettingsFile)) << settings;
  return bed.DataFolder();
}

struct AdsLaunch {
  explicit AdsLaunch(const std::string& testAds = "") : s(engine::sdk::SystemLanguage::English, FolderWithTestAds(folder, testAds)) {}
  engine::testing::TestBed folder;
  StartBed s;
  engine::sdk::TestAdNetwork& Network() {
    return dynamic_cast<engine::sdk::TestAdNetwork&>(*s.Scene()->Resolve<engine::sdk::IAdMediation>());
  }
  size_t Shows() { return Network().Shows(AdFormat::Rewarded).size(); }
  const Proto::AdsButtonController& Button() { return s.Scene()->Resolve<Proto::AdsButtonBinding>()->Controller(); }
  int32_t Coins() {
    return s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(CurrencyType::Coins).Value();
  }
  /// How much of the button a player sees (0 hidden, 1 shown).
  float Seen() { return engine::scene::CanvasGroup::GroupAlpha(s.Button(kButton).GetGameObject()); }
  /// Levels 1 to 3 won, level 4 laid out: rewarded ads are only asked for from the third level completed on.
  bool FourthLevelReady() {
    if (!s.SecondLevelReady()) return false;
    if (!Network().Loads(AdFormat::Rewarded).empty()) {
      ADD_FAILURE() << "a rewarded ad was asked for before the third level was completed";
      return false;
    }
    for (int32_t next : {3, 4}) {
      if (!s.Player().PlayAllWords() || !s.ReachesMenu("EndGameMenu")) return false;
      // The first end of a level with an ad ready tells of the x2: got it.
      const auto inGame = [&] {
        s.CloseTipIfShown(1);
        return s.Report().menu.find("To InGameMenu, state Done") != std::string::npos;
      };
      if (!s.bed.RunUntil(inGame, 8000) || !s.LevelReady(next)) return false;
    }
    return true;
  }
  /// Shown, its appear timeline over, and waiting for a press.
  bool Offered() {
    return s.bed.RunUntil([&] { return Button().Visible() && Button().Interactable() && Seen() == 1.0f; }, 120);
  }
};

TEST(AdsButtonInGame, StaysHiddenWhileNoRewardedAdIsReady) {
  AdsLaunch a("rewarded = nofill\n");
  ASSERT_TRUE(a.FourthLevelReady()) << a.s.Report().menu;
  a.s.bed.RunFrames(60);
  EXPECT_FALSE(a.Button().Visible());
  EXPECT_EQ(a.Seen(), 0.0f);
  a.s.Tap(kButton);
  a.s.bed.RunFrames(5);
  EXPECT_EQ(a.Shows(), 0u) << "a hidden button asks for nothing";
  EXPECT_FALSE(a.Network().Loads(AdFormat::Rewarded).empty()) << "the network was asked, and filled nothing";
}

TEST(AdsButtonInGame, AReadyAdIsOfferedAndAWatchedOnePaysOnceASkippedOneGivesTheButtonBack) {
  AdsLaunch a;
  ASSERT_TRUE(a.FourthLevelReady()) << a.s.Report().menu;
  // A level may open on its embedded tutorial (it depends on the grid drawn), which holds the board until a move ends it.
  auto& board = a.s.Board();
  Proto::testing::ScriptedPlayer player = a.s.Player();
  while (board.Play().mustShowEmbeddedTutorial && board.Level().currentGridWords.size() > 1 &&
         player.MakeValidMoves(1) == 1) {
  }
  // The board is free, or already held by the tip the button brings at its first showing.
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return board.IsActionAllowed() || board.Activity().rewardedAdTutorial; }, 3000));
  ASSERT_TRUE(a.Offered()) << "the test network fills a rewarded ad";
  // The button's first showing brings its one-time tip, which holds the board until got it.
  a.s.CloseTipIfShown();
  EXPECT_TRUE(a.s.bed.Preferences()->HasKey("InGame_RewardedAd_Tutorial_Shown"));
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return board.IsActionAllowed(); }, 600));
  EXPECT_EQ(a.s.Button(kButton).GetGameObject().GetComponentInChildren<engine::scene::Text>(true)->GetText(), "+25");

  // Watched to the end of its countdown: 25 coins, once.
  const int32_t before = a.Coins();
  a.s.Tap(kButton);
  EXPECT_EQ(a.Shows(), 1u);
  EXPECT_TRUE(a.Button().Serving());
  EXPECT_FALSE(a.Button().Interactable());
  a.s.bed.RunFrames(2);
  ASSERT_TRUE(a.Network().Card().has_value()) << "the test ad is on screen";
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return a.Coins() != before; }, 60 * 8));
  EXPECT_EQ(a.Coins(), before + 25);
  // The coins fly to their counter in the full-screen animation (some 4 s) before the button comes back.
  auto animations = a.s.Scene()->Resolve<Animations::IAnimationRewardsController>();
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return animations->Status().Value().OnGoing; }, 60));
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return !animations->Status().Value().OnGoing; }, 600));
  ASSERT_TRUE(a.Offered()) << "after the coin animation, the ad still ready";
  EXPECT_EQ(a.Coins(), before + 25);

  // Skipped: no coins, and the button is back once the next ad is loaded.
  a.Network().SetShowOutcome(AdFormat::Rewarded, engine::sdk::AdShowOutcome::Skipped);
  a.s.Tap(kButton);
  EXPECT_EQ(a.Shows(), 2u);
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return !a.Network().Card().has_value(); }, 60 * 8));
  ASSERT_TRUE(a.Offered());
  EXPECT_EQ(a.Coins(), before + 25);

  // The loaded ad expires and no other fills: the button goes.
  a.Network().SetLoadOutcome(AdFormat::Rewarded, engine::sdk::AdLoadOutcome::NoFill);
  a.Network().SetReady(AdFormat::Rewarded, AdsPackageToTemplateWrapper::AdUnitIds{}.rewarded, false);
  // The readiness is read again every 2 s.
  ASSERT_TRUE(a.s.bed.RunUntil([&] { return !a.Button().Visible() && a.Seen() == 0.0f; }, 60 * 4));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
