// Stand-in: leaves out the end-of-level tips; none is ever due, and the menu hears so a frame later.
#pragma once

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "game/levels/end/end_game_parts.h"

namespace Lettora::Scripts::Runtime::EndGame {

class NoTipsDue final : public IEndGameTips {
 public:
  using Interfaces = engine::di::Interfaces<IEndGameTips>;
  engine::tasks::Task<GameCompletedMenuEvent> DisplayTutorialsIfNeeded([[maybe_unused]] int32_t levelIndex, engine::tasks::CancellationToken token) override {
    co_await engine::tasks::NextFrame(token);
    co_return GameCompletedMenuEvent::HandleTutorialsClosed;
  }
};

}  // namespace Lettora::Scripts::Runtime::EndGame
