#pragma once
/// The teams panel of the ranking menu: the lists' server over the facade and
/// the web clients, the lists' row functions and the panel's controller. The
/// scene binds the panel ("LeaderboardMenu/Teams"), its four lists and their
/// row template; the game binds the display-name function
/// (`LeaderboardDisplayNameFunc`) and the facade before.

#include <memory>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "services/leaderboards/leaderboard_eligibility.h"
#include "services/leaderboards/team_lists_menu.h"

namespace Lettora::Scripts::Runtime::Leaderboard::Teams {

/// The team service's language of a game language; English for one it does not list.
Brovik::GameServices::Team::Language TeamLanguageOf(const std::string& gameLanguage);

class TeamListsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard::Teams
