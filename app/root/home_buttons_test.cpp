// The shipped home screen's buttons: the Play label after the player's
// progress, the locked Daily button, whose presentation popup names its
// unlock level, and the buttons whose features the game has not built yet,
// which stay locked and show their presentation popups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "engine/scene/event_system.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "game/home/splash_screen_exposers.h"
#include "meta/popups/popup_exposers.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace home_buttons_test {

using Popups::PopupType;

class HomeButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    second = first.SecondLaunchAtHome();
    ASSERT_TRUE(second) << first.Report().menu;
  }
  const ::Popups::PopupState<PopupType>& Popup() {
    return second->Scene()->Resolve<::Popups::IPopupController<PopupType>>()->CurrentPopupState().Value();
  }
  bool Opened(PopupType kind) {
    return second->bed.RunUntil(
        [&] { return Popup().TransitionState == ::Popups::PopupTransitionState::Opened && Popup().CustomInfo == kind; }, 600);
  }
  static void Click(engine::scene::Button& button) {
    engine::scene::PointerEventData data;
    button.OnPointerClick(data);
  }
  bool Shown(const std::string& id) { return second->Scene()->Resolve<engine::scene::GameObject>(id)->ActiveInHierarchy(); }
  /// The presentation popup of `kind` is on screen with its unlock line (by default: the feature comes later),
  /// and its close button closes it.
  void PresentsAndCloses(PopupType kind, const std::string& name, const std::string& unlock = "Coming in a later version") {
    ASSERT_TRUE(Opened(kind)) << name;
    EXPECT_TRUE(Shown("Popup/" + name + "/Root"));
    auto exposer = second->Scene()->Resolve<Popups::PresentationPopupExposer>("Popup/" + name + "/Exposer");
    EXPECT_EQ(exposer->UnlockText->GetText(), unlock);
    second->bed.RunFrames(30);
    Click(*exposer->CloseButton->Button.Get());
    ASSERT_TRUE(second->bed.RunUntil(
        [&] { return Popup().TransitionState == ::Popups::PopupTransitionState::Closed; }, 600))
        << name;
    EXPECT_TRUE(second->ReachesMenu("SplashMenu"));
  }

  StartBed first;
  std::unique_ptr<StartBed> second;
};

TEST_F(HomeButtons, PlayNamesTheNextLevelAndTheLockedButtonsPresentTheirFeatures) {
  auto label = second->Scene()->Resolve<engine::scene::Text>("SplashMenu/NextLevelButton/NextLevelName");
  EXPECT_EQ(label->GetText(), "Level 1");
  for (const char* lock : {"SplashMenu/DailyPuzzleButton/Lock", "SplashMenu/ProfileLockIcon", "SplashMenu/RankingsLockIcon"}) {
    EXPECT_TRUE(Shown(lock)) << lock;
  }
  EXPECT_FALSE(Shown("SplashMenu/DailyPuzzleButton/NewPuzzle"));

  second->Tap("SplashMenu/DailyPuzzleButton");
  PresentsAndCloses(PopupType::DailyPuzzlePresentation, "DailyPuzzlePresentation", "Pass level 7 to unlock");
  second->bed.RunFrames(60);
  Click(*dynamic_cast<engine::scene::Component&>(
             *second->Scene()->Resolve<Menus::Splash::SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage")->Button)
             .GetGameObject()
             .GetComponent<engine::scene::Button>());
  // The leaderboard menu is built: a player before its unlock level is told which level opens it.
  PresentsAndCloses(PopupType::LeaderboardPresentation, "LeaderboardPresentation", "Pass level 25 to unlock");
  second->bed.RunFrames(60);
  Click(*dynamic_cast<engine::scene::Component&>(
             *second->Scene()->Resolve<Menus::Splash::SplashScreenProfileButtonExposer>("SplashMenu/ProfilePictureButton")->button)
             .GetGameObject()
             .GetComponent<engine::scene::Button>());
  // The profile menu is built: its button says when it unlocks.
  PresentsAndCloses(PopupType::ProfilePresentation, "ProfilePresentation", "Pass level 15 to unlock");
}

}  // namespace home_buttons_test
}  // namespace Lettora::Scripts::Runtime::Root
