/*
 * Answers the playable and completed questions from the save held at the time of each call, so a
 * save changed in place counts at once.
 */
#include "game/levels/level_service.h"

#include <utility>

namespace Lettora::Scripts::Runtime::Levels {

LevelService::LevelService(std::shared_ptr<SaveProperty> currentUserSaveData,
                           std::shared_ptr<UnlockedLevels> unlockedLevels)
    : currentUserSaveData(std::move(currentUserSaveData)), unlockedLevels(std::move(unlockedLevels)) {}

bool LevelService::IsLevelPlayable(const Common::LevelConfig::ILevelConfiguration<LevelConfigData>& levelConf) const {
  const auto& save = currentUserSaveData->Value().UserSaveData;
  // A missing save counts as 0 levels, so a level that requires none can be playable before
  // loading.
  return IsLevelPlayableFor(levelConf, save ? save->NbLevels() : 0, *unlockedLevels);
}

bool LevelService::IsLevelIdCompleted(const std::string& levelId) const {
  const auto& save = currentUserSaveData->Value().UserSaveData;
  if (!save) return false;
  const auto record = save->TryGetLevelSave(levelId);
  return record.HasValue() && record.Value()->LevelStatus() == User::UserLevelStatus::WinPerfect;
}

}  // namespace Lettora::Scripts::Runtime::Levels
