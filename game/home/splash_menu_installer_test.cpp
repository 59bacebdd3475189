/*
 * Checks the wiring of the home screen rather than its behaviour over time: every test builds a
 * fresh HomeBed, resolves contracts from its container and looks at which object answers or what
 * that object does to the scene. No test here runs a frame.
 */
#include "game/home/splash_menu_installer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/addressables/addressable_loader.h"
#include "game/home/splash_menu_test_kit.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {
namespace {

using testkit::HomeBed;

TEST(SplashMenuInstallerTest, OneControllerServesEveryIntentAndEachServiceItsContract) {
  HomeBed home;
  auto controller = home.controller.get();
  // The observable is cast back to the controller before comparing, since a base class pointer may
  // hold another address than the whole object. If some other class answered, the cast would give
  // null and the check would fail.
  EXPECT_EQ(dynamic_cast<HomeBed::Controller*>(home.Get<Common::IObservable<WantToPlayClassicFromSplashMenu>>().get()), controller);
  EXPECT_EQ(dynamic_cast<HomeBed::Controller*>(
                home.Get<Common::IObservable<DailyReward::WantToShowDailyRewardPresentationPopup>>().get()),
            controller);
  EXPECT_EQ(dynamic_cast<HomeBed::Controller*>(
                home.Get<Common::IObservable<WantToShowPremiumDailyRewardPopupFromSplashMenu>>().get()),
            controller);
  // Here the cast goes the other way, from the known fake up to the contract, so that both sides
  // are pointers of the same type.
  EXPECT_EQ(home.Get<ISplashMenuDailyButtonService>().get(),
            static_cast<ISplashMenuDailyButtonService*>(home.Get<testkit::DailyButtonFake>().get()));
  EXPECT_EQ(home.Get<ISplashMenuLeaderboardButtonService>().get(),
            static_cast<ISplashMenuLeaderboardButtonService*>(home.Get<testkit::LeaderboardButtonFake>().get()));
  EXPECT_TRUE((home.container->Resolve<Brovik::Common::Addressables::AddressableLoader<engine::scene::SpriteRef>>(
      "SplashMenu/SpriteAddressableLoader")));
  // The mascot is hidden once set up, before any fade.
  EXPECT_FALSE(home.container->Resolve<engine::scene::GameObject>("SplashMenu/LexicalIQButton/Brainy")->ActiveSelf());
}

TEST(SplashMenuInstallerTest, TheProfileButtonAsTheRewardAnimationsTarget) {
  HomeBed home;
  auto target = home.container->Resolve<AnimationRewards::IAnimationRewardsButton>("AnimationRewards/ProfileButton");
  // A cast to a reference throws when the type is wrong, so the test stops here if another class
  // is bound as the target.
  auto& exposer = dynamic_cast<SplashScreenButtonExposer&>(*target);
  home.bed.Log();
  target->PlayDiscountTimeline();
  // The whole list is compared, so the unsupported discount animation has to log exactly one error
  // and nothing beyond it.
  EXPECT_EQ(home.bed.Log().Messages(engine::core::LogLevel::Error),
            std::vector<std::string>{"Try to play Discount animation for SplashScreenButtonExposer"});
  target->PlayUpdateTimeline();
  EXPECT_EQ(exposer.updateTimeline->State(), engine::scene::PlayState::Playing);
  // Switching off comes first, so the later check for active can't pass merely because the button
  // started out active.
  target->SetActive(false);
  EXPECT_FALSE(exposer.GetGameObject().ActiveSelf());
  target->SetActive(true);
  EXPECT_TRUE(exposer.GetGameObject().ActiveSelf());
}

TEST(SplashMenuInstallerTest, TheLeaderboardButtonShowsOneOfItsTwoPictures) {
  HomeBed home;
  auto exposer = home.container->Resolve<SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage");
  // With false the no-wifi picture is on and the leaderboard picture off. The pass with true then
  // proves that the first choice is undone, not just added to.
  for (bool wifiOn : {false, true}) {
    exposer->SetImage(wifiOn);
    EXPECT_EQ(exposer->LeaderboardTransform->ActiveSelf(), wifiOn);
    EXPECT_EQ(exposer->noWifiTransform->ActiveSelf(), !wifiOn);
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Menus::Splash
