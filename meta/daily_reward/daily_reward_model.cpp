/*
 * Turns the wheels' configured JSON into weighted rewards, picks a row by weight, and converts the
 * record of opened boxes to text and back. Both value readers ask the rewards registry to build
 * each reward and leave out those it cannot build, while JSON of the wrong shape is refused with
 * an exception. DailyRewardableJson goes the other way, from a live reward to the stored form that
 * a box save holds.
 */
#include "meta/daily_reward/daily_reward_model.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using ::Rewardables::RewardableJson;
using ::Rewardables::RewardableType;

namespace {
nlohmann::json ParseDailyRewardJson(std::string_view text, const char* what) {
  try {
    return engine::io::ParseJson(text);
  } catch (const nlohmann::json::exception& error) {
    // The library's parse error is rethrown as std::invalid_argument, the type the shape checks
    // throw too, with the name of the text that failed.
    throw std::invalid_argument(std::string(what) + " is not JSON: " + error.what());
  }
}
}  // namespace

std::vector<RewardAndWeight> ReadDailyRewardValues(std::string_view text, ::Rewardables::IRewardablesController& registry) {
  const nlohmann::json json = ParseDailyRewardJson(text, "the daily wheel's values");
  if (!json.is_object()) throw std::invalid_argument("the daily wheel's values are a JSON object");
  const auto rows = json.find("rws");
  if (rows == json.end() || !rows->is_array()) throw std::invalid_argument("the daily wheel's values need the list \"rws\"");
  std::vector<RewardAndWeight> built;
  for (const auto& row : *rows) {
    const auto weighted = ::Rewardables::RewardableProbabilityJson::FromJson(row);
    auto reward = registry.GetRewardable(weighted.Reward.Type, weighted.Reward.Config);
    // A dropped row takes its weight with it, so the total shrinks: weights 15, 20 and 65 without
    // the middle row leave 15 and 65, a total of 80.
    if (!reward.HasValue() || !reward.Value()) continue;
    built.push_back({weighted.Percent, reward.Value()});
  }
  return built;
}

// Unlike the plain wheel, an entry here holds a list of rewards under one weight. An entry whose
// rewards cannot be built is still kept with its weight and an empty list, so the result has one
// row for each configured entry, in the same order.
std::vector<RewardsAndWeight> ReadPremiumDailyRewardValues(std::string_view text, ::Rewardables::IRewardablesController& registry) {
  const nlohmann::json json = ParseDailyRewardJson(text, "the premium wheel's values");
  if (!json.is_object()) throw std::invalid_argument("the premium wheel's values are a JSON object");
  const auto entries = json.find("confs");
  if (entries == json.end() || !entries->is_array()) throw std::invalid_argument("the premium wheel's values need the list \"confs\"");
  std::vector<RewardsAndWeight> built;
  for (const auto& entry : *entries) {
    if (!entry.is_object()) throw std::invalid_argument("a premium wheel entry is an object");
    RewardsAndWeight row;
    try {
      // A missing "pc" means weight 0; a value that does not read as an integer is rethrown below
      // as std::invalid_argument.
      row.Weight = engine::io::ReadJsonIntegerMemberOr<int32_t>(entry, "pc", 0);
    } catch (const nlohmann::json::exception& error) {
      throw std::invalid_argument(std::string("a premium wheel entry's weight: ") + error.what());
    }
    if (row.Weight < 0) throw std::invalid_argument("a premium wheel entry's weight is not negative");
    if (const auto rewards = entry.find("rws"); rewards != entry.end() && !rewards->is_null()) {
      if (!rewards->is_array()) throw std::invalid_argument("\"rws\" is an array");
      for (const auto& reward : *rewards) {
        const auto stored = ::Rewardables::RewardableJson::FromJson(reward);
        auto made = registry.GetRewardable(stored.Type, stored.Config);
        if (made.HasValue() && made.Value()) row.Rewards.push_back(made.Value());
      }
    }
    built.push_back(std::move(row));
  }
  return built;
}

// Returns the first index whose running sum reaches r, or -1 when r is above the total or the list
// is empty. With weights 15, 20 and 65, r from 0 to 15 gives 0, 16 to 35 gives 1, 36 to 100 gives
// 2, and 101 gives -1. The sum is 64-bit so that large 32-bit weights do not overflow it.
int WeightedPick(const std::vector<int32_t>& weights, int64_t r) {
  int64_t sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum >= r) return static_cast<int>(i);
  }
  return -1;
}

// The reward's own type number chooses the cast, so the number and the class must agree or the
// cast throws std::bad_cast. Config is itself JSON kept as text: a currency of type 1 and amount
// 15 becomes {"ct":1,"ca":15}. A new reward type needs its own case here, or it ends in the
// default and throws.
RewardableJson DailyRewardableJson(const ::Rewardables::IRewardable& reward) {
  RewardableJson json;
  json.Type = reward.GetRewardType();
  switch (static_cast<RewardableType>(json.Type)) {
    case RewardableType::Currency: {
      const auto& currency = dynamic_cast<const Currencies::Currency&>(reward);
      json.Config = nlohmann::ordered_json{{"ct", static_cast<int32_t>(currency.GetCurrencyType())}, {"ca", currency.Amount()}}.dump();
      return json;
    }
    case RewardableType::TimedDiscount: {
      const auto& discount = dynamic_cast<const Rewardables::TimedDiscount&>(reward);
      json.Config = nlohmann::ordered_json{{"t", static_cast<int32_t>(discount.Type)}, {"d", discount.Duration}}.dump();
      return json;
    }
    case RewardableType::ShopFlashSales: {
      const auto& sale = dynamic_cast<const Rewardables::ShopFlashSalesRewardable&>(reward);
      json.Config = nlohmann::ordered_json{{"d", sale.Duration}}.dump();
      return json;
    }
    case RewardableType::Theme: throw std::out_of_range("rewardableJson.Type: Impossible theme reward in daily reward !");
    case RewardableType::StopAds: throw std::out_of_range("rewardableJson.Type: Impossible Stop ads reward in daily reward !");
    default: throw std::out_of_range("rewardableJson.Type: Impossible unknown reward in daily reward !");
  }
}

std::string DailyRewardBoxSave::ToText() const {
  nlohmann::ordered_json boxes = nlohmann::ordered_json::array();
  // Two pairs that each begin with a string make the library build an object here, not nested
  // arrays.
  for (const Box& box : BoxList) boxes.push_back({{"BoxIndex", box.BoxIndex}, {"Rewardable", box.Rewardable.ToJson()}});
  nlohmann::ordered_json possible = nlohmann::ordered_json::array();
  for (const RewardableJson& reward : PossibleRewards) possible.push_back(reward.ToJson());
  // All three keys are written even when empty, and ordered_json keeps them in this order, so
  // equal saves give equal text.
  return nlohmann::ordered_json{{"BoxList", std::move(boxes)}, {"PossibleRewards", std::move(possible)}, {"SeenAds", SeenAds}}.dump();
}

// Absent or null members keep their defaults, so "{}" reads as an empty save. A member of the
// wrong type throws, and the caller then gets no partly filled save.
DailyRewardBoxSave DailyRewardBoxSave::Parse(std::string_view text) {
  const nlohmann::json json = ParseDailyRewardJson(text, "the box info");
  if (!json.is_object()) throw std::invalid_argument("the box info is a JSON object");
  DailyRewardBoxSave save;
  // The pointer returned looks into the local json, so it is valid only while that document lives.
  auto list = [&json](const char* key) -> const nlohmann::json* {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return nullptr;
    if (!found->is_array()) throw std::invalid_argument(std::string("\"") + key + "\" is an array");
    return &*found;
  };
  if (const nlohmann::json* boxes = list("BoxList")) {
    for (const auto& box : *boxes) {
      if (!box.is_object()) throw std::invalid_argument("a box is an object");
      Box read;
      try {
        read.BoxIndex = engine::io::ReadJsonIntegerMemberOr<int32_t>(box, "BoxIndex", 0);
      } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("a box's index: ") + error.what());
      }
      const auto reward = box.find("Rewardable");
      // A box without an index falls back to 0, but one without its reward is refused.
      if (reward == box.end()) throw std::invalid_argument("a box needs its \"Rewardable\"");
      read.Rewardable = RewardableJson::FromJson(*reward);
      save.BoxList.push_back(std::move(read));
    }
  }
  if (const nlohmann::json* possible = list("PossibleRewards")) {
    for (const auto& reward : *possible) save.PossibleRewards.push_back(RewardableJson::FromJson(reward));
  }
  if (const auto seen = json.find("SeenAds"); seen != json.end() && !seen->is_null()) {
    if (!seen->is_boolean()) throw std::invalid_argument("\"SeenAds\" is true or false");
    save.SeenAds = seen->get<bool>();
  }
  return save;
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
