// The rewardables save ("rewardables.json"): its reader and writer. Only the JSON
// reader's errors and std::invalid_argument may come out; an accepted save writes a text that
// reads back as itself, and a save without a theme section holds no theme.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "meta/rewards/rewardables_save_json.h"

using Lettora::Scripts::Runtime::Rewardables::RewardablesSaveJson;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RewardablesSaveJson save;
  try {
    save = RewardablesSaveJson::Parse(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  if (!save.HasTheme && !save.AllTheme.empty()) velmora::fuzz::Broken("themes without a theme section");
  if (!(RewardablesSaveJson::Parse(save.ToText()) == save)) velmora::fuzz::Broken("a save reads back changed");
  return 0;
}
