// The settings on the real composition: the privacy popup opens from the
// options menu's button and closes by its back button and by the back key,
// the share text reaches the clipboard, the version line is written, and the
// rating request comes after the ninth level.
// (The buttons that open an address are left to the window road, which puts a
// stand-in browser on PATH.)

#include <gtest/gtest.h>

#include <string>

#include "app/root/start_bed.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/sdk/share_sheet.h"
#include "meta/popups/end_game_popups.h"
#include "shared/account/user_account_contracts.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

TEST(OptionsSettings, PrivacyPopupShareAndVersionAreReachedFromTheOptions) {
  StartBed first;
  ASSERT_TRUE(first.FirstLevelReady());

  StartBed home(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(home.AtHome()) << home.boot->Report().menu;
  ASSERT_TRUE(home.OpensBurgerMenu());
  home.Tap("BurgerMenu/OptionsButton");
  ASSERT_TRUE(home.ReachesMenu("OptionMenu")) << home.boot->Report().menu;
  home.bed.RunFrames(60);
  EXPECT_EQ(home.Scene()->Resolve<engine::scene::Text>("OptionsMenu/ApplicationVersionText")->GetText(), "Version : ");

  auto popups = home.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  auto root = home.Scene()->Resolve<engine::scene::GameObject>("Popup/PrivacyPolicy/Root");
  auto opened = [&] {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == Popups::PopupType::PrivacyPolicy &&
           state.TransitionState == ::Popups::PopupTransitionState::Opened;
  };
  auto closed = [&] { return popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed; };
  for (const char* way : {"back button", "back key"}) {
    SCOPED_TRACE(way);
    home.Tap("OptionsMenu/OpenPrivacyPolicyPopupButton");
    ASSERT_TRUE(home.bed.RunUntil(opened, 600));
    EXPECT_TRUE(root->ActiveSelf());
    if (std::string(way) == "back button") {
      engine::scene::testkit::InputSimulator(home.bed).TapOn(
          *home.Scene()->Resolve<engine::scene::Button>("Popup/PrivacyPolicy/BackButton"));
    } else {
      home.Back();
    }
    ASSERT_TRUE(home.bed.RunUntil(closed, 600));
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_NE(home.boot->Report().menu.find("To OptionMenu, state Done"), std::string::npos) << home.boot->Report().menu;
  }

  home.Tap("OptionsMenu/ShareButton");
  home.bed.RunFrames(2);
  EXPECT_EQ(home.Scene()->Resolve<engine::sdk::IClipboard>()->GetText(),
            "Join me on Velmora, my new favorite game!\nhttps://velmora.go.link/share_application?adj_t=qz8rvk2");
}

TEST(RatingRequest, ComesAfterTheNinthLevelAndAHighRatingEndsTheRequestsForGood) {
  StartBed game;
  ASSERT_TRUE(game.FirstLevelReady());
  auto popups = game.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  auto ratingOpen = [&] {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == Popups::PopupType::RateApplicationAfterEndGameNext &&
           state.TransitionState == ::Popups::PopupTransitionState::Opened;
  };
  int32_t askedAfter = 0;
  for (int32_t level = 1; level <= 12 && askedAfter == 0; ++level) {
    SCOPED_TRACE(level);
    const int32_t index = game.Board().Level().currentLevelConfiguration->LevelIndex();
    // The levels won reach a first achievement: the header's gift and its one-time tip.
    game.CloseTipIfShown();
    ASSERT_TRUE(game.Player().PlayAllWords());
    ASSERT_TRUE(game.ReachesMenu("EndGameMenu"));
    // The first end of a level with an ad ready tells of the x2: got it.
    ASSERT_TRUE(game.bed.RunUntil(
        [&] {
          game.CloseTipIfShown(1);
          return ratingOpen() || game.Report().menu.find("To InGameMenu, state Done") != std::string::npos;
        },
        6000));
    if (ratingOpen()) askedAfter = index;
    else ASSERT_TRUE(game.LevelReady(level + 1));
  }
  ASSERT_EQ(askedAfter, 9);
  auto tap = [&](const std::string& id) {
    engine::scene::testkit::InputSimulator(game.bed).TapOn(*game.Scene()->Resolve<engine::scene::Button>(id));
  };
  tap("Popup/RateApplication/Star5");
  tap("Popup/RateApplication/RateButton");
  ASSERT_TRUE(game.ReachesMenu("InGameMenu"));
  auto account = game.Scene()->Resolve<::User::IUserAccountAndPreferencesController>();
  EXPECT_TRUE(account->RateApplicationClicked().Value().Toggled);
  EXPECT_FALSE(game.Scene()->Resolve<Popups::IRateApplicationPopupShouldBeShownController>()->ShouldBeShown(29));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
