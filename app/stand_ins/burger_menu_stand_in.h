// Stand-in: leaves out the burger menu itself; it is always Closed.
#pragma once
/// The burger menu's state as the menu flow reads it: Closed, given at once
/// to every subscriber, and never anything else.

#include "engine/di/inject.h"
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

}  // namespace Lettora::Scripts::Runtime::StandIns
