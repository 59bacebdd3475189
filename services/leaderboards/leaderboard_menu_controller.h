#pragma once
/// The leaderboard menu: one life per opening of the menu. The life asks the
/// model for its opening, shows it, then waits for the first of quit (button
/// or back key), Play, and the timers that re-open the menu; a granted period
/// result shows its card first. Hiding the menu ends the life (no quit
/// signal); an unavailable service shows the notice until the player quits.

#include <memory>
#include <optional>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/foreground/foreground_busy_controller.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "services/leaderboards/ingame_leaderboard_button_controller.h"
#include "services/leaderboards/leaderboard_menu_model.h"
#include "services/leaderboards/leaderboard_menu_signals.h"
#include "services/leaderboards/leaderboard_popups.h"
#include "services/leaderboards/leaderboard_menu_view.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/user/user_contracts.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using GameServices::Leaderboard::WantToGoToProfileFromLeaderboardMenu;
using GameServices::Leaderboard::WantToQuitLeaderboardMenu;

/// The profile's first-time tutorial (the name, then the welcome pack), run before the menu's first display;
/// the game adapts its profile service.
class ILeaderboardSetNameTutorial {
 public:
  virtual ~ILeaderboardSetNameTutorial() = default;
  virtual bool TutorialAlreadyShown() const = 0;
  /// False when the tutorial failed; the menu opens all the same.
  virtual engine::tasks::Task<bool> ShowSetNamePopupThenReward(engine::tasks::CancellationToken token) = 0;
};

class LeaderboardMenuController final
    : public Common::AbstractController,
      public virtual Common::IObservable<WantToQuitLeaderboardMenu>,
      public virtual Common::IObservable<WantToGoToProfileFromLeaderboardMenu>,
      public ::Transitions::IWantToGoToInGameFromLeaderboardMenuStream<Levels::LevelConfigData> {
 public:
  using Level = ::Transitions::LevelConfigurationPtr<Levels::LevelConfigData>;
  using Configuration =
      Common::LevelConfig::IGameConfigurationReactiveProperty<Levels::LevelConfigData, Levels::CategoryConfigurationData>;
  struct Dependencies {
    engine::di::Id<"LeaderboardMenu", LeaderboardMenuExposer> exposer;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<LeaderboardMenuModel> model;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTexts;
    std::shared_ptr<::Transitions::IWantToBackStream> backKey;
    std::shared_ptr<User::IUserLastCompletedLevelStream<Levels::LevelConfigData>> lastCompletedLevel;
    std::shared_ptr<Configuration> gameConfiguration;
    engine::di::Optional<LeaderboardPrestigePoints> prestige;
    engine::di::Optional<ILeaderboardStepRewardAnimations> stepRewardAnimations;
    engine::di::Optional<engine::tween::TweenManager> tweens;
    engine::di::Optional<engine::core::Clocks> clocks;
    engine::di::Optional<GameServices::Leaderboard::ILeaderboardNoSeasonPopup> noSeasonPopup;
    /// The grey background and spinner while the opening waits on the server.
    engine::di::Optional<Foreground::ForegroundBusyController> busy;
    /// Told after each opening that shows the menu.
    engine::di::Optional<LeaderboardTutorialService> seen;
    engine::di::Optional<ILeaderboardSetNameTutorial> setNameTutorial;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToQuitLeaderboardMenu>,
                                            Common::IObservable<WantToGoToProfileFromLeaderboardMenu>,
                                            ::Transitions::IWantToGoToInGameFromLeaderboardMenuStream<Levels::LevelConfigData>,
                                            LeaderboardMenuController>;

  explicit LeaderboardMenuController(Dependencies deps) : d(std::move(deps)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToQuitLeaderboardMenu> observer) override {
    return quits.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToGoToProfileFromLeaderboardMenu> observer) override {
    return profiles.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Level> observer) override {
    return plays.SubscribeObserver(std::move(observer));
  }

  /// Hides every block and stops the countdowns.
  void ResetVisualState();
  /// Empties and hides the prestige bar; the gauge reads 0 until a season is prepared again.
  void ResetPrestige();
  void Dispose() override;

 protected:
  void InitializeController() override;

 private:
  enum class MenuActions { Quit, ReOpenInternal, OpenInGame, ClickOnLocalUserLeaderboardEntry };
  engine::tasks::Task<> MenuLife(engine::tasks::CancellationToken token);
  engine::tasks::Task<MenuActions> WaitForAction(engine::tasks::CancellationToken token);
  /// The result card: its collect counts the prestige balance from `before` up to `after`, then closes it.
  engine::tasks::Task<> ShowResult(const PendingPeriodRewards& reward, int32_t before, int32_t after,
                                   engine::tasks::CancellationToken token);
  /// Plays one of the menu's two timelines to its end (the other stopped); a cancelled wait leaves it playing.
  engine::tasks::Task<> PlayTimeline(engine::scene::PlayableDirector* timeline, engine::tasks::CancellationToken token);
  /// The screen as the opening timeline leaves it.
  void SettleTimelines();
  void Show(const LeaderboardMenuOpening& opening);
  engine::tasks::Task<> ShowPrestige(const LeaderboardPrestigeOpening& prestige, engine::tasks::CancellationToken token);
  /// Per won step: the bar counts to its goal, its marker turns to given, its reward plays; then the bar counts on.
  engine::tasks::Task<> PlayWonSteps(const LeaderboardPrestigeOpening& prestige, engine::tasks::CancellationToken token);
  void ShowRows(const LeaderboardMenuOpening& opening);
  void SetCountdown(const LeaderboardCountdown& countdown);
  void CancelAndRenewLifeTimeTokenSource();

  Dependencies d;
  engine::rx::Subject<WantToQuitLeaderboardMenu> quits;
  engine::rx::Subject<Level> plays;
  engine::rx::Subject<WantToGoToProfileFromLeaderboardMenu> profiles;
  /// The touch areas of the player's own row in sight (the pinned copy included).
  std::vector<engine::scene::Button*> localRowButtons;
  engine::tasks::CancellationTokenSource lifeTimeCancellationTokenSource;
  ::Transitions::MenuType menuDestination = ::Transitions::MenuType::SplashMenu;
  std::optional<Level> lastCompletedLevel;
  std::optional<::Localization::RemainingTimeTextEntity> periodEndCountdown;
  std::optional<::Localization::RemainingTimeTextEntity> nextPeriodCountdown;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
