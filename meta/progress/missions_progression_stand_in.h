// Stand-in: leaves out the daily missions; they are never unlocked and none runs.
#pragma once

#include "engine/di/inject.h"
#include "meta/progress/missions_progression.h"

namespace Lettora::Scripts::Runtime::Missions {

class NoMissions final : public IMissionsV2ProgressionController {
 public:
  using Interfaces = engine::di::Interfaces<IMissionsV2ProgressionController>;
  bool MissionsUnlocked(int32_t) const override { return false; }
  Common::Optional<RunningMissionV2> RunningMission() const override {
    return Common::Optionals::Empty<RunningMissionV2>();
  }
};

}  // namespace Lettora::Scripts::Runtime::Missions
