// The end of level's star multiplier offer in the composed game, asked for as
// the end of a level asks: its popup lists the catalogue's three products with
// the sandbox's prices, a product bought grants its ad-free star discount and
// closes the popup, and the end of level reads "purchased"; its tip is the
// offer's own, not the stand-in that was never due.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "app/root/ad_free_star_multiplier_offer.h"
#include "app/root/start_bed.h"
#include "game/foreground/controllable_message_box.h"
#include "game/ingame/ad_free_star_multiplier_popup.h"
#include "game/levels/end/star_multiplier_neighbours.h"
#include "meta/economy/discounts/timed_discount_status_controller.h"
#include "meta/economy/offers/ad_free_star_multiplier_offer.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace ad_free_star_multiplier_offer_test {

TEST(AdFreeStarMultiplierOfferInTheGame, ItsPopupSellsAStarBoostAndTellsTheEndOfLevelItWasBought) {
  StartBed first;
  std::unique_ptr<StartBed> second = first.SecondLaunchAtHome();
  ASSERT_TRUE(second) << first.Report().menu;
  StartBed& s = *second;

  std::vector<InGame::AdFreeStarMultiplierPopupCloseReason> closes;
  auto watching = s.Scene()->Resolve<Common::IObservable<InGame::AdFreeStarMultiplierPopupCloseReason>>()->Subscribe(
      [&](const InGame::AdFreeStarMultiplierPopupCloseReason& c) { closes.push_back(c); });
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  const auto opened = [&] {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == Popups::PopupType::AdFreeStarMultiplierPopup &&
           state.TransitionState == ::Popups::PopupTransitionState::Opened;
  };
  auto doubleStars = s.Scene()->Resolve<TimedDiscounts::AdFreeDoubleStarsTimedDiscountStatusController>();
  ASSERT_FALSE(doubleStars->Value().Active);

  s.Scene()->Resolve<Shop::AdFreeStarMultiplierOfferController>()->RequestShow();
  ASSERT_TRUE(s.bed.RunUntil(opened, 600)) << popups->CurrentPopupState().Value().ToString();
  EXPECT_EQ(s.Label("Popup/AdFreeStarMultiplier/Item0"), "0,99 €");
  EXPECT_EQ(s.Label("Popup/AdFreeStarMultiplier/Item1"), "1,49 €");
  EXPECT_EQ(s.Label("Popup/AdFreeStarMultiplier/Item2"), "1,99 €");
  s.Tap("Popup/AdFreeStarMultiplier/Item1");
  ASSERT_TRUE(s.AnswerSandbox());
  ASSERT_TRUE(s.bed.RunUntil([&] { return !closes.empty(); }, 3000)) << popups->CurrentPopupState().Value().ToString();
  EXPECT_EQ(closes, (std::vector<InGame::AdFreeStarMultiplierPopupCloseReason>{{true}}));
  EXPECT_TRUE(doubleStars->Value().Active) << "the product's double stars run";

  auto tip = s.Scene()->Resolve<EndGame::IAdFreeStarMultiplierTutorialController>();
  EXPECT_FALSE(tip->ShouldShowTutorial()) << "level 1 is below the tip's level";
  EXPECT_NE(dynamic_cast<InGame::AdFreeStarMultiplierEndGameLink*>(tip.get()), nullptr);
  watching.Dispose();
}

// Past level 30 the end-of-level card shows the booster's button and, the first time, a tip pointing at it: the
// player's tap on it opens the offer; left unbought, the card stays and the tip is not shown again.
TEST(AdFreeStarMultiplierOfferInTheGame, TheCardsBoosterButtonPastLevelThirtyOpensIt) {
  StartBed first;
  ASSERT_TRUE(first.FirstLevelReady()) << first.Report().menu;
  const auto data = first.bed.DataFolder();
  std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"L30","MaxLevelIndexCompleted":30,"LevelSaveData":{}})";
  // The profile button's tip past its unlock level ends only by a visit to the profile: counted as seen.
  first.bed.Preferences()->SetInt("splashmenu_profile_tutorial_shown_en_US", 1);
  StartBed s(engine::sdk::SystemLanguage::English, data, first.bed.Preferences());
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  const auto state = [&] { return popups->CurrentPopupState().Value().ToString(); };
  bool playing = false;
  for (int round = 0; round < 20 && !playing; ++round) {
    s.TakeTheOfferedWheel();
    s.AnswerReminderQuestionIfShown();
    s.CollectANewDiscount();
    s.Tap("SplashMenu/PlayButton");
    playing = s.ReachesMenu("InGameMenu", 240);
  }
  ASSERT_TRUE(playing) << s.Report().menu << state();
  ASSERT_TRUE(s.LevelReady(31)) << s.Report().menu;
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu")) << s.Report().menu;

  auto tip = s.Scene()->Resolve<Foreground::ControllableMessageZoneExposer>("Foreground/Controllable/MessageZone");
  ASSERT_TRUE(s.bed.RunUntil([&] { return tip->Root->GetGameObject().ActiveInHierarchy(); }, 3000)) << "no tip";
  EXPECT_EQ(tip->Text->GetText(), "Boost your stars without watching an ad!");
  s.bed.RunFrames(60);  // the tip's opening
  ASSERT_TRUE(s.Button("EndGameMenu/BuyBooster/Button").Interactable());
  s.Tap("EndGameMenu/BuyBooster/Button");
  const auto opened = [&] {
    const auto& now = popups->CurrentPopupState().Value();
    return now.CustomInfo == Popups::PopupType::AdFreeStarMultiplierPopup &&
           now.TransitionState == ::Popups::PopupTransitionState::Opened;
  };
  ASSERT_TRUE(s.bed.RunUntil(opened, 600)) << state();
  EXPECT_FALSE(s.Scene()->Resolve<EndGame::IAdFreeStarMultiplierTutorialController>()->ShouldShowTutorial());

  s.Back();
  ASSERT_TRUE(s.bed.RunUntil(
      [&] { return popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed; }, 600))
      << state();
  s.bed.RunFrames(60);
  EXPECT_TRUE(s.Report().menu.ends_with("To EndGameMenu, state Done, interstitial False"))
      << "the card stays: " << s.Report().menu;
}

}  // namespace ad_free_star_multiplier_offer_test
}  // namespace Lettora::Scripts::Runtime::Root
