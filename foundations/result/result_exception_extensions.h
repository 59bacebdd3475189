#pragma once
/// Operations for results whose error is an exception (std::exception_ptr):
/// convert the value while catching what the conversion raises (MapSafe), and
/// write the error to the engine log (LogIfException, LogIfExceptionAndCondition).
///
/// They take the result first so callers nest them where one would chain:
///   auto r = ResultExceptionExtensions::LogIfExceptionAndCondition(Read(), notMissing);
///   return r.OrLazy([] { return Defaults(); });
/// Logging writes the exception object itself as an exception entry
/// (engine::core::Log::Exception), with no text, tag or context of its own.
/// Every operation goes through the result's state test first, so an
/// Uninitialized result raises before any callback runs.

#include <exception>
#include <type_traits>
#include <utility>

#include "foundations/result/result.h"

namespace Brovik::Common {

namespace detail {
/// Writes one exception entry to the engine log (kept out of line: the log is heavy).
void LogResultException(const std::exception_ptr& error);
}  // namespace detail

class ResultExceptionExtensions {
 public:
  ResultExceptionExtensions() = delete;

  /// Ok of the converted value; an exception raised while converting (also a
  /// missing converter) becomes Err of that very exception object. An Err
  /// passes on the same error object.
  template <class TNewResult = void, class TResult, class Converter>
  [[nodiscard]] static auto MapSafe(const Result<TResult, std::exception_ptr>& result, Converter&& convertFunc)
      -> Result<detail::MappedType<TNewResult, Converter, const TResult&>, std::exception_ptr> {
    using Out = Result<detail::MappedType<TNewResult, Converter, const TResult&>, std::exception_ptr>;
    TResult value{};
    if (result.TryUnwrap(value)) {
      try {
        return Out::Ok(InvokeCallback(convertFunc, std::as_const(value)));
      } catch (...) {
        return Out::Err(std::current_exception());
      }
    }
    std::exception_ptr error;
    result.TryGetErr(error);
    return Out::Err(std::move(error));
  }

  /// Logs the error of an Err; returns a copy of the result.
  template <class TResult>
  static Result<TResult, std::exception_ptr> LogIfException(const Result<TResult, std::exception_ptr>& result) {
    return result.OrDo(&detail::LogResultException);
  }
  static VoidResult<std::exception_ptr> LogIfException(const VoidResult<std::exception_ptr>& result) {
    return result.OrDo(&detail::LogResultException);
  }

  /// Logs the error of an Err when the predicate answers true for it (the
  /// predicate is called once on an Err, never on an Ok).
  template <class TResult, class Predicate>
    requires std::is_invocable_r_v<bool, Predicate&, const std::exception_ptr&>
  static Result<TResult, std::exception_ptr> LogIfExceptionAndCondition(
      const Result<TResult, std::exception_ptr>& result, Predicate&& condition) {
    return result.OrDo([&](const std::exception_ptr& error) {
      if (InvokeCallback(condition, error)) detail::LogResultException(error);
    });
  }

  /// Logs the error of an Err when `condition` is true.
  static VoidResult<std::exception_ptr> LogIfExceptionAndCondition(const VoidResult<std::exception_ptr>& result,
                                                                   bool condition) {
    return result.OrDo([condition](const std::exception_ptr& error) {
      if (condition) detail::LogResultException(error);
    });
  }

  /// Logs the error of an Err when the predicate answers true for it.
  template <class Predicate>
    requires std::is_invocable_r_v<bool, Predicate&, const std::exception_ptr&>
  static VoidResult<std::exception_ptr> LogIfExceptionAndCondition(const VoidResult<std::exception_ptr>& result,
                                                                   Predicate&& condition) {
    return result.OrDo([&](const std::exception_ptr& error) {
      if (InvokeCallback(condition, error)) detail::LogResultException(error);
    });
  }
};

}  // namespace Brovik::Common
