// The configuration values' local file over the built-in table: what it
// replaces, what it adds, and what it leaves to the table.

#include "app/root/local_config_values.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using ::DefaultConfig::Runtime::ConfigValueTable;

// One table for each parameter of Initialize. The longs, doubles and floats are there only to
// complete the call, as LocalConfigValues puts nothing in them.
struct Filled {
  ConfigValueTable<std::string> strings;
  ConfigValueTable<int32_t> ints;
  ConfigValueTable<int64_t> longs;
  ConfigValueTable<double> doubles;
  ConfigValueTable<float> floats;
  ConfigValueTable<bool> bools;
};

Filled Fill(const engine::testing::TempDir& folder, const char* file) {
  // A null text means no file at all, which differs from an empty one. The stream is a temporary,
  // so it is flushed and closed at the end of this statement, before Initialize reads the file.
  if (file) std::ofstream(folder.Path() / LocalConfigValues::kFileName, std::ios::trunc) << file;
  Filled filled;
  LocalConfigValues(std::make_shared<::User::ConfigPaths>(folder.Path()))
      .Initialize(filled.strings, filled.ints, filled.longs, filled.doubles, filled.floats, filled.bools);
  return filled;
}

TEST(LocalConfigValues, TheFileReplacesValuesOfTheirOwnTypeAndAddsNewOnes) {
  struct Case {
    std::string name;
    const char* file;
    int32_t price;
    bool timed;
  };
  // 25 and false are the built-in values, so they are expected wherever the file must not count.
  // In the third case the 1 is a whole number, not a switch, and is refused; in the fourth the 40
  // is readable but the object never closes, so nothing of it is used.
  const Case cases[] = {
      {"no file: the built-in table", nullptr, 25, false},
      {"a replaced number and a replaced switch",
       R"({"daily_puzzle_old_puzzle_price": 40, "daily_puzzle_timed_mode_enabled": true})", 40, true},
      {"a value of another type than the built-in one is skipped",
       R"({"daily_puzzle_old_puzzle_price": "forty", "daily_puzzle_timed_mode_enabled": 1})", 25, false},
      {"a damaged file leaves the built-in table", R"({"daily_puzzle_old_puzzle_price": 40,)", 25, false},
      {"a number past 32 bits is skipped", R"({"daily_puzzle_old_puzzle_price": 4294967296})", 25, false},
      {"not an object", R"([1, 2])", 25, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps one case's file from being read by the next.
    engine::testing::TempDir folder;
    const Filled filled = Fill(folder, c.file);
    EXPECT_EQ(filled.ints.At("daily_puzzle_old_puzzle_price"), c.price);
    EXPECT_EQ(filled.bools.At("daily_puzzle_timed_mode_enabled"), c.timed);
    EXPECT_EQ(filled.ints.At("daily_puzzle_timer_first_time"), 60) << "the rest of the table stands";
  }
  engine::testing::TempDir folder;
  // The key has no built-in row, so its JSON type alone decides that it lands in the text table.
  EXPECT_EQ(Fill(folder, R"({"a_value_of_a_later_build": "on"})").strings.At("a_value_of_a_later_build"), "on");
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
