#pragma once
/// Observer<T>: what receives a stream's notifications, and observers made from lambdas.

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine::rx {

/// Receives OnNext* then at most one of OnError / OnCompleted. Nothing arrives
/// after the terminal notification or after the subscription was disposed.
/// The half of an observer that does not depend on its value type: dispatch
/// lists keep observers through it, so their bookkeeping is compiled once and
/// not once per value type.
class ObserverBase {
 public:
  virtual ~ObserverBase() = default;
  virtual void OnError(std::exception_ptr error) = 0;
  virtual void OnCompleted() = 0;
};

template <class T>
class Observer : public ObserverBase {
 public:
  virtual void OnNext(const T& value) = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<Observer<T>>;

namespace detail {

/// The error handler of a subscription made without one: the error is thrown
/// again, so it reaches the code that emitted it (and at last the frame loop).
struct Rethrow {
  [[noreturn]] void operator()(std::exception_ptr error) const {
    if (error) std::rethrow_exception(error);
    throw std::logic_error("rx: OnError without an exception");
  }
};

struct IgnoreCompleted {
  void operator()() const {}
};

template <class T, class OnNextFn, class OnErrorFn, class OnCompletedFn>
class LambdaObserver final : public Observer<T> {
 public:
  LambdaObserver(OnNextFn onNext, OnErrorFn onError, OnCompletedFn onCompleted)
      : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}

  void OnNext(const T& value) override {
    if constexpr (std::is_invocable_v<OnNextFn&, const T&>) {
      onNext_(value);
    } else {
      onNext_();
    }
  }
  void OnError(std::exception_ptr error) override { onError_(std::move(error)); }
  void OnCompleted() override { onCompleted_(); }

 private:
  OnNextFn onNext_;
  OnErrorFn onError_;
  OnCompletedFn onCompleted_;
};

}  // namespace detail

/// A handler for values: takes the value, or nothing (for Unit-like streams).
template <class N, class T>
concept NextHandler = std::is_invocable_v<N&, const T&> || std::is_invocable_v<N&>;

/// An observer from lambdas; without an error handler errors are thrown again.
template <class T, class N, class E = detail::Rethrow, class C = detail::IgnoreCompleted>
  requires NextHandler<std::decay_t<N>, T>
ObserverPtr<T> MakeObserver(N&& onNext, E&& onError = {}, C&& onCompleted = {}) {
  return std::make_shared<detail::LambdaObserver<T, std::decay_t<N>, std::decay_t<E>, std::decay_t<C>>>(
      std::forward<N>(onNext), std::forward<E>(onError), std::forward<C>(onCompleted));
}

}  // namespace engine::rx
