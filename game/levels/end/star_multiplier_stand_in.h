// Stand-in: leaves out the star multiplier; its block stays hidden, nothing is multiplied and an activation ends a frame later.
#pragma once

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "game/levels/end/end_game_parts.h"

namespace Lettora::Scripts::Runtime::EndGame {

class HiddenStarMultiplier final : public IEndGameStarMultiplier {
 public:
  using Interfaces = engine::di::Interfaces<IEndGameStarMultiplier>;
  void PrepareLabels() override {}
  void ResetAndPrepareButton(int32_t) override {}
  engine::tasks::Task<> HandleAdFreeStarMultiplierActivation(engine::tasks::CancellationToken token) override {
    co_await engine::tasks::NextFrame(token);
  }
  bool ApplyMultiplier(const GameResult&) override { return false; }
  void DisableInput() override {}
  void StopTimers() override {}
};

}  // namespace Lettora::Scripts::Runtime::EndGame
