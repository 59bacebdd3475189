// The stored end time of a timed discount, read from the preferences at each
// start: its reader. Nothing may come out of it; an accepted text writes a
// text that reads back as the same instant, to the second.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "fuzz/fuzz_support.h"
#include "meta/economy/discounts/timed_discount_end_time.h"

using namespace Lettora::Scripts::Runtime::TimedDiscounts;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = ParseEndTime(text);
  if (!value) return 0;
  const std::string written = FormatEndTime(*value);
  const auto back = ParseEndTime(written);
  if (!back) velmora::fuzz::Broken("a written end time does not read");
  const int64_t whole = value->Ticks() - value->Ticks() % engine::core::kTicksPerSecond;
  if (back->Ticks() != whole) velmora::fuzz::Broken("an end time reads back changed");
  if (FormatEndTime(*back) != written) velmora::fuzz::Broken("an end time writes differently the second time");
  return 0;
}
