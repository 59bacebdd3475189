// The treasure chest's stored content and limits, as the preferences and the
// configuration give them back (any 32-bit values), with a hand-over of coins.
// Promises checked: nothing wraps; a credit is never negative and never takes
// the content past the maximum (a configured maximum below 0 holds nothing); a cut brings a content down to the maximum
// exactly; rejected coins lie between 0 and the coins collected, and a credit
// and its rejected coins account for every coin when the chest was within its maximum.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "meta/economy/chest/treasure_chest_values.h"

namespace Values = Lettora::Scripts::Runtime::TreasureChest::Values;

namespace {

int32_t Int(velmora::fuzz::Input& input) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | input.Byte();
  int32_t out;
  std::memcpy(&out, &value, sizeof out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::fuzz::Input input(data, size);
  const int32_t minValue = Int(input), configured = Int(input), content = Int(input), coins = Int(input);
  const int32_t maxValue = Values::Maximum(configured);
  if (maxValue < 0) velmora::fuzz::Broken("a maximum below 0");
  (void)Values::FillStateOf(content, minValue, configured);
  const int32_t cut = Values::CutFor(content, configured);
  if (cut > 0) velmora::fuzz::Broken("a cut adds coins");
  if (content > maxValue && static_cast<int64_t>(content) + cut != maxValue) velmora::fuzz::Broken("a cut misses the maximum");
  const int32_t kept = static_cast<int32_t>(static_cast<int64_t>(content) + cut);
  const int32_t credit = Values::CreditFor(coins, kept, configured);
  if (credit < 0) velmora::fuzz::Broken("a negative credit");
  if (credit > 0 && static_cast<int64_t>(kept) + credit > maxValue) velmora::fuzz::Broken("a credit past the maximum");
  if (credit > 0 && credit > coins) velmora::fuzz::Broken("more credited than collected");
  const int32_t rejected = Values::RejectedCoins(coins, kept, configured);
  if (rejected < 0 || (coins >= 0 && rejected > coins)) velmora::fuzz::Broken("rejected coins out of range");
  if (coins >= 0 && kept >= 0 && kept <= maxValue && static_cast<int64_t>(credit) + rejected != coins) {
    velmora::fuzz::Broken("coins neither credited nor rejected");
  }
  return 0;
}
