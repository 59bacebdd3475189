/*
 * Turns the JSON text of an unlocked set into a map keyed by item id, and such a map back into
 * text. Parsing is all or nothing: the first bad record throws, so no partial set reaches the
 * caller.
 */
#include "meta/unlocks/unlocked_contents_json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"

namespace UnlockableContents {

UnlockedContents ParseUnlockedContents(std::string_view text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  if (!json.is_array()) throw std::invalid_argument("the unlocked contents are a JSON array");
  UnlockedContents contents;
  for (const auto& record : json) {
    if (!record.is_object()) throw std::invalid_argument("an unlocked content is an object");
    const auto id = record.find("Id");
    if (id == record.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
      throw std::invalid_argument("an unlocked content needs its \"Id\" text");
    }
    const std::string& key = id->get_ref<const std::string&>();
    int32_t source = 0;
    try {
      source = engine::io::ReadJsonIntegerMemberOr<int32_t>(record, "UnlockSource", 0);
    } catch (const nlohmann::json::exception& error) {
      // Rethrown with the id in front, so the message tells which record holds the bad number.
      throw std::invalid_argument("the unlocked content \"" + key + "\": " + error.what());
    }
    // The cast keeps numbers without an enumerator, such as 2. A repeated id makes emplace return
    // false.
    if (!contents.emplace(key, UnlockableContent(key, static_cast<UnlockSource>(source))).second) {
      throw std::invalid_argument("the unlocked content \"" + key + "\" is given twice");
    }
  }
  return contents;
}

std::string SerializeUnlockedContents(const UnlockedContents& contents) {
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  for (const auto& [id, content] : contents) {
    // Both inner lists start with a string, so nlohmann builds an object from them, not nested
    // arrays.
    records.push_back({{"Id", content.Id}, {"UnlockSource", static_cast<int32_t>(content.Source)}});
  }
  return records.dump();
}

}  // namespace UnlockableContents
