// The help popup and the grey background on the real composition: the grey
// background shows under the options menu; the help button opens the help
// popup, which fades the options' content and the grey background out; its
// close button, a tap on it and the back key each close it and bring both back.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/root/start_bed.h"
#include "engine/scene/canvas.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

float Alpha(StartBed& launch, const char* id) {
  return launch.Scene()->Resolve<engine::scene::CanvasGroup>(engine::di::BindingId(id))->Alpha();
}

bool HelpIs(StartBed& launch, ::Popups::PopupTransitionState state) {
  auto popups = launch.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  return launch.bed.RunUntil(
      [&] {
        const auto& now = popups->CurrentPopupState().Value();
        return now.TransitionState == state &&
               (state == ::Popups::PopupTransitionState::Closed || now.CustomInfo == Popups::PopupType::HelpPopup);
      },
      600);
}

struct CloseCase {
  const char* name;
  std::function<void(StartBed&)> close;
};

TEST(OptionsHelp, TheHelpPopupCoversTheOptionsAndEachOfItsWaysOutBringsThemBack) {
  StartBed first;
  ASSERT_TRUE(first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200));
  first.AcceptConsent();
  ASSERT_TRUE(first.ReachesMenu("InGameMenu"));

  StartBed second(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(second.AtHome()) << second.boot->Report().menu;
  EXPECT_FLOAT_EQ(Alpha(second, "MenusGrayBackground/Canvas"), 0) << "the home screen alone has no grey background";
  second.Tap("SplashMenu/BurgerMenuButton");
  ASSERT_TRUE(second.ReachesMenu("OptionMenu")) << second.boot->Report().menu;
  second.bed.RunFrames(30);
  EXPECT_FLOAT_EQ(Alpha(second, "MenusGrayBackground/Canvas"), 1);

  const CloseCase cases[] = {
      {"its close button", [](StartBed& s) { s.Tap("Popup/Help/CloseButton"); }},
      {"a tap on it", [](StartBed& s) { s.Tap("Popup/Help/TapToContinue"); }},
      {"the back key", [](StartBed& s) { s.Back(); }},
  };
  for (const CloseCase& c : cases) {
    second.Tap("OptionsMenu/HelpButton");
    ASSERT_TRUE(HelpIs(second, ::Popups::PopupTransitionState::Opened)) << c.name;
    second.bed.RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(second, "OptionsMenu/SubContainer/CanvasGroup"), 0) << c.name;
    EXPECT_FLOAT_EQ(Alpha(second, "MenusGrayBackground/Canvas"), 0) << c.name;
    c.close(second);
    ASSERT_TRUE(HelpIs(second, ::Popups::PopupTransitionState::Closed)) << c.name;
    second.bed.RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(second, "OptionsMenu/SubContainer/CanvasGroup"), 1) << c.name;
    EXPECT_FLOAT_EQ(Alpha(second, "MenusGrayBackground/Canvas"), 1) << c.name;
    EXPECT_TRUE(second.ReachesMenu("OptionMenu", 10)) << c.name << ": the way out of the popup left the options";
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
