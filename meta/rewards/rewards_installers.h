#pragma once
/// The composition rows of the rewards: the registry with its save, and the
/// reward bar's step table under "EndGameRewards/NoThemes".

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Rewardables {

class GameRewardableInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Rewardables

namespace Lettora::Scripts::Runtime::EndGame {

/// The table lives in a sub-container so that only its signal and its
/// lookups, under their id, are seen by the game.
class EndGameRewardInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
