// Stand-in: leaves out the sample's collection menu (never asked for) and the extra interstitial.
#pragma once
/// What the menu flow reads of menus the sample does not build yet: their
/// requests and the leaderboard's level never come, no interstitial is asked
/// outside a transition. The leaderboard's and the profile's requests are
/// replaced by their features' own (sample/features/leaderboard, profile).
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/streams/silent_stream.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/transitions/menu_signals.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::Transitions {

namespace tr = ::Transitions;

template <class TContract, class TValue>
class SilentContract final : public TContract, public Common::SilentStream<TValue> {
 public:
  using Interfaces = engine::di::Interfaces<TContract>;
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
  }
};

}  // namespace SampleGame::Scripts::Transitions
