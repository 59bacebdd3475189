/*
 * These tests cover the lookups that answer with an optional or a default, for map keys and for
 * list indexes. They separate three outcomes that are easy to confuse: a value that is present but
 * zero, a value that is absent, and a stored null, which the optional lookups refuse with an
 * exception.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundations/collections/dictionary_extensions.h"
#include "foundations/collections/list_extensions.h"

namespace Common {
namespace {

using Brovik::Common::ArgumentNullException;
using Brovik::Common::ArgumentOutOfRangeException;

TEST(IDictionaryExtension, GetOptionalValueIsOfTheStoredValue) {
  const std::map<std::string, int> numbers{{"zero", 0}, {"one", 1}};
  EXPECT_FALSE(IDictionaryExtension::GetOptionalValue(numbers, "two").HasValue());
  EXPECT_EQ(IDictionaryExtension::GetOptionalValue(numbers, "zero"), Optional<int>(0, true));  // 0 is present

  const std::unordered_map<int, std::shared_ptr<int>> refs{{1, nullptr}};
  try {
    (void)IDictionaryExtension::GetOptionalValue(refs, 1);
    FAIL() << "a stored null was accepted";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "val");
  }
}

TEST(IDictionaryExtension, GetValueOrDefaultGivesTheStoredValueOrTheDefault) {
  const std::map<int, int> numbers{{1, 5}};
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(numbers, 1), 5);
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(numbers, 2), 0);
  const std::map<int, std::shared_ptr<int>> refs{{1, nullptr}};
  // The stored null is returned as it is, whereas GetOptionalValue raises for the same map.
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(refs, 1), nullptr);
}

// For an absent item, `value` is what Value() is expected to give on the empty optional, here 0.
struct IndexCase {
  int32_t index;
  bool present;
  int value;
};

TEST(IListExtension, GetOptionalItemIsEmptyPastTheEndAndRefusesANegativeIndex) {
  const std::vector<int> list{10, 20, 30};
  // With three items, index 2 is the last present one and 3 the first past the end; INT32_MAX
  // checks the far end of the range.
  for (const auto& c : {IndexCase{0, true, 10}, IndexCase{2, true, 30}, IndexCase{3, false, 0},
                        IndexCase{INT32_MAX, false, 0}}) {
    SCOPED_TRACE(c.index);
    const auto item = IListExtension::GetOptionalItem(list, c.index);
    EXPECT_EQ(item.HasValue(), c.present);
    EXPECT_EQ(item.Value(), c.value);
  }
  for (const int32_t negative : {-1, INT32_MIN}) {
    try {
      (void)IListExtension::GetOptionalItem(list, negative);
      ADD_FAILURE() << "index " << negative << " was accepted";
    } catch (const std::out_of_range& e) {  // the standard error of checked access
      // The handler catches by the standard base class, so the cast proves that the more specific
      // type was thrown. The assertion after it ends the test before a null result could be
      // dereferenced.
      const auto* named = dynamic_cast<const ArgumentOutOfRangeException*>(&e);
      ASSERT_NE(named, nullptr);
      EXPECT_EQ(named->ParamName(), "index");
    }
  }
  // In an empty list, index 0 already equals the count, so it is past the end and not an error.
  EXPECT_FALSE(IListExtension::GetOptionalItem(std::vector<int>{}, 0).HasValue());
  EXPECT_THROW((void)IListExtension::GetOptionalItem(std::vector<std::shared_ptr<int>>{nullptr}, 0),
               ArgumentNullException);
}

}  // namespace
}  // namespace Common
