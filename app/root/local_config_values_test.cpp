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

struct Filled {
  ConfigValueTable<std::string> strings;
  ConfigValueTable<int32_t> ints;
  ConfigValueTable<int64_t> longs;
  ConfigValueTable<double> doubles;
  ConfigValueTable<float> floats;
  ConfigValueTable<bool> bools;
};

Filled Fill(const engine::testing::TempDir& folder, const char* file) {
  if (file) std::ofstream(folder.Path() / LocalConfigValues::kFileName, std::ios::trunc) << file;
  Filled filled;
  LocalConfigValues(std::make_shared<::User::ConfigPaths>(folder.Path()))
      .Initialize(filled.strings, filled.ints, filled.longs, filled.doubles, filled.floats, filled.bools);
  return filled;
}

TEST(LocalConfigValues, TheFileReplacesAndAddsValuesOfTheirOwnType) {
  struct Case {
    std::string name;
    const char* file;
    int32_t price;
    bool timed;
    bool timedPresent;
  };
  const Case cases[] = {
      {"no file: the built-in table", nullptr, 25, false, false},
      {"a replaced number and a switch the table lacks",
       R"({"daily_puzzle_old_puzzle_price": 40, "daily_puzzle_timed_mode_enabled": true})", 40, true, true},
      {"a value of another type than the built-in one is skipped", R"({"daily_puzzle_old_puzzle_price": "forty"})", 25,
       false, false},
      {"a damaged file leaves the built-in table", R"({"daily_puzzle_old_puzzle_price": 40,)", 25, false, false},
      {"a number past 32 bits is skipped", R"({"daily_puzzle_old_puzzle_price": 4294967296})", 25, false, false},
      {"not an object", R"([1, 2])", 25, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempDir folder;
    const Filled filled = Fill(folder, c.file);
    EXPECT_EQ(filled.ints.At("daily_puzzle_old_puzzle_price"), c.price);
    EXPECT_EQ(filled.bools.ContainsKey("daily_puzzle_timed_mode_enabled"), c.timedPresent);
    if (c.timedPresent) EXPECT_EQ(filled.bools.At("daily_puzzle_timed_mode_enabled"), c.timed);
    EXPECT_EQ(filled.ints.At("daily_puzzle_timer_first_time"), 60) << "the rest of the table stands";
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
