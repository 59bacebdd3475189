/*
 * Suspends the caller until the board allows actions and turns a cancelled wait into a plain
 * false, so callers test a result and need no catch.
 */
#include "game/ingame/header/board_wait.h"

#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::InGame {

engine::tasks::Task<bool> WaitForBoardActions(const Proto::IInGameAsyncActionAllowedService& actions,
                                              engine::tasks::CancellationToken token) {
  const auto* service = &actions;
  const auto allowed = [service] { return service->IsActionAllowed(); };
  try {
    co_await engine::tasks::WaitUntil(allowed, token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return false;
  }
  // A token cancelled by now still gives false, even if the wait ended normally.
  co_return !token.IsCancellationRequested();
}

}  // namespace Lettora::Scripts::Runtime::InGame
