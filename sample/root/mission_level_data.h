#pragma once
/// The sample game's mission level payload: per range of played levels, the
/// steps a mission asks for; and the name its saved missions carry.
#include <cstdint>
#include <vector>

#include "sample/root/missions.h"

namespace SampleGame::Scripts::Missions::Entities {

struct PlayerCompletedLevelsAndMissionTotalSteps {
  int32_t MinCompletedLevel = 0;
  /// -1: no upper bound.
  int32_t MaxCompletedLevel = -1;
  int32_t TotalSteps = 0;
  /// Both bounds inclusive.
  bool Fits(int32_t playedLevels) const {
    return MinCompletedLevel <= playedLevels && (MaxCompletedLevel == -1 || playedLevels <= MaxCompletedLevel);
  }
};

struct MissionLevelConfigurationData {
  std::vector<PlayerCompletedLevelsAndMissionTotalSteps> Variants;
};

}  // namespace SampleGame::Scripts::Missions::Entities

template <>
struct Missions::Entities::MissionTypeName<SampleGame::Scripts::Missions::Entities::MissionLevelConfigurationData> {
  static constexpr std::string_view Name =
      "Missions.Entities.Mission`1[[SampleGame.Scripts.Missions.Entities.MissionLevelConfigurationData, SampleGame]], Missions";
};
