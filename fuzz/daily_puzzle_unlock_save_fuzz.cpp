// The daily puzzle's unlock save ("dailyPuzzleDateMetaData-<language>.json")
// and its legacy file: only std::invalid_argument and the JSON reader's errors
// may come out, and an accepted save writes a text that reads back as itself.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "meta/daily/daily_puzzle_unlock_save.h"

using Lettora::Scripts::Runtime::DailyPuzzle::DailyPuzzleSaveMetaData;
using Lettora::Scripts::Runtime::DailyPuzzle::DailyPuzzleUnlockSaveJson;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto legacy = DailyPuzzleUnlockSaveJson::LegacyFromJson(text);
    const DailyPuzzleSaveMetaData migrated(legacy);
    if (!(DailyPuzzleUnlockSaveJson::FromJson(DailyPuzzleUnlockSaveJson::ToJson(migrated)) == migrated)) {
      velmora::fuzz::Broken("a migrated legacy save reads back changed");
    }
  } catch (const nlohmann::json::exception&) {
  } catch (const std::invalid_argument&) {
  }
  DailyPuzzleSaveMetaData save;
  try {
    save = DailyPuzzleUnlockSaveJson::FromJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  if (!(DailyPuzzleUnlockSaveJson::FromJson(DailyPuzzleUnlockSaveJson::ToJson(save)) == save)) {
    velmora::fuzz::Broken("a save reads back changed");
  }
  return 0;
}
