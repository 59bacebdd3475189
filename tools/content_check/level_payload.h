#pragma once
/// The shipped game's level payload as the content check reads it: the eight
/// authored members, each required with its type. (The game's own payload
/// class comes with the level features; the check only needs the fields.)

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Velmora::ContentCheck {

struct LevelPayload {
  std::string batch;
  int32_t index = 0;
  int32_t nbWords = 0;
  int32_t nbLetters = 0;
  std::string theme;
  std::string subTheme;
  std::vector<std::string> words;
  int32_t treasureAmount = 0;
};

inline void from_json(const nlohmann::json& json, LevelPayload& payload) {
  json.at("batch").get_to(payload.batch);
  json.at("index").get_to(payload.index);
  json.at("nbWords").get_to(payload.nbWords);
  json.at("nbLetters").get_to(payload.nbLetters);
  json.at("theme").get_to(payload.theme);
  json.at("subTheme").get_to(payload.subTheme);
  json.at("words").get_to(payload.words);
  json.at("treasureAmount").get_to(payload.treasureAmount);
}

/// The category payload has no members.
struct CategoryPayload {};
inline void from_json(const nlohmann::json& json, CategoryPayload&) {
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "CategoryConfigData must be an object", &json);
}

}  // namespace Velmora::ContentCheck
