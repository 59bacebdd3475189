// The shop catalogue ("ShopConfig"): its reader. Only the JSON reader's errors
// and std::invalid_argument may come out; an accepted catalogue writes a text
// that reads back as itself.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "meta/economy/shop/shop_json.h"

using Lettora::Scripts::Runtime::Shop::ShopRemoteConfigurationJson;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ShopRemoteConfigurationJson catalogue;
  try {
    catalogue = ShopRemoteConfigurationJson::Parse(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  if (!(ShopRemoteConfigurationJson::Parse(catalogue.ToText()) == catalogue)) velmora::fuzz::Broken("a catalogue reads back changed");
  return 0;
}
