// The post-shop popup in the composed game over the test-ad network: a player
// past the rewarded ads' level who leaves the shop without buying while an ad
// is ready is offered free coins for it, paid once however often the button
// is pressed; with no ad filled the departure shows nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "engine/sdk/ad_mediation.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "shared/ads/ad_contracts.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace post_shop_road_test {

using Currencies::CurrencyType;
using engine::sdk::AdFormat;
using Popups::PopupType;

/// A second launch at home on a save past the level from which rewarded ads are fetched (3 levels completed),
/// its test-ad network set by `testAds` (it fills every ad when empty).
struct PostShopLaunch {
  std::unique_ptr<StartBed> first = std::make_unique<StartBed>();
  std::unique_ptr<StartBed> second;
  std::shared_ptr<::Popups::IPopupController<PopupType>> popups;
  int departures = 0;
  engine::rx::Disposable watching;

  explicit PostShopLaunch(const std::string& testAds) {
    if (!first->FirstLevelReady()) return;
    const auto data = first->bed.DataFolder();
    std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
        << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":3,"LevelSaveData":{}})";
    if (!testAds.empty()) std::ofstream(data / std::string(engine::sdk::kTestAdSettingsFile)) << testAds;
    second = std::make_unique<StartBed>(engine::sdk::SystemLanguage::English, data, first->bed.Preferences());
    if (!second->AtHome()) {
      second.reset();
      return;
    }
    popups = second->Scene()->Resolve<::Popups::IPopupController<PopupType>>();
    watching = second->Scene()->Resolve<::Popups::IWantToShowPostShopPopupStream>()->Subscribe([this](engine::rx::Unit) { ++departures; });
  }
  ~PostShopLaunch() { watching.Dispose(); }
  StartBed& s() { return *second; }
  std::string State() const { return popups->CurrentPopupState().Value().ToString(); }
  bool Opened(PopupType kind) const {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == kind && state.TransitionState == ::Popups::PopupTransitionState::Opened;
  }
  bool NoPopup() const { return popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed; }
  /// Whatever the home screen offers at this launch (the daily wheel, its reminder question, a discount it grants) is
  /// taken and closed as a player would, until no popup is up for a while.
  bool HomeIsQuiet() {
    for (int round = 0; round < 20; ++round) {
      s().TakeTheOfferedWheel();
      s().AnswerReminderQuestionIfShown();
      s().CollectANewDiscount();
      if (s().bed.RunUntil([&] { return !NoPopup(); }, 120)) {
        s().bed.RunFrames(30);
        continue;
      }
      return true;
    }
    return false;
  }
  engine::sdk::TestAdNetwork& Network() {
    return dynamic_cast<engine::sdk::TestAdNetwork&>(*s().Scene()->Resolve<engine::sdk::IAdMediation>());
  }
  bool AdReady() {
    auto ready = s().Scene()->Resolve<::AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController>();
    return s().bed.RunUntil([&] { return ready->IsRewardedVideoReady().Value(); }, 600);
  }
  int32_t Coins() {
    return s().Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(CurrencyType::Coins).Value();
  }
  /// The shop opened from the foreground's icon and left by the back key, nothing bought.
  bool VisitsTheShop() {
    bool open = false;
    for (int i = 0; i < 20 && !open; ++i) {
      s().Tap("ForegroundMenu/ShopButton");
      open = s().ReachesMenu("ShopMenu", 120);
    }
    if (!open) return false;
    s().bed.RunFrames(30);
    s().Back();
    return s().ReachesMenu("SplashMenu", 600);
  }
};

TEST(PostShopPopupInTheGame, LeavingTheShopWithAnAdReadyOffersItsCoinsPaidOnce) {
  PostShopLaunch l("");
  ASSERT_TRUE(l.second) << l.first->Report().menu;
  ASSERT_TRUE(l.HomeIsQuiet()) << l.State();
  ASSERT_TRUE(l.AdReady()) << "the test network fills a rewarded ad past the fetching level";
  const int32_t coins = l.Coins();

  ASSERT_TRUE(l.VisitsTheShop()) << l.s().Report().menu;
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return l.Opened(PopupType::PostShopRewarded); }, 600)) << l.State();
  EXPECT_EQ(l.departures, 1);
  EXPECT_EQ(l.s().Label("Popup/PostShop/RewardedButton"), "+25");

  // A second press while the ad plays asks for nothing more.
  l.s().Tap("Popup/PostShop/RewardedButton");
  l.s().Tap("Popup/PostShop/RewardedButton");
  EXPECT_EQ(l.Network().Shows(AdFormat::Rewarded).size(), 1u);
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return l.Coins() != coins; }, 60 * 10)) << l.State();
  EXPECT_EQ(l.Coins(), coins + 25);
  // The coins' animation plays out, then the popup closes by itself.
  auto animations = l.s().Scene()->Resolve<Animations::IAnimationRewardsController>();
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return !animations->Status().Value().OnGoing && l.NoPopup(); }, 900)) << l.State();
  l.s().bed.RunFrames(120);
  EXPECT_EQ(l.Coins(), coins + 25) << "one ad, one payment";
  EXPECT_EQ(l.Network().Shows(AdFormat::Rewarded).size(), 1u);
}

TEST(PostShopPopupInTheGame, LeavingTheShopWithNoAdReadyShowsNothing) {
  PostShopLaunch l("rewarded = nofill\n");
  ASSERT_TRUE(l.second) << l.first->Report().menu;
  ASSERT_TRUE(l.HomeIsQuiet()) << l.State();
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return !l.Network().Loads(AdFormat::Rewarded).empty(); }, 600))
      << "the network is asked, and fills nothing";

  ASSERT_TRUE(l.VisitsTheShop()) << l.s().Report().menu;
  EXPECT_FALSE(l.s().bed.RunUntil([&] { return l.Opened(PopupType::PostShopRewarded); }, 300)) << l.State();
  EXPECT_EQ(l.departures, 1) << "the departure was signalled: only the missing ad kept the popup back";
}

}  // namespace post_shop_road_test
}  // namespace Lettora::Scripts::Runtime::Root
