// The lexical IQ's stored sums (the history and cumulative preferences) and
// the curve file: a reader only refuses with std::invalid_argument, and an
// accepted history or cumulative writes back to a text that reads as itself.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/lexical_iq/lexical_iq_values.h"

using namespace Lettora::Scripts::Runtime::LexicalIQ;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto history = ReadHistory(text);
    if (!(ReadHistory(WriteHistory(history)).recordedValues == history.recordedValues))
      velmora::fuzz::Broken("a history reads back changed");
  } catch (const std::invalid_argument&) {
  }
  try {
    const auto cumulative = ReadCumulative(text);
    if (!(ReadCumulative(WriteCumulative(cumulative)).recordedValue == cumulative.recordedValue))
      velmora::fuzz::Broken("a cumulative reads back changed");
  } catch (const std::invalid_argument&) {
  }
  try {
    (void)ReadCurveValues(text);
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
