#pragma once
/// The leaderboard menu in the shipped game: opened by the home screen's
/// ranking button, its players named by the profile's default name of their
/// id, and the menu's own installer.

#include <memory>

#include "app/navigation/navigation_sources.h"
#include "app/root/leaderboard_no_season_popup.h"
#include "app/root/leaderboard_season_rewards.h"
#include "engine/di/container.h"
#include "foundations/streams/hot_streams.h"
#include "game/home/splash_menu_signals.h"
#include "meta/profile/profile_default_user_info.h"
#include "services/leaderboards/leaderboard_menu_installer.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Root {

class WantToDisplayLeaderboardMenuStream final : public Common::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
                                                 public ::Transitions::IWantToDisplayLeaderboardMenuStream {
 public:
  using RankingButton = Menus::Splash::WantToShowLeaderboardMenuFromSplashMenu;
  using Inject = engine::di::Deps<Common::IObservable<RankingButton>>;
  using Interfaces = engine::di::Interfaces<::Transitions::IWantToDisplayLeaderboardMenuStream>;
  explicit WantToDisplayLeaderboardMenuStream(std::shared_ptr<Common::IObservable<RankingButton>> button)
      : button(std::move(button)) {}

 protected:
  engine::rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override {
    return Transitions::detail::ToDisplayRequest(Transitions::detail::WithoutInterstitial<RankingButton>(
        button->AsObservable(), [](const RankingButton&) { return true; }));
  }

 private:
  std::shared_ptr<Common::IObservable<RankingButton>> button;
};

inline void InstallLeaderboardMenu(engine::di::Container& container) {
  container.Bind<Leaderboard::LeaderboardDisplayNameFunc>()
      .FromMethod([](const engine::di::InjectContext& c) {
        std::shared_ptr<Profile::ProfileDefaultUserInfoService> names = c.Resolve<Profile::ProfileDefaultUserInfoService>();
        return std::make_shared<Leaderboard::LeaderboardDisplayNameFunc>(
            [names](const std::string& userId) { return names->GetDefaultProfileName(userId); });
      })
      .AsSingle();
  Common::BindingExtensions::BindStream<WantToDisplayLeaderboardMenuStream>(container);
  InstallLeaderboardSeasonRewards(container);
  container.Install<Leaderboard::LeaderboardMenuInstaller>();
  GameServices::Leaderboard::InstallLeaderboardNoSeasonPopup(container);
}

}  // namespace Lettora::Scripts::Runtime::Root
