#pragma once
/// The shipped game's level payload as the content check reads it: the eight
/// authored members, each required with its type. (The game's own payload
/// class comes with the level features; the check only needs the fields.)

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/json_read.h"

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
  payload.index = engine::io::ReadJsonIntegerMember<int32_t>(json, "index");
  payload.nbWords = engine::io::ReadJsonIntegerMember<int32_t>(json, "nbWords");
  payload.nbLetters = engine::io::ReadJsonIntegerMember<int32_t>(json, "nbLetters");
  json.at("theme").get_to(payload.theme);
  json.at("subTheme").get_to(payload.subTheme);
  json.at("words").get_to(payload.words);
  payload.treasureAmount = engine::io::ReadJsonIntegerMember<int32_t>(json, "treasureAmount");
}

/// The category payload has no members.
struct CategoryPayload {};
inline void from_json(const nlohmann::json& json, CategoryPayload&) {
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "CategoryConfigData must be an object", &json);
}

/// The sample game's level payload: the level's name, a text.
struct SampleLevelPayload {
  std::string name;
};
inline void from_json(const nlohmann::json& json, SampleLevelPayload& payload) { json.at("name").get_to(payload.name); }

}  // namespace Velmora::ContentCheck
