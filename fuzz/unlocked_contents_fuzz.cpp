// An unlocked content set's file ("unlocked-<name>.json"): its reader and
// writer. Only the JSON reader's errors and std::invalid_argument may come out; every record is kept
// under its own non-empty id, and a set writes a text that reads back as itself.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "meta/unlocks/unlocked_contents_json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  UnlockableContents::UnlockedContents contents;
  try {
    contents = UnlockableContents::ParseUnlockedContents(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  for (const auto& [id, content] : contents) {
    if (id.empty() || content.Id != id) velmora::fuzz::Broken("a record kept under another id");
  }
  const auto again = UnlockableContents::ParseUnlockedContents(UnlockableContents::SerializeUnlockedContents(contents));
  if (again != contents) velmora::fuzz::Broken("a set reads back changed");
  return 0;
}
