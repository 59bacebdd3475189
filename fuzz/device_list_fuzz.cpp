// The packaged device list ("deviceList.bin") and the model text it is
// searched for (the firmware's vendor and product names, any bytes). The input
// is <model>\n<list>. Only the damaged-tail error may come out, and a match is
// a whole record whose length and key are the model's.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/text.h"
#include "fuzz/fuzz_support.h"
#include "platform/device/device_capability.h"

namespace {

using Brovik::Performance::Devices::DamagedDeviceListException;
using Brovik::Performance::Devices::DeviceCapability;

bool IsRecordOf(std::span<const uint8_t> record, std::string_view model) {
  const auto key = static_cast<int32_t>(static_cast<uint32_t>(record[2]) | static_cast<uint32_t>(record[3]) << 8 |
                                        static_cast<uint32_t>(record[4]) << 16 | static_cast<uint32_t>(record[5]) << 24);
  return record[0] == engine::core::Utf16Length(model) && key == DeviceCapability::Hash(model);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::fuzz::Input input(data, size);
  const std::string_view model = input.Until('\n');
  const std::string_view rest = input.Rest();
  const std::span<const uint8_t> list(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());

  std::optional<DeviceCapability::Category> found;
  try {
    found = DeviceCapability::FindCategory(list, model);
  } catch (const DamagedDeviceListException&) {
    if (list.size() % 6 == 0) velmora::fuzz::Broken("a list of whole records is called damaged");
    return 0;
  }
  if (!found) return 0;
  for (size_t at = 0; at + 6 <= list.size(); at += 6) {
    if (IsRecordOf(list.subspan(at, 6), model)) {
      if (static_cast<uint8_t>(*found) != list[at + 1]) velmora::fuzz::Broken("the category is not the first match's");
      return 0;
    }
  }
  velmora::fuzz::Broken("a category found without a matching record");
}
