#pragma once
/// Test kit of the missions' readers: missions that never open, so no mission runs.

#include "engine/di/inject.h"
#include "meta/progress/missions_progression.h"

namespace Lettora::Scripts::Runtime::Missions::test_kit {

class LockedMissions final : public IMissionsV2ProgressionController {
 public:
  using Interfaces = engine::di::Interfaces<IMissionsV2ProgressionController>;
  bool MissionsUnlocked(int32_t) const override { return false; }
  Common::Optional<RunningMissionV2> RunningMission() const override {
    return Common::Optionals::Empty<RunningMissionV2>();
  }
};

}  // namespace Lettora::Scripts::Runtime::Missions::test_kit
