/*
 * Connects the leaderboard menu to the rest of the game: it turns button signals into requests to
 * open the menu and adapts board and profile services to the interfaces the leaderboard asks for.
 * The request stream merges its sources, and a press on the in-game button is checked against the
 * menu state when it arrives. The small adapters hold no state beyond a shared pointer and forward
 * each question to the service behind it. InstallLeaderboardMenu binds these pieces and runs the
 * installers for the rewards, the popups, the team lists and the surroundings.
 */
#pragma once
/// The leaderboard menu in the shipped game: opened by the home screen's
/// ranking button, the end-of-level menu's and the in-game header's button (only while the in-game
/// menu is fully open: a tap during a transition is dropped), its players named by the profile's default name of their
/// id, and the menu's own installer with its teams panel.

#include <memory>

#include "app/navigation/navigation_sources.h"
#include "app/root/leaderboard_new_period_popup.h"
#include "app/root/leaderboard_no_season_popup.h"
#include "app/root/leaderboard_season_rewards.h"
#include "board/state/board_neighbours.h"
#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/di/container.h"
#include "foundations/streams/hot_streams.h"
#include "game/home/splash_menu_signals.h"
#include "game/levels/end/end_game_signals.h"
#include "meta/profile/profile_default_user_info.h"
#include "meta/profile/profile_welcome_pack.h"
#include "services/leaderboards/leaderboard_menu_installer.h"
#include "services/leaderboards/leaderboard_surroundings_installer.h"
#include "services/leaderboards/team_lists_installer.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Root {

// Merges two or three button signals into one stream of menu requests, none of which asks for an
// interstitial first.
class WantToDisplayLeaderboardMenuStream final : public Common::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
                                                 public ::Transitions::IWantToDisplayLeaderboardMenuStream {
 public:
  using RankingButton = Menus::Splash::WantToShowLeaderboardMenuFromSplashMenu;
  using EndGameButton = EndGame::WantToDisplayLeaderboardFromEndGame;
  using InGameButton = Leaderboard::WantToDisplayLeaderboardMenuFromInGameButton;
  using Inject = engine::di::Deps<Common::IObservable<RankingButton>, engine::di::Optional<Common::IObservable<EndGameButton>>,
                                  Common::IObservable<InGameButton>, ::Transitions::ICurrentMenuStateController>;
  using Interfaces = engine::di::Interfaces<::Transitions::IWantToDisplayLeaderboardMenuStream>;
  WantToDisplayLeaderboardMenuStream(std::shared_ptr<Common::IObservable<RankingButton>> button,
                                     std::shared_ptr<Common::IObservable<EndGameButton>> endGame,
                                     std::shared_ptr<Common::IObservable<InGameButton>> inGameButton,
                                     std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState)
      : button(std::move(button)), endGame(std::move(endGame)), inGameButton(std::move(inGameButton)), menuState(std::move(menuState)) {}

 protected:
  // Builds the merged observable from the injected signals. The in-game filter captures this as a
  // raw pointer, so the stream object has to outlive whatever still listens to the result.
  engine::rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override {
    using namespace Transitions::detail;
    std::vector<Wish> sources{
        WithoutInterstitial<RankingButton>(button->AsObservable(), [](const RankingButton&) { return true; }),
        WithoutInterstitial<InGameButton>(inGameButton->AsObservable(), [this](const InGameButton&) {
          // The state is read at each press rather than once when the stream is described, so a
          // menu that opens later is still seen.
          return menuState->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::InGameMenu);
        })};
    // The end-of-level menu's button opens it whatever the menu state; quitting leads back there.
    if (endGame)
      sources.push_back(WithoutInterstitial<EndGameButton>(endGame->AsObservable(), [](const EndGameButton&) { return true; }));
    return ToDisplayRequest(std::move(sources));
  }

 private:
  std::shared_ptr<Common::IObservable<RankingButton>> button;
  // Null where the end-of-level signal is not bound, since that dependency is optional; the other
  // two signals are used without a test.
  std::shared_ptr<Common::IObservable<EndGameButton>> endGame;
  std::shared_ptr<Common::IObservable<InGameButton>> inGameButton;
  // Read solely by the in-game button's filter, so home and end-of-level presses never touch it.
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
};

/// The board as the in-game leaderboard button reads it, and the button's tip as the board reads it.
class LeaderboardBoardActions final : public Leaderboard::ILeaderboardBoardActions {
 public:
  using Inject = engine::di::Deps<Proto::IInGameAsyncActionAllowedService>;
  using Interfaces = engine::di::Interfaces<Leaderboard::ILeaderboardBoardActions>;
  explicit LeaderboardBoardActions(std::shared_ptr<Proto::IInGameAsyncActionAllowedService> board) : board(std::move(board)) {}
  // Asks the board on each call and keeps no copy, so the answer is as fresh as the service's own.
  bool IsActionAllowed() const override { return board->IsActionAllowed(); }

 private:
  std::shared_ptr<Proto::IInGameAsyncActionAllowedService> board;
};
class LeaderboardButtonTipForTheBoard final : public InGame::IInGameLeaderboardButtonTutorialController {
 public:
  // Unlike the adapter above, this class declares no Inject list; the factory in
  // InstallLeaderboardMenu resolves the button controller and calls this constructor.
  explicit LeaderboardButtonTipForTheBoard(std::shared_ptr<Leaderboard::InGameLeaderboardButtonController> button)
      : button(std::move(button)) {}
  bool IsDisplayingTutorial() const override { return button->IsDisplayingTutorial(); }

 private:
  std::shared_ptr<Leaderboard::InGameLeaderboardButtonController> button;
};

/// The profile's name and welcome pack, run by the leaderboard menu before its first display.
class LeaderboardSetNameTutorial final : public Leaderboard::ILeaderboardSetNameTutorial {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<Profile::ProfileSetNameThenWelcomePackTutorialService>>;
  using Interfaces = engine::di::Interfaces<Leaderboard::ILeaderboardSetNameTutorial>;
  explicit LeaderboardSetNameTutorial(std::shared_ptr<Profile::ProfileSetNameThenWelcomePackTutorialService> tutorial)
      : tutorial(std::move(tutorial)) {}
  /// A game without the profile has nothing to show first.
  bool TutorialAlreadyShown() const override { return !tutorial || tutorial->TutorialAlreadyShown(); }
  // Hands the work and the token to the profile service and reduces its result to a bool, true
  // unless the service reports an error.
  engine::tasks::Task<bool> ShowSetNamePopupThenReward(engine::tasks::CancellationToken token) override {
    // Agrees with TutorialAlreadyShown, which answers true without the service: a caller that runs
    // this anyway gets success and no popup.
    if (!tutorial) co_return true;
    const Profile::TutorialResult result = co_await tutorial->ShowSetNamePopupThenReward(std::move(token));
    co_return !result.IsErr();
  }

 private:
  // Null in a container without the profile service, so both methods test it before use.
  std::shared_ptr<Profile::ProfileSetNameThenWelcomePackTutorialService> tutorial;
};

inline void InstallLeaderboardMenu(engine::di::Container& container) {
  container.BindInterfacesTo<LeaderboardSetNameTutorial>().AsSingle();
  container.BindInterfacesTo<LeaderboardBoardActions>().AsSingle();
  // Binds the naming function as one shared object. The profile service is resolved when that
  // object is built, not while this installer runs.
  container.Bind<Leaderboard::LeaderboardDisplayNameFunc>()
      .FromMethod([](const engine::di::InjectContext& c) {
        std::shared_ptr<Profile::ProfileDefaultUserInfoService> names = c.Resolve<Profile::ProfileDefaultUserInfoService>();
        // The lambda holds its own shared pointer to the service, so the function stays usable for
        // as long as it is kept.
        return std::make_shared<Leaderboard::LeaderboardDisplayNameFunc>(
            [names](const std::string& userId) { return names->GetDefaultProfileName(userId); });
      })
      .AsSingle();
  Common::BindingExtensions::BindStream<WantToDisplayLeaderboardMenuStream>(container);
  InstallLeaderboardSeasonRewards(container);
  container.Install<Leaderboard::LeaderboardMenuInstaller>();
  container.Install<Leaderboard::Teams::TeamListsInstaller>();
  GameServices::Leaderboard::InstallLeaderboardNoSeasonPopup(container);
  InstallLeaderboardNewPeriodPopup(container);
  container.Install<Leaderboard::LeaderboardSurroundingsInstaller>();
  // The board holds still while the button's tip shows.
  container.Rebind<InGame::IInGameLeaderboardButtonTutorialController>()
      .FromMethod([](const engine::di::InjectContext& c) -> std::shared_ptr<InGame::IInGameLeaderboardButtonTutorialController> {
        // The wrapper passes on the controller's live IsDisplayingTutorial answer, in place of
        // whatever the interface was bound to before.
        return std::make_shared<LeaderboardButtonTipForTheBoard>(c.Resolve<Leaderboard::InGameLeaderboardButtonController>());
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Root
