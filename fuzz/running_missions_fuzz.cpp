// The sample game's running missions ("user_missions"): the reader refuses
// what is not a save of the expected mission type and never throws; an
// accepted text writes back to a text that reads as the same missions.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "sample/root/missions_json.h"

namespace {
constexpr const char* kType =
    "Missions.Entities.Mission`1[[SampleGame.Scripts.Missions.Entities.MissionLevelConfigurationData, SampleGame]], Missions";

bool Same(const Missions::Json::SavedRunningMissions& a, const Missions::Json::SavedRunningMissions& b) {
  if (!(a.EndTime == b.EndTime) || a.Missions.size() != b.Missions.size()) return false;
  for (size_t i = 0; i < a.Missions.size(); ++i) {
    const auto& x = a.Missions[i];
    const auto& y = b.Missions[i];
    if (x.TypeName != y.TypeName || x.MissionConfigurationId != y.MissionConfigurationId || x.LevelId != y.LevelId ||
        x.RewardAmount != y.RewardAmount || x.TotalSteps != y.TotalSteps || x.DisplayedCompletedSteps != y.DisplayedCompletedSteps ||
        x.CompletedSteps != y.CompletedSteps || x.Collected != y.Collected)
      return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto saved = Missions::Json::ReadRunningMissions(text, kType);
  if (!saved) return 0;
  const auto back = Missions::Json::ReadRunningMissions(Missions::Json::WriteRunningMissions(*saved), kType);
  if (!back || !Same(*saved, *back)) velmora::fuzz::Broken("running missions read back changed");
  return 0;
}
