/*
 * Pins down the behaviour of Result and VoidResult in each of their three states: Ok, Err and
 * Uninitialized. Parameterised fixtures build the result for a state in SetUp, and the tests run
 * the operations on it while counters record which callbacks ran. A second fixture for each form
 * leaves out the Uninitialized state, where the operations under test raise. The plain tests at
 * the end of the Result part cover null payloads, equality, missing callbacks and exceptions
 * thrown by callbacks.
 */
#include "foundations/result/result.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brovik::Common {
namespace {

// Held through shared_ptr, whose equality compares addresses: two payloads with the same id still
// count as different values.
struct Payload {
  int id = 0;
};
using Ptr = std::shared_ptr<Payload>;
using R = Result<Ptr, std::exception_ptr>;
using V = VoidResult<std::exception_ptr>;

// Each call creates a separate exception object, so comparing pointers tells an error passed on
// from one made anew.
std::exception_ptr MakeError(const std::string& text) { return std::make_exception_ptr(std::runtime_error(text)); }

/// Counts how often each callback of one operation ran.
struct Calls {
  // Callbacks of the Ok side, whether or not they take the value.
  int value = 0;
  // Callbacks of the Err side that take no argument, as in OrLazy and the plain OrDo.
  int none = 0;
  // Callbacks of the Err side that receive the error.
  int error = 0;
};

enum class State { Ok, Err, Uninitialized };

struct StateCase {
  const char* name;
  State state;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ResultStates : public ::testing::TestWithParam<StateCase> {
 protected:
  // An Uninitialized case assigns nothing, so result_ stays as its default constructor left it.
  // The payload and error members are already built when SetUp runs, and they exist in every
  // state.
  void SetUp() override {
    switch (GetParam().state) {
      case State::Ok: result_ = R::Ok(payload_); break;
      case State::Err: result_ = R::Err(error_); break;
      case State::Uninitialized: break;
    }
  }
  bool IsOkCase() const { return GetParam().state == State::Ok; }
  bool IsErrCase() const { return GetParam().state == State::Err; }
  bool IsUninitialized() const { return GetParam().state == State::Uninitialized; }

  Ptr payload_ = std::make_shared<Payload>(Payload{7});
  std::exception_ptr error_ = MakeError("boom");
  R result_;
};

/// One operation of the valued form, run against the case's result.
struct Operation {
  const char* name;
  std::function<void(const R&, Calls&)> run;
};

// UnsafeUnwrap and UnsafeGetErr are left out because each raises in one of the two initialised
// states, which would break the no-throw check made over this list. Their behaviour is tested
// separately.
std::vector<Operation> AllOperations() {
  return {
      {"IsOk", [](const R& r, Calls&) { (void)r.IsOk(); }},
      {"IsErr", [](const R& r, Calls&) { (void)r.IsErr(); }},
      {"TryUnwrap", [](const R& r, Calls&) { Ptr p; (void)r.TryUnwrap(p); }},
      {"TryGetErr", [](const R& r, Calls&) { std::exception_ptr e; (void)r.TryGetErr(e); }},
      {"OrLazy", [](const R& r, Calls& c) { (void)r.OrLazy([&] { ++c.none; return Ptr(); }); }},
      {"Map", [](const R& r, Calls& c) { (void)r.Map([&](const Ptr&) { ++c.value; return 1; }); }},
      {"Do", [](const R& r, Calls& c) { r.Do([&](const Ptr&) { ++c.value; }); }},
      {"DoIf(false)", [](const R& r, Calls& c) { r.DoIf(false, [&](const Ptr&) { ++c.value; }); }},
      {"DoIf(true)", [](const R& r, Calls& c) { r.DoIf(true, [&](const Ptr&) { ++c.value; }); }},
      {"OrDo()", [](const R& r, Calls& c) { r.OrDo([&] { ++c.none; }); }},
      {"OrDo(e)", [](const R& r, Calls& c) { r.OrDo([&](const std::exception_ptr&) { ++c.error; }); }},
  };
}

TEST_P(ResultStates, UninitializedRaisesBeforeAnyCallbackAndInitializedNeverRaisesForItsState) {
  for (const auto& op : AllOperations()) {
    SCOPED_TRACE(op.name);
    // New counters for each operation, so a callback that runs too early is reported under the
    // operation that ran it.
    Calls calls;
    if (IsUninitialized()) {
      EXPECT_THROW(op.run(result_, calls), ResultDefaultConstructorUsedException);
      EXPECT_EQ(calls.value + calls.none + calls.error, 0);
    } else {
      EXPECT_NO_THROW(op.run(result_, calls));
    }
  }
  if (IsUninitialized()) {
    // Uninitialized must win over the accessors' own exceptions: neither UnwrapException nor
    // GetErrException may appear here.
    EXPECT_THROW((void)result_.UnsafeUnwrap(), ResultDefaultConstructorUsedException);
    EXPECT_THROW((void)result_.UnsafeGetErr(), ResultDefaultConstructorUsedException);
  }
}

/// The same fixture, instantiated with the two states a factory makes.
class InitializedResults : public ResultStates {};

TEST_P(InitializedResults, StateTestsAndOutParametersGiveTheSideThatIsThere) {
  EXPECT_EQ(result_.IsOk(), IsOkCase());
  EXPECT_EQ(result_.IsErr(), IsErrCase());

  Ptr value = std::make_shared<Payload>();  // must be overwritten on both answers
  EXPECT_EQ(result_.TryUnwrap(value), IsOkCase());
  // On an Err the non-null pointer set above must come back null, so a caller cannot mistake an
  // old value for a result.
  EXPECT_EQ(value, IsOkCase() ? payload_ : nullptr);

  // Starts out non-null for the same reason: on an Ok, TryGetErr must clear it.
  std::exception_ptr error = MakeError("stale");
  EXPECT_EQ(result_.TryGetErr(error), IsErrCase());
  EXPECT_EQ(error, IsErrCase() ? error_ : nullptr);
}

TEST_P(InitializedResults, UnsafeAccessorsRaiseWithTheErrorOrItsDefault) {
  if (IsOkCase()) {
    EXPECT_EQ(result_.UnsafeUnwrap(), payload_);
    try {
      (void)result_.UnsafeGetErr();
      // Reached only if the accessor did not raise. FAIL records the failure and returns from the
      // test; it does not throw, so the catch below is not involved.
      FAIL() << "no GetErrException";
    } catch (const GetErrException<std::exception_ptr>& e) {
      // An Ok has no error to report, so the exception carries the default exception_ptr, which is
      // null.
      EXPECT_EQ(e.InnerError, nullptr);
    }
  } else {
    EXPECT_EQ(result_.UnsafeGetErr(), error_);
    try {
      (void)result_.UnsafeUnwrap();
      FAIL() << "no UnwrapException";
    } catch (const UnwrapException<std::exception_ptr>& e) {
      EXPECT_EQ(e.InnerError, error_);  // the very error object
    }
  }
}

TEST_P(InitializedResults, CallbacksRunOnceOnlyOnTheirBranchAndCopiesAreUnchanged) {
  const bool ok = IsOkCase();
  Calls c;

  Ptr fallback = std::make_shared<Payload>(Payload{9});
  // The supplier's pointer differs from payload_, so the comparison shows which side the value
  // came from as well as whether the supplier ran.
  EXPECT_EQ(result_.OrLazy([&] { ++c.none; return fallback; }), ok ? payload_ : fallback);
  EXPECT_EQ(c.none, ok ? 0 : 1);

  c = {};
  // Do returns a result equal to the one it was called on, which is what lets calls be chained.
  // The inner check also proves that the callback sees the stored pointer.
  EXPECT_EQ(result_.Do([&](const Ptr& p) { ++c.value; EXPECT_EQ(p, payload_); }), result_);
  EXPECT_EQ(c.value, ok ? 1 : 0);

  c = {};
  EXPECT_EQ(result_.DoIf(false, [&](const Ptr&) { ++c.value; }), result_);
  EXPECT_EQ(result_.DoIf(true, [&](const Ptr&) { ++c.value; }), result_);
  // Covers both DoIf calls together: on an Ok the false one adds 0 and the true one adds 1, while
  // on an Err both add 0.
  EXPECT_EQ(c.value, ok ? 1 : 0);

  c = {};
  // The two OrDo overloads are told apart by whether the callback accepts an error, and each has
  // its own counter.
  EXPECT_EQ(result_.OrDo([&] { ++c.none; }), result_);
  EXPECT_EQ(result_.OrDo([&](const std::exception_ptr& e) { ++c.error; EXPECT_EQ(e, error_); }), result_);
  EXPECT_EQ(c.none, ok ? 0 : 1);
  EXPECT_EQ(c.error, ok ? 0 : 1);
}

TEST_P(InitializedResults, MapConvertsAnOkAndPassesTheSameErrorOn) {
  int calls = 0;
  auto mapped = result_.Map([&](const Ptr& p) { ++calls; return std::to_string(p->id); });
  // With no explicit type argument, Map takes the new value type from the converter's return type
  // and keeps the error type.
  static_assert(std::is_same_v<decltype(mapped), Result<std::string, std::exception_ptr>>);
  if (IsOkCase()) {
    // SetUp stored payload_, whose id is 7, and the converter turns that number into text.
    EXPECT_EQ(mapped.UnsafeUnwrap(), "7");
    EXPECT_EQ(calls, 1);
  } else {
    EXPECT_EQ(mapped.UnsafeGetErr(), error_);
    EXPECT_EQ(calls, 0);
  }
}

// Shared by both result forms, so a state added here runs through the ResultStates and the
// VoidResultStates tests alike.
const auto kAllStates = ::testing::Values(StateCase{"Ok", State::Ok}, StateCase{"Err", State::Err},
                                          StateCase{"Uninitialized", State::Uninitialized});
const auto kInitializedStates = ::testing::Values(StateCase{"Ok", State::Ok}, StateCase{"Err", State::Err});
// Makes readable test names out of the case names, which must therefore stay unique and
// alphanumeric. Operation names such as DoIf(false) are free of this rule, since they serve only
// as trace text.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Result, ResultStates, kAllStates, CaseName);
INSTANTIATE_TEST_SUITE_P(Result, InitializedResults, kInitializedStates, CaseName);

TEST(Result, OkOfNullAndErrOfDefaultAreValidStates) {
  // Whether a result is Ok depends on the factory used, not on the value: a null payload is still
  // an Ok, and TryUnwrap answers true while handing out null.
  const auto okNull = R::Ok(nullptr);
  Ptr out = std::make_shared<Payload>();
  EXPECT_TRUE(okNull.IsOk());
  EXPECT_TRUE(okNull.TryUnwrap(out));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(okNull.UnsafeUnwrap(), nullptr);

  // Likewise a null error makes a real Err, so a null test on the error cannot replace IsErr.
  const auto errDefault = R::Err(nullptr);
  EXPECT_TRUE(errDefault.IsErr());
}

TEST(Result, MapLetsAConverterExceptionThroughAndExplicitTypeConverts) {
  const auto ok = Result<int, int>::Ok(3);
  // Map has no catch of its own, unlike MapSafe, which would turn this exception into an Err.
  EXPECT_THROW((void)ok.Map([](int) -> int { throw std::logic_error("convert"); }), std::logic_error);
  // The lambda returns a const char pointer; the explicit type argument makes the new result hold
  // a std::string instead.
  const auto text = ok.Map<std::string>([](int) { return "three"; });
  EXPECT_EQ(text.UnsafeUnwrap(), "three");
}

TEST(Result, CopiesShareAReferencePayloadAndCompareMemberWise) {
  auto payload = std::make_shared<Payload>(Payload{1});
  const auto a = R::Ok(payload);
  const auto b = a;
  // Changed after the copy was made. Both results hold the same shared_ptr, so b sees the id go
  // from 1 to 2.
  payload->id = 2;
  EXPECT_EQ(b.UnsafeUnwrap()->id, 2);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, R::Ok(std::make_shared<Payload>(Payload{2})));  // another object
  using IntResult = Result<int, int>;
  EXPECT_EQ(IntResult::Err(0), IntResult::Err(0));
  // Both hold the number 0, so only the state can make them unequal.
  EXPECT_NE(IntResult::Ok(0), IntResult::Err(0));
}

TEST(Result, AMissingCallbackFailsOnlyOnTheBranchThatCallsIt) {
  const std::function<Ptr()> missingSupplier;
  const std::function<void(const Ptr&)> missingAction;
  // An empty callback is no error by itself. The Ok branch never calls the supplier, so nothing is
  // raised; the Err on the next line needs it and raises.
  EXPECT_NO_THROW((void)R::Ok(nullptr).OrLazy(missingSupplier));
  EXPECT_THROW((void)R::Err(nullptr).OrLazy(missingSupplier), NullReferenceException);
  EXPECT_NO_THROW(R::Err(nullptr).Do(missingAction));
  EXPECT_THROW(R::Ok(nullptr).Do(missingAction), NullReferenceException);
  // A null function pointer must raise the same exception as an empty std::function, where a
  // direct call would be undefined behaviour.
  void (*nullPointer)(const Ptr&) = nullptr;
  EXPECT_THROW(R::Ok(nullptr).Do(nullPointer), NullReferenceException);
}

TEST(Result, ExceptionsOfCallbacksReachTheCaller) {
  // Both calls below take the Err branch, so their callbacks run and the exceptions pass through
  // unchanged.
  const auto err = R::Err(MakeError("e"));
  EXPECT_THROW(err.OrDo([] { throw std::domain_error("action"); }), std::domain_error);
  EXPECT_THROW((void)err.OrLazy([]() -> Ptr { throw std::domain_error("supplier"); }), std::domain_error);
}

// The error-only form, over the same three states.
class VoidResultStates : public ::testing::TestWithParam<StateCase> {
 protected:
  // Neither condition matches for Uninitialized, which leaves result_ default-constructed.
  void SetUp() override {
    if (GetParam().state == State::Ok) result_ = V::Ok();
    if (GetParam().state == State::Err) result_ = V::Err(error_);
  }
  std::exception_ptr error_ = MakeError("void");
  V result_;
};

TEST_P(VoidResultStates, EveryOperationFollowsTheState) {
  const State state = GetParam().state;
  // One set of counters for the whole list, unlike the valued test, so the totals are checked once
  // after the loop.
  Calls c;
  // The entries capture locals and the fixture by reference, so they may run only inside this test
  // body.
  const std::vector<std::pair<const char*, std::function<void()>>> ops = {
      {"IsOk", [&] { (void)result_.IsOk(); }},
      {"IsErr", [&] { (void)result_.IsErr(); }},
      {"TryGetErr", [&] { std::exception_ptr e; (void)result_.TryGetErr(e); }},
      {"OrDo()", [&] { result_.OrDo([&] { ++c.none; }); }},
      {"OrDo(e)", [&] { result_.OrDo([&](const std::exception_ptr& e) { ++c.error; EXPECT_EQ(e, error_); }); }},
      {"DoIf(false)", [&] { result_.DoIf(false, [&] { ++c.value; }); }},
      {"DoIf(true)", [&] { result_.DoIf(true, [&] { ++c.value; }); }},
      {"Map", [&] { (void)result_.Map([&] { ++c.value; return 5; }); }},
  };
  for (const auto& [name, run] : ops) {
    SCOPED_TRACE(name);
    if (state == State::Uninitialized) {
      EXPECT_THROW(run(), ResultDefaultConstructorUsedException);
    } else {
      EXPECT_NO_THROW(run());
    }
  }
  switch (state) {
    case State::Uninitialized: EXPECT_EQ(c.value + c.none + c.error, 0); break;
    case State::Ok: EXPECT_EQ(c.value, 2); EXPECT_EQ(c.none + c.error, 0); break;  // DoIf(true) and Map
    // The Err side runs each OrDo form once, while DoIf and Map call nothing.
    case State::Err: EXPECT_EQ(c.value, 0); EXPECT_EQ(c.none, 1); EXPECT_EQ(c.error, 1); break;
  }
}

// A separate suite name, so that it can be instantiated without the Uninitialized state, for which
// the mapping test has no expectation.
class InitializedVoidResults : public VoidResultStates {};

TEST_P(InitializedVoidResults, MapGivesAValuedResultOfTheSameState) {
  const auto mapped = result_.Map([] { return std::string("made"); });
  // The variable is const, so its decltype is too; the const has to go before the types can match.
  static_assert(std::is_same_v<std::remove_const_t<decltype(mapped)>, Result<std::string, std::exception_ptr>>);
  if (GetParam().state == State::Ok) {
    EXPECT_EQ(mapped.UnsafeUnwrap(), "made");
  } else {
    EXPECT_EQ(mapped.UnsafeGetErr(), error_);
  }
  // Begins non-null so that the last check shows TryGetErr clearing it on an Ok.
  std::exception_ptr out = MakeError("stale");
  EXPECT_EQ(result_.TryGetErr(out), GetParam().state == State::Err);
  EXPECT_EQ(out, GetParam().state == State::Err ? error_ : nullptr);
}

INSTANTIATE_TEST_SUITE_P(VoidResult, VoidResultStates, kAllStates, CaseName);
INSTANTIATE_TEST_SUITE_P(VoidResult, InitializedVoidResults, kInitializedStates, CaseName);

}  // namespace
}  // namespace Brovik::Common
