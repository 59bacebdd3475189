// The level checkpoint ("userCurrentLevelSaveData-<language>.json"): the
// record's reader, its validation and its writer. Only the reader's JSON
// errors may come out; a record that validates writes a text that reads back
// as the same record and writes again to the same text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "board/checkpoint/proto_save_data.h"
#include "fuzz/fuzz_support.h"

namespace Proto = Lettora::Scripts::Runtime::Proto;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Proto::ProtoSaveData record;
  try {
    record = Proto::ParseProtoSaveData(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;  // a duration that is not one
  }
  const auto problem = Proto::ValidateProtoSaveData(record);
  if (problem && problem->empty()) velmora::fuzz::Broken("a refusal without a reason");
  const std::string written = Proto::SerializeProtoSaveData(record);
  Proto::ProtoSaveData again;
  try {
    again = Proto::ParseProtoSaveData(written);
  } catch (const std::exception& e) {
    velmora::fuzz::Broken(std::string("a written record does not read back: ") + e.what());
  }
  if (Proto::SerializeProtoSaveData(again) != written) velmora::fuzz::Broken("a record read back writes another text");
  if (!problem && !(again == record)) velmora::fuzz::Broken("a valid record reads back changed");
  if (Proto::ValidateProtoSaveData(again).has_value() != problem.has_value())
    velmora::fuzz::Broken("a record read back validates otherwise");
  return 0;
}
