#pragma once
/// Binds the leaderboard client (under its interface and as itself, for the
/// retry processor), the score retry cache and the retry processor, all
/// created at once, beside the clients' shared parts.

#include "engine/di/installer.h"

namespace Brovik::GameServices::Leaderboard {

class LeaderboardServiceInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Brovik::GameServices::Leaderboard
