#pragma once
/// The ranking's new-period presentation in the game: the controller that
/// decides (services/leaderboards), fed the board's generated grids; its
/// popup (kind LeaderboardNewPeriodPresentation, tap to continue closes it),
/// its show requests in the popup queue and its view, found as
/// "LeaderboardNewPeriodPresentationPopUp".

#include <memory>

#include "app/root/tap_to_continue_popup.h"
#include "board/state/board_signals.h"
#include "engine/rx/select.h"
#include "foundations/streams/hot_streams.h"
#include "services/leaderboards/new_period_presentation.h"

namespace Lettora::Scripts::Runtime::Root {

using Leaderboard::LeaderboardGridGenerated;
using Leaderboard::WantToShowLeaderboardNewPeriodPresentationPopup;

/// The board's grids as the presentation reads them.
class LeaderboardGridGeneratedStream final : public Common::AbstractHotStream<LeaderboardGridGenerated> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Proto::GridGeneratedInfo>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<LeaderboardGridGenerated>>;
  explicit LeaderboardGridGeneratedStream(std::shared_ptr<Common::IObservable<Proto::GridGeneratedInfo>> grids)
      : grids(std::move(grids)) {}

 protected:
  engine::rx::Observable<LeaderboardGridGenerated> Describe() override {
    return grids->AsObservable() |
           engine::rx::Select([](const Proto::GridGeneratedInfo& grid) { return LeaderboardGridGenerated{grid.Shuffled}; });
  }

 private:
  std::shared_ptr<Common::IObservable<Proto::GridGeneratedInfo>> grids;
};

inline void InstallLeaderboardNewPeriodPopup(engine::di::Container& container) {
  Common::BindingExtensions::BindStream<LeaderboardGridGeneratedStream>(container);
  Common::BindingExtensions::BindController<Leaderboard::LeaderboardNewPeriodPresentationPopupController>(container);
  InstallTapToContinuePopup<WantToShowLeaderboardNewPeriodPresentationPopup, Popups::PopupType::LeaderboardNewPeriodPresentation,
                            "LeaderboardNewPeriodPresentationPopUp", "[Leaderboard] new-period popup">(
      container, "Popup/LeaderboardNewPeriodPresentation/Root");
}

}  // namespace Lettora::Scripts::Runtime::Root
