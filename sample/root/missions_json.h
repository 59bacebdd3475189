#pragma once
/// The text of the preference "user_missions": the running missions' end time
/// and, per mission, its type name and counters, members in their fixed order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"

namespace Missions {

namespace Json {
/// One saved mission, as the preference keeps it.
struct SavedMission {
  std::string TypeName;
  int32_t MissionConfigurationId = 0;
  int32_t LevelId = 0;
  int32_t RewardAmount = 0;
  int64_t TotalSteps = 0;
  int64_t DisplayedCompletedSteps = 0;
  int64_t CompletedSteps = 0;
  bool Collected = false;
};
struct SavedRunningMissions {
  engine::core::DateTime EndTime{};
  std::vector<SavedMission> Missions;
};
/// The text of the preference: members in their fixed order, "$type" on each
/// element. A local end time is written with its offset in `zone`.
std::string WriteRunningMissions(const SavedRunningMissions& running, const engine::core::ITimeZone* zone = nullptr);
/// The text read back; no value for a text that is not one (the caller keeps
/// it aside). Every element must carry `expectedType`; an end time with an
/// offset comes back as a local time of `zone` (a UTC one without a zone).
std::optional<SavedRunningMissions> ReadRunningMissions(std::string_view text, std::string_view expectedType,
                                                        const engine::core::ITimeZone* zone = nullptr);
}  // namespace Json


}  // namespace Missions
