/*
 * Drives the options menu's controllers with fakes whose state the tests write directly. The first
 * test runs a table of key and button presses, each against a new controller, and compares the
 * menus asked for. The visibility tests change the popup or menu state and advance the bed's
 * clock, since the content's alpha follows a tween and not the state change alone.
 */
#include "game/ingame/options_menu_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/rx/reactive_property.h"
#include "engine/scene/canvas.h"
#include "engine/tasks/task.h"
#include "engine/testing/test_bed.h"
#include "shared/startup/startup_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace {

using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

// Stands for the device's back key. Press sends through a plain subject, which keeps nothing for
// later, so a press reaches only those who subscribed before it.
class BackKey final : public ::Transitions::IWantToBackStream {
 public:
  void Press() { presses_.OnNext(engine::rx::Unit{}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return presses_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<engine::rx::Unit> presses_;
};

// Holds whatever menu state a test writes; TransitionToMenu is empty, so a signal from the
// controller does not change the menu under test.
class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::ReactiveProperty<MenuState> state;
};

using BackButton = ::Transitions::testkit::FakeButton;
using Popups::PopupType;
using ::Popups::PopupTransitionState;
using Panel = Localization::TransitionState;
using PopupStates = Startup::testkit::PopupStates<PopupType>;

struct LanguagePanel final : Localization::ILanguagePanelController {
  const engine::rx::IReadOnlyReactiveProperty<Panel>& TransitionState() const override { return state; }
  engine::rx::ReactiveProperty<Panel> state{Panel::Closed};
};

// One press and the menus it should ask for. An empty targets means that no signal may be sent.
// The last two members default to Closed, so a row names them only when it is about the panel or a
// popup.
struct BackCase {
  const char* name;
  MenuState state;
  bool byButton;
  std::vector<MenuType> targets;
  Panel panel = Panel::Closed;
  PopupTransitionState popup = PopupTransitionState::Closed;
};

TEST(OptionsMenuController, GoesBackToTheMenuItWasOpenedFromOnlyWhileOpen) {
  // The states read previous menu, current menu, transition. In the first row the options are
  // current and Done, so the answer is the previous menu, SplashMenu. In "closing towards home"
  // the options are already the previous menu, so nothing is sent.
  const BackCase cases[] = {
      {"back key, opened from home", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, false,
       {MenuType::SplashMenu}},
      {"back button, opened from the game", {MenuType::InGameMenu, MenuType::OptionMenu, TransitionState::Done}, true,
       {MenuType::InGameMenu}},
      {"still opening", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Opening}, true, {}},
      {"closing towards home", {MenuType::OptionMenu, MenuType::SplashMenu, TransitionState::Closing}, false, {}},
      {"another menu open", {MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done}, false, {}},
      // The back key closes the languages panel instead; the back button still leaves.
      {"back key, panel opening", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, false, {},
       Panel::Opening},
      {"back key, panel open", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, false, {},
       Panel::Opened},
      {"back key, panel closing", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, false, {},
       Panel::Closing},
      {"back button, panel open", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, true,
       {MenuType::SplashMenu}, Panel::Opened},
      {"back key under a popup", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, false, {},
       Panel::Closed, PopupTransitionState::Opened},
      {"back button while a popup closes", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, true,
       {}, Panel::Closed, PopupTransitionState::Closing},
  };
  for (const BackCase& c : cases) {
    // New fakes for each row, so neither a state nor a subscription carries over from the row
    // before.
    auto key = std::make_shared<BackKey>();
    auto menus = std::make_shared<Menus>();
    auto button = std::make_shared<BackButton>();
    menus->state.SetValue(c.state);
    auto panel = std::make_shared<LanguagePanel>();
    panel->state.SetValue(c.panel);
    auto popups = std::make_shared<PopupStates>();
    popups->Set(PopupType::HelpPopup, c.popup);
    OptionsMenuController controller(key, menus, button, panel, popups);
    controller.Initialize();
    std::vector<MenuType> targets;
    // Must come before the press, because the controller's signal goes through a subject that does
    // not replay. Collecting into a vector lets the comparison below check the number of signals
    // as well as the target, so a signal sent twice would fail.
    auto subscription = controller.Subscribe([&](const WantToBackFromOptionsMenu& back) { targets.push_back(back.Target); });
    if (c.byButton) {
      button->Click();
    } else {
      key->Press();
    }
    EXPECT_EQ(targets, c.targets) << c.name;
    controller.Dispose();
  }
}

/// The options menu's content over a help or privacy popup.
struct VisibilityBed {
  VisibilityBed() {
    // The options menu is already open when the controller starts, so the popups in these tests
    // appear over an open menu.
    menus->state.SetValue({MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done});
    controller.Initialize();
  }
  // The destructor's body runs before the members are destroyed, so the controller is disposed
  // while the streams, the content and the bed's tweens still exist.
  ~VisibilityBed() { controller.Dispose(); }
  void Popup(PopupType kind, PopupTransitionState transition) { popups->Set(kind, transition); }

  engine::testing::TestBed bed;
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<PopupStates> popups = std::make_shared<PopupStates>();
  // No alpha is set here: the tests count on a new canvas group starting at 1.
  std::shared_ptr<engine::scene::CanvasGroup> content = std::make_shared<engine::scene::CanvasGroup>();
  OptionsMenuVisibilityController controller{menus, popups, content, bed.SharedTweens()};
};

TEST(OptionsMenuVisibilityController, TheHelpAndPrivacyPopupsFadeTheContentOutAndBack) {
  for (PopupType kind : {PopupType::HelpPopup, PopupType::PrivacyPolicy}) {
    VisibilityBed s;
    s.Popup(kind, PopupTransitionState::Opening);
    // The two waits bracket the fade's length: after 0.1 s the alpha must be strictly between 0
    // and 1, which rules out a jump, and after 0.1 + 0.15 = 0.25 s it must have arrived at 0.
    s.bed.Advance(0.1);
    EXPECT_GT(s.content->Alpha(), 0.0f);
    EXPECT_LT(s.content->Alpha(), 1.0f);
    s.bed.Advance(0.15);
    EXPECT_FLOAT_EQ(s.content->Alpha(), 0);
    s.Popup(kind, PopupTransitionState::Opened);
    s.Popup(kind, PopupTransitionState::Closing);
    s.bed.Advance(0.25);
    EXPECT_FLOAT_EQ(s.content->Alpha(), 1);
  }
}

TEST(OptionsMenuVisibilityController, AnotherPopupLeavesTheContentAlone) {
  VisibilityBed s;
  s.Popup(PopupType::ConfirmChangeLanguage, PopupTransitionState::Opening);
  // As long as the whole fade is given in the test above, so a fade started by mistake would have
  // reached 0 by now.
  s.bed.Advance(0.25);
  EXPECT_FLOAT_EQ(s.content->Alpha(), 1);
}

TEST(OptionsMenuVisibilityController, LeavingTheMenuWhileFadedBringsTheContentBackAtOnce) {
  VisibilityBed s;
  s.Popup(PopupType::HelpPopup, PopupTransitionState::Opening);
  s.bed.Advance(0.1);
  // Arrives 0.1 s into the fade, with the alpha partly down. The clock is not advanced before the
  // first check, so the content must be back within this call and not through another fade.
  s.menus->state.SetValue({MenuType::OptionMenu, MenuType::SplashMenu, TransitionState::Closing});
  EXPECT_FLOAT_EQ(s.content->Alpha(), 1);
  // A fade still running towards 0 would finish within this time and hide the content again.
  s.bed.Advance(0.25);
  EXPECT_FLOAT_EQ(s.content->Alpha(), 1) << "the fade in progress was completed, not left running";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::InGame
