#pragma once
/// The in-game header's leaderboard button: shown for a level only while a
/// period runs and the player already scored in it (the check starts as the
/// in-game menu opens, for an eligible player); a tap while the board allows
/// an action asks for the leaderboard menu. The first time the button shows,
/// a one-time tip points at it once the header has settled and the board is
/// free ("leaderboard_in_game_button_tutorial_shown"). Everything pending is
/// cancelled when the in-game menu closes.
///
/// `LeaderboardTutorialService` keeps, per game language, that the
/// leaderboard menu has been shown ("leaderboard_tutorial_shown<lang>").

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/subject.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/foreground/tutorial_service.h"
#include "platform/localisation/localization_manager.h"
#include "services/leaderboards/leaderboard_eligibility.h"
#include "services/leaderboards/leaderboard_menu_server.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

struct WantToDisplayLeaderboardMenuFromInGameButton {};

/// Whether the board allows an asynchronous action now (no move resolving, no popup); the game adapts its board.
class ILeaderboardBoardActions {
 public:
  virtual ~ILeaderboardBoardActions() = default;
  virtual bool IsActionAllowed() const = 0;
};

class LeaderboardTutorialService {
 public:
  static constexpr const char* kShownKeyPrefix = "leaderboard_tutorial_shown";
  using Inject = engine::di::Deps<engine::io::IPreferences, ::Localization::ILocalizationManager>;
  LeaderboardTutorialService(std::shared_ptr<engine::io::IPreferences> preferences,
                             std::shared_ptr<::Localization::ILocalizationManager> localization)
      : preferences(std::move(preferences)), localization(std::move(localization)) {}
  bool LeaderboardShown() const;
  void SetLeaderboardShown(bool shown);

 private:
  std::string Key() const;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
};

class InGameLeaderboardButtonController final : public Common::AbstractController,
                                                public virtual Common::IObservable<WantToDisplayLeaderboardMenuFromInGameButton> {
 public:
  static constexpr const char* kTutorialShownKey = "leaderboard_in_game_button_tutorial_shown";
  static constexpr const char* kTutorialTextKey = "Leaderboard_In_Game_Button_Tutorial";
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<ILeaderboardMenuServer> server;
    std::shared_ptr<ILeaderboardEligibilityService> eligibility;
    std::shared_ptr<ILeaderboardBoardActions> actionAllowed;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<Foreground::ITutorialService> tutorials;
    std::shared_ptr<engine::io::IPreferences> preferences;
    engine::di::Id<"InGame/HeaderZone/LeaderboardButton", engine::scene::Button> button;
    engine::di::Id<"InGame/HeaderZone/LeaderboardButtonRoot", engine::scene::GameObject> root;
  };
  /// The board reads the tip's flag through an adapter the game binds.
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToDisplayLeaderboardMenuFromInGameButton>,
                                            InGameLeaderboardButtonController>;
  explicit InGameLeaderboardButtonController(Dependencies deps) : d(std::move(deps)) {}

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<WantToDisplayLeaderboardMenuFromInGameButton> observer) override {
    return clicks.SubscribeObserver(std::move(observer));
  }
  bool IsDisplayingTutorial() const { return isDisplayingTutorial; }
  void SetInGameHeaderLeaderboardButtonShown(bool shown);
  bool TutorialShown() const;
  void Dispose() override;

  /// A period runs and the player has a score in it; any failure is false.
  engine::tasks::Task<bool> CheckIfLeaderboardIsRunningAndUserHasScored(engine::tasks::CancellationToken token);

 protected:
  void InitializeController() override;

 private:
  void OnInGameOpening();
  void OnHeaderSettled();
  void RenewLifetime();
  void ShowButton(bool shown);
  void MaybeStartTip();
  engine::tasks::Task<> CheckLeaderboard(engine::tasks::CancellationToken token);
  engine::tasks::Task<> DisplayTutorialWhenNotBusy(engine::tasks::CancellationToken token);

  Dependencies d;
  engine::rx::Subject<WantToDisplayLeaderboardMenuFromInGameButton> clicks;
  engine::tasks::CancellationTokenSource lifetime;
  bool isDisplayingTutorial = false;
  bool needToDisplayTutorial = false;
  bool scoreDisplayed = false;
  bool tipStarted = false;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
