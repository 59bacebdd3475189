#pragma once
/// The home screen's rankings marker: on while a period result waits for the
/// player. The status is asked again when the loading menu is left and when
/// the home screen opens from the leaderboard menu; with no result waiting
/// and a period running it is asked again 10 s (game time) after that
/// period's end. Any failure clears the marker.

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "services/leaderboards/leaderboard_menu_server.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

class UpdateLeaderboardStatusController final : public Common::AbstractController {
 public:
  static constexpr double kAfterPeriodEndSeconds = 10;
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<ILeaderboardMenuServer> server;
    engine::di::Id<"SplashMenu/RankingsPicto", engine::scene::GameObject> marker;
  };
  using Interfaces = engine::di::Interfaces<UpdateLeaderboardStatusController>;
  explicit UpdateLeaderboardStatusController(Dependencies deps) : d(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<bool>& PeriodResultIsAvailable() const { return periodResultIsAvailable; }
  bool TimerIsRunning() const { return timerIsRunning; }

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> StatusRun(engine::tasks::CancellationToken token);

  Dependencies d;
  engine::rx::ReactiveProperty<bool> periodResultIsAvailable{false};
  bool timerIsRunning = false;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
