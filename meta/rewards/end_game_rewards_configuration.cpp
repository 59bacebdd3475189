#include "meta/rewards/end_game_rewards_configuration.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::EndGame {

void EndGameRewardsNoThemeConfigurationController::InitializeController() {
  Disposable.Add(requests->Subscribe([this](const Startup::WantToInitializeEndGameRewardsCurrenciesInfo&) {
    if (loading || table) return;  // read once per scene
    loading = assets->LoadAsync(kAssetKey);
    loading->OnCompleted([this](engine::io::AssetHandle& handle) { Loaded(handle); });
  }));
}

void EndGameRewardsNoThemeConfigurationController::Loaded(engine::io::AssetHandle& handle) {
  if (!handle.Succeeded()) {
    engine::core::Log::Error("Failed to Initialize EndGameRewardsCurrencies config. " + handle.Error());
    handle.Release();
    return;
  }
  const std::string text(handle.Text());
  handle.Release();
  try {
    table.emplace(GameRewards::Build(GameRewardsJson::Parse(text), *rewardables));
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("Failed to Initialize EndGameRewardsCurrencies config. ") + kAssetKey + ": " +
                             error.what());
    return;
  }
  initialized.OnNext({});
}

}  // namespace Lettora::Scripts::Runtime::EndGame
