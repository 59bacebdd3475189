/*
 * Writes the running mission to its stored JSON text and reads it back. Both directions need the
 * time zone, because the date is stored with an offset and comes back as local time. Reading is
 * all or nothing: one bad field rejects the whole record.
 */
#include "meta/progress/missions/saved_mission.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/date_format.h"

namespace Lettora::Scripts::Runtime::Missions {

namespace {

std::optional<int32_t> Int32Field(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  // Read as 64 bits first, so 2147483648 is refused instead of wrapping; 3.0 already failed above
  // as a non-integer.
  const int64_t value = found->get<int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

std::string SavedMissionV2::ToText(const engine::core::ITimeZone& zone) const {
  // The ordered type keeps the insertion order; the plain one would sort the keys and put
  // CompletedStepsCount first.
  nlohmann::ordered_json json;
  json["MissionType"] = MissionType;
  json["LastCollectedStepIndex"] = LastCollectedStepIndex;
  json["CompletedStepsCount"] = CompletedStepsCount;
  json["Date"] = engine::core::ToRoundTripString(Date.WithKind(engine::core::DateTimeKind::Local), &zone);
  return json.dump();
}

std::optional<SavedMissionV2> SavedMissionV2::Parse(std::string_view text, const engine::core::ITimeZone& zone) {
  // With exceptions off, broken text yields a discarded value, which is not an object and so gives
  // none.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto type = Int32Field(json, "MissionType");
  const auto last = Int32Field(json, "LastCollectedStepIndex");
  const auto completed = Int32Field(json, "CompletedStepsCount");
  const auto date = json.find("Date");
  if (!type || !last || !completed || date == json.end() || !date->is_string()) return std::nullopt;
  std::optional<engine::core::DateTime> parsed;
  try {
    parsed = engine::core::TryParseRoundTrip(date->get_ref<const std::string&>(), &zone);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!parsed) return std::nullopt;
  return SavedMissionV2{*type, *last, *completed, parsed->WithKind(engine::core::DateTimeKind::Local)};
}

}  // namespace Lettora::Scripts::Runtime::Missions
