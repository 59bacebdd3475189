#pragma once
/// The header's tips wait for the board before they show.

#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace Lettora::Scripts::Runtime::InGame {

/// Tests once a frame until the board allows actions; false when `token` is cancelled first.
engine::tasks::Task<bool> WaitForBoardActions(const Proto::IInGameAsyncActionAllowedService& actions,
                                              engine::tasks::CancellationToken token);

}  // namespace Lettora::Scripts::Runtime::InGame
