// Stand-in: leaves out the burger menu's panel; each opening completes a frame later with `choice` (Close unless a test sets it).
#pragma once

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "game/ingame/burger_menu.h"

namespace Lettora::Scripts::Runtime::InGame {

class BurgerMenuClosingStandIn final : public IBurgerMenuStateController {
 public:
  using Interfaces = engine::di::Interfaces<IBurgerMenuStateController>;
  engine::tasks::Task<BurgerMenuActionType> BurgerMenuTask(engine::tasks::CancellationToken token) override {
    ++openings;
    co_await engine::tasks::NextFrame(token);
    co_return choice;
  }
  BurgerMenuActionType choice = BurgerMenuActionType::Close;
  int openings = 0;
};

}  // namespace Lettora::Scripts::Runtime::InGame
