#pragma once
/// The leaderboard menu in the shipped game: opened by the home screen's
/// ranking button and the end-of-level menu's, its players named by the profile's default name of their
/// id, and the menu's own installer.

#include <memory>

#include "app/navigation/navigation_sources.h"
#include "app/root/leaderboard_no_season_popup.h"
#include "app/root/leaderboard_season_rewards.h"
#include "engine/di/container.h"
#include "foundations/streams/hot_streams.h"
#include "game/home/splash_menu_signals.h"
#include "game/levels/end/end_game_signals.h"
#include "meta/profile/profile_default_user_info.h"
#include "services/leaderboards/leaderboard_menu_installer.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Root {

class WantToDisplayLeaderboardMenuStream final : public Common::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
                                                 public ::Transitions::IWantToDisplayLeaderboardMenuStream {
 public:
  using RankingButton = Menus::Splash::WantToShowLeaderboardMenuFromSplashMenu;
  using EndGameButton = EndGame::WantToDisplayLeaderboardFromEndGame;
  using Inject = engine::di::Deps<Common::IObservable<RankingButton>, engine::di::Optional<Common::IObservable<EndGameButton>>>;
  using Interfaces = engine::di::Interfaces<::Transitions::IWantToDisplayLeaderboardMenuStream>;
  WantToDisplayLeaderboardMenuStream(std::shared_ptr<Common::IObservable<RankingButton>> button,
                                     std::shared_ptr<Common::IObservable<EndGameButton>> endGame)
      : button(std::move(button)), endGame(std::move(endGame)) {}

 protected:
  engine::rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override {
    std::vector<Transitions::detail::Wish> sources{Transitions::detail::WithoutInterstitial<RankingButton>(
        button->AsObservable(), [](const RankingButton&) { return true; })};
    // The end-of-level menu's button opens it whatever the menu state; quitting leads back there.
    if (endGame)
      sources.push_back(Transitions::detail::WithoutInterstitial<EndGameButton>(endGame->AsObservable(),
                                                                                [](const EndGameButton&) { return true; }));
    return Transitions::detail::ToDisplayRequest(std::move(sources));
  }

 private:
  std::shared_ptr<Common::IObservable<RankingButton>> button;
  std::shared_ptr<Common::IObservable<EndGameButton>> endGame;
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
