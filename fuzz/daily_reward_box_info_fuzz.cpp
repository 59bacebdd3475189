// The daily wheel's spins of the period ("DailyReward_ConsumeBoxInfo"): its reader and
// writer. Only std::invalid_argument may come out; an accepted value writes a text that
// reads back as itself and writes the same text again.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "meta/daily_reward/daily_reward_model.h"

using Lettora::Scripts::Runtime::DailyReward::DailyRewardBoxSave;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DailyRewardBoxSave save;
  try {
    save = DailyRewardBoxSave::Parse(text);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  const std::string written = save.ToText();
  const DailyRewardBoxSave again = DailyRewardBoxSave::Parse(written);
  if (!(again == save)) velmora::fuzz::Broken("a box info reads back changed");
  if (again.ToText() != written) velmora::fuzz::Broken("a box info writes another text the second time");
  return 0;
}
