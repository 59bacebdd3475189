// Stand-in: leaves out the sample's leaderboard, profile and collection menus (never asked for), the extra interstitial and the burger menu (always Closed).
#pragma once
/// What the menu flow reads of menus the sample does not build yet: their
/// requests and the leaderboard's level never come, no interstitial is asked
/// outside a transition, and the burger menu stays Closed.
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "foundations/streams/silent_stream.h"
#include "ui/flow/levelflow/level_flow_models.h"
#include "ui/flow/transitions/menu_signals.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::Transitions {

namespace tr = ::Transitions;

template <class TContract, class TValue>
class SilentContract final : public TContract, public Common::SilentStream<TValue> {
 public:
  using Interfaces = engine::di::Interfaces<TContract>;
};

class ClosedBurgerMenu final : public Common::IObservable<tr::BurgerMenuInfos> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<tr::BurgerMenuInfos>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<tr::BurgerMenuInfos> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::ReactiveProperty<tr::BurgerMenuInfos> state{tr::BurgerMenuInfos{tr::BurgerMenuState::Closed}};
};

template <class TLevelConfigData>
class SampleTransitionStandInsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using Level = tr::LevelConfigurationPtr<TLevelConfigData>;
    using Parameters = tr::WantToDisplayMenuParameters;
    container.BindInterfacesTo<SilentContract<tr::IWantToGoToInGameFromLeaderboardMenuStream<TLevelConfigData>, Level>>().AsSingle();
    container.BindInterfacesTo<SilentContract<tr::IWantToShowExtraInterstitialStream, engine::rx::Unit>>().AsSingle();
    container.BindInterfacesTo<SilentContract<tr::IWantToDisplayLeaderboardMenuStream, Parameters>>().AsSingle();
    container.BindInterfacesTo<SilentContract<tr::IWantToDisplayProfileMenuStream, Parameters>>().AsSingle();
    container.BindInterfacesTo<SilentContract<tr::IWantToDisplayCollectionMenuStream, Parameters>>().AsSingle();
    container.BindInterfacesTo<ClosedBurgerMenu>().AsSingle();
  }
};

}  // namespace SampleGame::Scripts::Transitions
