#include "game/ingame/options_menu_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/rx/reactive_property.h"
#include "engine/tasks/task.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace {

using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

class BackKey final : public ::Transitions::IWantToBackStream {
 public:
  void Press() { presses_.OnNext(engine::rx::Unit{}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return presses_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<engine::rx::Unit> presses_;
};

class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::ReactiveProperty<MenuState> state;
};

using BackButton = ::Transitions::testkit::FakeButton;

struct BackCase {
  const char* name;
  MenuState state;
  bool byButton;
  std::vector<MenuType> targets;
};

TEST(OptionsMenuController, GoesBackToTheMenuItWasOpenedFromOnlyWhileOpen) {
  const BackCase cases[] = {
      {"back key, opened from home", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, false,
       {MenuType::SplashMenu}},
      {"back button, opened from the game", {MenuType::InGameMenu, MenuType::OptionMenu, TransitionState::Done}, true,
       {MenuType::InGameMenu}},
      {"still opening", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Opening}, true, {}},
      {"closing towards home", {MenuType::OptionMenu, MenuType::SplashMenu, TransitionState::Closing}, false, {}},
      {"another menu open", {MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done}, false, {}},
  };
  for (const BackCase& c : cases) {
    auto key = std::make_shared<BackKey>();
    auto menus = std::make_shared<Menus>();
    auto button = std::make_shared<BackButton>();
    menus->state.SetValue(c.state);
    OptionsMenuController controller(key, menus, button);
    controller.Initialize();
    std::vector<MenuType> targets;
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

}  // namespace
}  // namespace Lettora::Scripts::Runtime::InGame
