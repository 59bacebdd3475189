// A collection's save file ("AvatarCollection.json", "ImageCollection.json")
// and its configuration text: their readers, the merge and the writer. Only
// std::invalid_argument and the JSON reader's errors may come out; a merged
// state keeps the configuration's shape and targets, and what it saves
// merges back to itself.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "meta/collections/collection_json.h"

using Brovik::Multi::Collections::CollectionInfo;
using Brovik::Multi::Collections::CollectionJson;

namespace {

// The fixed configuration that input saves are merged into, parsed once and shared by all runs.
// Its targets range from 1 to 4294967295, which does not fit a signed 32-bit integer.
const CollectionInfo& Config() {
  static const CollectionInfo kConfig = CollectionJson::ParseConfig(
      R"({"c":[{"cid":"Default","ci":0,"iv":true,"iu":true,"c":[{"p":0,"t":4},{"p":-1,"t":4},{"p":0,"t":4294967295}]},)"
      R"({"cid":"Zodiac","ci":1,"c":[{"p":0,"t":1}]}]})");
  return kConfig;
}

void CheckShape(const CollectionInfo& live) {
  const CollectionInfo& config = Config();
  // The sizes must agree before the loop, which indexes both lists with the same position.
  if (live.Categories.size() != config.Categories.size()) velmora::fuzz::Broken("another number of categories");
  for (size_t c = 0; c < live.Categories.size(); ++c) {
    const auto& got = live.Categories[c];
    const auto& want = config.Categories[c];
    if (got.Identifier != want.Identifier || got.Index != want.Index || got.Items.size() != want.Items.size())
      velmora::fuzz::Broken("a category is not the configuration's");
    for (size_t i = 0; i < got.Items.size(); ++i) {
      if (got.Items[i].Target != want.Items[i].Target) velmora::fuzz::Broken("a target is not the configuration's");
      // A target of 4 allows counts -1 to 3. The widening keeps -1 negative; converted to unsigned
      // 32 bits it would be 4294967295 and fail the test.
      if (got.Items[i].Progress < -1 || static_cast<int64_t>(got.Items[i].Progress) >= got.Items[i].Target)
        velmora::fuzz::Broken("a count outside -1 .. target - 1");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  // Parsing here keeps an error in the built-in text out of the handlers below, which would take
  // it for a refused input.
  Config();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A refusal here does not end the run: the same text is tried as a save next.
  try {
    const CollectionInfo config = CollectionJson::ParseConfig(text);
    for (size_t c = 0; c < config.Categories.size(); ++c)
      if (config.Categories[c].Index != static_cast<int32_t>(c)) velmora::fuzz::Broken("a configured index is not its position");
  } catch (const nlohmann::json::exception&) {
  } catch (const std::invalid_argument&) {
  }
  CollectionInfo live;
  try {
    live = CollectionJson::Merge(CollectionJson::ParseSave(text), Config());
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  CheckShape(live);
  // This stands outside the try block, so an exception on rereading the writer's own text escapes
  // as a failure instead of passing for a refusal.
  if (!(CollectionJson::Merge(CollectionJson::ParseSave(CollectionJson::ToSaveJson(live)), Config()) == live))
    velmora::fuzz::Broken("a save merges back changed");
  return 0;
}
