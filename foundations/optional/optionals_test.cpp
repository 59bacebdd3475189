/*
 * Checks the factories that build an Optional: OfNullable, which decides presence from the value,
 * Of, which refuses null references, and Empty, which hands out a shared value. The OfNullable
 * table mixes many types by wrapping each value in a closure, and a single parameterised test
 * calls these closures. Of and Empty have plain tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"
#include "foundations/optional/optional.h"

namespace Common {
namespace {

struct Record {
  int count = 0;
  bool flag = false;
  std::shared_ptr<int> ref;
  // Member-wise equality lets a record be compared with a default one; the pointer member compares
  // by address, not by the integer it refers to.
  bool operator==(const Record&) const = default;
};

enum class Colour { None = 0, Red = 1 };

/// One OfNullable case: whether the value is present, judged at run time.
struct NullableCase {
  const char* name;
  // Erasing the value's type behind this signature lets integers, records and containers share one
  // table.
  std::function<bool()> present;  ///< OfNullable(value).HasValue()
  bool expected;
};
void PrintTo(const NullableCase& c, std::ostream* os) { *os << c.name; }

template <class T>
std::function<bool()> PresentOf(T value) {
  // The value is captured by copy and OfNullable runs when the closure is called, so a failed
  // expectation inside is reported under the test of that case.
  return [value] {
    const auto o = Optionals::OfNullable(value);
    EXPECT_EQ(o.Value(), value);  // the value is kept in both cases
    return o.HasValue();
  };
}

class OfNullableCases : public ::testing::TestWithParam<NullableCase> {};

TEST_P(OfNullableCases, IsEmptyExactlyForTheTypesDefault) { EXPECT_EQ(GetParam().present(), GetParam().expected); }

// Being default-constructed is not enough to be empty: texts, lists and dictionaries without
// content are objects and count as present. Compound values are empty only if they are default as
// a whole, so Record{0, true, nullptr} is present because of its flag, and Optional(5, false)
// because of its 5.
INSTANTIATE_TEST_SUITE_P(
    Optionals, OfNullableCases,
    ::testing::Values(NullableCase{"NullReference", PresentOf(std::shared_ptr<int>()), false},
                      NullableCase{"Zero", PresentOf(0), false},
                      NullableCase{"ZeroDouble", PresentOf(0.0), false},
                      NullableCase{"False", PresentOf(false), false},
                      NullableCase{"ZeroEnum", PresentOf(Colour::None), false},
                      NullableCase{"ZeroDateTime", PresentOf(engine::core::DateTime()), false},
                      NullableCase{"AllDefaultRecord", PresentOf(Record{}), false},
                      NullableCase{"DefaultPair", PresentOf(std::pair<int, bool>()), false},
                      NullableCase{"EmptyOptional", PresentOf(Optionals::Empty<int>()), false},
                      NullableCase{"EmptyOptionalOfText", PresentOf(Optional<std::string>()), false},
                      NullableCase{"Object", PresentOf(std::make_shared<int>(0)), true},
                      NullableCase{"One", PresentOf(1), true},
                      NullableCase{"True", PresentOf(true), true},
                      NullableCase{"RedEnum", PresentOf(Colour::Red), true},
                      NullableCase{"RecordWithOneMemberSet", PresentOf(Record{0, true, nullptr}), true},
                      NullableCase{"EmptyText", PresentOf(std::string()), true},
                      NullableCase{"EmptyList", PresentOf(std::vector<int>()), true},
                      NullableCase{"EmptyDictionary", PresentOf(std::map<int, int>()), true},
                      NullableCase{"PresentOptional", PresentOf(Optional<int>(0, true)), true},
                      NullableCase{"OptionalFlaggedAbsentWithAValue", PresentOf(Optional<int>(5, false)), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Optionals, OfAcceptsEveryValueButANullReference) {
  // Zero and false, which OfNullable turns into empty optionals, stay present here, since Of
  // objects to null alone.
  EXPECT_EQ(Optionals::Of(0), Optional<int>(0, true));
  EXPECT_EQ(Optionals::Of(false), Optional<bool>(false, true));
  EXPECT_EQ(Optionals::Of(Record{}), Optional<Record>(Record{}, true));
  EXPECT_TRUE(Optionals::Of(std::string()).HasValue());

  // A generic lambda, so each call below instantiates Of for another nullable type: a smart
  // pointer, a C string, a std::function and an exception pointer. All must name the same
  // parameter.
  const auto refuses = [](auto null) {
    try {
      (void)Optionals::Of(null);
      ADD_FAILURE() << "a null reference was accepted";
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), "val");
    }
  };
  refuses(std::shared_ptr<int>());
  // The cast gives the null a pointer type; a bare nullptr would be deduced as std::nullptr_t and
  // test something else.
  refuses(static_cast<const char*>(nullptr));
  refuses(std::function<void()>());
  refuses(std::exception_ptr());
}

TEST(Optionals, EmptyIsOneSharedValuePerTypeHandedOutByCopy) {
  // Equal addresses show that Instance returns a reference to one stored object and does not build
  // a new one per call.
  EXPECT_EQ(&EmptyOptional<int>::Instance(), &EmptyOptional<int>::Instance());
  EXPECT_EQ(Optionals::Empty<int>(), Optional<int>());
  // Reading Value on an empty optional does not throw; it gives the default of the held type.
  EXPECT_EQ(Optionals::Empty<std::string>().Value(), "");
}

}  // namespace
}  // namespace Common
