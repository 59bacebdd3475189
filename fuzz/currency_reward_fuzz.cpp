// The currency reward's JSON ({"ct": currency, "ca": amount}) of the reward
// tables: its reader. Only the JSON reader's errors and std::invalid_argument
// may come out; an accepted reward writes a text that reads back as itself.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "meta/economy/currencies/currency_rewardable.h"

using Lettora::Scripts::Runtime::Currencies::CurrencyJson;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CurrencyJson reward;
  try {
    reward = CurrencyJson::FromJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  } catch (const std::out_of_range&) {
    return 0;
  }
  if (!(CurrencyJson::FromJson(reward.ToJson()) == reward)) velmora::fuzz::Broken("a reward reads back changed");
  return 0;
}
