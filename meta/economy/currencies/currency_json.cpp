/*
 * Turns a currency reward's configuration into compact JSON and back, leaving parse errors to the
 * caller as exceptions.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::Currencies {

// The ordered type keeps "ct" ahead of "ca"; the plain one would sort the members by name.
std::string CurrencyJson::ToJson() const { return nlohmann::ordered_json{{"ct", Type}, {"ca", Amount}}.dump(); }

CurrencyJson CurrencyJson::FromJson(std::string_view text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  if (!json.is_object()) throw std::invalid_argument("a currency reward is a JSON object");
  CurrencyJson parsed;
  parsed.Type = engine::io::ReadJsonIntegerMemberOr<int32_t>(json, "ct", 0);
  parsed.Amount = engine::io::ReadJsonIntegerMemberOr<int32_t>(json, "ca", 0);
  return parsed;
}

}  // namespace Lettora::Scripts::Runtime::Currencies
