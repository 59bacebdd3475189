#pragma once
/// Test kit of the achievements: one configured entry as the configuration writes it.

#include <cstdint>
#include <string>

namespace Lettora::Scripts::Runtime::Achievements::test_kit {

/// An achievement of `type` reached at `steps`, worth `amount` coins.
inline std::string AchievementEntry(int32_t id, int32_t type, int32_t steps, int32_t amount = 50) {
  return R"({"id":)" + std::to_string(id) + R"(,"t":)" + std::to_string(type) + R"(,"ict":"i","ic":"c","sc":)" + std::to_string(steps) +
         R"(,"rw":{"rt":1,"rc":{"ct":1,"ca":)" + std::to_string(amount) + "}}}";
}

}  // namespace Lettora::Scripts::Runtime::Achievements::test_kit
