/*
 * Feeds the tip's two conditions: the completed level followed from the saves, and the stored
 * preference that retires the tip.
 */
#include "game/ingame/ad_free_star_multiplier_tutorial.h"

namespace Lettora::Scripts::Runtime::InGame {

void AdFreeStarMultiplierTutorialController::InitializeController() {
  Disposable.Add(saves->Subscribe([this](const std::shared_ptr<::User::IUserSaveData<float>>& save) {
    // A null save keeps the last known level.
    if (save) level = save->MaxLevelIndexCompleted();
  }));
}

void AdFreeStarMultiplierTutorialController::SetTutorialShown(bool value) {
  // Bools are stored as 0 or 1.
  preferences->SetInt(kShownKey, value ? 1 : 0);
  preferences->Save();
}

}  // namespace Lettora::Scripts::Runtime::InGame
