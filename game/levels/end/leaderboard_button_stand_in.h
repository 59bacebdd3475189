// Stand-in: leaves out the end-of-level leaderboard button; it stays hidden and no rank is ever read.
#pragma once

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "game/levels/end/end_game_parts.h"

namespace Lettora::Scripts::Runtime::EndGame {

// Keeps the menu's button root inactive and answers the queries as if there were no active
// leaderboard and no pending result.
class HiddenLeaderboardButton final : public IGameCompletedLeaderboardButtonController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"EndGameMenu/Leaderboard/Root", engine::scene::GameObject>>;
  using Interfaces = engine::di::Interfaces<IGameCompletedLeaderboardButtonController>;
  explicit HiddenLeaderboardButton(std::shared_ptr<engine::scene::GameObject> leaderboardButtonRoot)
      : leaderboardButtonRoot(std::move(leaderboardButtonRoot)) {}

  void Reset() override { Hide(); }
  // Neither this task nor the rank refresh waits for anything, so a caller that awaits them is not
  // held up, and the token is not looked at.
  engine::tasks::Task<> PrepareLeaderboardButton([[maybe_unused]] engine::tasks::CancellationToken token) override {
    Hide();
    // The period starts at 1 and becomes -1 here; Reset leaves it as it is.
    currentLeaderboardPeriod = -1;
    co_return;
  }
  engine::tasks::Task<> UpdateLeaderboardRank([[maybe_unused]] engine::tasks::CancellationToken token) override { co_return; }
  bool ResultAvailable() const override { return false; }
  int32_t LatestPendingResultSeasonId() const override { return -1; }
  bool LeaderboardActive() const override { return false; }
  int64_t CurrentLeaderboardPeriod() const override { return currentLeaderboardPeriod; }

 private:
  void Hide() {
    // The shared pointer can outlast the scene object, so the object is checked for destruction
    // before it is touched. The pointer itself must not be null.
    if (!leaderboardButtonRoot->IsDestroyed()) leaderboardButtonRoot->SetActive(false);
  }
  std::shared_ptr<engine::scene::GameObject> leaderboardButtonRoot;
  int64_t currentLeaderboardPeriod = 1;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
