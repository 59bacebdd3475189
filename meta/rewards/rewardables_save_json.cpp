/*
 * Turns the text of the save into a struct and back. Parse checks the shape of a level before it
 * goes down to the next, taking null or absent sections as empty and throwing on wrong types.
 * ToText writes one compact line that Parse accepts.
 */
#include "meta/rewards/rewardables_save_json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"

namespace Lettora::Scripts::Runtime::Rewardables {

RewardablesSaveJson RewardablesSaveJson::Parse(std::string_view text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  if (!json.is_object()) throw std::invalid_argument("the save is a JSON object");
  RewardablesSaveJson save;
  const auto section = json.find("Theme");
  if (section == json.end() || section->is_null()) return save;
  if (!section->is_object()) throw std::invalid_argument("\"Theme\" is an object");
  // Set before the list is looked at, so {"Theme":{}} counts as a section with no themes.
  save.HasTheme = true;
  const auto all = section->find("AllTheme");
  if (all == section->end() || all->is_null()) return save;
  if (!all->is_array()) throw std::invalid_argument("\"AllTheme\" is an array");
  for (const auto& theme : *all) {
    if (!theme.is_object()) throw std::invalid_argument("a theme is an object");
    try {
      save.AllTheme.push_back(engine::io::ReadJsonIntegerMemberOr<int32_t>(theme, "id", 0));
    } catch (const nlohmann::json::exception& error) {
      throw std::invalid_argument(std::string("a theme's id: ") + error.what());
    }
  }
  return save;
}

std::string RewardablesSaveJson::ToText() const {
  // HasTheme decides alone: when it is false, ids left in AllTheme are not written.
  if (!HasTheme) return "{\"Theme\":null}";
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  // The double braces make an object of each id: 4 becomes {"id":4}.
  for (const int32_t id : AllTheme) all.push_back({{"id", id}});
  return nlohmann::ordered_json{{"Theme", {{"AllTheme", std::move(all)}}}}.dump();
}

}  // namespace Lettora::Scripts::Runtime::Rewardables
