// The sandbox store's record of owned products and pending purchases, kept in the data folder: its
// reader. Only the JSON reader's errors and std::invalid_argument may come
// out; an accepted record writes a text that reads back as itself.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "meta/economy/shop/shop_json.h"

using Lettora::Scripts::Runtime::Shop::SandboxOwnedJson;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SandboxOwnedJson record;
  try {
    record = SandboxOwnedJson::Parse(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  const SandboxOwnedJson again = SandboxOwnedJson::Parse(record.ToText());
  if (again.Owned != record.Owned || again.PendingPurchases != record.PendingPurchases) {
    velmora::fuzz::Broken("a record reads back changed");
  }
  return 0;
}
