// The running daily mission's save (the preference "user_missionsV2_<language>"):
// its reader and writer. Nothing may be thrown; an accepted save writes a
// text that reads back as itself.
#include <cstdint>
#include <string>

#include "engine/core/clocks.h"
#include "fuzz/fuzz_support.h"
#include "meta/progress/missions/saved_mission.h"

using Lettora::Scripts::Runtime::Missions::SavedMissionV2;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::core::FixedTimeZone zone(-5 * 3600000, "America/New_York");
  const auto saved = SavedMissionV2::Parse(text, zone);
  if (!saved) return 0;
  const auto again = SavedMissionV2::Parse(saved->ToText(zone), zone);
  if (!again || !(*again == *saved)) velmora::fuzz::Broken("a save that does not read back as itself");
  return 0;
}
