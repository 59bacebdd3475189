#pragma once
/// Results: the value of an operation that can fail — Ok (with a value when the
/// operation has one) or Err (with an error) — and the error-only form.
///
/// Naming: C++ cannot give one class template two arities, so the error-only
/// form `Result<TError>` is `VoidResult<TError>`.
///
/// Rules both forms keep:
/// - Three states (ResultType): `Ok` and `Err` come only from the static
///   factories; a default-initialised result is `Uninitialized`, and every
///   operation on it raises ResultDefaultConstructorUsedException before it
///   looks at its arguments or calls anything.
/// - Both payload fields exist in every state; the side that does not apply
///   holds its type's default (value-initialised), so TResult and TError must
///   be default-constructible. The factories test nothing: Ok of a null pointer
///   or Err of a default error is valid.
/// - Immutable and copied whole; a pointer or std::exception_ptr payload is
///   shared by every copy, never cloned. Equality is member-wise.
/// - Callbacks run at most once, synchronously, on the branch that needs them;
///   nothing is caught (only MapSafe catches, see result_exception_extensions.h).
///   A missing callback (null function pointer, empty std::function) raises
///   NullReferenceException when the branch taken would call it.
/// - Making, copying and testing a result allocate nothing beyond what the
///   payload types themselves need (bench/result).
///
/// For errors that are exceptions the error type is std::exception_ptr: it is
/// the base exception class held by reference (null as its default), and the
/// exception's dynamic type stays inside it.

#include <cstdint>
#include <type_traits>
#include <utility>

#include "foundations/result/argument_errors.h"
#include "foundations/result/result_exceptions.h"

namespace Brovik::Common {

enum class ResultType : int32_t {
  Uninitialized = 0,  ///< default-initialised; no factory made this result
  Ok = 1,
  Err = 2,
};

namespace detail {

/// The mapped type: the explicit one when given, else what the callback returns.
template <class Explicit, class F, class... Args>
using MappedType =
    std::conditional_t<std::is_void_v<Explicit>, std::remove_cvref_t<std::invoke_result_t<F&, Args...>>, Explicit>;

}  // namespace detail

template <class TResult, class TError>
class Result;

/// Ok with a value of TResult, or Err with an error of TError.
template <class TResult, class TError>
class Result {
  static_assert(std::is_default_constructible_v<TResult> && std::is_default_constructible_v<TError>,
                "both payload types need a default value");

 public:
  /// Uninitialized: only copying and assigning over it are allowed.
  Result() = default;

  static Result Ok(TResult r) { return Result(ResultType::Ok, std::move(r), TError{}); }
  static Result Err(TError e) { return Result(ResultType::Err, TResult{}, std::move(e)); }

  /// Ok: true, `result` = the value. Err: false, `result` = TResult's default.
  bool TryUnwrap(TResult& result) const {
    if (IsOk()) {
      result = r;
      return true;
    }
    result = TResult{};
    return false;
  }

  /// The value; on an Err raises UnwrapException<TError> carrying the error.
  [[nodiscard]] TResult UnsafeUnwrap() const {
    if (!IsOk()) throw UnwrapException<TError>(e);
    return r;
  }

  /// Err: true, `error` = the error. Ok: false, `error` = TError's default.
  bool TryGetErr(TError& error) const {
    if (IsErr()) {
      error = e;
      return true;
    }
    error = TError{};
    return false;
  }

  /// The error; on an Ok raises GetErrException<TError> carrying TError's default.
  [[nodiscard]] TError UnsafeGetErr() const {
    if (!IsErr()) throw GetErrException<TError>(e);
    return e;
  }

  [[nodiscard]] bool IsOk() const {
    ThrowUninitializedIfNeeded();
    return type == ResultType::Ok;
  }
  [[nodiscard]] bool IsErr() const {
    ThrowUninitializedIfNeeded();
    return type == ResultType::Err;
  }

  /// The value, or what the supplier gives on an Err (called only then).
  template <class Supplier>
  [[nodiscard]] TResult OrLazy(Supplier&& defaultValueFactory) const {
    if (IsOk()) return r;
    return InvokeCallback(defaultValueFactory);
  }

  /// Ok of the converted value, or Err of the same error (converter not called).
  template <class TNewResult = void, class Converter>
  [[nodiscard]] auto Map(Converter&& convertFunc) const
      -> Result<detail::MappedType<TNewResult, Converter, const TResult&>, TError> {
    using Out = Result<detail::MappedType<TNewResult, Converter, const TResult&>, TError>;
    if (IsOk()) return Out::Ok(InvokeCallback(convertFunc, r));
    return Out::Err(e);
  }

  /// Calls the action with the value on an Ok; returns this result.
  template <class Action>
  Result Do(Action&& sideEffectAction) const {
    if (IsOk()) InvokeCallback(sideEffectAction, r);
    return *this;
  }

  /// As Do, only when `condition` holds (tested after the state).
  template <class Action>
  Result DoIf(bool condition, Action&& sideEffectAction) const {
    if (IsOk() && condition) InvokeCallback(sideEffectAction, r);
    return *this;
  }

  /// Calls the action on an Err: without argument, or with the error.
  template <class Action>
    requires std::is_invocable_v<Action&>
  Result OrDo(Action&& sideEffectAction) const {
    if (IsErr()) InvokeCallback(sideEffectAction);
    return *this;
  }
  template <class Action>
    requires(!std::is_invocable_v<Action&> && std::is_invocable_v<Action&, const TError&>)
  Result OrDo(Action&& sideEffectAction) const {
    if (IsErr()) InvokeCallback(sideEffectAction, e);
    return *this;
  }

  bool operator==(const Result&) const = default;

 private:
  Result(ResultType type, TResult r, TError e) : type(type), r(std::move(r)), e(std::move(e)) {}

  void ThrowUninitializedIfNeeded() const {
    if (type == ResultType::Uninitialized) throw ResultDefaultConstructorUsedException();
  }

  ResultType type = ResultType::Uninitialized;
  TResult r{};
  TError e{};
};

/// The error-only result (`Result<TError>`): Ok without a value,
/// or Err with an error of TError.
template <class TError>
class VoidResult {
  static_assert(std::is_default_constructible_v<TError>, "the error type needs a default value");

 public:
  /// Uninitialized: only copying and assigning over it are allowed.
  VoidResult() = default;

  static VoidResult Ok() { return VoidResult(ResultType::Ok, TError{}); }
  static VoidResult Err(TError e) { return VoidResult(ResultType::Err, std::move(e)); }

  [[nodiscard]] bool IsOk() const {
    ThrowUninitializedIfNeeded();
    return type == ResultType::Ok;
  }

  /// Err: true, `error` = the error. Ok: false, `error` = TError's default.
  bool TryGetErr(TError& error) const {
    if (IsErr()) {
      error = e;
      return true;
    }
    error = TError{};
    return false;
  }

  [[nodiscard]] bool IsErr() const {
    ThrowUninitializedIfNeeded();
    return type == ResultType::Err;
  }

  /// Calls the action on an Err: without argument, or with the error.
  template <class Action>
    requires std::is_invocable_v<Action&>
  VoidResult OrDo(Action&& action) const {
    if (IsErr()) InvokeCallback(action);
    return *this;
  }
  template <class Action>
    requires(!std::is_invocable_v<Action&> && std::is_invocable_v<Action&, const TError&>)
  VoidResult OrDo(Action&& action) const {
    if (IsErr()) InvokeCallback(action, e);
    return *this;
  }

  /// Calls the action on an Ok when `condition` holds (tested after the state).
  template <class Action>
  VoidResult DoIf(bool condition, Action&& action) const {
    if (IsOk() && condition) InvokeCallback(action);
    return *this;
  }

  /// Ok of the supplier's value, or Err of the same error (supplier not called).
  template <class T = void, class Supplier>
  [[nodiscard]] auto Map(Supplier&& action) const -> Result<detail::MappedType<T, Supplier>, TError> {
    using Out = Result<detail::MappedType<T, Supplier>, TError>;
    if (IsOk()) return Out::Ok(InvokeCallback(action));
    return Out::Err(e);
  }

  bool operator==(const VoidResult&) const = default;

 private:
  VoidResult(ResultType type, TError e) : type(type), e(std::move(e)) {}

  void ThrowUninitializedIfNeeded() const {
    if (type == ResultType::Uninitialized) throw ResultDefaultConstructorUsedException();
  }

  ResultType type = ResultType::Uninitialized;
  TError e{};
};

}  // namespace Brovik::Common
