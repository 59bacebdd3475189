// Stand-in: leaves out the burger menu itself; it is always Closed, and its button opens the options menu.
#pragma once
/// The burger menu's state as the menu flow reads it: Closed, given at once
/// to every subscriber, and never anything else. The home screen's menu
/// button, which would open the burger menu, chooses its options entry on the
/// next frame, so the options (and the language choice) are one tap away.

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "game/ingame/burger_menu.h"
#include "engine/rx/reactive_property.h"
#include "foundations/streams/observable_contract.h"
#include "ui/flow/transitions/menu_models.h"

namespace Lettora::Scripts::Runtime::StandIns {

class ClosedBurgerMenuStream final : public Common::IObservable<Transitions::BurgerMenuInfos> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<Transitions::BurgerMenuInfos>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Transitions::BurgerMenuInfos> observer) override {
    return state_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::ReactiveProperty<Transitions::BurgerMenuInfos> state_{
      Transitions::BurgerMenuInfos{Transitions::BurgerMenuState::Closed}};
};

class BurgerMenuChoosesOptions final : public InGame::IBurgerMenuStateController {
 public:
  using Interfaces = engine::di::Interfaces<InGame::IBurgerMenuStateController>;
  engine::tasks::Task<InGame::BurgerMenuActionType> BurgerMenuTask(engine::tasks::CancellationToken token) override {
    co_await engine::tasks::NextFrame(token);
    co_return InGame::BurgerMenuActionType::Options;
  }
};

}  // namespace Lettora::Scripts::Runtime::StandIns
