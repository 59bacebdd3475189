/*
 * Converts plain and weighted rewards between JSON and their structs. A weighted reward delegates
 * its "rw" part to the plain form, and member type errors from the JSON library are rethrown as
 * std::invalid_argument, so callers get one kind of exception for a malformed member.
 */
#include "meta/rewards/rewardable_json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"

namespace Rewardables {

RewardableJson RewardableJson::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) throw std::invalid_argument("a reward is a JSON object");
  if (!value.contains("rt")) throw std::invalid_argument("a reward needs its type \"rt\"");
  RewardableJson parsed;
  try {
    parsed.Type = engine::io::ReadJsonIntegerMember<int32_t>(value, "rt");
  } catch (const nlohmann::json::exception& error) {
    throw std::invalid_argument(std::string("a reward's type: ") + error.what());
  }
  // The library's default objects sort their keys, so {"t":1,"d":5} is kept as {"d":5,"t":1}. An
  // explicit null dumps to "null", the same as an absent config.
  if (const auto config = value.find("rc"); config != value.end()) parsed.Config = config->dump();
  return parsed;
}

RewardableJson RewardableJson::Parse(std::string_view text) { return FromJson(engine::io::ParseJson(text)); }

nlohmann::ordered_json RewardableJson::ToJson() const {
  nlohmann::ordered_json json{{"rt", Type}};
  // Config must hold valid JSON here, since parse throws otherwise.
  if (Config != "null") json["rc"] = nlohmann::ordered_json::parse(Config);
  return json;
}

std::string RewardableJson::ToText() const { return ToJson().dump(); }

RewardableProbabilityJson RewardableProbabilityJson::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) throw std::invalid_argument("a weighted reward is a JSON object");
  const auto reward = value.find("rw");
  if (reward == value.end()) throw std::invalid_argument("a weighted reward needs its reward \"rw\"");
  RewardableProbabilityJson parsed;
  parsed.Reward = RewardableJson::FromJson(*reward);
  try {
    parsed.Percent = engine::io::ReadJsonIntegerMemberOr<int32_t>(value, "pc", 0);
  } catch (const nlohmann::json::exception& error) {
    throw std::invalid_argument(std::string("a reward's weight: ") + error.what());
  }
  // Zero is allowed and there is no upper limit, so a weight of 250 passes.
  if (parsed.Percent < 0) throw std::invalid_argument("a reward's weight \"pc\" is negative: " + std::to_string(parsed.Percent));
  return parsed;
}

nlohmann::ordered_json RewardableProbabilityJson::ToJson() const {
  return nlohmann::ordered_json{{"rw", Reward.ToJson()}, {"pc", Percent}};
}

}  // namespace Rewardables
