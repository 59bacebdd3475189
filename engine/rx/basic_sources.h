#pragma once
/// The constant sources: Return (one value), Empty (completes at once),
/// Never (nothing, ever) and Throw (fails at once).
///
///   Return(7)  ->  7|      Empty  ->  |      Never  ->  ------      Throw(e)  ->  #

#include <exception>
#include <memory>
#include <utility>

#include "engine/rx/detail/sink.h"
#include "engine/rx/types.h"

namespace engine::rx {

template <class T>
Observable<std::decay_t<T>> Return(T&& value) {
  using V = std::decay_t<T>;
  return detail::MakeObservable<V>([value = V(std::forward<T>(value))](ObserverPtr<V> observer) {
    observer->OnNext(value);
    observer->OnCompleted();
    return Disposable();
  });
}

template <class T = Unit>
Observable<T> Empty() {
  return detail::MakeObservable<T>([](ObserverPtr<T> observer) {
    observer->OnCompleted();
    return Disposable();
  });
}

template <class T = Unit>
Observable<T> Never() {
  return detail::MakeObservable<T>([](ObserverPtr<T>) { return Disposable(); });
}

template <class T = Unit>
Observable<T> Throw(std::exception_ptr error) {
  return detail::MakeObservable<T>([error](ObserverPtr<T> observer) {
    observer->OnError(error);
    return Disposable();
  });
}

}  // namespace engine::rx
