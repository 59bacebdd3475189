/*
 * The first request starts the asset load; its completion callback turns the asset into `table`
 * and emits the signal only when that worked.
 */
#include "meta/rewards/end_game_rewards_configuration.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::EndGame {

void EndGameRewardsNoThemeConfigurationController::InitializeController() {
  Disposable.Add(requests->Subscribe([this](const Startup::WantToInitializeEndGameRewardsCurrenciesInfo&) {
    // `loading` is never reset, so a later request does not retry a failed load.
    if (loading || table) return;  // read once per scene
    loading = assets->LoadAsync(kAssetKey);
    loading->OnCompleted([this](engine::io::AssetHandle& handle) { Loaded(handle); });
  }));
}

void EndGameRewardsNoThemeConfigurationController::Loaded(engine::io::AssetHandle& handle) {
  table = ReadGameRewardsAsset(handle, kAssetKey, *rewardables);
  if (table) initialized.OnNext({});
}

}  // namespace Lettora::Scripts::Runtime::EndGame
