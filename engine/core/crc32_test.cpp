/*
 * Pins the checksums and signed ids to fixed values.
 */
#include "engine/core/crc32.h"

#include <gtest/gtest.h>

namespace engine::core {
namespace {

TEST(Crc32, KnownChecksumsAndAnimatorIds) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32Id("Hide"), 78341141);
  EXPECT_EQ(Crc32Id("Show"), -1841531329);
  EXPECT_EQ(Crc32("Show"), 2453435967u);
  // Feeding the first checksum into the second call must equal one pass over the joined text.
  EXPECT_EQ(Crc32("6789", Crc32("12345")), Crc32("123456789"));
}

}  // namespace
}  // namespace engine::core
