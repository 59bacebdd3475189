/*
 * Turns the two timed rewards into JSON text and back. Parse checks that the root is an object,
 * then takes each part through PartAt, its end through DateAt and its numbers through Int32At; the
 * first fault throws, so a caller gets a whole save or none. ToText writes both parts, an absent
 * one as null, which PartAt reads back as absent. Ends carry the zone's offset, so reading and
 * writing both need the zone.
 */
#include "sample/features/rewardables/rewardables_save_json.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/date_format.h"

namespace SampleGame::Scripts::Rewardables {

int32_t Int32At(const nlohmann::json& part, const char* key) {
  if (!part.contains(key)) return 0;
  const auto& value = part.at(key);
  if (!value.is_number_integer()) throw std::invalid_argument(std::string("rewardables: ") + key + " is not an integer");
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // The library keeps a large positive number as unsigned, so it is compared as unsigned first:
  // 18446744073709551615 read as int64_t would come out as -1 and pass the range check.
  if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(kMax)
                                 : value.get<int64_t>() < kMin || value.get<int64_t>() > kMax) {
    throw std::invalid_argument(std::string("rewardables: ") + key + " is past 32 bits");
  }
  return static_cast<int32_t>(value.get<int64_t>());
}

namespace {

using nlohmann::ordered_json;

engine::core::DateTime DateAt(const nlohmann::json& part, const engine::core::ITimeZone& zone) {
  if (!part.contains("EndDate") || !part.at("EndDate").is_string()) throw std::invalid_argument("rewardables: EndDate is not a text");
  std::optional<engine::core::DateTime> date;
  // A date that throws out_of_range while being read ends in the same invalid_argument as
  // unreadable text, which is the type Parse promises.
  try {
    date = engine::core::TryParseRoundTrip(part.at("EndDate").get<std::string>(), &zone);
  } catch (const std::out_of_range&) {
    date.reset();
  }
  if (!date) throw std::invalid_argument("rewardables: EndDate is not a date");
  return *date;
}

/// The part under `key`, or none when it is missing or null.
const nlohmann::json* PartAt(const nlohmann::json& root, const char* key) {
  if (!root.contains(key) || root.at(key).is_null()) return nullptr;
  if (!root.at(key).is_object()) throw std::invalid_argument(std::string("rewardables: ") + key + " is not an object");
  // Points into `root`, so it is valid only while the caller's document lives.
  return &root.at(key);
}

}  // namespace

RewardablesSaveJson RewardablesSaveJson::Parse(std::string_view text, const engine::core::ITimeZone& zone) {
  const auto root = nlohmann::json::parse(text);
  if (!root.is_object()) throw std::invalid_argument("rewardables: the save is not an object");
  RewardablesSaveJson save;
  if (const auto* part = PartAt(root, "BonusDiscount")) {
    // Braces evaluate from left to right, so a bad end is reported before a bad number.
    save.BonusDiscount = BonusDiscountSaveJson{DateAt(*part, zone), Int32At(*part, "Duration"), Int32At(*part, "DiscountAmount")};
  }
  if (const auto* part = PartAt(root, "FreeProduct")) {
    save.FreeProduct = FreeProductSaveJson{DateAt(*part, zone), Int32At(*part, "Duration"), Int32At(*part, "Amount")};
  }
  return save;
}

std::string RewardablesSaveJson::ToText(const engine::core::ITimeZone& zone) const {
  ordered_json root;
  if (BonusDiscount) {
    // ordered_json keeps the keys in the order written here; plain json would sort them and change
    // the text of the file.
    root["BonusDiscount"] = ordered_json{{"EndDate", engine::core::ToRoundTripString(BonusDiscount->EndDate, &zone)},
                                         {"Duration", BonusDiscount->Duration},
                                         {"DiscountAmount", BonusDiscount->DiscountAmount}};
  } else {
    root["BonusDiscount"] = nullptr;
  }
  if (FreeProduct) {
    root["FreeProduct"] = ordered_json{{"EndDate", engine::core::ToRoundTripString(FreeProduct->EndDate, &zone)},
                                       {"Duration", FreeProduct->Duration},
                                       {"Amount", FreeProduct->Amount}};
  } else {
    root["FreeProduct"] = nullptr;
  }
  return root.dump();
}

}  // namespace SampleGame::Scripts::Rewardables
