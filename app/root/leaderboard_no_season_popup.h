#pragma once
/// The ranking's no-season popup in the game: tap to continue or back closes
/// it; its show requests in the popup queue (kind LeaderboardNoSeason) and its
/// view, found as "LeaderboardNoSeasonPopUp".

#include "app/root/tap_to_continue_popup.h"
#include "services/leaderboards/leaderboard_popups.h"

namespace Lettora::Scripts::Runtime::GameServices::Leaderboard {

inline void InstallLeaderboardNoSeasonPopup(engine::di::Container& container) {
  Root::InstallTapToContinuePopup<WantToShowLeaderboardNoSeasonPopup, Popups::PopupType::LeaderboardNoSeason,
                                  "LeaderboardNoSeasonPopUp">(container, "Popup/LeaderboardNoSeason/Root");
}

}  // namespace Lettora::Scripts::Runtime::GameServices::Leaderboard
