#pragma once
/// Observable<T>: a cheap-to-copy, type-erased handle on something that can be
/// subscribed, the Subscribe overloads every stream shares, and the pipe
/// `source | rx::Where(f) | rx::Select(g)` that applies operators.

#include <concepts>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"

namespace engine::rx {

/// What an Observable points at. Implementations must keep the observer alive
/// while they call it (the observer may dispose its own subscription inside).
template <class T>
class Source {
 public:
  virtual ~Source() = default;
  virtual Disposable Subscribe(ObserverPtr<T> observer) = 0;
};

/// Subscribe overloads for every observable kind (Observable, subjects,
/// properties). `Derived` supplies `SubscribeObserver(ObserverPtr<T>)`.
template <class T, class Derived>
class Subscribable {
 public:
  Disposable Subscribe(ObserverPtr<T> observer) const { return Self().SubscribeObserver(std::move(observer)); }

  /// Values only; an error is thrown again to the code that emitted it.
  template <class N>
    requires NextHandler<std::decay_t<N>, T>
  Disposable Subscribe(N&& onNext) const {
    return Self().SubscribeObserver(MakeObserver<T>(std::forward<N>(onNext)));
  }

  template <class N, class E>
    requires NextHandler<std::decay_t<N>, T> && std::is_invocable_v<std::decay_t<E>&, std::exception_ptr>
  Disposable Subscribe(N&& onNext, E&& onError) const {
    return Self().SubscribeObserver(MakeObserver<T>(std::forward<N>(onNext), std::forward<E>(onError)));
  }

  template <class N, class E, class C>
    requires NextHandler<std::decay_t<N>, T> && std::is_invocable_v<std::decay_t<E>&, std::exception_ptr> &&
             std::is_invocable_v<std::decay_t<C>&>
  Disposable Subscribe(N&& onNext, E&& onError, C&& onCompleted) const {
    return Self().SubscribeObserver(
        MakeObserver<T>(std::forward<N>(onNext), std::forward<E>(onError), std::forward<C>(onCompleted)));
  }

 private:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

template <class T>
class Observable : public Subscribable<T, Observable<T>> {
 public:
  using ValueType = T;

  /// An empty handle; subscribing to it is a programming error.
  Observable() = default;
  explicit Observable(std::shared_ptr<Source<T>> source) noexcept : source_(std::move(source)) {}

  Disposable SubscribeObserver(ObserverPtr<T> observer) const {
    if (!source_) throw std::logic_error("rx: subscribe to an empty Observable");
    if (!observer) throw std::logic_error("rx: subscribe with a null observer");
    return source_->Subscribe(std::move(observer));
  }
  const Observable& AsObservable() const { return *this; }
  explicit operator bool() const { return source_ != nullptr; }

 private:
  std::shared_ptr<Source<T>> source_;
};

/// Anything that offers AsObservable(): Observable, subjects, properties, connectables.
template <class S>
concept ObservableLike = requires(const S& s) {
  typename std::remove_cvref_t<decltype(s.AsObservable())>::ValueType;
};

template <ObservableLike S>
using ValueOf = typename std::remove_cvref_t<decltype(std::declval<const S&>().AsObservable())>::ValueType;

template <ObservableLike S>
Observable<ValueOf<S>> ToObservable(const S& source) {
  return source.AsObservable();
}

namespace detail {
/// Marks pipeable operator objects, so `|` applies only to them.
struct OperatorTag {};
}  // namespace detail

/// `source | op`: an operator that takes this kind of source (a connectable for
/// RefCount) gets it as is; any other gets source.AsObservable().
template <ObservableLike S, class Op>
  requires std::derived_from<std::remove_cvref_t<Op>, detail::OperatorTag>
auto operator|(const S& source, Op&& op) {
  if constexpr (std::is_invocable_v<Op&&, const S&>) {
    return std::forward<Op>(op)(source);
  } else {
    return std::forward<Op>(op)(source.AsObservable());
  }
}

}  // namespace engine::rx
