#pragma once
/// The running daily mission as every reader sees it, and what the end-of-level
/// menu and the board read of the missions: whether they are open at a level
/// index, and the running mission.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "foundations/optional/optional.h"
#include "meta/rewards/rewardable_contracts.h"

namespace Lettora::Scripts::Runtime::Missions {

struct MissionV2Step {
  int32_t StepCount = 0;
  /// Granted when the step is collected.
  ::Rewardables::RewardablePtr RewardCoins{};
  /// Kept with the step; shown and granted nowhere.
  ::Rewardables::RewardablePtr RewardCollection{};
  bool operator==(const MissionV2Step&) const = default;
};

enum class MissionV2Type : int32_t {
  Undefined = 0,
  FindSpecificLengthWords = 1,
  CollectBonusWords = 2,
  CompleteLevels = 3,
  PlayDuration = 4,
  CollectStars = 5,
  CollectCrescentMoons = 6,
};

/// "Undefined", "FindSpecificLengthWords"…; the number for any other value.
std::string MissionTypeName(MissionV2Type type);

/// Step counts are cumulative thresholds on CompletedStepsCount: step i is
/// reached once the count is at least the sum of the counts of steps 0..i.
struct RunningMissionV2 {
  MissionV2Type MissionType{};
  bool AllStepsCollected = false;
  int32_t LastCollectedStepIndex = -1;
  /// Never capped at the total.
  int32_t CompletedStepsCount = 0;
  int32_t TotalStepCount = 0;
  std::vector<MissionV2Step> Steps;
  engine::core::DateTime EndDate;
  /// Reached and not yet collected, in step order.
  std::vector<MissionV2Step> StepsToCollect;

  static RunningMissionV2 Make(MissionV2Type type, int32_t lastCollectedStepIndex, int32_t completedStepsCount,
                               std::vector<MissionV2Step> steps, engine::core::DateTime endDate);

  bool Completed() const { return CompletedStepsCount >= TotalStepCount; }
  void SetCompletedSteps(int32_t count);
  void SetLastCollectStepIndex(int32_t index);
  void UpdateStepsToCollect();
  /// The index in Steps of the first step waiting, or -1.
  int32_t FirstStepToCollectIndex() const;
  bool operator==(const RunningMissionV2&) const = default;
};

class IMissionsV2ProgressionController {
 public:
  virtual ~IMissionsV2ProgressionController() = default;
  virtual bool MissionsUnlocked(int32_t levelIndex) const = 0;
  /// The running mission, if any.
  virtual Common::Optional<RunningMissionV2> RunningMission() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::Missions
