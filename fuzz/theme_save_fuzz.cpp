// The theme save ("rewardedVideoThemeSave.json"): its reader and writer. Only the
// JSON reader's errors and std::invalid_argument may come out; an accepted save
// writes a text that reads back as itself, and no accepted count is negative.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "meta/themes/rewarded_video_theme_save.h"

using Lettora::Scripts::Runtime::Themes::RewardedVideoThemeSave;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RewardedVideoThemeSave save;
  try {
    save = RewardedVideoThemeSave::Parse(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  for (const auto& [id, count] : save.rewardedThemeList) {
    if (count < 0) velmora::fuzz::Broken("a negative count was accepted");
    RewardedVideoThemeSave more = save;
    more.IncrementUnlockedValue(id);
    if (more.GetWatchedVideoCount(id) < count) velmora::fuzz::Broken("an unlock action lowered a count");
  }
  if (!(RewardedVideoThemeSave::Parse(save.ToText()) == save)) velmora::fuzz::Broken("a save reads back changed");
  return 0;
}
