/*
 * Keeps the derived parts of a running mission, the waiting steps and the all-collected flag, in
 * line with the two numbers they come from. Change those numbers through the setters: a direct
 * write leaves StepsToCollect stale until UpdateStepsToCollect runs.
 */
#include "meta/progress/missions_progression.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Lettora::Scripts::Runtime::Missions {

std::string MissionTypeName(MissionV2Type type) {
  switch (type) {
    case MissionV2Type::Undefined: return "Undefined";
    case MissionV2Type::FindSpecificLengthWords: return "FindSpecificLengthWords";
    case MissionV2Type::CollectBonusWords: return "CollectBonusWords";
    case MissionV2Type::CompleteLevels: return "CompleteLevels";
    case MissionV2Type::PlayDuration: return "PlayDuration";
    case MissionV2Type::CollectStars: return "CollectStars";
    case MissionV2Type::CollectCrescentMoons: return "CollectCrescentMoons";
  }
  return std::to_string(static_cast<int32_t>(type));
}

RunningMissionV2 RunningMissionV2::Make(MissionV2Type type, int32_t lastCollectedStepIndex, int32_t completedStepsCount,
                                        std::vector<MissionV2Step> steps, engine::core::DateTime endDate) {
  RunningMissionV2 mission;
  mission.MissionType = type;
  mission.CompletedStepsCount = completedStepsCount;
  mission.Steps = std::move(steps);
  mission.EndDate = endDate;
  int64_t total = 0;
  for (const MissionV2Step& step : mission.Steps) total += step.StepCount;
  // A configuration of huge counts saturates rather than wrapping to a goal already reached.
  mission.TotalStepCount = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  // Comes last because it derives the waiting steps and the flag from the steps and the count set
  // above.
  mission.SetLastCollectStepIndex(lastCollectedStepIndex);
  return mission;
}

void RunningMissionV2::SetCompletedSteps(int32_t count) {
  CompletedStepsCount = count;
  UpdateStepsToCollect();
}

void RunningMissionV2::SetLastCollectStepIndex(int32_t index) {
  LastCollectedStepIndex = index;
  UpdateStepsToCollect();
  // The signed comparison matters for a mission without steps: its last index is -1, so an index
  // of -1 already counts as all collected.
  AllStepsCollected = static_cast<int64_t>(index) >= static_cast<int64_t>(Steps.size()) - 1;
}

void RunningMissionV2::UpdateStepsToCollect() {
  StepsToCollect.clear();
  int64_t sum = 0;
  for (size_t i = 0; i < Steps.size(); ++i) {
    sum += Steps[i].StepCount;
    // With counts 2, 3 and 5 the thresholds are 2, 5 and 10. At 6 completed and last index 0, only
    // step 1 waits: step 0 is collected and step 2 is not reached.
    if (CompletedStepsCount >= sum && static_cast<int64_t>(LastCollectedStepIndex) < static_cast<int64_t>(i))
      StepsToCollect.push_back(Steps[i]);
  }
}

int32_t RunningMissionV2::FirstStepToCollectIndex() const {
  // The waiting steps follow the last collected one without a gap.
  if (StepsToCollect.empty()) return -1;
  return LastCollectedStepIndex < 0 ? 0 : LastCollectedStepIndex + 1;
}

}  // namespace Lettora::Scripts::Runtime::Missions
