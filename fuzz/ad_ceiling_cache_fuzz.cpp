// The ad ceiling cache file as the ads read it at start. Promises checked:
//   - nothing throws, whatever the bytes;
//   - the entries read write bytes that read back as themselves;
//   - a ceiling decided over any entry read is a number text or none.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "monetisation/ads/ad_ceiling.h"

namespace Ads = AdsPackageToTemplateWrapper;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Ads::Ceilings read = Ads::DeserializeCeilings(std::span<const uint8_t>(data, size));
  const auto bytes = Ads::SerializeCeilings(read);
  if (!bytes) velmora::fuzz::Broken("entries read do not write");
  if (!(Ads::DeserializeCeilings(*bytes) == read)) velmora::fuzz::Broken("entries do not read back as themselves");
  for (const auto& [unit, entry] : read) {
    const auto text = Ads::DecideCeiling(entry, {});
    if (!text) continue;
    char* end = nullptr;
    (void)std::strtod(text->c_str(), &end);
    if (text->empty() || *end != '\0') velmora::fuzz::Broken("a ceiling that is not a number");
  }
  return 0;
}
