// The grid-constraint configuration value ({"constraint":[...]}): its reader
// and its fitting to a level's word count. Only nlohmann's errors may come
// out; a fitted table has one entry per word count and starts as the value.
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "board/generation/grid_generation.h"
#include "fuzz/fuzz_support.h"

namespace Proto = Lettora::Scripts::Runtime::Proto;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::fuzz::Input input(data, size);
  const int32_t wordCount = input.Byte() % 40;
  Proto::GridConstraintOnEachNumberOfWords value;
  try {
    value = Proto::GridConstraintOnEachNumberOfWords::Parse(input.Rest());
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  std::vector<int32_t> fitted{7, 7, 7};  // storage kept from an earlier level
  Proto::FitConstraintToWordCount(value.Constraint(), wordCount, "fuzz", fitted);
  if (fitted.size() != static_cast<size_t>(wordCount) + 1) velmora::fuzz::Broken("not one entry per word count");
  const size_t kept = std::min(fitted.size(), value.Constraint().size());
  if (!std::equal(fitted.begin(), fitted.begin() + static_cast<std::ptrdiff_t>(kept), value.Constraint().begin()))
    velmora::fuzz::Broken("a fitted table does not start as the value");
  return 0;
}
