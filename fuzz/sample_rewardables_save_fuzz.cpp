// The sample's rewardables save ("rewardables.json"): its reader and writer. Only the JSON
// reader's errors and std::invalid_argument may come out, and an accepted save writes a text
// that reads back as itself, in a zone ahead of UTC and in UTC.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "engine/core/clocks.h"
#include "fuzz/fuzz_support.h"
#include "sample/features/rewardables/rewardables_save_json.h"

using SampleGame::Scripts::Rewardables::RewardablesSaveJson;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const engine::core::FixedTimeZone zones[] = {engine::core::FixedTimeZone(2 * 3600 * 1000, "UTC+02:00"),
                                                      engine::core::FixedTimeZone()};
  for (const auto& zone : zones) {
    RewardablesSaveJson save;
    try {
      save = RewardablesSaveJson::Parse(text, zone);
    } catch (const nlohmann::json::exception&) {
      continue;
    } catch (const std::invalid_argument&) {
      continue;
    }
    if (!(RewardablesSaveJson::Parse(save.ToText(zone), zone) == save)) velmora::fuzz::Broken("a save reads back changed");
  }
  return 0;
}
