// The options menu's settings on the real composition: the privacy popup
// opens from its button and closes by its back button and by the back key,
// the share text reaches the clipboard, and the version line is written.
// (The buttons that open an address are left to the window road, which puts a
// stand-in browser on PATH.)

#include <gtest/gtest.h>

#include <string>

#include "app/root/start_bed.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/sdk/share_sheet.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

TEST(OptionsSettings, PrivacyPopupShareAndVersionAreReachedFromTheOptions) {
  StartBed first;
  ASSERT_TRUE(first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200));
  first.AcceptConsent();
  ASSERT_TRUE(first.ReachesMenu("InGameMenu"));

  StartBed home(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(home.AtHome()) << home.boot->Report().menu;
  home.Tap("SplashMenu/BurgerMenuButton");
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

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
