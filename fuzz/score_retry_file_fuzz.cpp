// The two score retry files as the cache reads them at start-up, and the same
// bytes as the leaderboard service's season and result answers. Promises checked:
//   - only the JSON reader's errors and std::invalid_argument (an entry
//     without an id) come out;
//   - every entry read writes a text that reads back as itself;
//   - a season's coming periods are in order of their start.
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/io/cache_json.h"
#include "services/clients/leaderboard/leaderboard_models.h"
#include "services/clients/team_leaderboard/team_leaderboard_models.h"

namespace Leaderboard = Brovik::GameServices::Leaderboard;
namespace TeamLeaderboard = Brovik::GameServices::TeamLeaderboard;

namespace {

/// Every entry of a retry file that reads writes a text that reads back as itself.
template <class Entry>
void CheckRetryFile(const std::string& text) {
  try {
    const auto save = Brovik::Common::Cache::LocalCache::Internal::CacheSaveFromJson<Entry>(text);
    for (const auto& item : save.d) {
      // A score past a double's range reads as infinity, which JSON cannot write.
      if (!std::isfinite(item.v.s)) continue;
      const auto again = nlohmann::json::parse(nlohmann::json(item.v).dump()).get<Entry>();
      if (!(again == item.v)) velmora::fuzz::Broken("a retry entry does not read back as itself");
    }
  } catch (const nlohmann::json::exception&) {
  } catch (const std::invalid_argument&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckRetryFile<Leaderboard::AddScoreInfo>(text);
  CheckRetryFile<TeamLeaderboard::AddTeamScoreInfo>(text);
  try {
    const auto season = nlohmann::json::parse(text).get<Leaderboard::ActiveSeason>();
    for (size_t i = 1; i < season.NextPeriods.size(); ++i) {
      if (season.NextPeriods[i].TimeToStart < season.NextPeriods[i - 1].TimeToStart) {
        velmora::fuzz::Broken("coming periods out of order");
      }
    }
    (void)nlohmann::json::parse(text).get<Leaderboard::GetLastPeriodResultResponse>();
  } catch (const nlohmann::json::exception&) {
  }
  return 0;
}
