// The achievements' save ("achievementsSave.json", decrypted): its reader and
// writer. Only the reader's std::invalid_argument may come out; an accepted
// save writes a text that reads back as itself.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "meta/progress/achievements/achievements.h"

using Lettora::Scripts::Runtime::Achievements::AchievementsSaveFile;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  AchievementsSaveFile save;
  try {
    save = AchievementsSaveFile::Parse(text);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  if (!(AchievementsSaveFile::Parse(save.ToText()) == save)) velmora::fuzz::Broken("a save that does not read back as itself");
  return 0;
}
