/*
 * Turns the two date lists into JSON text and back, and makes the keys they hold. Reading goes
 * from the parsed document through MemberOrNull to the inner object, then through DateList to the
 * strings. A missing or null member becomes an empty list and one of the wrong type throws, but
 * the strings are not checked to be dates.
 */
#include "meta/daily/daily_puzzle_unlock_save.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Lettora::Scripts::Runtime::DailyPuzzle {

namespace {

std::vector<std::string> DateList(const nlohmann::json& owner, const char* key) {
  if (!owner.is_object()) throw std::invalid_argument(std::string("the owner of \"") + key + "\" is not an object");
  const auto found = owner.find(key);
  if (found == owner.end() || found->is_null()) return {};
  if (!found->is_array()) throw std::invalid_argument(std::string("\"") + key + "\" is not an array");
  std::vector<std::string> dates;
  dates.reserve(found->size());
  for (const auto& date : *found) {
    if (!date.is_string()) throw std::invalid_argument(std::string("an element of \"") + key + "\" is not a string");
    dates.push_back(date.get<std::string>());
  }
  return dates;
}

const nlohmann::json& MemberOrNull(const nlohmann::json& owner, const char* key) {
  // Static because a reference to it is returned; the other result refers into owner, so callers
  // must keep owner alive while they use it.
  static const nlohmann::json kNull;
  const auto found = owner.find(key);
  return found == owner.end() ? kNull : *found;
}

}  // namespace

std::string DailyPuzzleDateKey(const engine::core::DateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
  return text;
}

void DailyPuzzleBlocked::RemoveBlockIfPresent(const std::string& key) {
  // Only the first match goes, so a date blocked twice is still blocked after one call.
  const auto found = std::find(blocked.begin(), blocked.end(), key);
  if (found != blocked.end()) blocked.erase(found);
}

DailyPuzzleSaveMetaData DailyPuzzleUnlockSaveJson::FromJson(const std::string& text) {
  const auto document = nlohmann::json::parse(text);
  if (!document.is_object()) throw std::invalid_argument("the daily puzzle unlock save is not an object");
  const auto& unlocked = MemberOrNull(document, "UnlockedDateData");
  const auto& blocked = MemberOrNull(document, "blockedDateData");
  // Null is handled before the call because DateList throws on an owner that is not an object.
  DailyPuzzleSaveMetaData save(
      DailyPuzzleUnlocked(unlocked.is_null() ? std::vector<std::string>{} : DateList(unlocked, "UnlockedDate")));
  if (!blocked.is_null()) {
    // Adding the keys one by one keeps their order and their duplicates.
    for (const auto& key : DateList(blocked, "BlockedDate")) save.DateBlocked().AddBlock(key);
  }
  return save;
}

std::string DailyPuzzleUnlockSaveJson::ToJson(const DailyPuzzleSaveMetaData& save) {
  // Built by hand so the members keep their order.
  nlohmann::ordered_json document;
  // Indexing creates the nested objects, and an empty list is written as [] rather than null. The
  // key names must match those FromJson reads, down to the small b of blockedDateData.
  document["UnlockedDateData"]["UnlockedDate"] = save.DateUnlocked().Unlocked();
  document["blockedDateData"]["BlockedDate"] = save.DateBlocked().Blocked();
  return document.dump();
}

DailyPuzzleUnlocked DailyPuzzleUnlockSaveJson::LegacyFromJson(const std::string& text) {
  const auto document = nlohmann::json::parse(text);
  return DailyPuzzleUnlocked(DateList(document, "UnlockedDate"));
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
