// The wheels in the composed game: the premium wheel, opened from the daily
// wheel on a second launch, sells a spin through the sandbox store, spins by
// itself once the spin is granted, credits the drawn slot into the balances,
// then shows its disabled spin until the next purchase; its back button
// brings the daily wheel back. The free-spin reminder is scheduled when the
// game loses focus after the free spin was taken, and withdrawn on return.
// The home button of a locked wheel shows its presentation popup; the first
// visit ends with the question whether to remind the player, and the button
// then counts down to the next free spin.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/root/start_bed.h"
#include "engine/io/memory_preferences.h"
#include "engine/scene/test_kit.h"
#include "engine/sdk/application_focus.h"
#include "meta/daily_reward/daily_reward_button.h"
#include "meta/daily_reward/daily_reward_signals.h"
#include "meta/daily_reward/daily_wheel_popup.h"
#include "meta/popups/popup_exposers.h"
#include "meta/daily_reward/premium_daily_reward.h"
#include "meta/daily_reward/premium_wheel_popup.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"
#include "shared/popups/popup_type.h"
#include "telemetry/notifications/desktop_notifications.h"
#include "telemetry/notifications/local_notifications_service.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace wheels_road_test {

using Currencies::CurrencyType;
using Popups::PopupType;

struct WheelLaunch {
  StartBed first;
  std::unique_ptr<StartBed> second;
  WheelLaunch() {
    first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200);
    first.AcceptConsent();
    first.ReachesMenu("InGameMenu");
    second = std::make_unique<StartBed>(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  }
  StartBed& s() { return *second; }
  const ::Popups::PopupState<PopupType>& Popup() {
    return s().Scene()->Resolve<::Popups::IPopupController<PopupType>>()->CurrentPopupState().Value();
  }
  bool PopupShows(PopupType kind) {
    return s().bed.RunUntil([&] { return Popup().CustomInfo == kind && Popup().TransitionState == ::Popups::PopupTransitionState::Opened; }, 900);
  }
  std::map<CurrencyType, int32_t> Balances() {
    auto values = s().Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>();
    std::map<CurrencyType, int32_t> read;
    for (CurrencyType type : {CurrencyType::Coins, CurrencyType::BonusHint, CurrencyType::BonusRevealWord, CurrencyType::BonusShuffle}) {
      read[type] = values->CurrencyCurrentValue(type).Value();
    }
    return read;
  }
  DailyReward::PremiumDailyRewardPopupWheelExposer& View() {
    return *s().Scene()->Resolve<DailyReward::PremiumDailyRewardPopupWheelExposer>("Popup/PremiumDailyReward");
  }
};

TEST(PremiumWheelRoad, BoughtInTheSandboxItSpinsCreditsTheDrawAndThenShowsItsDisabledSpin) {
  WheelLaunch l;
  ASSERT_TRUE(l.s().AtHome()) << l.s().Report().menu;
  l.s().Scene()->Resolve<DailyReward::DailyRewardSignals>()->OpenPremium();
  ASSERT_TRUE(l.PopupShows(PopupType::PremiumDailyReward)) << l.Popup().ToString();
  auto& view = l.View();
  EXPECT_TRUE(view.BuyButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.SpinButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.SpinButtonDisabled->ActiveSelf());
  EXPECT_EQ(view.BuyButtonText->GetText(), "0,99 €");
  EXPECT_EQ(view.DescriptionText->GetText(), "One spin for sale today: every prize is big!");

  const auto before = l.Balances();
  auto status = l.s().Scene()->Resolve<DailyReward::PremiumDailyRewardStatusController>();
  l.s().bed.RunFrames(60);  // the popup's controls come once it is open
  engine::scene::testkit::InputSimulator(l.s().bed).TapOn(*view.BuyButton.Get());
  ASSERT_TRUE(l.s().AnswerSandbox());
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return !status->GetStatus().BuyAvailable; }, 900)) << "the granted spin spins by itself";
  EXPECT_EQ(status->GetStatus().SpinAvailable, 0);
  const auto after = l.Balances();
  int gained = 0;
  for (const auto& [type, amount] : after) {
    EXPECT_GE(amount, before.at(type));
    gained += amount > before.at(type) ? 1 : 0;
  }
  EXPECT_GE(gained, 1) << "the drawn slot is credited";

  // Bought and spun: neither a spin nor a purchase until tomorrow, and a countdown says when.
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return view.SpinButtonDisabled->ActiveSelf(); }, 900));
  EXPECT_FALSE(view.BuyButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.SpinButton->GetGameObject().ActiveSelf());
  l.s().bed.RunUntil([&] { return view.DescriptionText->GetText().starts_with("Next spin for sale in"); }, 300);
  EXPECT_TRUE(view.DescriptionText->GetText().starts_with("Next spin for sale in")) << view.DescriptionText->GetText();

  // Its back button closes it, and the daily wheel that opened it comes back.
  l.s().bed.RunFrames(900);  // the reward animation ends
  for (int i = 0; i < 20 && l.Popup().CustomInfo == PopupType::PremiumDailyReward; ++i) {
    l.s().Tap("Popup/PremiumDailyReward/BackButton");
    l.s().bed.RunFrames(30);
  }
  EXPECT_TRUE(l.PopupShows(PopupType::DailyReward)) << l.Popup().ToString();
}

TEST(DailyRewardReminderRoad, LeavingAfterTheFreeSpinSchedulesItsReminderAndComingBackWithdrawsIt) {
  struct Case {
    const char* name;
    bool freeSpinTaken;
  };
  for (const Case& c : {Case{"free spin taken", true}, Case{"free spin still due", false}}) {
    SCOPED_TRACE(c.name);
    auto preferences = std::make_shared<engine::io::MemoryPreferences>();
    preferences->SetInt("DailyReward_ConsumedCount", 1);
    preferences->SetInt("daily_reward_notifications_enabled", 1);
    if (c.freeSpinTaken) {
      // The bed's clock starts on 01/01/2026 at midnight UTC: the period is not over.
      preferences->SetString("DailyReward_LastConsumedDateTime", "01/01/2026 00:00:00");
      preferences->SetString("DailyReward_ConsumeBoxInfo", R"({"BoxList":[],"PossibleRewards":[],"SeenAds":false})");
    }
    StartBed s(engine::sdk::SystemLanguage::English, {}, preferences);
    ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
    auto service = std::dynamic_pointer_cast<Common::Notifications::LocalNotificationsAndroidService>(
        s.Scene()->Resolve<Common::Notifications::ILocalNotificationsService>());
    ASSERT_NE(service, nullptr);
    const auto* desktop = dynamic_cast<const Common::Notifications::DesktopLocalNotifications*>(service->Platform().get());
    ASSERT_NE(desktop, nullptr);
    auto focus = s.Scene()->Resolve<engine::sdk::ApplicationFocusEvents>();
    focus->SetFocus(false);
    s.bed.RunFrames(2);
    EXPECT_EQ(desktop->Pending().contains(7), c.freeSpinTaken);
    focus->SetFocus(true);
    s.bed.RunFrames(2);
    EXPECT_FALSE(desktop->Pending().contains(7));
  }
}

TEST(DailyWheelHomeButtonRoad, ALockedWheelShowsItsPresentationWhoseLineNamesTheUnlockLevel) {
  WheelLaunch l;
  ASSERT_TRUE(l.s().AtHome()) << l.s().Report().menu;
  auto button = l.s().Scene()->Resolve<DailyReward::SplashMenuOpenDailyRewardPopupButtonExposer>("SplashMenu/DailyRewardButton");
  EXPECT_EQ(button->RootCanvasGroup->Alpha(), 0) << "no box nor countdown while the wheel is locked";
  l.s().Tap("SplashMenu/DailyRewardButton");
  ASSERT_TRUE(l.PopupShows(PopupType::DailyRewardPresentation)) << l.Popup().ToString();
  auto view = l.s().Scene()->Resolve<Popups::PresentationPopupExposer>("Popup/DailyRewardPresentation/Exposer");
  EXPECT_EQ(view->UnlockText->GetText(), "Pass level 4 to unlock");
  EXPECT_TRUE(l.s().Scene()->Resolve<engine::scene::GameObject>("Popup/DailyRewardPresentation/Root")->ActiveInHierarchy());
  l.s().bed.RunFrames(60);  // its close button listens once it is open
  engine::scene::testkit::InputSimulator(l.s().bed).TapOn(*view->CloseButton->Button.Get());
  EXPECT_TRUE(l.s().bed.RunUntil([&] { return l.Popup().TransitionState == ::Popups::PopupTransitionState::Closed; }, 300))
      << l.Popup().ToString();
}

TEST(DailyWheelHomeButtonRoad, TheFirstVisitEndsWithTheReminderQuestionAndTheButtonCountsDownAfter) {
  StartBed first;
  ASSERT_TRUE(first.FirstLevelReady()) << first.Report().menu;
  // Past the wheel's unlock level (level index 3): the next launch offers the free spin at home.
  std::ofstream(first.bed.DataFolder() / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":5,"LevelSaveData":{}})";
  StartBed s(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<PopupType>>();
  auto shows = [&](PopupType kind) {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == kind && state.TransitionState == ::Popups::PopupTransitionState::Opened;
  };
  ASSERT_TRUE(s.bed.RunUntil([&] { return shows(PopupType::DailyReward); }, 600)) << popups->CurrentPopupState().Value().ToString();
  s.TakeTheOfferedWheel();
  for (int chunk = 0; chunk < 20 && !shows(PopupType::DailyRewardAskNotifications); ++chunk) {
    s.CollectANewDiscount();
    s.bed.RunFrames(30);
  }
  ASSERT_TRUE(shows(PopupType::DailyRewardAskNotifications)) << popups->CurrentPopupState().Value().ToString();
  EXPECT_EQ(first.bed.Preferences()->GetInt("DailyReward_ConsumedCount"), 1);
  s.bed.RunFrames(60);  // its buttons listen once it is open
  ASSERT_TRUE(s.AnswerReminderQuestionIfShown());
  ASSERT_TRUE(s.bed.RunUntil([&] { return popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed; }, 300));
  EXPECT_EQ(popups->CurrentPopupState().Value().ClosingReason, ::Popups::PopupClosingReason::Accept);

  auto button = s.Scene()->Resolve<DailyReward::SplashMenuOpenDailyRewardPopupButtonExposer>("SplashMenu/DailyRewardButton");
  EXPECT_EQ(button->RootCanvasGroup->Alpha(), 1);
  EXPECT_EQ(button->Text->GetText(), "7h 59m");
  EXPECT_TRUE(button->Button->Interactable()) << "the wheel still offers its rewarded spins";
  // The same day the button still opens the wheel, on its other spins.
  s.Tap("SplashMenu/DailyRewardButton");
  ASSERT_TRUE(s.bed.RunUntil([&] { return shows(PopupType::DailyReward); }, 600));
}

TEST(DailyWheelHomeButtonRoad, WithEverySpinOfThePeriodTakenTheWheelShowsTheTimeToTheNextFreeSpinBesideItsLine) {
  StartBed first;
  ASSERT_TRUE(first.FirstLevelReady()) << first.Report().menu;
  std::ofstream(first.bed.DataFolder() / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":5,"LevelSaveData":{}})";
  // The free spin and the five rewarded ones taken at the next launch's start (its clock starts on 01/01/2026 at midnight UTC).
  auto preferences = first.bed.Preferences();
  preferences->SetString("DailyReward_LastConsumedDateTime", "01/01/2026 00:00:00");
  std::string boxes;
  for (int box = 0; box < 6; ++box) {
    boxes += (box ? "," : "") + std::string(R"({"BoxIndex":)") + std::to_string(box) + R"(,"Rewardable":{"rt":1,"rc":{"ct":1,"ca":15}}})";
  }
  preferences->SetString("DailyReward_ConsumeBoxInfo", R"({"BoxList":[)" + boxes + R"(],"PossibleRewards":[],"SeenAds":false})");
  StartBed s(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), preferences);
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;
  s.Tap("SplashMenu/DailyRewardButton");
  using State = DailyReward::DailyRewardWheelOfFortuneState;
  auto wheel = s.Scene()->Resolve<DailyReward::DailyRewardWheelPopupController>();
  ASSERT_TRUE(s.bed.RunUntil([&] { return wheel->Machine().CurrentState() == State::WaitForCloseOrRewarded; }, 600));
  s.bed.RunFrames(2);
  auto view = s.Scene()->Resolve<DailyReward::DailyRewardPopupWheelExposer>("Popup/DailyReward");
  EXPECT_TRUE(view->RewardedVideoButtonDisabled->ActiveSelf());
  EXPECT_EQ(view->DescriptionText->GetText(), "No spin left: the premium wheel is open");
  ASSERT_TRUE(view->DescriptionCountdownText->GetGameObject().ActiveSelf());
  EXPECT_EQ(view->DescriptionCountdownText->GetText(), "07h 59m");
}

}  // namespace wheels_road_test
}  // namespace Lettora::Scripts::Runtime::Root
