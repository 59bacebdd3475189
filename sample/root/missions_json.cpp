/*
 * Turns a set of running missions into one line of JSON and back. Writer and reader share nothing
 * but the member names, so a name changed on one side must change on the other. Reading is all or
 * nothing: the first element that fails a check discards the elements read before it, and the
 * caller gets no value instead of a shortened list.
 */
#include "sample/root/missions_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/date_format.h"
#include "engine/io/json_read.h"

namespace Missions {

namespace {
// The writer's default date form: whole seconds carry no fraction.
constexpr std::string_view kEndTimeFormat = "yyyy-MM-ddTHH:mm:ss.FFFFFFFK";

}  // namespace

std::string Json::WriteRunningMissions(const SavedRunningMissions& running, const engine::core::ITimeZone* zone) {
  // The ordered variant keeps members in the order they are inserted; the plain json type sorts
  // them by name, which would put "Collected" ahead of "MissionConfigurationId".
  nlohmann::ordered_json missions = nlohmann::ordered_json::array();
  for (const SavedMission& m : running.Missions) {
    missions.push_back(nlohmann::ordered_json{{"$type", m.TypeName},
                                              {"MissionConfigurationId", m.MissionConfigurationId},
                                              {"LevelId", m.LevelId},
                                              {"RewardAmount", m.RewardAmount},
                                              {"TotalSteps", m.TotalSteps},
                                              {"DisplayedCompletedSteps", m.DisplayedCompletedSteps},
                                              {"CompletedSteps", m.CompletedSteps},
                                              {"Collected", m.Collected}});
  }
  return nlohmann::ordered_json{{"EndTime", engine::core::FormatDateTime(running.EndTime, kEndTimeFormat, engine::core::Culture::Invariant(), zone)},
                                {"Missions", std::move(missions)}}
      .dump();
}

std::optional<Json::SavedRunningMissions> Json::ReadRunningMissions(std::string_view text, std::string_view expectedType,
                                                                    const engine::core::ITimeZone* zone) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // the next check covers both bad syntax and a root of another kind.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) return std::nullopt;
  const auto end = root.find("EndTime");
  const auto list = root.find("Missions");
  // The string check has to come before the get below, which stands outside the try block and
  // would throw on another type. An empty "Missions" array passes and gives a set with no
  // missions.
  if (end == root.end() || !end->is_string() || list == root.end() || !list->is_array()) return std::nullopt;
  const auto endTime = engine::core::TryParseRoundTrip(end->get<std::string>(), zone);
  if (!endTime) return std::nullopt;
  SavedRunningMissions saved{*endTime, {}};
  try {
    for (const auto& element : *list) {
      if (!element.is_object()) return std::nullopt;
      SavedMission m;
      const auto type = element.find("$type");
      if (type == element.end() || !type->is_string() || type->get<std::string>() != expectedType) return std::nullopt;
      m.TypeName = type->get<std::string>();
      const auto collected = element.find("Collected");
      if (collected == element.end() || !collected->is_boolean()) return std::nullopt;
      m.Collected = collected->get<bool>();
      using engine::io::ReadJsonIntegerMember;
      // The template argument sets the accepted range: 4294967296 is refused for "LevelId" but
      // fits "TotalSteps".
      m.MissionConfigurationId = ReadJsonIntegerMember<int32_t>(element, "MissionConfigurationId");
      m.LevelId = ReadJsonIntegerMember<int32_t>(element, "LevelId");
      m.RewardAmount = ReadJsonIntegerMember<int32_t>(element, "RewardAmount");
      m.TotalSteps = ReadJsonIntegerMember<int64_t>(element, "TotalSteps");
      m.DisplayedCompletedSteps = ReadJsonIntegerMember<int64_t>(element, "DisplayedCompletedSteps");
      m.CompletedSteps = ReadJsonIntegerMember<int64_t>(element, "CompletedSteps");
      saved.Missions.push_back(std::move(m));
    }
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;  // a missing, mistyped or out-of-range counter
  }
  return saved;
}

}  // namespace Missions
