#pragma once
/// The stored form of the running mission, the JSON text kept under
/// "user_missionsV2_<lang>": {"MissionType","LastCollectedStepIndex",
/// "CompletedStepsCount","Date"} in that order, the date as round-trip text of
/// the local time with its offset.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"

namespace Lettora::Scripts::Runtime::Missions {

struct SavedMissionV2 {
  int32_t MissionType = 0;
  int32_t LastCollectedStepIndex = -1;
  int32_t CompletedStepsCount = 0;
  /// Local time of the save.
  engine::core::DateTime Date;
  bool operator==(const SavedMissionV2&) const = default;

  std::string ToText(const engine::core::ITimeZone& zone) const;
  /// None for text that is not this object (a field missing, of another type or out of range).
  static std::optional<SavedMissionV2> Parse(std::string_view text, const engine::core::ITimeZone& zone);
};

}  // namespace Lettora::Scripts::Runtime::Missions
