/*
 * Checks the conversion and logging helpers for exception results in the three states Ok, Err and
 * Uninitialized. The tests keep the exception pointer they put into a result and compare it with
 * what comes out, which proves that the same object travels through and not merely one with equal
 * text. Where logging matters, a ScopedLogCapture is open while the helpers run, and its entries
 * are checked afterwards. A parameter table runs the logging helpers over Ok and Err, in the
 * valued and the error-only form.
 */
#include "foundations/result/result_exception_extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace Brovik::Common {
namespace {

using engine::core::LogLevel;
using engine::core::ScopedLogCapture;
using Ext = ResultExceptionExtensions;
using IntResult = Result<int, std::exception_ptr>;
using V = VoidResult<std::exception_ptr>;

// Each call makes a new exception object. Equality of exception_ptr compares objects, so two calls
// with the same text give unequal pointers; a test must keep one pointer and compare against that.
std::exception_ptr RuntimeError(const std::string& text) { return std::make_exception_ptr(std::runtime_error(text)); }

TEST(ResultExceptionExtensions, MapSafeTurnsAConversionExceptionIntoAnErrOfThatException) {
  // The lambda does nothing but throw, so its return type is written out; it would otherwise be
  // deduced as void.
  const auto mapped = Ext::MapSafe(IntResult::Ok(2), [](int) -> std::string { throw std::invalid_argument("bad input"); });
  ASSERT_TRUE(mapped.IsErr());
  try {
    // An exception_ptr gives no direct access to its object, so rethrowing is how the test sees
    // class and text. An exception of an unrelated class would pass the catch below and fail the
    // test.
    std::rethrow_exception(mapped.UnsafeGetErr());
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "bad input");  // the converter's exception, its class kept
  }

  const auto good = Ext::MapSafe(IntResult::Ok(2), [](int v) { return v * 10; });
  EXPECT_EQ(good.UnsafeUnwrap(), 20);

  // An empty std::function plays the missing converter. MapSafe calls it inside its try block, so
  // the failure comes back as an Err instead of leaving the call.
  const std::function<int(const int&)> missing;
  EXPECT_TRUE(Ext::MapSafe(IntResult::Ok(2), missing).IsErr());  // for want of a converter
}

TEST(ResultExceptionExtensions, MapSafePassesTheSameErrorObjectAndNeverCallsTheConverter) {
  const auto error = RuntimeError("original");
  int calls = 0;
  // On an Err, MapSafe skips its try block and moves the fetched error into the new result. The
  // counter would read 1 had the converter run.
  const auto mapped = Ext::MapSafe(IntResult::Err(error), [&](int) { return ++calls; });
  EXPECT_EQ(mapped.UnsafeGetErr(), error);
  EXPECT_EQ(calls, 0);
}

TEST(ResultExceptionExtensions, EveryOperationRaisesOnAnUninitializedResult) {
  ScopedLogCapture capture;
  int calls = 0;
  // Default construction, without Ok or Err, is what leaves both forms Uninitialized.
  const IntResult r;
  const V v;
  // Shares its counter with the converter below, so one check at the end covers both kinds of
  // callback.
  auto predicate = [&](const std::exception_ptr&) { return ++calls > 0; };
  EXPECT_THROW((void)Ext::MapSafe(r, [&](int) { return ++calls; }), ResultDefaultConstructorUsedException);
  EXPECT_THROW(Ext::LogIfException(r), ResultDefaultConstructorUsedException);
  EXPECT_THROW(Ext::LogIfException(v), ResultDefaultConstructorUsedException);
  EXPECT_THROW(Ext::LogIfExceptionAndCondition(r, predicate), ResultDefaultConstructorUsedException);
  EXPECT_THROW(Ext::LogIfExceptionAndCondition(v, true), ResultDefaultConstructorUsedException);
  EXPECT_THROW(Ext::LogIfExceptionAndCondition(v, predicate), ResultDefaultConstructorUsedException);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(capture->Entries().empty());
}

// Selects the overload and its condition. The two Predicate values pass the same callback and
// differ only in its answer.
enum class LogCall { LogIfException, PredicateTrue, PredicateFalse, BoolTrue };

struct LogCase {
  const char* name;
  bool err;
  LogCall call;
  // Both expected counts hold for one form, not for the two added up. PredicateFalseOnErr, for
  // instance, expects 0 entries but 1 predicate call, because the predicate must run before it can
  // refuse.
  int expectedEntries;
  int expectedPredicateCalls;
};

class LogOperations : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogOperations, WriteTheErrorObjectAsOneExceptionEntryWhenAsked) {
  const LogCase& c = GetParam();
  const auto error = RuntimeError("disk full");
  for (const bool valued : {true, false}) {
    if (valued && c.call == LogCall::BoolTrue) continue;  // the valued form has no bool condition
    SCOPED_TRACE(valued ? "Result" : "VoidResult");
    // Opened inside the loop, so that the entries of the valued form are not counted again for
    // VoidResult.
    ScopedLogCapture capture;
    int predicateCalls = 0;
    auto predicate = [&](const std::exception_ptr& e) {
      ++predicateCalls;
      EXPECT_EQ(e, error);
      return c.call == LogCall::PredicateTrue;
    };
    if (valued) {
      const IntResult in = c.err ? IntResult::Err(error) : IntResult::Ok(4);
      // BoolTrue was skipped above, so whatever is not LogIfException here takes the predicate
      // overload.
      const IntResult out =
          c.call == LogCall::LogIfException ? Ext::LogIfException(in) : Ext::LogIfExceptionAndCondition(in, predicate);
      EXPECT_EQ(out, in);
    } else {
      const V in = c.err ? V::Err(error) : V::Ok();
      const V out = c.call == LogCall::LogIfException ? Ext::LogIfException(in)
                    : c.call == LogCall::BoolTrue     ? Ext::LogIfExceptionAndCondition(in, true)
                                                      : Ext::LogIfExceptionAndCondition(in, predicate);
      EXPECT_EQ(out, in);
    }
    const auto entries = capture->Entries();
    // A wrong count ends the whole test here, so a failure in the valued form also keeps the
    // VoidResult form from running.
    ASSERT_EQ(static_cast<int>(entries.size()), c.expectedEntries);
    for (const auto& entry : entries) {
      EXPECT_EQ(entry.level, LogLevel::Exception);
      EXPECT_EQ(entry.exception, error);
      EXPECT_EQ(entry.message, "disk full");  // no text of our own
      EXPECT_TRUE(entry.tag.empty());
    }
    EXPECT_EQ(predicateCalls, c.expectedPredicateCalls);
  }
}

// The closing lambda puts the case name into the test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(ResultExceptionExtensions, LogOperations,
                         ::testing::Values(LogCase{"LogIfExceptionOnErr", true, LogCall::LogIfException, 1, 0},
                                           LogCase{"LogIfExceptionOnOk", false, LogCall::LogIfException, 0, 0},
                                           LogCase{"PredicateTrueOnErr", true, LogCall::PredicateTrue, 1, 1},
                                           LogCase{"PredicateFalseOnErr", true, LogCall::PredicateFalse, 0, 1},
                                           LogCase{"PredicateOnOkIsNotCalled", false, LogCall::PredicateTrue, 0, 0},
                                           LogCase{"BoolTrueOnErr", true, LogCall::BoolTrue, 1, 0},
                                           LogCase{"BoolTrueOnOk", false, LogCall::BoolTrue, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The result is an Err, so only the false flag keeps the log empty; the table above covers the
// flag when true.
TEST(ResultExceptionExtensions, BoolConditionFalseLogsNothing) {
  ScopedLogCapture capture;
  Ext::LogIfExceptionAndCondition(V::Err(RuntimeError("quiet")), false);
  EXPECT_TRUE(capture->Entries().empty());
}

TEST(ResultExceptionExtensions, ChainsLikeTheFileServiceReadFallback) {
  ScopedLogCapture capture;
  const auto missing = RuntimeError("not found");
  auto isNotMissing = [&](const std::exception_ptr& e) { return e != missing; };
  auto logAll = [](const std::exception_ptr&) { return true; };
  const auto read = IntResult::Err(missing);
  // The inner call runs first: its predicate answers false for the missing error, so nothing is
  // logged. It returns the same Err, which the outer call logs because logAll answers true. That
  // makes one entry, and OrLazy then supplies 42.
  const int value =
      Ext::LogIfExceptionAndCondition(Ext::LogIfExceptionAndCondition(read, isNotMissing), logAll).OrLazy([] {
        return 42;
      });
  EXPECT_EQ(value, 42);
  EXPECT_EQ(capture->Count(LogLevel::Exception), 1u);
}

}  // namespace
}  // namespace Brovik::Common
