#include "services/leaderboards/leaderboard_popups.h"

#include "engine/core/log.h"
#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::GameServices::Leaderboard {

using ::Popups::PopupTransitionState;
using Popups::PopupType;

engine::tasks::Task<> LeaderboardNoSeasonPopupRequests::ShowNoNextSeasonPopup(engine::tasks::CancellationToken token) {
  struct Seen {
    bool shown = false;
    bool closed = false;
  };
  auto seen = std::make_shared<Seen>();
  // Watched before the request, so an opening the queue reports at once is not missed; a close
  // counts only after this popup was seen opening (a replayed close of an earlier one does not).
  engine::rx::Disposable watch = states.Get()->Subscribe([seen](const ::Popups::PopupState<PopupType>& state) {
    if (state.CustomInfo != PopupType::LeaderboardNoSeason) return;
    if (state.TransitionState == PopupTransitionState::Opened) engine::core::Log::Info("[Leaderboard Menu] no-season popup open");
    if (state.TransitionState != PopupTransitionState::Closed) {
      seen->shown = true;
    } else if (seen->shown) {
      seen->closed = true;
    }
  });
  requests.OnNext({});
  try {
    const Seen& state = *seen;
    auto closed = [&state] { return state.closed; };
    co_await engine::tasks::WaitUntil(closed, token);
  } catch (...) {
    watch.Dispose();
    throw;
  }
  watch.Dispose();
}

}  // namespace Lettora::Scripts::Runtime::GameServices::Leaderboard
