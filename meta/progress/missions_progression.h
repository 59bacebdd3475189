#pragma once
/// What the end-of-level menu reads of the daily missions: whether they are
/// open at a level index, and the running mission.

#include <cstdint>
#include <vector>

#include "engine/core/date_time.h"
#include "foundations/optional/optional.h"

namespace Lettora::Scripts::Runtime::Missions {

struct MissionV2Step {
  int32_t StepCount = 0;
  bool operator==(const MissionV2Step&) const = default;
};

enum class MissionV2Type : int32_t { PlayDuration = 4, CollectCrescentMoons = 6 };

struct RunningMissionV2 {
  MissionV2Type MissionType{};
  bool AllStepsCollected = false;
  int32_t LastCollectedStepIndex = -1;
  int32_t CompletedStepsCount = 0;
  int32_t TotalStepCount = 0;
  std::vector<MissionV2Step> Steps;
  engine::core::DateTime EndDate;
  bool Completed() const { return CompletedStepsCount >= TotalStepCount; }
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
