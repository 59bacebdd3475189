/*
 * Pins down Optional as a pair of a value and a presence flag that can disagree, for instance a
 * held 5 flagged absent. A table of five such states goes through three parameterised tests,
 * covering accessors, actions and missing callbacks. The plain tests after it cover throwing,
 * Select, Where, Or, the text form and reference payloads. Call counters run through both groups,
 * because which callback is invoked, and how often, is as much a part of the contract as the
 * result.
 */
#include "foundations/optional/optional.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Common {
namespace {

// The expectations are separate fields because none follows from the others: Optional(5, false) is
// absent, still holds 5, and differs from the shared empty optional, which holds 0.
struct OptionalCase {
  const char* name;
  Optional<int> optional;
  bool present;
  int held;          ///< what Value() and GetValueOrDefault() give
  bool equalsEmpty;  ///< equal to the shared empty optional
  const char* text;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages in place of a generic dump.
void PrintTo(const OptionalCase& c, std::ostream* os) { *os << c.name; }

class OptionalCases : public ::testing::TestWithParam<OptionalCase> {};

TEST_P(OptionalCases, AccessorsAndFallbacksFollowHasValueOnly) {
  const auto& c = GetParam();
  const Optional<int>& o = c.optional;
  EXPECT_EQ(o.HasValue(), c.present);
  EXPECT_EQ(o.GetValueOrDefault(), c.held);  // HasValue is not consulted
  // For Optional(5, false) this gives 7 while GetValueOrDefault above gives 5: the fallback
  // follows the flag, the default accessor the stored value.
  EXPECT_EQ(o.GetValueOrElse(7), c.present ? c.held : 7);
  EXPECT_EQ(o == Optionals::Empty<int>(), c.equalsEmpty);
  EXPECT_EQ(o.ToString(), c.text);

  int supplierCalls = 0;
  EXPECT_EQ(o.GetValueOrElseGet([&] { ++supplierCalls; return 8; }), c.present ? c.held : 8);
  EXPECT_EQ(supplierCalls, c.present ? 0 : 1);

  const auto alternative = Optional<int>(9, true);
  // Equality covers value and flag, so a present optional has to come back unchanged, not merely
  // still present.
  EXPECT_EQ(o.Or([&] { return alternative; }), c.present ? o : alternative);

  int predicateCalls = 0;
  // With a predicate that accepts everything, Match reduces to the presence flag; the counter
  // shows that an absent value is never offered to it.
  EXPECT_EQ(o.Match([&](int) { ++predicateCalls; return true; }), c.present);
  EXPECT_EQ(predicateCalls, c.present ? 1 : 0);
}

TEST_P(OptionalCases, ActionsRunExactlyOnceOnTheirBranch) {
  const auto& c = GetParam();
  // No case in the table holds -1, so a matching value afterwards proves that the action really
  // received it.
  int present = 0, absent = 0, seen = -1;
  c.optional.IfPresent([&](int v) { ++present; seen = v; });
  EXPECT_EQ(present, c.present ? 1 : 0);
  present = 0;
  c.optional.IfPresentOrElse([&](int v) { ++present; seen = v; }, [&] { ++absent; });
  // A sum of one rules out both branches running as well as neither; the next line tells which one
  // ran.
  EXPECT_EQ(present + absent, 1);
  EXPECT_EQ(present, c.present ? 1 : 0);
  if (c.present) {
    EXPECT_EQ(seen, c.held);
  }
}

TEST_P(OptionalCases, MissingCallbacksFailOnlyOnTheBranchTaken) {
  const auto& c = GetParam();
  const std::function<int()> noSupplier;
  const std::function<Optional<int>()> noOptionalSupplier;
  const std::function<bool(const int&)> noPredicate;
  const std::function<void(const int&)> noAction;
  // The callbacks here are empty std::function objects, which raise only if the branch taken would
  // call them. Where and IfPresent need theirs when a value is present, GetValueOrElseGet and Or
  // when it is absent, so the expectations swap between the two branches.
  if (c.present) {
    EXPECT_NO_THROW((void)c.optional.GetValueOrElseGet(noSupplier));
    EXPECT_NO_THROW((void)c.optional.Or(noOptionalSupplier));
    EXPECT_THROW((void)c.optional.Where(noPredicate), NullReferenceException);
    EXPECT_THROW(c.optional.IfPresent(noAction), NullReferenceException);
  } else {
    EXPECT_THROW((void)c.optional.GetValueOrElseGet(noSupplier), NullReferenceException);
    EXPECT_THROW((void)c.optional.Or(noOptionalSupplier), NullReferenceException);
    EXPECT_NO_THROW((void)c.optional.Where(noPredicate));
    EXPECT_NO_THROW((void)c.optional.Match(noPredicate));
    EXPECT_NO_THROW(c.optional.IfPresent(noAction));
  }
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits or underscores, so a new row must follow that too.
INSTANTIATE_TEST_SUITE_P(
    Optional, OptionalCases,
    ::testing::Values(OptionalCase{"DefaultInitialised", Optional<int>(), false, 0, true, "Optional is Empty"},
                      OptionalCase{"SharedEmpty", Optionals::Empty<int>(), false, 0, true, "Optional is Empty"},
                      OptionalCase{"FiveFlaggedAbsent", Optional<int>(5, false), false, 5, false, "Optional is Empty"},
                      OptionalCase{"ZeroFlaggedPresent", Optional<int>(0, true), true, 0, false, "0"},
                      OptionalCase{"Five", Optional<int>(5, true), true, 5, false, "5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Optional, GetValueOrThrowTestsTheSupplierFirstAndThrowsItsVeryException) {
  // An empty supplier is an argument error and is reported before presence is looked at, unlike
  // the missing callbacks above, which go unnoticed on the other branch.
  const std::function<std::exception_ptr()> missing;
  try {
    (void)Optional<int>(1, true).GetValueOrThrow(missing);
    FAIL() << "a missing supplier must be refused even when present";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "exceptionSupplier");
  }

  int calls = 0;
  EXPECT_EQ(Optional<int>(3, true).GetValueOrThrow([&] { ++calls; return std::exception_ptr(); }), 3);
  EXPECT_EQ(calls, 0);

  const auto made = std::make_exception_ptr(std::runtime_error("made by the supplier"));
  try {
    (void)Optional<int>().GetValueOrThrow([&] { return made; });
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error&) {
    // Exception pointers compare equal only when they refer to the same exception object, so a
    // fresh exception with the same message would fail here.
    EXPECT_EQ(std::current_exception(), made);
  }
  // A supplier may also return the exception itself; it must be thrown with its own type, not
  // wrapped or cut down to a base class.
  EXPECT_THROW((void)Optional<int>().GetValueOrThrow([] { return std::out_of_range("by value"); }), std::out_of_range);
}

TEST(Optional, SelectGivesOfNullableOfTheConvertedValue) {
  const Optional<int> five(5, true);
  // The converted value goes through the same test as OfNullable, so a converter returning 0,
  // false or a null pointer turns a present 5 into an empty optional.
  EXPECT_FALSE(five.Select([](int) { return 0; }).HasValue());
  EXPECT_FALSE(five.Select([](int) { return false; }).HasValue());
  EXPECT_FALSE(five.Select([](int) { return std::shared_ptr<int>(); }).HasValue());
  EXPECT_EQ(five.Select([](int) { return 1; }), Optional<int>(1, true));
  EXPECT_TRUE(five.Select([](int) { return true; }).HasValue());
  EXPECT_TRUE(five.Select([](int) { return std::string(); }).HasValue());  // an empty text is not null
  EXPECT_EQ(five.Select<std::string>([](int v) { return std::to_string(v); }).Value(), "5");

  int calls = 0;
  const auto none = Optional<int>().Select([&](int) { ++calls; return 1; });
  EXPECT_FALSE(none.HasValue());
  EXPECT_EQ(calls, 0);
}

TEST(Optional, SelectOfAnOptionalIsEmptyForTheInnerEmptyOne) {
  const Optional<int> five(5, true);
  const auto emptyInner = five.Select([](int) { return Optionals::Empty<int>(); });
  // Select does not flatten: a converter that returns an optional yields an optional of an
  // optional. The const is stripped because the variable itself is declared const.
  static_assert(std::is_same_v<std::remove_const_t<decltype(emptyInner)>, Optional<Optional<int>>>);
  EXPECT_FALSE(emptyInner.HasValue());
  const auto presentInner = five.Select([](int v) { return Optional<int>(v, true); });
  ASSERT_TRUE(presentInner.HasValue());
  EXPECT_EQ(presentInner.Value(), Optional<int>(5, true));
}

TEST(Optional, WhereDropsTheRefusedValue) {
  const Optional<int> five(5, true);
  EXPECT_EQ(five.Where([](int v) { return v > 1; }), five);
  const auto refused = five.Where([](int v) { return v > 10; });
  EXPECT_FALSE(refused.HasValue());
  EXPECT_EQ(refused.Value(), 0);  // T's default, not the refused 5

  const Optional<int> flaggedAbsent(5, false);
  // An absent optional passes through with its 5 still held. The comparison would fail if Where
  // gave the shared empty optional, whose value is 0.
  EXPECT_EQ(flaggedAbsent.Where([](int) { return true; }), flaggedAbsent);  // a copy of this optional
}

TEST(Optional, OrReturnsTheSuppliersOptionalEvenWhenEmpty) {
  // The 4 makes this absent optional distinguishable from the shared empty one, so the test shows
  // that the supplier's result is handed on as it is.
  const auto empty = Optional<int>().Or([] { return Optional<int>(4, false); });
  EXPECT_EQ(empty, Optional<int>(4, false));
}

TEST(Optional, TextFormIsTheValuesOwnWithNothingAround) {
  EXPECT_EQ(Optional<std::string>("word", true).ToString(), "word");
  // The outer optional is present, so its text is that of the value inside, and the inner one
  // reports itself as empty.
  EXPECT_EQ(Optional<Optional<int>>(Optional<int>(), true).ToString(), "Optional is Empty");
  EXPECT_EQ(Optional<bool>(true, true).ToString(), "True");
  EXPECT_EQ(Optional<double>(0.5, true).ToString(), "0.5");
  EXPECT_EQ(Optional<std::shared_ptr<std::string>>(std::make_shared<std::string>("ref"), true).ToString(), "ref");
  // The constructor accepts a null pointer flagged present, which Optionals::Of refuses; the error
  // then surfaces when the text form has to read through the pointer.
  EXPECT_THROW((void)Optional<std::shared_ptr<int>>(nullptr, true).ToString(), NullReferenceException);
}

TEST(Optional, HoldsAReferenceNotACopy) {
  auto object = std::make_shared<int>(1);
  // Copying the shared_ptr shares the integer, so the write below is visible through the optional.
  const auto o = Optionals::Of(object);
  *object = 2;
  EXPECT_EQ(*o.Value(), 2);
}

}  // namespace
}  // namespace Common
