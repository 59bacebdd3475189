/*
 * Checks the GUID text against fixed byte patterns, a regular expression and repeated draws.
 */
#include "engine/core/guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/random.h"

namespace engine::core {
namespace {

// The third group must start with 4 and the fourth with 8, 9, a or b, the digits that the marker
// bits allow.
const std::regex kGuidV4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

TEST(Guid, TextIsLowerCaseVersion4) {
  std::array<uint8_t, 16> bytes{};
  bytes.fill(0xFF);
  EXPECT_EQ(GuidV4Text(bytes), "ffffffff-ffff-4fff-bfff-ffffffffffff");
  bytes.fill(0x00);
  EXPECT_EQ(GuidV4Text(bytes), "00000000-0000-4000-8000-000000000000");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string id = NewGuid();
    EXPECT_TRUE(std::regex_match(id, kGuidV4)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(Guid, SeededSourceIsReproducible) {
  DefaultRandom a(99), b(99);
  const std::string first = NewGuid(a);
  EXPECT_TRUE(std::regex_match(first, kGuidV4)) << first;
  EXPECT_EQ(first, NewGuid(b));
  // The first draw moved the generator on, so the same object now gives another id.
  EXPECT_NE(NewGuid(a), first);
}

}  // namespace
}  // namespace engine::core
