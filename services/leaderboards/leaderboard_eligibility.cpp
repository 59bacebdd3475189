/*
 * Decides leaderboard access from the saved progress and wraps that rule and the language filter
 * as functions that ask their service again on each call.
 */
#include "services/leaderboards/leaderboard_eligibility.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

bool LeaderboardEligibilityService::IsEligibleToAccessLeaderboard() const {
  const auto& save = currentSave->Value().UserSaveData;
  if (!save) return false;
  // The threshold itself is enough: at 10, index 10 passes and 9 does not.
  return save->MaxLevelIndexCompleted() >= configValues->GetIntValue(kUnlockKey);
}

ClientBundle::GetLeaderboardUserEligibilityFunc GetLeaderboardUserEligibilityFuncFactory::Create() const {
  // Captures the shared pointer, not the factory, so the function may outlive it.
  return [eligibility = eligibility](engine::tasks::CancellationToken) {
    return engine::tasks::FromResult(eligibility->IsEligibleToAccessLeaderboard());
  };
}

ClientBundle::GetFiltersFunc GetFiltersFuncFactory::Create() const {
  return [localizationManager = localizationManager] {
    return std::vector<ClientBundle::Filter>{
        {"lg", localizationManager->GetLanguage(), ClientBundle::FilterOperator::Equals}};
  };
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
